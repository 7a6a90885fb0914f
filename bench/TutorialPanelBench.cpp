// Per-frame cost of the tutorial panel while it is up and waits for the player's confirm or
// cancel. Also reports the heap allocations made per frame; steady frames must read 0.
#include <benchmark/benchmark.h>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/RegisterGame.h"
#include "game/missions/TutorialController.h"
#include "game/shell/foundation/FadeInOut.h"

#include "bench/support/CountedFrames.h"

namespace {

// Builds the panel by hand, with only the picture, confirm button and fade wired, asks for the
// first-mission tutorial, and times frames in which no button is pressed.
void BM_TutorialPanelShown(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    engine::GameObject* root = engine::GameObject::Create("TutorialPanel");
    // Kept inactive while the components are added and wired, so the panel is activated only once
    // its canvas, image, button and fade are all in place.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetEnabled(false);
    auto* tutorial = root->AddComponent<game::TutorialController>();
    tutorial->_canvas = canvas;
    engine::GameObject* picture = engine::GameObject::Create("Picture", &root->transform());
    picture->AddComponent<engine::RectTransform>();
    tutorial->_image = picture->AddComponent<engine::Image>();
    engine::GameObject* ok = engine::GameObject::Create("OkButton", &root->transform());
    ok->AddComponent<engine::RectTransform>();
    tutorial->_okButton = ok->AddComponent<engine::Button>();
    tutorial->_panelFadeInOut = root->AddComponent<game::FadeInOut>();
    tutorial->_tutorial1Sprite = "tutorial/first_mission";
    root->SetActive(true);
    tutorial->ShowTutorialIfNecessary(game::TutorialOpportunity::FirstMissionStart, true);
    // Sixty frames of 1/60 s are one second of play. They run before the counted loop takes its
    // starting allocation count, so what showing and fading in the panel allocates stays out of
    // the result.
    for (int i = 0; i < 60; ++i) world.RunFrame(bench::kFrameSeconds);  // faded in
    bench::RunCountedFrames(state, world);
    // Uses the panel's state once, after the loop, so the read adds nothing to the timed frames.
    benchmark::DoNotOptimize(tutorial->isShown());
}
BENCHMARK(BM_TutorialPanelShown)->Name("TutorialPanel/Shown");

}  // namespace
