// Per-frame cost of the controls: 30 screen indicators following moving targets and sorted in
// their canvases, and a rail mover shuttling between stations. Also reports the heap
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

}  // namespace
