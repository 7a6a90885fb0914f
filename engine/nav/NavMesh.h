#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/math/Types.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

class NavigationService;

/// A planned path: its corners from the start to where it ends, and whether it reaches the
/// target (PathComplete), stops at the reachable point nearest to it (PathPartial) or does not
/// exist (PathInvalid, no corners). Reusing one path object allocates nothing once its corner
/// list has grown.
class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    /// Empties the corners and marks the path invalid.
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    /// Copies up to `capacity` corners into `out`; returns how many were copied.
    int GetCornersNonAlloc(Vector3* out, int capacity) const;
    /// Sum of the corner-to-corner distances.
    float Length() const;
};

/// The answer of `NavMesh::SamplePosition`.
struct NavMeshHit {
    Vector3 position{0.0f};  ///< the point on the mesh; +infinity when nothing was hit
    float distance = 0.0f;   ///< metres from the sampled point; +infinity when nothing was hit
    int mask = 0;            ///< area mask of the polygon hit (one bit)
    bool hit = false;
};

/// Selects the navmesh (agent type) and the areas a query may use.
struct NavMeshQueryFilter {
    int agentTypeID = 0;
    int areaMask = -1;
};

/// The current navmesh of the running world and the queries over it.
///
/// - One navmesh is current per world. `BuildFromScene` (or `Build`, or `SetNavMeshData`)
///   replaces it; it belongs to the scene it was built for and stops answering once that scene
///   is unloaded. Without a navmesh every query fails (false, PathInvalid, no hit).
/// - It is built for one agent type, id 0; queries for another type find no navmesh.
/// - Areas: each walkable surface has an area 0..15 (0 is "Walkable"); an area mask has bit n
///   for area n, and `AllAreas` (-1) takes every area.
/// - The surface lies up to one `cellHeight` above the ground it was built from; points on the
///   mesh returned by queries are on that surface.
/// - Endpoints: a query's start must lie on the mesh within the agent's reach (agentRadius
///   sideways, agentHeight up or down). Its target is taken to the nearest point of the mesh
///   within `kTargetSearchDistance`; a target that is off the mesh or cannot be reached gives a
///   partial path that ends at the reachable point nearest to it.
class NavMesh {
public:
    static constexpr int AllAreas = -1;
    /// How far (metres, each axis) a path target is looked for on the mesh.
    static constexpr float kTargetSearchDistance = 50.0f;

    /// Plans the shortest path on the current navmesh. True when a path was found (complete
    /// or partial); `path` holds its corners (start first) and status. False leaves `path`
    /// empty and PathInvalid: no navmesh, or `from` is not on it, or no area in the mask.
    static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    static bool CalculatePath(const Vector3& from, const Vector3& to, const NavMeshQueryFilter& filter,
                              NavMeshPath& path);
    /// The point of the mesh nearest to `point` within `maxDistance` (straight-line metres).
    /// True and `hit` filled when there is one; else false, `hit.hit` false and its position
    /// and distance +infinity.
    static bool SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit);

    /// Builds the navmesh of a loaded scene from its colliders (see `GatherNavMeshSources`):
    /// the "Terrain" layer is walkable ground and "Obstacle" carves, unless other layers are
    /// given. The result is current and belongs to the scene. On failure (a scene that is not
    /// loaded, no walkable collider, or a failed build) the error, naming the scene and the
    /// step, is logged, the previous navmesh is removed, and false is returned.
    static bool BuildFromScene(Scene scene, const NavMeshBuildSettings& settings);
    static bool BuildFromScene(Scene scene, const NavMeshBuildSettings& settings, LayerMask walkableLayers,
                               LayerMask carveLayers);
    /// Builds from explicit sources and makes the result current, owned by `owner` (no scene:
    /// it lives until replaced). On failure the error (naming the scene and the step) is
    /// logged, the previous navmesh is removed, and false is returned.
    static bool Build(const NavMeshBuildSources& sources, const NavMeshBuildSettings& settings,
                      const std::string& sceneName, Scene owner = Scene());
    /// Makes `data` the current navmesh (null removes it).
    static void SetNavMeshData(std::shared_ptr<const NavMeshData> data, Scene owner = Scene());
    static void RemoveAllNavMeshData() { SetNavMeshData(nullptr); }

    /// The current navmesh, or null.
    static const NavMeshData* current();
    /// Grows whenever the current navmesh changes; agents re-place themselves when it does.
    static uint64_t version();
    /// `current()` and `version()` in one lookup, for agents that ask on every call. `service`
    /// keeps the world's navigation record between calls (start it null; the record lives as
    /// long as the world, so an object of that world may keep it).
    static const NavMeshData* CurrentAndVersion(NavigationService*& service, uint64_t& version);
};

}  // namespace engine
