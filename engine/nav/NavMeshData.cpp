#include "engine/nav/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>
#include <DetourStatus.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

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

/// Keeps the polygons a box search touches, in the order it touches them.
class CollectPolygons : public dtPolyQuery {
public:
    static constexpr int kCapacity = 128;
    std::array<dtPolyRef, kCapacity> refs{};
    std::array<const dtMeshTile*, kCapacity> tiles{};
    std::array<const dtPoly*, kCapacity> polys{};
    int count = 0;
    bool overflowed = false;

    void process(const dtMeshTile* tile, dtPoly** batch, dtPolyRef* batchRefs, int n) override {
        for (int i = 0; i < n; ++i) {
            if (count == kCapacity) {
                overflowed = true;
                return;
            }
            refs[static_cast<size_t>(count)] = batchRefs[i];
            tiles[static_cast<size_t>(count)] = tile;
            polys[static_cast<size_t>(count)] = batch[i];
            ++count;
        }
    }
};

}  // namespace

struct NavMeshData::Impl {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    int polygonCount = 0;
    int tileCount = 0;
    Vector3 bmin{0.0f}, bmax{0.0f};
    // Query scratch, reused by every call: queries run on one thread and allocate nothing.
    mutable dtQueryFilter filter;
    mutable std::array<float, kMaxCorners * 3> straight{};
    mutable std::array<dtPolyRef, kMaxCorners> straightPolygons{};
    mutable std::array<dtPolyRef, 64> visited{};
    mutable Vector3 nearestReached{0.0f};
    mutable CollectPolygons touched;
    mutable std::array<dtPolyRef, kMaxCorridor> corridor{};
};

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl, NavMeshBuildSettings settings, std::string sceneName)
    : _impl(std::move(impl)), _settings(settings), _sceneName(std::move(sceneName)) {}

NavMeshData::~NavMeshData() = default;

std::shared_ptr<NavMeshData> NavMeshData::FromTiles(const NavMeshTiles& tiles,
                                                    const NavMeshBuildSettings& settings,
                                                    const std::string& sceneName, std::string& error) {
    if (tiles.tiles.empty()) {
        error = "the navmesh data is empty";
        return nullptr;
    }
    if (!(tiles.tileSizeX > 0.0f) || !(tiles.tileSizeZ > 0.0f) || tiles.maxPolygons <= 0) {
        error = "the navmesh tile grid has no size";
        return nullptr;
    }
    // A polygon reference packs the tile and the polygon into 32 bits beside a salt of at
    // least 10 bits.
    auto bits = [](unsigned n) {
        unsigned b = 0;
        while ((1u << b) < n) ++b;
        return b;
    };
    const unsigned tileBits = bits(static_cast<unsigned>(tiles.tiles.size()));
    const unsigned polyBits = bits(static_cast<unsigned>(tiles.maxPolygons));
    if (tileBits + polyBits > 22) {
        error = "the navmesh has too many tiles (" + std::to_string(tiles.tiles.size()) +
                ") or polygons in a tile (" + std::to_string(tiles.maxPolygons) +
                ") for its polygon references";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->mesh.reset(dtAllocNavMesh());
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->mesh || !impl->query) {
        error = "out of memory for the navmesh";
        return nullptr;
    }
    dtNavMeshParams params{};
    params.orig[0] = tiles.origin.x;
    params.orig[1] = tiles.origin.y;
    params.orig[2] = tiles.origin.z;
    params.tileWidth = tiles.tileSizeX;
    params.tileHeight = tiles.tileSizeZ;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (dtStatusFailed(impl->mesh->init(&params))) {
        error = "the navmesh could not be set up for " + std::to_string(tiles.tiles.size()) + " tiles";
        return nullptr;
    }
    // Tiles go in in grid order, so that a build gives the same polygon references every time.
    for (const std::vector<uint8_t>& tile : tiles.tiles) {
        if (tile.empty()) {
            error = "a navmesh tile is empty";
            return nullptr;
        }
        // The mesh keeps and frees its own copy of each tile (DT_TILE_FREE_DATA), so the
        // caller's buffers stay the caller's.
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (!copy) {
            error = "out of memory for the navmesh";
            return nullptr;
        }
        std::memcpy(copy, tile.data(), tile.size());
        const dtStatus status =
            impl->mesh->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr);
        if (dtStatusFailed(status)) {
            dtFree(copy);
            error = dtStatusDetail(status, DT_WRONG_MAGIC) || dtStatusDetail(status, DT_WRONG_VERSION)
                        ? "the navmesh data is not a navmesh tile of this library's version"
                        : "the navmesh refused the tile data";
            return nullptr;
        }
    }
    const dtNavMesh& mesh = *impl->mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (t && t->header) impl->polygonCount += t->header->polyCount;
    }
    if (impl->polygonCount <= 0) {
        error = "the navmesh tiles have no polygon";
        return nullptr;
    }
    impl->tileCount = static_cast<int>(tiles.tiles.size());
    impl->bmin = tiles.boundsMin;
    impl->bmax = tiles.boundsMax;
    // One search node per polygon is enough for A*; the pool indexes nodes with 16 bits.
    const int nodes = std::clamp(impl->polygonCount + 16, 2048, 65534);
    if (dtStatusFailed(impl->query->init(impl->mesh.get(), nodes))) {
        error = "the navmesh query could not be set up";
        return nullptr;
    }
    return std::shared_ptr<NavMeshData>(new NavMeshData(std::move(impl), settings, sceneName));
}

int NavMeshData::polygonCount() const {
    return _impl->polygonCount;
}
int NavMeshData::tileCount() const {
    return _impl->tileCount;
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

NavMeshLocation NavMeshData::FindNearest(const Vector3& point, const Vector3& halfExtents, int areaMask,
                                         uint32_t hint) const {
    SetMask(_impl->filter, areaMask);
    NavMeshLocation out;
    const dtNavMeshQuery& query = *_impl->query;
    if (hint != 0) {
        // Detour's own search takes, among the polygons touched, the first with the least
        // distance, where a point over a polygon within its climb height counts as 0 away. So
        // when the hinted polygon is 0 away, only an earlier polygon that is 0 away too can
        // win, and that needs the point within its footprint: the others are not measured.
        CollectPolygons& found = _impl->touched;
        found.count = 0;
        found.overflowed = false;
        if (dtStatusSucceed(query.queryPolygons(F(point), F(halfExtents), &_impl->filter, &found)) &&
            !found.overflowed) {
            auto distance = [&](int i, Vector3& closest) {
                bool over = false;
                query.closestPointOnPoly(found.refs[static_cast<size_t>(i)], F(point), F(closest), &over);
                // As Detour measures, term by term.
                const Vector3 diff = point - closest;
                if (!over) return diff.x * diff.x + diff.y * diff.y + diff.z * diff.z;
                const float d =
                    std::fabs(diff.y) - found.tiles[static_cast<size_t>(i)]->header->walkableClimb;
                return d > 0.0f ? d * d : 0.0f;
            };
            int at = -1;
            for (int i = 0; i < found.count && at < 0; ++i)
                if (found.refs[static_cast<size_t>(i)] == hint) at = i;
            Vector3 closest = point;
            if (at >= 0 && distance(at, closest) == 0.0f) {
                for (int i = 0; i < at; ++i) {
                    const dtMeshTile* tile = found.tiles[static_cast<size_t>(i)];
                    const dtPoly* poly = found.polys[static_cast<size_t>(i)];
                    // Footprint with a margin far above the rounding of the inside test.
                    constexpr float kMargin = 1e-3f;
                    float lox = INFINITY, hix = -INFINITY, loz = INFINITY, hiz = -INFINITY;
                    for (int k = 0; k < poly->vertCount; ++k) {
                        const float* v = &tile->verts[static_cast<size_t>(poly->verts[k]) * 3];
                        lox = std::min(lox, v[0]);
                        hix = std::max(hix, v[0]);
                        loz = std::min(loz, v[2]);
                        hiz = std::max(hiz, v[2]);
                    }
                    if (point.x < lox - kMargin || point.x > hix + kMargin || point.z < loz - kMargin ||
                        point.z > hiz + kMargin)
                        continue;
                    Vector3 other = point;
                    if (distance(i, other) == 0.0f) {
                        at = i;
                        closest = other;
                        break;
                    }
                }
                out.polygon = found.refs[static_cast<size_t>(at)];
                out.position = closest;
                return out;
            }
            // Otherwise Detour's own choice over what the search touched: the first least.
            float best = std::numeric_limits<float>::max();
            for (int i = 0; i < found.count; ++i) {
                Vector3 candidate = point;
                const float d = distance(i, candidate);
                if (d < best) {
                    best = d;
                    out.polygon = found.refs[static_cast<size_t>(i)];
                    out.position = candidate;
                }
            }
            return out;
        }
    }
    dtPolyRef ref = 0;
    Vector3 nearest = point;
    const dtStatus status = query.findNearestPoly(F(point), F(halfExtents), &_impl->filter, &ref, F(nearest));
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

bool NavMeshData::EndAtNearestReached(const Vector3& goal, std::vector<uint32_t>& corridor) const {
    // Detour ends a partial corridor at the polygon whose entry point lies nearest to the goal,
    // which need not be the polygon nearest to it (a long shore cut by tile borders has
    // several). The search behind it visited every polygon it reached: take the nearest of those.
    const dtNodePool* pool = _impl->query->getNodePool();
    const dtNavMesh& mesh = *_impl->mesh;
    const dtNode* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    Vector3 bestPoint = goal;
    for (int i = 1; i <= pool->getNodeCount(); ++i) {
        const dtNode* node = pool->getNodeAtIdx(static_cast<unsigned>(i));
        if (!node || !(node->flags & (DT_NODE_OPEN | DT_NODE_CLOSED))) continue;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh.getTileAndPolyByRefUnsafe(node->id, &tile, &poly);
        // The polygon's corners' box first, across the ground only (the surface's heights are
        // the detail mesh's): most polygons are farther than the best.
        Vector3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
        for (int k = 0; k < poly->vertCount; ++k) {
            const float* v = &tile->verts[static_cast<size_t>(poly->verts[k]) * 3];
            lo = glm::min(lo, Vector3(v[0], v[1], v[2]));
            hi = glm::max(hi, Vector3(v[0], v[1], v[2]));
        }
        Vector3 outside = glm::max(glm::max(lo - goal, goal - hi), Vector3(0.0f));
        outside.y = 0.0f;
        if (glm::dot(outside, outside) >= bestDistance) continue;
        Vector3 point = goal;
        bool over = false;
        if (dtStatusFailed(_impl->query->closestPointOnPoly(node->id, F(goal), F(point), &over))) continue;
        const float d = glm::dot(point - goal, point - goal);
        // Ties keep the first: the node order is the search's, the same every run.
        if (d < bestDistance) {
            bestDistance = d;
            best = node;
            bestPoint = point;
        }
    }
    if (!best) return false;
    int length = 0;
    for (const dtNode* n = best; n; n = pool->getNodeAtIdx(n->pidx)) ++length;
    if (length > kMaxCorridor) return false;
    corridor.resize(static_cast<size_t>(length));
    int at = length;
    for (const dtNode* n = best; n; n = pool->getNodeAtIdx(n->pidx))
        corridor[static_cast<size_t>(--at)] = n->id;
    _impl->nearestReached = bestPoint;
    return true;
}

NavMeshPathStatus NavMeshData::FindCorridor(const NavMeshLocation& start, const NavMeshLocation& end,
                                            int areaMask, std::vector<uint32_t>& corridor,
                                            Vector3& reached) const {
    corridor.clear();
    if (!start || !end) return NavMeshPathStatus::PathInvalid;
    SetMask(_impl->filter, areaMask);
    // Searched into the mesh's scratch and copied out: a corridor holds what its path needs,
    // not room for the longest one.
    int count = 0;
    const dtStatus status =
        _impl->query->findPath(start.polygon, end.polygon, F(start.position), F(end.position), &_impl->filter,
                               _impl->corridor.data(), &count, kMaxCorridor);
    // Room for a mission's usual corridors from the first plan on, so that a walker planning
    // again and again does not grow it a few polygons at a time.
    if (corridor.capacity() < kUsualCorridor) corridor.reserve(kUsualCorridor);
    corridor.assign(_impl->corridor.begin(), _impl->corridor.begin() + std::clamp(count, 0, kMaxCorridor));
    if (dtStatusFailed(status) || corridor.empty()) {
        corridor.clear();
        return NavMeshPathStatus::PathInvalid;
    }
    reached = end.position;
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || corridor.back() != end.polygon;
    if (partial) {
        // Stop at the corridor's point nearest to the goal.
        if (!EndAtNearestReached(end.position, corridor)) {
            Vector3 closest = end.position;
            bool over = false;
            if (dtStatusSucceed(
                    _impl->query->closestPointOnPoly(corridor.back(), F(end.position), F(closest), &over)))
                reached = closest;
            return NavMeshPathStatus::PathPartial;
        }
        reached = _impl->nearestReached;
        return NavMeshPathStatus::PathPartial;
    }
    return NavMeshPathStatus::PathComplete;
}

void NavMeshData::Corners(const Vector3& start, const Vector3& end, const std::vector<uint32_t>& corridor,
                          std::vector<Vector3>& corners, uint32_t* second) const {
    corners.clear();
    if (second) *second = 0;
    if (corridor.empty()) return;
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

bool NavMeshData::SecondCorner(const Vector3& start, const Vector3& end,
                               const std::vector<uint32_t>& corridor, NavMeshPortals& portals, Vector3& first,
                               Vector3& corner, uint32_t& polygon) const {
    // Detour's straight-path funnel, step for step and with its own float helpers, stopped at
    // its second corner as a search for two corners stops. Only the portals come from the
    // kept list; a portal Detour would not find (a broken link, an off-mesh connection) hands
    // the whole search to Detour.
    if (corridor.empty()) return false;
    const dtNavMeshQuery& query = *_impl->query;
    const dtNavMesh& mesh = *_impl->mesh;
    const int n = static_cast<int>(corridor.size());
    Vector3 closestStart = start;
    if (dtStatusFailed(query.closestPointOnPolyBoundary(corridor[0], F(start), F(closestStart))))
        return false;
    if (!portals._endKept) {
        Vector3 closestEnd = end;
        if (dtStatusFailed(query.closestPointOnPolyBoundary(corridor.back(), F(end), F(closestEnd))))
            return false;
        portals._end[0] = closestEnd.x;
        portals._end[1] = closestEnd.y;
        portals._end[2] = closestEnd.z;
        portals._endKept = true;
    }
    auto detour = [&] { return SecondCorner(start, end, corridor, first, corner, polygon); };
    // Portal i, between corridor[i] and corridor[i + 1], as Detour finds it; false where it
    // would not.
    auto portal = [&](int i, const float*& left, const float*& right) {
        std::vector<float>& points = portals._points;
        while (points.size() < static_cast<size_t>(i + 1) * 6) {
            if (points.capacity() < kUsualCorridor * 6) portals.Reserve(kUsualCorridor);
            const size_t at = points.size() / 6;
            const dtMeshTile* fromTile = nullptr;
            const dtPoly* fromPoly = nullptr;
            const dtMeshTile* toTile = nullptr;
            const dtPoly* toPoly = nullptr;
            if (dtStatusFailed(mesh.getTileAndPolyByRef(corridor[at], &fromTile, &fromPoly)) ||
                dtStatusFailed(mesh.getTileAndPolyByRef(corridor[at + 1], &toTile, &toPoly)))
                return false;
            if (fromPoly->getType() != DT_POLYTYPE_GROUND || toPoly->getType() != DT_POLYTYPE_GROUND)
                return false;
            const dtLink* link = nullptr;
            for (unsigned k = fromPoly->firstLink; k != DT_NULL_LINK; k = fromTile->links[k].next)
                if (fromTile->links[k].ref == corridor[at + 1]) {
                    link = &fromTile->links[k];
                    break;
                }
            if (!link) return false;
            const float* v0 = &fromTile->verts[fromPoly->verts[link->edge] * 3];
            const float* v1 =
                &fromTile
                     ->verts[fromPoly->verts[(link->edge + 1) % static_cast<int>(fromPoly->vertCount)] * 3];
            float l[3], r[3];
            dtVcopy(l, v0);
            dtVcopy(r, v1);
            // At a tile border the portal is the part of the edge both tiles share.
            if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255)) {
                const float s = 1.0f / 255.0f;
                const float tmin = link->bmin * s;
                const float tmax = link->bmax * s;
                dtVlerp(l, v0, v1, tmin);
                dtVlerp(r, v0, v1, tmax);
            }
            points.insert(points.end(), {l[0], l[1], l[2], r[0], r[1], r[2]});
        }
        left = &points[static_cast<size_t>(i) * 6];
        right = left + 3;
        return true;
    };
    const float* startAt = F(closestStart);
    auto answer = [&](const float* at, uint32_t ref) {
        first = closestStart;
        corner = Vector3(at[0], at[1], at[2]);
        polygon = ref;
        return true;
    };
    if (n > 1) {
        float apex[3], portalLeft[3], portalRight[3];
        dtVcopy(apex, startAt);
        dtVcopy(portalLeft, apex);
        dtVcopy(portalRight, apex);
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        dtPolyRef leftRef = corridor[0], rightRef = corridor[0];
        for (int i = 0; i < n; ++i) {
            const float* left = nullptr;
            const float* right = nullptr;
            if (i + 1 < n) {
                if (!portal(i, left, right)) return detour();
                // Starting right on the first portal: on to the next.
                if (i == 0) {
                    float t = 0.0f;
                    if (dtDistancePtSegSqr2D(apex, left, right, t) < dtSqr(0.001f)) continue;
                }
            } else {
                left = right = portals._end;
            }
            if (dtTriArea2D(apex, portalRight, right) <= 0.0f) {
                if (dtVequal(apex, portalRight) || dtTriArea2D(apex, portalLeft, right) > 0.0f) {
                    dtVcopy(portalRight, right);
                    rightRef = i + 1 < n ? corridor[static_cast<size_t>(i) + 1] : 0;
                    rightIndex = i;
                } else {
                    dtVcopy(apex, portalLeft);
                    apexIndex = leftIndex;
                    // A corner on the start only retags the start.
                    if (!dtVequal(startAt, apex)) return answer(apex, leftRef);
                    dtVcopy(portalLeft, apex);
                    dtVcopy(portalRight, apex);
                    leftIndex = rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
            if (dtTriArea2D(apex, portalLeft, left) >= 0.0f) {
                if (dtVequal(apex, portalLeft) || dtTriArea2D(apex, portalRight, left) < 0.0f) {
                    dtVcopy(portalLeft, left);
                    leftRef = i + 1 < n ? corridor[static_cast<size_t>(i) + 1] : 0;
                    leftIndex = i;
                } else {
                    dtVcopy(apex, portalRight);
                    apexIndex = rightIndex;
                    if (!dtVequal(startAt, apex)) return answer(apex, rightRef);
                    dtVcopy(portalLeft, apex);
                    dtVcopy(portalRight, apex);
                    leftIndex = rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
        }
    }
    if (!dtVequal(startAt, portals._end)) return answer(portals._end, 0);
    return false;
}

bool NavMeshData::IsValidPolygon(uint32_t polygon) const {
    return polygon != 0 && _impl->mesh->isValidPolyRef(polygon);
}

}  // namespace engine
