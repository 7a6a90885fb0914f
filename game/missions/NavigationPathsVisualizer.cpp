/*
 * Turns a set of enemy paths into raised, rounded lines. SetVisualizations disposes the old lines
 * and redraws: each entry's template is cloned and tinted, CalculateFullPath joins one navmesh
 * plan per waypoint, and DrawFullPath smooths the result into the clone. The legs share the
 * scratch path `_path`, so each plan has to be copied out before the next one starts.
 */
#include "game/missions/NavigationPathsVisualizer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/serialize/Instantiate.h"
#include "game/enemies/EnemySpawner.h"
#include "game/fx/LineInterpolator.h"

namespace game {

// Only a clone is destroyed, never the template. Putting the template back into `lineRenderer`
// lets the entry be drawn again, and a second call finds nothing left to destroy.
void NavigationPathsVisualizer::NavigationPathVisualization::Dispose() {
    if (_lineCreated)
        if (engine::LineRenderer* line = lineRenderer.get()) engine::Destroy(&line->gameObject());
    _lineCreated = false;
    lineRenderer = _lineTemplate ? _lineTemplate : lineRenderer;
}

void NavigationPathsVisualizer::OnCreate() {
    if (NavigationPathsVisualizer* other = instance.get(); other && other != this) {
        engine::Log::Warning("NavigationPathsVisualizer instance already exists.", &gameObject());
        SetEnabled(false);
        return;
    }
    instance = this;
}

void NavigationPathsVisualizer::OnDestroy() {
    DestroyVisualizations();
    // A duplicate that switched itself off in OnCreate is destroyed too, and must not clear the
    // reference to the one in use.
    if (instance == this) instance = nullptr;
}

void NavigationPathsVisualizer::SetVisualizations(std::vector<NavigationPathVisualization> value) {
    // The entries have no destructor that disposes them, so the clones must be destroyed before
    // the vector is overwritten.
    for (NavigationPathVisualization& v : _visualizations) v.Dispose();
    _visualizations = std::move(value);
    RedrawVisualizations();
}

void NavigationPathsVisualizer::SetShown(bool shown) {
    SetEnabled(shown);
    for (NavigationPathVisualization& v : _visualizations)
        if (v._lineCreated)
            if (engine::LineRenderer* line = v.lineRenderer.get()) line->SetEnabled(shown);
}

void NavigationPathsVisualizer::DestroyVisualizations() {
    for (NavigationPathVisualization& v : _visualizations) v.Dispose();
    _visualizations.clear();
}

void NavigationPathsVisualizer::RedrawVisualizations() {
    for (size_t i = 0; i < _visualizations.size(); ++i) {
        NavigationPathVisualization& v = _visualizations[i];
        // A redraw starts again from the template, never from the line made last time.
        if (!v._lineCreated) v._lineTemplate = v.lineRenderer;
        // Must follow the template capture above: Dispose restores `lineRenderer` from
        // `_lineTemplate`. From here until the clone is made the entry counts as undrawn, so an
        // entry skipped below is left in a consistent state.
        v.Dispose();
        engine::LineRenderer* original = v._lineTemplate.get();
        if (!original) continue;
        engine::LineRenderer* line = engine::Instantiate(original, &transform());
        if (!line) continue;
        v.lineRenderer = line;
        v._lineCreated = true;
        engine::Color color = v.spawnerPathColor;
        // Replaces the spawner colour's own alpha: strength 1 gives 0.25, 2 gives 0.5, and 3 would
        // give 0.75 but is held at 0.5.
        color.a = engine::Mathf::Clamp(v.colorStrength * 0.25f, 0.0f, 0.5f);
        line->startColor = color;
        line->endColor = color;
        // A line drawn while the preview is hidden stays hidden until SetShown enables it.
        line->SetEnabled(enabled());
        if (const WaypointsNavigator* navigator = v.waypointsNavigator.get()) {
            std::vector<engine::Vector3> points = CalculateFullPath(*navigator);
            DrawFullPath(points, *line);
        }
    }
}

std::vector<engine::Vector3> NavigationPathsVisualizer::CalculateFullPath(
    const WaypointsNavigator& navigator) {
    std::vector<engine::Vector3> corners;
    corners.reserve(32);
    engine::NavMeshAgent* agent = navigator.navigationAgent();
    if (!agent) return corners;
    const EnemySpawner* spawner = navigator.enemySpawner();
    const std::string name = spawner ? spawner->gameObject().name : navigator.gameObject().name;
    const engine::Object* context = spawner ? static_cast<const engine::Object*>(&spawner->gameObject())
                                            : static_cast<const engine::Object*>(&navigator.gameObject());
    auto report = [&](char attempt, bool last) {
        const std::string message = "Enemy Spawner '" + name + "': Path " + attempt +
                                    " invalid (rebake the NavMesh or reposition it on a NavMesh)";
        if (last)
            engine::Log::Error(message, context);
        else
            engine::Log::Warning(message, context);
    };
    // While no corners exist, each waypoint is tried from the spawner's position (A), then from
    // there plus the spawn offset (B), then from the agent's position (C); only a failed C is an
    // error. If the first waypoint yields nothing, the second therefore starts from the spawner
    // again.
    const int count = static_cast<int>(navigator.waypoints().size());
    for (int i = 0; i < count; ++i) {
        if (!corners.empty()) {
            // On from where the path so far ends: one try, as there is nothing nearer to start from.
            if (!CalculatePath(corners.back(), corners, navigator, i, _path)) report('A', false);
        } else if (spawner) {
            const engine::Vector3 at = spawner->transform().position();
            if (!CalculatePath(at, corners, navigator, i, _path)) {
                report('A', false);
                if (!CalculatePath(at + spawner->spawnPointOffset(), corners, navigator, i, _path)) {
                    report('B', false);
                    if (!CalculatePath(agent->nextPosition(), corners, navigator, i, _path))
                        report('C', true);
                }
            }
        } else if (!CalculatePath(agent->nextPosition(), corners, navigator, i, _path)) {
            report('C', true);
        }
        // The new plan starts where the path so far ends: that corner is kept once. A plan that
        // brought no corners leaves the path so far whole.
        if (!_path.corners.empty() && !corners.empty()) corners.pop_back();
        // With S, P, W0 so far and a new plan W0, Q, W1, the old W0 has just been dropped, so the
        // joined path is S, P, W0, Q, W1.
        corners.insert(corners.end(), _path.corners.begin(), _path.corners.end());
    }
    return corners;
}

bool NavigationPathsVisualizer::CalculatePath(const engine::Vector3& source,
                                              const std::vector<engine::Vector3>&,
                                              const WaypointsNavigator& navigator, int waypointIndex,
                                              engine::NavMeshPath& path) {
    // Cleared before any early return, since the caller appends whatever `path` holds; corners of
    // the previous leg would otherwise be added twice.
    path.ClearCorners();
    const auto& waypoints = navigator.waypoints();
    if (waypointIndex < 0 || waypointIndex >= static_cast<int>(waypoints.size())) return false;
    const Waypoint* waypoint = waypoints[static_cast<size_t>(waypointIndex)].get();
    const engine::NavMeshAgent* agent = navigator.navigationAgent();
    if (!waypoint || !agent) return false;
    engine::NavMeshQueryFilter filter;
    filter.areaMask = agent->areaMask;
    filter.agentTypeID = agent->agentTypeID;
    return PlanPath(source, waypoint->transform().position(), filter, path);
}

bool NavigationPathsVisualizer::PlanPath(const engine::Vector3& from, const engine::Vector3& to,
                                         const engine::NavMeshQueryFilter& filter,
                                         engine::NavMeshPath& path) {
    return engine::NavMesh::CalculatePath(from, to, filter, path);
}

void NavigationPathsVisualizer::DrawFullPath(std::vector<engine::Vector3>& points,
                                             engine::LineRenderer& line) {
    if (points.size() < 2) return;
    // The caller's points are changed, so passing the same vector again raises it again: at an
    // elevation of 10, y 2 becomes 12, then 22.
    for (engine::Vector3& p : points) p.y += yAxisElevation;
    _cornersHard = points;
    _cornersSmooth = LineInterpolator::SmoothCorners(points, CornerRadius, CornerVertices);
    line.positions = _cornersSmooth;
}

}  // namespace game
