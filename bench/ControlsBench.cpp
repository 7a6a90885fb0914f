// Per-frame cost of the controls and the objectives panel: 30 screen indicators following moving
// targets and sorted in their canvases, a rail mover shuttling between stations, and the panel
// refreshing its rows while a count changes every frame. Also reports the heap
// allocations made per frame; the paths must read 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/RegisterGame.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/SplineController.h"
#include "game/camera/SplineStop.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/controls/ScreenIndicators.h"
#include "game/missions/Challenges.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/ui/hud/HorizontalDragMenu.h"
#include "game/ui/hud/ObjectivesOverview.h"

#include "bench/support/CountedFrames.h"

namespace {

/// Circles its object about the origin, so the markers move on and off the screen and their
/// order changes.
class Orbit : public engine::Behaviour {
public:
    float phase = 0.0f;
    void OnFrame() override {
        phase += engine::Time::deltaTime();
        transform().SetPosition({std::sin(phase) * 60.0f, 0.0f, std::cos(phase) * 60.0f + 10.0f});
    }
};

engine::RectTransform* Rect(engine::GameObject* go) {
    auto* r = go->AddComponent<engine::RectTransform>();
    r->sizeDelta = {40.0f, 40.0f};
    return r;
}

void BM_ThirtyIndicators(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    auto* nav = engine::GameObject::Create("CameraNavigator");
    engine::GameObject::Create("Camera", &nav->transform())->AddComponent<engine::Camera>();
    nav->AddComponent<game::CameraNavigator>();
    auto* root = engine::GameObject::Create("ScreenIndicators");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<game::ScreenIndicators>();
    auto* templateObject = engine::GameObject::Create("Indicator");
    templateObject->SetActive(false);
    Rect(templateObject);
    auto* form = Rect(engine::GameObject::Create("Arrow", &templateObject->transform()));
    auto* indicator = templateObject->AddComponent<game::ScreenIndicator>();
    const auto& info = engine::StructInfoOf<game::ScreenIndicator>();
    for (const char* name : {"_onScreenIndicator", "_offScreenIndicator"})
        info.Find(name)->type->setRef(info.Find(name)->Get(indicator), form);
    for (int i = 0; i < 30; ++i) {
        auto* go = engine::GameObject::Create("Target");
        go->SetActive(false);
        go->AddComponent<game::ScreenIndicatorTarget>()->SetScreenIndicatorTemplate(indicator);
        go->AddComponent<Orbit>()->phase = static_cast<float>(i) * 0.21f;
        go->SetActive(true);
    }
    world.RunFrames(3);
    bench::RunCountedFrames(state, world);
    state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_ThirtyIndicators)->Name("ScreenIndicators/ThirtyFollowingAndSorted");

void BM_RailStep(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    auto* spline = engine::GameObject::Create("Rail")->AddComponent<engine::Spline>();
    for (int i = 0; i <= 6; ++i)
        spline->points.emplace_back(40.0f + 80.0f * static_cast<float>(i) / 6.0f, 0.0f, -110.0f);
    auto* stations = engine::GameObject::Create("Stations");
    std::vector<game::SplineStop*> stops;
    for (float t : {0.0f, 0.5f, 1.0f}) {
        auto* stop =
            engine::GameObject::Create("Station", &stations->transform())->AddComponent<game::SplineStop>();
        stop->SetSpline(spline);
        stop->SetSplineT(t);
        stop->SetSplinePoint(spline->GetPoint(t));
        stops.push_back(stop);
    }
    auto* moverObject = engine::GameObject::Create("Tower");
    moverObject->SetActive(false);
    auto* mover = moverObject->AddComponent<game::SplineController>();
    mover->SetSpline(spline);
    mover->SetSplineStopsRoot(&stations->transform());
    mover->SetStopping(20.0f, 0.1f);
    mover->SetTargetSplineStopDefault(stops[0]);
    moverObject->SetActive(true);
    world.RunFrames(3);
    size_t next = 2;
    bench::RunCountedFrames(state, world, [&] {
        if (mover->isRunning()) return;
        mover->MoveTo(stops[next], false);
        next = (next + 1) % stops.size();
    });
}
BENCHMARK(BM_RailStep)->Name("SplineController/ShuttlingBetweenStations");

void BM_ObjectivesPanel(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::GameObject* controllerObject = engine::GameObject::Create("MissionController");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<game::MissionController>();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* panel = engine::GameObject::Create("ObjectivesPanel", &canvas->transform());
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    panelRect->sizeDelta = {400.0f, 300.0f};
    panel->AddComponent<game::HorizontalDragMenu>();
    auto* overview = controllerObject->AddComponent<game::ObjectivesOverview>();
    overview->rootElement = panelRect;
    overview->contentElement = panelRect;
    engine::GameObject* definitionObject = engine::GameObject::Create("MissionDefinition");
    definitionObject->SetActive(false);
    controller->missionDefinition = definitionObject->AddComponent<game::MissionDefinition>();
    auto* waves = definitionObject->AddComponent<game::ClearAllWavesObjective>();
    waves->_waveDelay = 0.0f;
    auto& group = waves->waves.emplace_back().groups.emplace_back();
    group.interval = 1e9f;
    group.appearances.resize(2);
    definitionObject->AddComponent<game::MaxMovesObjective>()->maxMoves = 500;
    definitionObject->AddComponent<game::KillEnemiesObjective>()->targetAmount = 50;
    definitionObject->AddComponent<game::DefeatBossInUnderSecondsObjective>()->seconds = 600;
    for (game::ObjectiveBase* objective : definitionObject->GetComponents<game::ObjectiveBase>())
        if (objective != waves) objective->optional = true;
    controllerObject->SetActive(true);
    definitionObject->SetActive(true);
    world.RunFrames(3);
    controller->SetMissionStage2();
    world.RunFrames(10);
    // A move every frame changes a count, so its row is written each frame.
    bench::RunCountedFrames(state, world, [&] { controller->statistics()->moves.OnMoved(); });
    state.SetItemsProcessed(state.iterations() *
                            static_cast<int64_t>(overview->objectivePresenters().size()));
}
BENCHMARK(BM_ObjectivesPanel)->Name("ObjectivesOverview/RefreshWithAChangingCount");

}  // namespace
