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

namespace {

using engine::GameObject;
using game::StatusEffectType;

// One kind of effect switched on and off by the bench; the bars only ask whether it has any.
class Aggregator final : public game::IStatusEffectAggregator {
public:
    explicit Aggregator(StatusEffectType type) : _type(type) { _instances.reserve(1); }
    void SetActive(bool active) {
        if (active && _instances.empty()) _instances.push_back(nullptr);
        if (!active) _instances.clear();
    }
    StatusEffectType statusEffectType() const override { return _type; }
    const std::vector<game::StatusEffectInstance*>& statusEffectInstances() const override {
        return _instances;
    }
    game::StatusEffectIcon* statusEffectIcon() const override { return _icon.get(); }
    void SetStatusEffectIcon(game::StatusEffectIcon* icon) override { _icon = icon; }
    game::StatusEffectInstance* Add(game::StatusEffect&, engine::Object*,
                                    game::StatusEffectInstanceAddMode) override {
        return nullptr;
    }
    void Remove(const game::StatusEffect&, const engine::Object*) override {}
    void Clear() override {}
    void Update() override {}

private:
    StatusEffectType _type;
    std::vector<game::StatusEffectInstance*> _instances;
    engine::Ref<game::StatusEffectIcon> _icon;
};

class Registry final : public game::IGlobalStatusEffectAggregator {
public:
    Registry() {
        for (int i = 0; i < game::StatusEffectTypeCount; ++i)
            _slots[static_cast<size_t>(i)] = std::make_unique<Aggregator>(static_cast<StatusEffectType>(i));
    }
    Aggregator& Slot(int i) { return static_cast<Aggregator&>(*_slots[static_cast<size_t>(i)]); }
    void Add(std::span<const engine::Ref<game::StatusEffect>>, engine::Object*, bool,
             game::StatusEffectInstanceAddMode) override {}
    game::StatusEffectInstance* Add(game::StatusEffect&, engine::Object*, bool,
                                    game::StatusEffectInstanceAddMode) override {
        return nullptr;
    }
    void Remove(const game::StatusEffect&, const engine::Object*) override {}
    void Clear() override {}
    const Slots& GetStatusEffectAggregators() const override { return _slots; }
    game::IStatusEffectAggregator* GetStatusEffectAggregator(StatusEffectType type) const override {
        return _slots[static_cast<size_t>(type)].get();
    }
    void Update() override {}

private:
    Slots _slots;
};

class Affected : public engine::Behaviour, public game::IStatusEffectTarget {
public:
    static void Describe(engine::Fields<Affected>& f) { f.Base<engine::Behaviour>(); }
    Registry registry;
    bool isAlive() const override { return true; }
    game::IGlobalStatusEffectAggregator* globalStatusEffectAggregator() const override {
        return const_cast<Registry*>(&registry);
    }
    const game::StatusEffectTypeSet* statusEffectTypeBlacklist() const override { return nullptr; }
};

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
            registry.Slot(0).SetActive(true);
            registry.Slot(1).SetActive(!churn || phase < 30);
            registry.Slot(3).SetActive(!churn || (phase >= 15 && phase < 45));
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
