#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/LineRenderer.h"
#include "engine/serialize/Fields.h"
#include "game/enemies/WaypointsNavigator.h"

namespace game {

/// The scene's single path preview: while the player prepares, the current wave hands it one
/// visualisation per distinct enemy path; each is planned on the navmesh from its spawner
/// through every waypoint and drawn as a raised line with rounded corners in the spawner's
/// colour. Showing and hiding only switch the lines; a new set of paths replaces the lines.
class NavigationPathsVisualizer : public engine::Behaviour {
public:
    /// Corner rounding of the drawn line: metres from each corner, and points per corner.
    static constexpr float CornerRadius = 60.0f;
    static constexpr int CornerVertices = 9;

    /// One previewed path: the enemy whose path it is, the line (its template until drawn), the
    /// spawner's colour and how strongly it shows (more groups on one path, stronger).
    struct NavigationPathVisualization {
        engine::Ref<WaypointsNavigator> waypointsNavigator;
        engine::Ref<engine::LineRenderer> lineRenderer;
        engine::Color spawnerPathColor = engine::Color::white;
        float colorStrength = 1.0f;

        /// Destroys the line made from the template (the template itself stays).
        void Dispose();

    private:
        friend class NavigationPathsVisualizer;
        engine::Ref<engine::LineRenderer> _lineTemplate;  // kept for a redraw
        bool _lineCreated = false;
    };

    static void Describe(engine::Fields<NavigationPathsVisualizer>& f) {
        f.Base<engine::Behaviour>();
        f.Field("yAxisElevation", &NavigationPathsVisualizer::yAxisElevation);
    }

    /// Set when the visualizer is created, empty once it is gone.
    static inline engine::Ref<NavigationPathsVisualizer> instance;

    float yAxisElevation = 10.0f;  ///< metres the drawn line is raised above the path

    const std::vector<NavigationPathVisualization>& visualizations() const { return _visualizations; }
    /// Destroys the old lines, keeps the new paths and draws them.
    void SetVisualizations(std::vector<NavigationPathVisualization> value);
    /// Enables (shows) or disables (hides) the preview and every line.
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }

    /// Destroys every line and forgets the paths.
    void DestroyVisualizations();
    /// Makes each path's line anew from its template, coloured and ordered, and draws its path.
    void RedrawVisualizations();
    /// The navigator's path from its spawner through every waypoint, as planned on the navmesh;
    /// empty without a navigation agent.
    std::vector<engine::Vector3> CalculateFullPath(const WaypointsNavigator& navigator);
    /// Raises the points by `yAxisElevation` (in place), rounds the corners and gives the line
    /// exactly those points; fewer than two points draw nothing.
    void DrawFullPath(std::vector<engine::Vector3>& points, engine::LineRenderer& line);
    /// Plans from `source` to waypoint `waypointIndex` of `navigator` with its agent's area mask
    /// and type into `path`.
    bool CalculatePath(const engine::Vector3& source, const std::vector<engine::Vector3>& corners,
                       const WaypointsNavigator& navigator, int waypointIndex, engine::NavMeshPath& path);

    /// The raised corners and the rounded points of the last drawn path.
    const std::vector<engine::Vector3>& cornersHard() const { return _cornersHard; }
    const std::vector<engine::Vector3>& cornersSmooth() const { return _cornersSmooth; }

    void OnCreate() override;
    void OnDestroy() override;

protected:
    /// The navmesh query; a test stands a planner of its own in.
    virtual bool PlanPath(const engine::Vector3& from, const engine::Vector3& to,
                          const engine::NavMeshQueryFilter& filter, engine::NavMeshPath& path);

private:
    void SetShown(bool shown);

    std::vector<NavigationPathVisualization> _visualizations;
    std::vector<engine::Vector3> _cornersHard;
    std::vector<engine::Vector3> _cornersSmooth;
    engine::NavMeshPath _path;  // reused by every plan
};

}  // namespace game
