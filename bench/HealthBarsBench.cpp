// A conflict frame of 50 enemy health bars, the shipped marker over plain targets seen by one
// camera: every target is hit every frame (its bar blinks, its label and trailing fill move)
// and carries status effects, kept or coming and going (icons fade in from their pool and
// back). The heap allocations per frame in steady play ("allocs_per_frame") must read 0.
// Nothing here asserts a time.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "bench/support/CountedFrames.h"
#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/RegisterGame.h"
#include "game/camera/CameraNavigator.h"
#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/combat/Health.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/controls/ScreenIndicators.h"
#include "game/missions/MissionController.h"
#include "game/ui/hud/StatusEffectIcons.h"
#include "tests/support/FakeStatusEffects.h"

namespace {

using engine::GameObject;
using game::StatusEffectType;

using Affected = test::FakeAffected;
using Registry = test::FakeStatusEffectRegistry;

// state.range(0): 1 when the effects come and go (icons taken from and given back to their
// pool), 0 when each target keeps its three effects (icons stay, only looked at).
void BM_HealthBars(benchmark::State& state) {
    const bool churn = state.range(0) != 0;
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::Content& content = engine::Content::Of(world);
    engine::RegisterEngine(content.types());
    game::RegisterGame(content.types());
    content.SetRoot(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets");
    auto* nav = GameObject::Create("CameraNavigator");
    GameObject::Create("Camera", &nav->transform())->AddComponent<engine::Camera>();
    nav->AddComponent<game::CameraNavigator>();
    auto* root = GameObject::Create("ScreenIndicators");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<game::ScreenIndicators>();
    auto indicator = content.LoadTemplate("Indicator_EnemyHealth");
    auto icons = content.LoadAsset<game::StatusEffectIcons>("StatusEffectIcons");
    if (!indicator.ok() || !icons.ok()) {
        state.SkipWithError("the shipped bar or icons did not load");
        return;
    }
    auto* missionObject = GameObject::Create("Mission");
    missionObject->SetActive(false);
    auto* mission = missionObject->AddComponent<game::MissionController>();
    mission->statusEffectIcons = icons.value();
    game::MissionController::instance = mission;

    constexpr int kBars = 50;
    std::vector<game::Health*> healths;
    std::vector<Affected*> targets;
    for (int i = 0; i < kBars; ++i) {
        auto* go = GameObject::Create("Target");
        go->transform().SetPosition(
            {static_cast<float>(i % 10) * 4.0f - 18.0f, static_cast<float>(i / 10) * 3.0f - 6.0f, 60.0f});
        go->SetActive(false);
        auto* health = go->AddComponent<game::Health>();
        health->maxHealth = 999.0f;
        targets.push_back(go->AddComponent<Affected>());
        go->AddComponent<game::ScreenIndicatorTarget>()->SetScreenIndicatorTemplate(
            indicator.value()->GetComponent<game::ScreenIndicator>());
        go->SetActive(true);
        healths.push_back(health);
    }

    int frame = 0;
    const auto beforeFrame = [&] {
        ++frame;
        for (int i = 0; i < kBars; ++i) {
            game::Health* health = healths[static_cast<size_t>(i)];
            // Hit, and healed back before it runs out, so the label and both fills keep moving.
            if (health->currentHealth() < 100.0f)
                health->Increase({std::nullopt, nullptr, 800.0f});
            else
                health->Decrease({std::nullopt, nullptr, 0.75f});
            // Each target's effects come and go over a second, staggered.
            Registry& registry = targets[static_cast<size_t>(i)]->registry;
            const int phase = (frame + i * 7) % 60;
            registry.Slot(StatusEffectType::SlowMovement).SetActive(true);
            registry.Slot(StatusEffectType::Healing).SetActive(!churn || phase < 30);
            registry.Slot(StatusEffectType::Corrosion).SetActive(!churn || (phase >= 15 && phase < 45));
        }
    };
    for (int i = 0; i < 600; ++i) {  // warm up: the icon pool at its size
        beforeFrame();
        world.RunFrame(bench::kFrameSeconds);
    }
    bench::RunCountedFrames(state, world, beforeFrame);
    game::MissionController::instance = nullptr;
}
BENCHMARK(BM_HealthBars)->ArgName("effects_come_and_go")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
