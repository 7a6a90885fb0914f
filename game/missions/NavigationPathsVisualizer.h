#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/serialize/Fields.h"
#include "game/enemies/WaypointsNavigator.h"

namespace game {

/// The scene's single path preview: the current wave hands it one visualisation per distinct
/// enemy path while the player prepares. Members so far: `instance`, `yAxisElevation`, the list
/// of visualisations with `Show` and `Hide` (planning and drawing the lines come with the path
/// preview, so nothing is drawn yet).
class NavigationPathsVisualizer : public engine::Behaviour {
public:
    /// One previewed path: the enemy whose path it is, the line (its template until drawn), the
    /// spawner's colour and how strongly it shows (more groups on one path, stronger).
    struct NavigationPathVisualization {
        engine::Ref<WaypointsNavigator> waypointsNavigator;
        engine::Ref<engine::LineRenderer> lineRenderer;
        engine::Color spawnerPathColor = engine::Color::white;
        float colorStrength = 1.0f;
    };

    static void Describe(engine::Fields<NavigationPathsVisualizer>& f) {
        f.Base<engine::Behaviour>();
        f.Field("yAxisElevation", &NavigationPathsVisualizer::yAxisElevation);
    }

    /// Set when the visualizer is created, empty once it is gone.
    static inline engine::Ref<NavigationPathsVisualizer> instance;

    float yAxisElevation = 10.0f;  ///< metres the drawn line is raised above the path

    const std::vector<NavigationPathVisualization>& visualizations() const { return _visualizations; }
    /// Replaces the previewed paths.
    void SetVisualizations(std::vector<NavigationPathVisualization> value) { _visualizations = std::move(value); }
    /// Enables (shows) or disables (hides) the preview.
    void Show() { SetEnabled(true); }
    void Hide() { SetEnabled(false); }

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    std::vector<NavigationPathVisualization> _visualizations;
};

}  // namespace game
