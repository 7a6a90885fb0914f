#pragma once

#include <span>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

/// The Voronoi diagram of 2D sites, and each site's cell clipped to a convex outline.
///
/// Sites are snapped to a grid of 1/1024 of a unit first; sites that snap to one point share
/// one cell, which belongs to the first of them (the later ones get no cell).
class VoronoiDiagram {
public:
    static constexpr float kGrid = 1024.0f;  ///< grid steps per unit

    explicit VoronoiDiagram(std::span<const Vector2> sites);

    int siteCount() const { return static_cast<int>(_cellOf.size()); }
    /// Site `index`'s cell clipped to `convexPolygon` (counter-clockwise): an ordered convex
    /// counter-clockwise outline, or empty when nothing of the cell lies inside (or the site
    /// shares a cell owned by an earlier site).
    std::vector<Vector2> ClippedCell(int index, std::span<const Vector2> convexPolygon) const;
    /// The sites whose cells border site `index`'s (none for a site without a cell of its own).
    const std::vector<int>& Neighbours(int index) const;

    /// Positive for a counter-clockwise outline (x right, y up).
    static float SignedArea(std::span<const Vector2> polygon);

private:
    std::vector<Vector2> _points;               // the distinct snapped sites
    std::vector<int> _owner;                    // per distinct point: the first site index on it
    std::vector<int> _cellOf;                   // per site: its distinct point, -1 when it shares one
    std::vector<std::vector<int>> _neighbours;  // per distinct point: neighbouring points
};

}  // namespace engine
