// The navmesh build: walkable triangles and carving boxes in, Detour tiles out. It reads as a
// list of numbered steps; every failure names the scene and the step it stopped at. A wide
// ground is cut into tiles that build independently, on several threads.

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <glm/matrix.hpp>

#include "engine/nav/NavMeshData.h"

namespace engine {

namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "vertices are handed to Recast as packed floats");

// Detour polygon flags are 16 bits, one per area.
constexpr int kMaxArea = 15;
// Tiles build on at most this many threads: past it a mission's ground gains little.
constexpr int kMaxThreads = 8;
// Beyond this the heightfield alone would take hundreds of megabytes: a bad cell size, not a level.
constexpr long long kMaxCells = 32ll * 1024 * 1024;

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct DetourDataDeleter {
    void operator()(unsigned char* p) const { dtFree(p); }
};

/// Keeps Recast's last error line so that a failed step can say why.
class Context : public rcContext {
public:
    Context() : rcContext(true) {}
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(std::max(len, 0)));
    }
};

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::array<Vector3, 8> Corners(const NavMeshBuildBox& box, float grow) {
    const Vector3 h = box.size * 0.5f + Vector3(grow);
    std::array<Vector3, 8> out;
    for (int i = 0; i < 8; ++i) {
        const Vector3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        out[static_cast<size_t>(i)] = box.center + box.rotation * local;
    }
    return out;
}

// The twelve triangles of a box whose corner i has its x, y, z at the high side for bits 0, 1,
// 2 of i; each faces out (cross(v1 - v0, v2 - v0) points away from the box).
constexpr int kBoxTris[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                              2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};

bool AxisAligned(const Quaternion& q) {
    return std::abs(std::abs(q.w) - 1.0f) < 1e-6f;
}

// Convex hull of points in the ground plane (monotone chain), counter-clockwise seen from +Y
// in x/z as Recast's point-in-polygon test takes it; returns the count written to `out`.
int HullXZ(std::array<Vector3, 8> pts, std::array<Vector3, 16>& out) {
    std::sort(pts.begin(), pts.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    auto cross = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    int k = 0;
    for (int i = 0; i < 8; ++i) {
        while (k >= 2 && cross(out[static_cast<size_t>(k - 2)], out[static_cast<size_t>(k - 1)],
                               pts[static_cast<size_t>(i)]) <= 0)
            --k;
        out[static_cast<size_t>(k++)] = pts[static_cast<size_t>(i)];
    }
    for (int i = 6, t = k + 1; i >= 0; --i) {
        while (k >= t && cross(out[static_cast<size_t>(k - 2)], out[static_cast<size_t>(k - 1)],
                               pts[static_cast<size_t>(i)]) <= 0)
            --k;
        out[static_cast<size_t>(k++)] = pts[static_cast<size_t>(i)];
    }
    return std::max(k - 1, 0);
}

/// What the build of one tile gives: its Detour data, or the step it stopped at and why.
struct TileOut {
    std::vector<uint8_t> data;  // empty: nothing walkable in the tile
    int polygons = 0;
    bool hasContours = false;
    int failedNumber = 0;  // 0: no failure
    const char* failedStep = "";
    std::string why;
};

class Pipeline {
public:
    Pipeline(const NavMeshBuildSources& sources, const NavMeshBuildSettings& settings,
             const std::string& scene, int threads)
        : _src(sources), _set(settings), _scene(scene), _threads(threads) {}

    NavMeshBuildResult Run();

private:
    NavMeshBuildResult Fail(int number, const char* step, const std::string& why) const {
        NavMeshBuildResult r;
        r.step = step;
        r.error = "navmesh of scene \"" + _scene + "\": step " + std::to_string(number) + " (" + step +
                  ") failed: " + why;
        return r;
    }
    std::string CheckSettings() const;
    /// Steps 2 to 12 for one tile of the grid (the whole grid when built whole). Reads only
    /// the pipeline's fixed state, so tiles build on several threads at once.
    void BuildTile(int tx, int tz, TileOut& out) const;
    /// Builds every tile into `outs` (grid order), sharing them among up to `_threads` threads.
    void BuildTiles(std::vector<TileOut>& outs) const;

    const NavMeshBuildSources& _src;
    const NavMeshBuildSettings& _set;
    const std::string& _scene;
    const int _threads;
    rcConfig _cfg{};                                 // the whole grid
    std::vector<std::vector<unsigned char>> _areas;  // per mesh, each triangle's Recast area
    bool _tiled = false;
    int _tileCellsX = 0, _tileCellsZ = 0;  // cells along a tile's sides
    int _tilesX = 1, _tilesZ = 1;
};

std::string Pipeline::CheckSettings() const {
    const NavMeshBuildSettings& s = _set;
    auto bad = [](const char* name, float v) { return std::string(name) + " is " + std::to_string(v); };
    using S = NavMeshBuildSettings;
    // Settings made in code skip the field ranges: the same upper bounds hold here.
    const std::pair<const char*, float> bounded[] = {{"agentRadius", s.agentRadius},
                                                     {"agentHeight", s.agentHeight},
                                                     {"agentClimb", s.agentClimb},
                                                     {"cellSize", s.cellSize},
                                                     {"cellHeight", s.cellHeight},
                                                     {"regionMinSize", s.regionMinSize},
                                                     {"regionMergeSize", s.regionMergeSize},
                                                     {"edgeMaxLength", s.edgeMaxLength},
                                                     {"edgeMaxError", s.edgeMaxError},
                                                     {"detailSampleDistance", s.detailSampleDistance},
                                                     {"detailSampleMaxError", s.detailSampleMaxError}};
    const float bounds[] = {S::kMaxAgentMetres, S::kMaxAgentMetres, S::kMaxAgentMetres, S::kMaxCellMetres,
                            S::kMaxCellMetres,  S::kMaxRegionCells, S::kMaxRegionCells, S::kMaxEdgeMetres,
                            S::kMaxErrorCells,  S::kMaxErrorCells,  S::kMaxErrorCells};
    for (size_t i = 0; i < std::size(bounded); ++i)
        if (bounded[i].second > bounds[i])
            return bad(bounded[i].first, bounded[i].second) + ", must be at most " +
                   std::to_string(bounds[i]);
    if (!(s.cellSize > 0.0f) || !std::isfinite(s.cellSize))
        return bad("cellSize", s.cellSize) + ", must be above 0";
    if (!(s.cellHeight > 0.0f) || !std::isfinite(s.cellHeight))
        return bad("cellHeight", s.cellHeight) + ", must be above 0";
    if (!(s.agentRadius >= 0.0f) || !std::isfinite(s.agentRadius))
        return bad("agentRadius", s.agentRadius) + ", must be 0 or more";
    if (!(s.agentClimb >= 0.0f) || !std::isfinite(s.agentClimb))
        return bad("agentClimb", s.agentClimb) + ", must be 0 or more";
    if (!(s.agentSlope >= 0.0f && s.agentSlope < 90.0f))
        return bad("agentSlope", s.agentSlope) + ", must be in 0..90";
    if (!(s.agentHeight >= 3.0f * s.cellHeight) || !std::isfinite(s.agentHeight))
        return bad("agentHeight", s.agentHeight) + ", must be at least 3 cellHeight";
    if (s.vertsPerPoly < 3 || s.vertsPerPoly > DT_VERTS_PER_POLYGON)
        return "vertsPerPoly is " + std::to_string(s.vertsPerPoly) + ", must be in 3..6";
    if (!(s.regionMinSize >= 0.0f) || !(s.regionMergeSize >= 0.0f) || !(s.edgeMaxLength >= 0.0f) ||
        !(s.edgeMaxError >= 0.0f) || !(s.detailSampleDistance >= 0.0f) || !(s.detailSampleMaxError >= 0.0f))
        return "region, edge and detail settings must be 0 or more";
    return {};
}

NavMeshBuildResult Pipeline::Run() {
    const NavMeshBuildSettings& s = _set;

    // 1. Check the input: settings in range, triangles well formed, something to walk on.
    if (std::string why = CheckSettings(); !why.empty()) return Fail(1, "check input", why);
    size_t triangles = 0;
    for (size_t m = 0; m < _src.meshes.size(); ++m) {
        const NavMeshBuildMesh& mesh = _src.meshes[m];
        const std::string name = "mesh " + std::to_string(m);
        if (mesh.indices.size() % 3 != 0)
            return Fail(
                1, "check input",
                name + " has " + std::to_string(mesh.indices.size()) + " indices, not a multiple of 3");
        for (int i : mesh.indices)
            if (i < 0 || static_cast<size_t>(i) >= mesh.vertices.size())
                return Fail(1, "check input",
                            name + " has index " + std::to_string(i) + " beyond its " +
                                std::to_string(mesh.vertices.size()) + " vertices");
        for (const Vector3& v : mesh.vertices)
            if (!Finite(v)) return Fail(1, "check input", name + " has a vertex that is not finite");
        if (mesh.area < 0 || mesh.area > kMaxArea)
            return Fail(1, "check input",
                        name + " has area " + std::to_string(mesh.area) + ", must be in 0..15");
        triangles += mesh.indices.size() / 3;
    }
    for (size_t b = 0; b < _src.obstacles.size(); ++b) {
        const NavMeshBuildBox& box = _src.obstacles[b];
        if (!Finite(box.center) || !Finite(box.size) || box.size.x < 0.0f || box.size.y < 0.0f ||
            box.size.z < 0.0f)
            return Fail(1, "check input",
                        "obstacle " + std::to_string(b) + " has a size below 0 or not finite");
    }
    if (triangles == 0) return Fail(1, "check input", "there is no walkable triangle to build from");
    if (s.tileSize < 0)
        return Fail(1, "check input", "tileSize is " + std::to_string(s.tileSize) + ", must be 0 or more");

    rcConfig& cfg = _cfg;
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Whole cells, converted in doubles and checked: a float beyond an int has no defined
    // conversion (the ranges above keep these small; this holds whatever they become).
    std::string tooLarge;
    auto cells = [&](const char* name, double v) {
        if (v >= 0.0 && v <= static_cast<double>(std::numeric_limits<int>::max())) return static_cast<int>(v);
        if (tooLarge.empty()) tooLarge = std::string(name) + " is too large for the cell size";
        return 0;
    };
    cfg.walkableHeight = cells("agentHeight", std::ceil(double(s.agentHeight) / cfg.ch));
    cfg.walkableClimb = cells("agentClimb", std::floor(double(s.agentClimb) / cfg.ch));
    cfg.walkableRadius = cells("agentRadius", std::ceil(double(s.agentRadius) / cfg.cs));
    cfg.maxEdgeLen = cells("edgeMaxLength", double(s.edgeMaxLength) / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.minRegionArea = cells("regionMinSize", double(s.regionMinSize) * s.regionMinSize);
    cfg.mergeRegionArea = cells("regionMergeSize", double(s.regionMergeSize) * s.regionMergeSize);
    if (!tooLarge.empty()) return Fail(1, "check input", tooLarge);
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

    // 2. The grid over the walkable meshes. Boxes only widen it upwards, so that a far away
    //    box cannot blow the grid up.
    bool first = true;
    for (const NavMeshBuildMesh& mesh : _src.meshes) {
        if (mesh.vertices.empty()) continue;
        float bmin[3], bmax[3];
        rcCalcBounds(&mesh.vertices[0].x, static_cast<int>(mesh.vertices.size()), bmin, bmax);
        for (int k = 0; k < 3; ++k) {
            cfg.bmin[k] = first ? bmin[k] : std::min(cfg.bmin[k], bmin[k]);
            cfg.bmax[k] = first ? bmax[k] : std::max(cfg.bmax[k], bmax[k]);
        }
        first = false;
    }
    for (const NavMeshBuildBox& box : _src.obstacles)
        for (const Vector3& c : Corners(box, 0.0f)) {
            cfg.bmin[1] = std::min(cfg.bmin[1], c.y);
            cfg.bmax[1] = std::max(cfg.bmax[1], c.y);
        }
    // The grid's size in doubles: far apart bounds overflow Recast's int sizes.
    const double width = std::floor((double(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs + 0.5);
    const double height = std::floor((double(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs + 0.5);
    if (!(width * height <= double(kMaxCells)) || !(width < 0xffff) || !(height < 0xffff)) {
        char size[64];
        std::snprintf(size, sizeof size, "%.0f x %.0f", width, height);
        return Fail(2, "heightfield",
                    "the grid of " + std::string(size) + " cells is too large (the limit is " +
                        std::to_string(kMaxCells) + " cells, each side below 65535); raise cellSize");
    }
    cfg.width = static_cast<int>(width);
    cfg.height = static_cast<int>(height);
    // A ground wider than a tile is built as tiles, each with a border of cells around it
    // so that its erosion and regions see past its edges; a smaller one is built whole.
    _tiled = s.tileSize > 0 && (cfg.width > s.tileSize || cfg.height > s.tileSize);
    // The tiles share the grid evenly, so that no sliver of a tile costs a whole border.
    if (_tiled) {
        _tilesX = (cfg.width + s.tileSize - 1) / s.tileSize;
        _tilesZ = (cfg.height + s.tileSize - 1) / s.tileSize;
        _tileCellsX = (cfg.width + _tilesX - 1) / _tilesX;
        _tileCellsZ = (cfg.height + _tilesZ - 1) / _tilesZ;
        cfg.borderSize = cfg.walkableRadius + 3;
    } else {
        _tileCellsX = cfg.width;
        _tileCellsZ = cfg.height;
    }

    // 3. Which triangles are walkable, with their area (Recast ids are area + 1, 0 is none);
    //    every tile rasterises them.
    size_t walkable = 0;
    _areas.resize(_src.meshes.size());
    for (size_t m = 0; m < _src.meshes.size(); ++m) {
        const NavMeshBuildMesh& mesh = _src.meshes[m];
        const int nt = static_cast<int>(mesh.indices.size() / 3);
        std::vector<unsigned char>& areas = _areas[m];
        areas.assign(static_cast<size_t>(nt), RC_NULL_AREA);
        if (nt == 0) continue;
        Context ctx;
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &mesh.vertices[0].x,
                                static_cast<int>(mesh.vertices.size()), mesh.indices.data(), nt,
                                areas.data());
        for (unsigned char& a : areas)
            if (a == RC_WALKABLE_AREA) {
                a = static_cast<unsigned char>(mesh.area + 1);
                ++walkable;
            }
    }
    if (walkable == 0)
        return Fail(3, "rasterise",
                    "none of the " + std::to_string(triangles) +
                        " triangles is walkable: each faces down (wrong winding: a floor triangle needs "
                        "cross(v1 - v0, v2 - v0) to point up, +Y) or is steeper than agentSlope");

    // 4 to 12, tile by tile. A failed tile fails the build; the first in grid order is told,
    // so the message does not depend on which thread got there first.
    std::vector<TileOut> outs(static_cast<size_t>(_tilesX) * static_cast<size_t>(_tilesZ));
    BuildTiles(outs);
    NavMeshBuildResult result;
    NavMeshTiles& tiles = result.tiles;
    bool contours = false;
    for (size_t i = 0; i < outs.size(); ++i) {
        TileOut& out = outs[i];
        if (out.failedNumber != 0) {
            std::string why = std::move(out.why);
            if (_tiled)
                why += " (tile " + std::to_string(i % static_cast<size_t>(_tilesX)) + ", " +
                       std::to_string(i / static_cast<size_t>(_tilesX)) + ")";
            return Fail(out.failedNumber, out.failedStep, why);
        }
        contours = contours || out.hasContours;
        if (out.data.empty()) continue;
        tiles.maxPolygons = std::max(tiles.maxPolygons, out.polygons);
        tiles.tiles.push_back(std::move(out.data));
    }
    if (!contours)
        return Fail(
            9, "contours",
            "no walkable region is left (the agent radius or the obstacles cover every walkable triangle, "
            "or every patch is smaller than regionMinSize)");
    if (tiles.tiles.empty()) return Fail(10, "poly mesh", "the polygon mesh is empty");

    // 13. The navmesh and its query.
    tiles.origin = Vector3(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]);
    tiles.tileSizeX = static_cast<float>(_tileCellsX) * cfg.cs;
    tiles.tileSizeZ = static_cast<float>(_tileCellsZ) * cfg.cs;
    tiles.boundsMin = tiles.origin;
    tiles.boundsMax = Vector3(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]);
    std::string error;
    result.data = NavMeshData::FromTiles(tiles, s, _scene, error);
    if (!result.data) return Fail(13, "navmesh", error);
    return result;
}

void Pipeline::BuildTiles(std::vector<TileOut>& outs) const {
    const int count = static_cast<int>(outs.size());
    int threads = _threads > 0 ? _threads : static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, std::min(count, kMaxThreads));
    // Each thread takes the next tile not yet taken; each tile's result has its own slot.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            BuildTile(i % _tilesX, i / _tilesX, outs[static_cast<size_t>(i)]);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running build the rest
        }
    }
    work();
    for (std::thread& helper : helpers) helper.join();
}

void Pipeline::BuildTile(int tx, int tz, TileOut& out) const {
    const NavMeshBuildSettings& s = _set;
    Context ctx;
    // Recast's own reason, when it logged one.
    auto fail = [&](int number, const char* step, const char* fallback) {
        out.failedNumber = number;
        out.failedStep = step;
        out.why = ctx.lastError.empty() ? fallback : ctx.lastError;
    };
    rcConfig cfg = _cfg;
    if (_tiled) {
        const float sideX = static_cast<float>(_tileCellsX) * cfg.cs;
        const float sideZ = static_cast<float>(_tileCellsZ) * cfg.cs;
        const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.width = _tileCellsX + 2 * cfg.borderSize;
        cfg.height = _tileCellsZ + 2 * cfg.borderSize;
        cfg.bmin[0] = _cfg.bmin[0] + static_cast<float>(tx) * sideX - border;
        cfg.bmin[2] = _cfg.bmin[2] + static_cast<float>(tz) * sideZ - border;
        cfg.bmax[0] = _cfg.bmin[0] + static_cast<float>(tx + 1) * sideX + border;
        cfg.bmax[2] = _cfg.bmin[2] + static_cast<float>(tz + 1) * sideZ + border;
    }

    // 2. The tile's heightfield.
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail(2, "heightfield", "out of memory for the heightfield");

    // 3. Rasterise (Recast skips the triangles outside the tile). Boxes go in as solid,
    //    unwalkable volume so that the floor under them is closed.
    for (size_t m = 0; m < _src.meshes.size(); ++m) {
        const NavMeshBuildMesh& mesh = _src.meshes[m];
        const int nt = static_cast<int>(mesh.indices.size() / 3);
        if (nt == 0) continue;
        if (!rcRasterizeTriangles(&ctx, &mesh.vertices[0].x, static_cast<int>(mesh.vertices.size()),
                                  mesh.indices.data(), _areas[m].data(), nt, *solid, cfg.walkableClimb))
            return fail(3, "rasterise", "rasterising a mesh failed");
    }
    static constexpr unsigned char kBoxAreas[12] = {};
    for (const NavMeshBuildBox& box : _src.obstacles) {
        const std::array<Vector3, 8> c = Corners(box, 0.0f);
        if (!rcRasterizeTriangles(&ctx, &c[0].x, 8, kBoxTris, kBoxAreas, 12, *solid, cfg.walkableClimb))
            return fail(3, "rasterise", "rasterising an obstacle failed");
    }

    // 4. Filter: steps up to agentClimb are walkable, ledges and spans without headroom are not.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    // 5. Compact the open spans.
    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail(5, "compact", "building the compact heightfield failed");
    solid.reset();

    // 6. Carve the boxes: nothing inside, under or on top of them is walkable. This runs before
    //    the erosion so that the agent radius is kept from the boxes as from any wall. The
    //    footprint is grown by what border simplification and the erosion's distance estimate
    //    may give back, so a path never comes closer than agentRadius.
    const float grow = cfg.cs * s.edgeMaxError + 0.06f * s.agentRadius;
    for (const NavMeshBuildBox& box : _src.obstacles) {
        const std::array<Vector3, 8> tight = Corners(box, 0.0f);
        float ymin = tight[0].y, ymax = tight[0].y;
        for (const Vector3& c : tight) {
            ymin = std::min(ymin, c.y);
            ymax = std::max(ymax, c.y);
        }
        ymin -= cfg.ch;
        ymax += 2.0f * cfg.ch;  // the rasterised roof rounds up by up to a cell
        if (AxisAligned(box.rotation)) {
            const Vector3 h = box.size * 0.5f + Vector3(grow);
            const float bmin[3] = {box.center.x - h.x, ymin, box.center.z - h.z};
            const float bmax[3] = {box.center.x + h.x, ymax, box.center.z + h.z};
            rcMarkBoxArea(&ctx, bmin, bmax, RC_NULL_AREA, *chf);
        } else {
            std::array<Vector3, 16> hull;
            const int n = HullXZ(Corners(box, grow), hull);
            if (n >= 3) rcMarkConvexPolyArea(&ctx, &hull[0].x, n, ymin, ymax, RC_NULL_AREA, *chf);
        }
    }

    // 7. Erode the walkable area by the agent radius.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return fail(7, "erode", "eroding by the agent radius failed");

    // 8. Regions (watershed over the distance field); a tile's border takes no region.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail(8, "regions", "building the distance field failed");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail(8, "regions", "building the regions failed");

    // 9. Contours of the regions. A tile without any has nothing walkable.
    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail(9, "contours", "building the contours failed");
    if (cset->nconts == 0) return;
    out.hasContours = true;

    // 10. Polygon mesh. Detour's default filter rejects polygons without flags, so every
    //     polygon gets its area's bit.
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return fail(10, "poly mesh", "building the polygon mesh failed");
    if (pmesh->npolys == 0) return;
    for (int i = 0; i < pmesh->npolys; ++i) {
        const int area = std::clamp(static_cast<int>(pmesh->areas[i]) - 1, 0, kMaxArea);
        pmesh->areas[i] = static_cast<unsigned char>(area);
        pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    // 11. Detail mesh: the heights inside each polygon.
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail(11, "detail mesh", "building the detail mesh failed");
    chf.reset();
    cset.reset();

    // 12. Detour tile data. It refuses, among others, more than 65535 vertices in a tile.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* raw = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &raw, &size)) {
        out.failedNumber = 12;
        out.failedStep = "Detour data";
        out.why = "Detour refused the polygon mesh (" + std::to_string(pmesh->npolys) + " polygons, " +
                  std::to_string(pmesh->nverts) + " vertices)";
        return;
    }
    std::unique_ptr<unsigned char, DetourDataDeleter> owned(raw);
    out.data.assign(raw, raw + size);
    out.polygons = pmesh->npolys;
}

}  // namespace

void AppendBoxSurface(NavMeshBuildMesh& mesh, const Matrix4x4& toWorld, const Vector3& center,
                      const Vector3& size) {
    std::vector<Vector3> corners(8);
    const Vector3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<size_t>(i)] =
            center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    AppendTriangles(mesh, toWorld, corners, std::vector<int>(std::begin(kBoxTris), std::end(kBoxTris)));
}

void AppendTriangles(NavMeshBuildMesh& mesh, const Matrix4x4& toWorld, const std::vector<Vector3>& vertices,
                     const std::vector<int>& indices) {
    const int base = static_cast<int>(mesh.vertices.size());
    for (const Vector3& v : vertices) mesh.vertices.push_back(Vector3(toWorld * Vector4(v, 1.0f)));
    const bool mirrored = glm::determinant(Matrix4x4(toWorld)) < 0.0f;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        mesh.indices.push_back(base + indices[t]);
        mesh.indices.push_back(base + indices[t + (mirrored ? 2 : 1)]);
        mesh.indices.push_back(base + indices[t + (mirrored ? 1 : 2)]);
    }
}

NavMeshBuildResult BuildNavMesh(const NavMeshBuildSources& sources, const NavMeshBuildSettings& settings,
                                const std::string& sceneName, int threads) {
    return Pipeline(sources, settings, sceneName, threads).Run();
}

}  // namespace engine
