/*
 * Keeps one navmesh per world and answers path and nearest-point queries over it. Queries look up
 * the world's NavigationService through Service and pass it to Current, which discards the mesh
 * once its owning scene is unloaded. Changes go through SetNavMeshData, and both it and that
 * discard stamp a fresh number from g_version, which is how agents notice that the polygons they
 * hold no longer count.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

uint64_t g_version = 0;  // across worlds, so an agent never mistakes one world's mesh for another's

}  // namespace

/// Holds the world's current navmesh, so that it lives and dies with the world.
class NavigationService : public WorldService {
public:
    std::shared_ptr<const NavMeshData> data;
    int owner = 0;  // scene handle, 0 for none
    uint64_t version = 0;
    // Shared by the CalculatePath calls of a world, so two of them must not overlap; its content
    // means nothing between calls.
    std::vector<uint32_t> corridor;  // scratch for the static queries
};

namespace {

// Null without a current world, and also while no navmesh was ever set unless `create` is true, so
// plain queries add nothing to the world.
NavigationService* Service(bool create) {
    if (!World::HasCurrent()) return nullptr;
    World& world = World::Current();
    auto* service = world.GetService<NavigationService>();
    if (!service && create) {
        auto owned = std::make_unique<NavigationService>();
        service = owned.get();
        world.AddService(std::move(owned));
    }
    return service;
}

// The unload check runs here, at each lookup, so read the mesh through this function and not
// through `data` directly. The pointer returned does not keep the mesh alive.
const NavMeshData* Current(NavigationService* service) {
    if (!service || !service->data) return nullptr;
    // A scene's navmesh goes with the scene.
    if (service->owner != 0 && !World::Current().SceneIsLoaded(service->owner)) {
        service->data.reset();
        service->owner = 0;
        service->version = ++g_version;
        return nullptr;
    }
    return service->data.get();
}

constexpr float kInf = std::numeric_limits<float>::infinity();

}  // namespace

int NavMeshPath::GetCornersNonAlloc(Vector3* out, int capacity) const {
    // A negative capacity makes n negative: nothing is copied and the final max turns the result
    // into 0.
    const int n = std::min(capacity, static_cast<int>(corners.size()));
    for (int i = 0; i < n; ++i) out[i] = corners[static_cast<size_t>(i)];
    return std::max(n, 0);
}

float NavMeshPath::Length() const {
    float sum = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    return CalculatePath(from, to, NavMeshQueryFilter{0, areaMask}, path);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, const NavMeshQueryFilter& filter,
                            NavMeshPath& path) {
    path.ClearCorners();
    NavigationService* service = Service(false);
    const NavMeshData* mesh = Current(service);
    if (!mesh || filter.agentTypeID != 0) return false;
    const NavMeshLocation start = mesh->FindNearest(from, mesh->agentReach(), filter.areaMask);
    if (!start) return false;
    // The narrow search decides whether the target counts as on the mesh; only if it fails is the
    // wide one tried. A target 10 m off the edge, beyond the agent's reach, is thus found by the
    // second search and ends as PathPartial, even when the corridor to that edge point is
    // complete.
    NavMeshLocation end = mesh->FindNearest(to, mesh->agentReach(), filter.areaMask);
    const bool targetOnMesh = static_cast<bool>(end);
    if (!end) end = mesh->FindNearest(to, Vector3(kTargetSearchDistance), filter.areaMask);
    if (!end) return false;
    Vector3 reached = end.position;
    NavMeshPathStatus status = mesh->FindCorridor(start, end, filter.areaMask, service->corridor, reached);
    if (status == NavMeshPathStatus::PathInvalid) return false;
    mesh->Corners(start.position, reached, service->corridor, path.corners);
    path.status = targetOnMesh ? status : NavMeshPathStatus::PathPartial;
    return true;
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit) {
    hit = NavMeshHit{Vector3(kInf), kInf, 0, false};
    const NavMeshData* mesh = Current(Service(false));
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!mesh || !(maxDistance >= 0.0f)) return false;
    const NavMeshLocation loc = mesh->FindNearest(point, Vector3(maxDistance), areaMask);
    if (!loc) return false;
    const float d = glm::distance(point, loc.position);
    // The search extent is per axis, so its corners lie beyond the radius: with maxDistance 1, a
    // point offset by 0.9 in x and z is about 1.27 m away and is rejected here.
    if (d > maxDistance) return false;
    hit.position = loc.position;
    hit.distance = d;
    // Turns the area index into its bit: area 3 gives mask 8.
    hit.mask = 1 << mesh->AreaOf(loc.polygon);
    hit.hit = true;
    return true;
}

bool NavMesh::Build(const NavMeshBuildSources& sources, const NavMeshBuildSettings& settings,
                    const std::string& sceneName, Scene owner) {
    NavMeshBuildResult result = BuildNavMesh(sources, settings, sceneName);
    if (!result) {
        Log::Error(result.error);
        SetNavMeshData(nullptr);
        return false;
    }
    SetNavMeshData(std::move(result.data), owner);
    return true;
}

void NavMesh::SetNavMeshData(std::shared_ptr<const NavMeshData> data, Scene owner) {
    // Removing a navmesh never creates the service; with none there, nothing is left to remove.
    NavigationService* service = Service(data != nullptr);
    if (!service) return;
    service->data = std::move(data);
    // Tests the member because `data` was emptied by the move above. Without a mesh the owner is
    // 0, so no scene check follows.
    service->owner = service->data ? owner.handle() : 0;
    service->version = ++g_version;
}

const NavMeshData* NavMesh::current() {
    return Current(Service(false));
}

uint64_t NavMesh::version() {
    NavigationService* service = Service(false);
    // Called for its side effect: if the owning scene has gone, this raises the version before it
    // is read below.
    Current(service);
    return service ? service->version : 0;
}

const NavMeshData* NavMesh::CurrentAndVersion(NavigationService*& service, uint64_t& version) {
    // Made only when a navmesh is first set: until then look again on every call.
    if (!service) service = Service(false);
    const NavMeshData* mesh = Current(service);
    version = service ? service->version : 0;
    return mesh;
}

}  // namespace engine
