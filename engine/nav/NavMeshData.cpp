#include "engine/nav/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourStatus.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {

// Our interface carries polygon references as 32-bit numbers.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "Detour must be built without DT_POLYREF64");

namespace {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// Polygon flags are one bit per area (set by the builder), so an area mask is the include set.
void SetMask(dtQueryFilter& filter, int areaMask) {
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
}

const float* F(const Vector3& v) {
    return &v.x;
}
float* F(Vector3& v) {
    return &v.x;
}

}  // namespace

struct NavMeshData::Impl {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    int polygonCount = 0;
    Vector3 bmin{0.0f}, bmax{0.0f};
    // Query scratch, reused by every call: queries run on one thread and allocate nothing.
    mutable dtQueryFilter filter;
    mutable std::array<float, kMaxCorners * 3> straight{};
    mutable std::array<dtPolyRef, kMaxCorners> straightPolygons{};
    mutable std::array<dtPolyRef, 64> visited{};
};

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl, NavMeshBuildSettings settings, std::string sceneName)
    : _impl(std::move(impl)), _settings(settings), _sceneName(std::move(sceneName)) {}

NavMeshData::~NavMeshData() = default;

std::shared_ptr<NavMeshData> NavMeshData::FromTileData(const std::vector<uint8_t>& tile,
                                                       const NavMeshBuildSettings& settings,
                                                       const std::string& sceneName, std::string& error) {
    if (tile.empty()) {
        error = "the navmesh data is empty";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->mesh.reset(dtAllocNavMesh());
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->mesh || !impl->query) {
        error = "out of memory for the navmesh";
        return nullptr;
    }
    // The mesh keeps and frees its own copy of the tile (DT_TILE_FREE_DATA), so the caller's
    // buffer stays the caller's.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!copy) {
        error = "out of memory for the navmesh";
        return nullptr;
    }
    std::memcpy(copy, tile.data(), tile.size());
    dtStatus status = impl->mesh->init(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA);
    if (dtStatusFailed(status)) {
        dtFree(copy);
        error = dtStatusDetail(status, DT_WRONG_MAGIC) || dtStatusDetail(status, DT_WRONG_VERSION)
                    ? "the navmesh data is not a navmesh tile of this library's version"
                    : "the navmesh refused the tile data";
        return nullptr;
    }
    const dtMeshTile* t = static_cast<const dtNavMesh*>(impl->mesh.get())->getTile(0);
    if (!t || !t->header || t->header->polyCount <= 0) {
        error = "the navmesh tile has no polygon";
        return nullptr;
    }
    impl->polygonCount = t->header->polyCount;
    impl->bmin = Vector3(t->header->bmin[0], t->header->bmin[1], t->header->bmin[2]);
    impl->bmax = Vector3(t->header->bmax[0], t->header->bmax[1], t->header->bmax[2]);
    // One search node per polygon is enough for A* on a single tile; the pool indexes nodes
    // with 16 bits.
    const int nodes = std::clamp(impl->polygonCount + 16, 2048, 65534);
    status = impl->query->init(impl->mesh.get(), nodes);
    if (dtStatusFailed(status)) {
        error = "the navmesh query could not be set up";
        return nullptr;
    }
    return std::shared_ptr<NavMeshData>(new NavMeshData(std::move(impl), settings, sceneName));
}

int NavMeshData::polygonCount() const {
    return _impl->polygonCount;
}
Vector3 NavMeshData::boundsMin() const {
    return _impl->bmin;
}
Vector3 NavMeshData::boundsMax() const {
    return _impl->bmax;
}

Vector3 NavMeshData::agentReach() const {
    const float side = std::max(_settings.agentRadius, 2.0f * _settings.cellSize);
    return Vector3(side, _settings.agentHeight, side);
}

int NavMeshData::AreaOf(uint32_t polygon) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(
            static_cast<const dtNavMesh*>(_impl->mesh.get())->getTileAndPolyByRef(polygon, &tile, &poly)))
        return 0;
    return poly->getArea();
}

NavMeshLocation NavMeshData::FindNearest(const Vector3& point, const Vector3& halfExtents,
                                         int areaMask) const {
    SetMask(_impl->filter, areaMask);
    NavMeshLocation out;
    dtPolyRef ref = 0;
    Vector3 nearest = point;
    const dtStatus status =
        _impl->query->findNearestPoly(F(point), F(halfExtents), &_impl->filter, &ref, F(nearest));
    if (dtStatusFailed(status) || ref == 0) return out;
    out.polygon = ref;
    out.position = nearest;
    return out;
}

NavMeshLocation NavMeshData::MoveAlongSurface(const NavMeshLocation& start, const Vector3& target,
                                              int areaMask) const {
    SetMask(_impl->filter, areaMask);
    Vector3 result = start.position;
    int visitedCount = 0;
    const dtStatus status = _impl->query->moveAlongSurface(
        start.polygon, F(start.position), F(target), &_impl->filter, F(result), _impl->visited.data(),
        &visitedCount, static_cast<int>(_impl->visited.size()));
    if (dtStatusFailed(status) || visitedCount == 0) return start;
    NavMeshLocation out{_impl->visited[static_cast<size_t>(visitedCount - 1)], result};
    // The walk works in the ground plane; put the point back onto the surface.
    float h = result.y;
    if (dtStatusSucceed(_impl->query->getPolyHeight(out.polygon, F(result), &h))) out.position.y = h;
    return out;
}

NavMeshPathStatus NavMeshData::FindCorridor(const NavMeshLocation& start, const NavMeshLocation& end,
                                            int areaMask, std::vector<uint32_t>& corridor,
                                            Vector3& reached) const {
    corridor.clear();
    if (!start || !end) return NavMeshPathStatus::PathInvalid;
    SetMask(_impl->filter, areaMask);
    corridor.resize(kMaxCorridor);
    int count = 0;
    const dtStatus status =
        _impl->query->findPath(start.polygon, end.polygon, F(start.position), F(end.position), &_impl->filter,
                               corridor.data(), &count, kMaxCorridor);
    corridor.resize(static_cast<size_t>(std::max(count, 0)));
    if (dtStatusFailed(status) || corridor.empty()) {
        corridor.clear();
        return NavMeshPathStatus::PathInvalid;
    }
    reached = end.position;
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || corridor.back() != end.polygon;
    if (partial) {
        // The corridor ends at the reachable polygon nearest to the goal: stop at its point
        // nearest to the goal.
        Vector3 closest = end.position;
        bool over = false;
        if (dtStatusSucceed(
                _impl->query->closestPointOnPoly(corridor.back(), F(end.position), F(closest), &over)))
            reached = closest;
        return NavMeshPathStatus::PathPartial;
    }
    return NavMeshPathStatus::PathComplete;
}

void NavMeshData::Corners(const Vector3& start, const Vector3& end, const std::vector<uint32_t>& corridor,
                          std::vector<Vector3>& corners, uint32_t* second) const {
    corners.clear();
    if (second) *second = 0;
    if (corridor.empty()) return;
    // Room for the paths of a mission from the first plan on, so that agents planning again
    // and again do not grow their paths a few corners at a time.
    constexpr size_t kUsualCorners = 64;
    if (corners.capacity() < kUsualCorners) corners.reserve(kUsualCorners);
    int count = 0;
    const dtStatus status = _impl->query->findStraightPath(
        F(start), F(end), corridor.data(), static_cast<int>(corridor.size()), _impl->straight.data(), nullptr,
        _impl->straightPolygons.data(), &count, kMaxCorners);
    if (dtStatusFailed(status) || count == 0) {
        corners.push_back(start);
        corners.push_back(end);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const float* p = &_impl->straight[static_cast<size_t>(i) * 3];
        corners.emplace_back(p[0], p[1], p[2]);
    }
    if (second && count >= 2) *second = _impl->straightPolygons[1];
}

bool NavMeshData::SecondCorner(const Vector3& start, const Vector3& end,
                               const std::vector<uint32_t>& corridor, Vector3& first, Vector3& corner,
                               uint32_t& polygon) const {
    if (corridor.empty()) return false;
    int count = 0;
    const dtStatus status = _impl->query->findStraightPath(
        F(start), F(end), corridor.data(), static_cast<int>(corridor.size()), _impl->straight.data(), nullptr,
        _impl->straightPolygons.data(), &count, 2);
    if (dtStatusFailed(status) || count < 2) return false;
    first = Vector3(_impl->straight[0], _impl->straight[1], _impl->straight[2]);
    corner = Vector3(_impl->straight[3], _impl->straight[4], _impl->straight[5]);
    polygon = _impl->straightPolygons[1];
    return true;
}

bool NavMeshData::IsValidPolygon(uint32_t polygon) const {
    return polygon != 0 && _impl->mesh->isValidPolyRef(polygon);
}

}  // namespace engine
