// Per-frame cost of combat: the status-effect registries of many enemy-like targets, each with
// a slow, a shield and a corrosion, updated every frame (the corrosion damages two listened-to
// healths through the shield, and a feeder keeps re-adding slows and shields as areas and
// shield modules do); and held abilities of many weapon slots with their cooldowns read by a
// display. The allocations per frame are counted in steady play; they must read 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/combat/AbilityBase.h"
#include "game/combat/AbilityGroup.h"
#include "game/combat/FireLaserAbilityConfig.h"
#include "game/combat/FireProjectileAbilityConfig.h"
#include "game/combat/Health.h"
#include "game/combat/StatusEffect.h"
#include "game/missions/MissionController.h"
#include "tests/game/combat/CombatFixtures.h"

#include "bench/support/CountedFrames.h"

namespace {

constexpr double kFrame = bench::kFrameSeconds;

/// Re-adds the slow (with a fresh full speed, so the brake keeps working) and the shield to a
/// tenth of the targets each frame, in turn, with SingleReplace from the same source.
class Feeder : public engine::Behaviour {
public:
    std::vector<test::TestTarget*> targets;
    game::StatusEffect* slow = nullptr;
    game::StatusEffect* shield = nullptr;
    engine::Object* source = nullptr;
    size_t next = 0;
    void OnFrame() override {
        for (size_t n = 0; n < targets.size() / 10; ++n, next = (next + 1) % targets.size()) {
            test::TestTarget* t = targets[next];
            t->registry.Add(*slow, source, false, game::StatusEffectInstanceAddMode::SingleReplace);
            t->registry.Add(*shield, source, false, game::StatusEffectInstanceAddMode::SingleReplace);
            t->navigationAgentStepper()->SetVelocity({0.0f, 0.0f, 8.0f});
        }
    }
};

void BM_StatusEffects1000(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    auto shared = std::make_unique<game::EnemyUnitsSharedConfiguration>();
    test::MakeMission(shared.get());

    auto slow = test::MakeEffect<game::StatusEffectSlowMovement>("Freeze", 2.0f);
    slow->_percentage = 0.5f;
    auto shield = test::MakeEffect<game::StatusEffectEnergyShield>("Shield", 1.0f);
    auto corrosion = test::MakeEffect<game::StatusEffectCorrosion>("Acid");
    corrosion->_rate = 0.5f;
    game::StatusEffectContext source;

    long long changes = 0;
    auto* feeder = engine::GameObject::Create("Feeder")->AddComponent<Feeder>();
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* unit = engine::GameObject::Create("Unit");
        unit->SetActive(false);
        unit->AddComponent<engine::NavMeshAgent>()->speed = 8.0f;
        unit->AddComponent<game::NavigationAgentStepper>();
        for (engine::GameObject* holder : {unit, engine::GameObject::Create("Turret", &unit->transform())}) {
            auto* health = holder->AddComponent<game::Health>();
            health->maxHealth = 1e9f;
            health->onCurrentHealthChanged().AddListener([&changes](game::HealthOffsetInfo) { ++changes; });
        }
        auto* target = unit->AddComponent<test::TestTarget>();
        unit->SetActive(true);
        target->registry.Add(*slow, &source, false, game::StatusEffectInstanceAddMode::SingleReplace);
        target->registry.Add(*shield, &source, false, game::StatusEffectInstanceAddMode::SingleReplace);
        target->registry.Add(*corrosion, &source, false, game::StatusEffectInstanceAddMode::SingleReplace);
        feeder->targets.push_back(target);
    }
    feeder->slow = slow.get();
    feeder->shield = shield.get();
    feeder->source = &source;
    // Warm up past the first expiries, so every pool and list has reached its size.
    world.RunFrames(300, kFrame);

    bench::RunCountedFrames(state, world);
    state.SetItemsProcessed(state.iterations() * 1000);
    benchmark::DoNotOptimize(changes);
}
BENCHMARK(BM_StatusEffects1000)->Name("StatusEffects/1000TargetsSlowShieldCorrosion");

class Cannon : public game::InstantAbilityBase<game::FireProjectileAbilityConfig> {
public:
    long long shots = 0;
    bool HasAlternateAbility() const override { return true; }
    void Invoke() override { ++shots; }
};

class Beam : public game::ChanneledAbilityBase<game::FireLaserAbilityConfig> {
public:
    long long ticks = 0;
    void Channel() override { ++ticks; }
};

/// Each frame the HUD reads the current cooldown of both abilities, as the buttons do.
class CooldownDisplay : public engine::Behaviour {
public:
    std::vector<game::IAbility*> abilities;
    float shown = 0.0f;
    void OnFrame() override {
        for (game::IAbility* a : abilities) {
            game::Cooldown& c = a->currentCooldown();
            shown += c.isRunning() ? 1.0f - c.t() : 0.0f;
        }
    }
};

/// 500 weapon slots, each a group with a held instant ability (alternating modes) and a held
/// channel, and a display reading both cooldowns.
void BM_Abilities500Slots(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    auto groupConfig = std::make_unique<game::AbilityGroupConfig>();
    groupConfig->_globalCooldown = 0.2f;
    auto cannonConfig = std::make_unique<game::FireProjectileAbilityConfig>();
    cannonConfig->cooldown = 0.5f;
    cannonConfig->alternateCooldown = 1.0f;
    auto beamConfig = std::make_unique<game::FireLaserAbilityConfig>();
    auto* display = engine::GameObject::Create("Hud")->AddComponent<CooldownDisplay>();
    for (int i = 0; i < 500; ++i) {
        engine::GameObject* slot = engine::GameObject::Create("Slot");
        slot->SetActive(false);
        slot->AddComponent<game::AbilityGroup>()->_config = groupConfig.get();
        auto* cannon = engine::GameObject::Create("Cannon", &slot->transform())->AddComponent<Cannon>();
        cannon->_config = cannonConfig.get();
        auto* beam = engine::GameObject::Create("Beam", &slot->transform())->AddComponent<Beam>();
        beam->_config = beamConfig.get();
        slot->SetActive(true);
        cannon->Activate(game::ControllerType::AI);
        beam->Activate(game::ControllerType::Player);
        display->abilities.push_back(cannon);
        display->abilities.push_back(beam);
    }
    world.RunFrames(120, kFrame);
    bench::RunCountedFrames(state, world);
    state.SetItemsProcessed(state.iterations() * 500);
    benchmark::DoNotOptimize(display->shown);
}
BENCHMARK(BM_Abilities500Slots)->Name("Abilities/500SlotsHeldInstantAndChannel");

}  // namespace
