/*
 * Builds the Voronoi adjacency of a set of 2D sites once, in the constructor, and then cuts single
 * cells out of a convex outline on request. Sites are first snapped to an integer grid and those
 * sharing a grid point are merged, so there are two numberings: site indices from the caller and
 * cell indices of the distinct points, linked by `_cellOf` and `_owner`. Boost supplies only which
 * cells touch; the cell shapes come from clipping the outline against the bisector of each
 * neighbour.
 */
#include "engine/geometry/Voronoi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <boost/polygon/voronoi.hpp>

namespace {

struct GridPoint {
    int32_t x, y;
};

}  // namespace

namespace boost::polygon {
// These two specialisations let Boost read `GridPoint` directly, so the vector of snapped points
// is passed to it without conversion.
template <>
struct geometry_concept<GridPoint> {
    typedef point_concept type;
};
template <>
struct point_traits<GridPoint> {
    typedef int32_t coordinate_type;
    static coordinate_type get(const GridPoint& p, orientation_2d o) { return o == HORIZONTAL ? p.x : p.y; }
};
}  // namespace boost::polygon

namespace engine {

namespace {

struct Point {
    double x, y;
};

// The clamp comes before the cast because converting a double outside the range of `int32_t` is
// undefined.
int32_t Snap(float v) {
    const double scaled = std::round(static_cast<double>(v) * VoronoiDiagram::kGrid);
    // Far beyond any outline the cells are used for; kept inside the library's integer range.
    return static_cast<int32_t>(std::clamp(scaled, -1.0e9, 1.0e9));
}

// Writes into `out` the part of a convex outline on `site`'s side of the bisector between it
// and `other`.
void ClipToBisector(const std::vector<Point>& polygon, Point site, Point other, std::vector<Point>& out) {
    const double nx = other.x - site.x, ny = other.y - site.y;
    const double mx = 0.5 * (site.x + other.x), my = 0.5 * (site.y + other.y);
    // The sign tells the side: with the site at (0, 0) and the other at (4, 0), a point at x = 1
    // gives -4 (kept) and one at x = 3 gives 4 (cut).
    auto side = [&](const Point& p) { return (p.x - mx) * nx + (p.y - my) * ny; };  // <= 0 inside
    out.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        const double da = side(a), db = side(b);
        if (da <= 0.0) out.push_back(a);
        // Both comparisons are strict, so a corner exactly on the bisector is kept once by the
        // test above and makes no second cut point.
        if ((da < 0.0 && db > 0.0) || (da > 0.0 && db < 0.0)) {
            // With da = -4 and db = 4, t is 0.5, the middle of the edge. The signs differ here, so
            // the divisor is never zero.
            const double t = da / (da - db);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
}

}  // namespace

VoronoiDiagram::VoronoiDiagram(std::span<const Vector2> sites) {
    // Sites on one grid point: sorted by point, the first of each run owns it.
    const size_t n = sites.size();
    std::vector<GridPoint> snapped(n);
    for (size_t i = 0; i < n; ++i) snapped[i] = {Snap(sites[i].x), Snap(sites[i].y)};
    std::vector<int> order(n), firstOn(n);
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
    // Ties fall back to the site index, so the lowest index leads each run of equal points.
    auto before = [&](int a, int b) {
        const GridPoint &p = snapped[static_cast<size_t>(a)], &q = snapped[static_cast<size_t>(b)];
        return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : a < b;
    };
    std::sort(order.begin(), order.end(), before);
    for (size_t k = 0; k < n; ++k) {
        const int i = order[k];
        const bool same = k > 0 &&
                          snapped[static_cast<size_t>(order[k - 1])].x == snapped[static_cast<size_t>(i)].x &&
                          snapped[static_cast<size_t>(order[k - 1])].y == snapped[static_cast<size_t>(i)].y;
        // Copies the predecessor's answer, which is already settled in sorted order, so a whole
        // run inherits its first site. Sites A, B, A give 0, 1, 0, and then `_cellOf` becomes 0,
        // 1, -1.
        firstOn[static_cast<size_t>(i)] = same ? firstOn[static_cast<size_t>(order[k - 1])] : i;
    }
    // Distinct points are numbered in the order of their first sites.
    std::vector<GridPoint> grid;
    grid.reserve(n);
    _points.reserve(n);
    _owner.reserve(n);
    _cellOf.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (firstOn[i] == static_cast<int>(i)) {
            const GridPoint g = snapped[i];
            _cellOf.push_back(static_cast<int>(grid.size()));
            grid.push_back(g);
            _owner.push_back(static_cast<int>(i));
            // Stored from the snapped position, not the input, so that clipping works with the
            // points the adjacency was built from.
            _points.emplace_back(static_cast<float>(g.x) / kGrid, static_cast<float>(g.y) / kGrid);
        } else {
            _cellOf.push_back(-1);
        }
    }
    _neighbours.resize(grid.size());
    for (std::vector<int>& around : _neighbours) around.reserve(8);  // a cell has about six
    // A lone cell keeps an empty neighbour list, and `ClippedCell` then cuts nothing from the
    // outline.
    if (grid.size() < 2) return;
    boost::polygon::voronoi_diagram<double> diagram;
    boost::polygon::construct_voronoi(grid.begin(), grid.end(), &diagram);
    for (const auto& cell : diagram.cells()) {
        const auto* edge = cell.incident_edge();
        if (!edge) continue;
        // `source_index` is the position in the input range, so it matches the numbering of
        // `grid`, `_points` and `_neighbours`.
        std::vector<int>& around = _neighbours[cell.source_index()];
        do {
            const int other = static_cast<int>(edge->twin()->cell()->source_index());
            if (std::find(around.begin(), around.end(), other) == around.end()) around.push_back(other);
            // `next` stays on the border of the same cell, so the walk ends when it is back at its
            // first edge.
            edge = edge->next();
        } while (edge != cell.incident_edge());
    }
}

// The returned values are cell indices, not site indices. A site merged into an earlier one, or an
// index out of range, gets the shared empty list.
const std::vector<int>& VoronoiDiagram::Neighbours(int index) const {
    static const std::vector<int> none;
    if (index < 0 || index >= siteCount() || _cellOf[static_cast<size_t>(index)] < 0) return none;
    return _neighbours[static_cast<size_t>(_cellOf[static_cast<size_t>(index)])];
}

// Clipping by the neighbours alone is enough, since no other site bounds the cell. The outline
// must be convex, in either winding, which the result keeps. An empty result means a bad index, a
// merged site, or nothing of any area left.
std::vector<Vector2> VoronoiDiagram::ClippedCell(int index, std::span<const Vector2> convexPolygon) const {
    if (index < 0 || index >= siteCount()) return {};
    const int cell = _cellOf[static_cast<size_t>(index)];
    if (cell < 0 || convexPolygon.size() < 3) return {};
    // Two buffers taken in turn: each clip adds at most one point to a convex outline.
    const size_t room = convexPolygon.size() + _neighbours[static_cast<size_t>(cell)].size();
    std::vector<Point> outline, clipped;
    outline.reserve(room);
    clipped.reserve(room);
    for (const Vector2& p : convexPolygon) outline.push_back({p.x, p.y});
    const Point site{_points[static_cast<size_t>(cell)].x, _points[static_cast<size_t>(cell)].y};
    for (int other : _neighbours[static_cast<size_t>(cell)]) {
        const Vector2& o = _points[static_cast<size_t>(other)];
        ClipToBisector(outline, site, {o.x, o.y}, clipped);
        outline.swap(clipped);
        if (outline.size() < 3) return {};
    }
    // Points the clip put on top of each other (a corner on a bisector) are dropped.
    std::vector<Vector2> result;
    result.reserve(outline.size());
    for (const Point& p : outline) {
        const Vector2 v(static_cast<float>(p.x), static_cast<float>(p.y));
        if (result.empty() || std::abs(v.x - result.back().x) + std::abs(v.y - result.back().y) > 1e-6f)
            result.push_back(v);
    }
    // The loop above compares only successive points, so the seam between last and first is
    // checked here.
    while (result.size() > 1 &&
           std::abs(result.front().x - result.back().x) + std::abs(result.front().y - result.back().y) <=
               1e-6f)
        result.pop_back();
    if (result.size() < 3 || std::abs(SignedArea(result)) <= 1e-12f) return {};
    return result;
}

// Shoelace sum, positive for counter-clockwise order with y up: the unit square from (0, 0)
// through (1, 0) sums to 2 and returns 1. Products are taken in double to limit cancellation.
float VoronoiDiagram::SignedArea(std::span<const Vector2> polygon) {
    double twice = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(0.5 * twice);
}

}  // namespace engine
