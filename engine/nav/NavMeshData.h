#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

/// State of a planned path: it reaches its target, stops at the reachable point nearest to
/// it, or there is none.
enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

/// A point on the navmesh: the polygon it lies on and the point itself. Polygon 0 is none.
struct NavMeshLocation {
    uint32_t polygon = 0;
    Vector3 position{0.0f};
    explicit operator bool() const { return polygon != 0; }
};

/// The portals of a corridor, found as a corner search first reaches them and kept while the
/// corridor's polygons stay: a walker searches its next corner again each step from a moved
/// start, over the same portals. Its room is kept between corridors.
class NavMeshPortals {
public:
    /// Forgets every portal (a new corridor, or its end moved).
    void Clear() {
        _points.clear();
        _endKept = false;
    }
    /// Room for `count` portals, so that a first corridor of a usual length does not grow it.
    void Reserve(size_t count) { _points.reserve(count * 6); }
    /// The corridor lost its first `count` polygons: the portals after them stay.
    void DropFront(size_t count) {
        const size_t n = std::min(count * 6, _points.size());
        _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(n));
    }

private:
    friend class NavMeshData;
    std::vector<float> _points;  // portal i at 6 i: its left then its right point
    bool _endKept = false;       // `_end` is the path's end on its last polygon
    float _end[3] = {0.0f, 0.0f, 0.0f};
};

/// Detour navmesh data as a build gives it: tiles on a grid over the ground plane, each the
/// Detour data of one tile that has polygons (a grid of one for a mesh built whole).
struct NavMeshTiles {
    Vector3 origin{0.0f};                     ///< the grid's lower corner, world space
    float tileSizeX = 0.0f;                   ///< metres along x
    float tileSizeZ = 0.0f;                   ///< metres along z
    int maxPolygons = 0;                      ///< the most polygons of one tile
    Vector3 boundsMin{0.0f};                  ///< lower corner of the box the mesh was built in
    Vector3 boundsMax{0.0f};                  ///< its upper corner
    std::vector<std::vector<uint8_t>> tiles;  ///< in grid order (rows of x, z growing)
};

/// A built navmesh and its query object. Made by `BuildNavMesh`; immutable afterwards, apart
/// from the query's scratch state, so it is used from one thread. Paths run across its tiles
/// as across one mesh. Area masks select polygons by area: bit n is area n; -1 is every area.
class NavMeshData {
public:
    /// Longest polygon corridor a path keeps; a longer route ends partial.
    static constexpr int kMaxCorridor = 4096;
    /// Most corners a straight path has.
    static constexpr int kMaxCorners = 512;
    /// The room a corridor, its portals and its corners get at once: a mission's paths fit, so
    /// that agents planning again and again do not grow them a few entries at a time.
    static constexpr size_t kUsualCorridor = 64;
    static constexpr size_t kUsualCorners = 64;

    /// Makes a navmesh from Detour tile data (what a build produces). Null, with `error` set,
    /// when the data is refused.
    static std::shared_ptr<NavMeshData> FromTiles(const NavMeshTiles& tiles,
                                                  const NavMeshBuildSettings& settings,
                                                  const std::string& sceneName, std::string& error);

    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    const NavMeshBuildSettings& settings() const { return _settings; }
    const std::string& sceneName() const { return _sceneName; }
    /// Polygons of all tiles.
    int polygonCount() const;
    int tileCount() const;
    /// Lower and upper corner of the box the mesh was built in.
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;

    /// How far a point may lie from the mesh and still count as on it, as half extents:
    /// agentRadius sideways (at least two cells), agentHeight up and down.
    Vector3 agentReach() const;
    /// The area (0..15) of a polygon of this mesh.
    int AreaOf(uint32_t polygon) const;

    /// The point on the mesh nearest to `point` among polygons overlapping the box
    /// point ± halfExtents; empty when there is none. `hint`, a polygon the point is likely
    /// over (where it was last found), is tried first; the answer is the same with any hint.
    NavMeshLocation FindNearest(const Vector3& point, const Vector3& halfExtents, int areaMask,
                                uint32_t hint = 0) const;
    /// Walks from `start` toward `target` along the surface and stops where the mesh ends; the
    /// height is put back on the surface. Meant for short moves.
    NavMeshLocation MoveAlongSurface(const NavMeshLocation& start, const Vector3& target, int areaMask) const;
    /// Plans the polygon corridor from `start` to `end`. When `end` cannot be reached the
    /// corridor leads to the reachable polygon nearest to it and `reached` is the point on
    /// that polygon nearest to `end`; then the result is PathPartial. `corridor` keeps its
    /// capacity between calls.
    NavMeshPathStatus FindCorridor(const NavMeshLocation& start, const NavMeshLocation& end, int areaMask,
                                   std::vector<uint32_t>& corridor, Vector3& reached) const;
    /// The corners of the shortest way from `start` (on corridor[0]) to `end` (on the last
    /// polygon) through the corridor, `start` first and `end` last. With `second`, also the
    /// polygon the second corner opens onto (see `SecondCorner`).
    void Corners(const Vector3& start, const Vector3& end, const std::vector<uint32_t>& corridor,
                 std::vector<Vector3>& corners, uint32_t* second = nullptr) const;
    /// Only the first two corners of that way, found without the rest: `start` as the path
    /// begins and the next corner with the polygon it opens onto. The way on from that corner
    /// depends on the corner, that polygon, the rest of the corridor and `end` alone, so a moved
    /// start whose second corner is the same keeps the rest of its corners. False when there
    /// is no way.
    bool SecondCorner(const Vector3& start, const Vector3& end, const std::vector<uint32_t>& corridor,
                      Vector3& first, Vector3& corner, uint32_t& polygon) const;
    /// The same answer to the bit, searched over the corridor's kept `portals` (filled as the
    /// search reaches them) instead of asking the mesh for each one again.
    bool SecondCorner(const Vector3& start, const Vector3& end, const std::vector<uint32_t>& corridor,
                      NavMeshPortals& portals, Vector3& first, Vector3& corner, uint32_t& polygon) const;
    /// True while the polygon belongs to this mesh.
    bool IsValidPolygon(uint32_t polygon) const;

private:
    struct Impl;
    explicit NavMeshData(std::unique_ptr<Impl> impl, NavMeshBuildSettings settings, std::string sceneName);
    /// After a partial search: the corridor to the reached polygon nearest to `goal`, that
    /// point kept in the scratch. False leaves the corridor as it was.
    bool EndAtNearestReached(const Vector3& goal, std::vector<uint32_t>& corridor) const;

    std::unique_ptr<Impl> _impl;
    NavMeshBuildSettings _settings;
    std::string _sceneName;
};

/// The outcome of a navmesh build: the mesh, or an error that names the scene and the step.
struct NavMeshBuildResult {
    std::shared_ptr<NavMeshData> data;  ///< null when the build failed
    NavMeshTiles tiles;                 ///< the Detour data `data` was made from
    std::string step;                   ///< the step that failed, empty on success
    std::string error;                  ///< the whole message, empty on success
    explicit operator bool() const { return data != nullptr; }
};

/// Builds a navmesh from walkable meshes and carving boxes. Never throws for bad input: an
/// empty source, triangles that all face down (wrong winding), bad settings or a refusal of
/// the library come back as an error naming `sceneName` and the failed step.
/// A ground wider than `settings.tileSize` cells is built as tiles, on up to `threads` threads
/// (0: as many as the machine runs at once, at most 8); the result is the same whatever the
/// count and the threads' timing.
[[nodiscard]] NavMeshBuildResult BuildNavMesh(const NavMeshBuildSources& sources,
                                              const NavMeshBuildSettings& settings,
                                              const std::string& sceneName, int threads = 0);

}  // namespace engine
