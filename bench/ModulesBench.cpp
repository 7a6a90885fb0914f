// A conflict frame of 100 enemies, 20 of them carrying four modules each (an armour plate, a
// spinning armour sphere, an energy shield and a healing field whose triggers cover their
// neighbours), beside a tanker whose two crush zones are queried every frame and whose
// destruction chain is playing. The heap allocations per frame in steady play
// ("allocs_per_frame") must read 0. Nothing here asserts a time.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/CountedFrames.h"
#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/serialize/Content.h"
#include "game/RegisterGame.h"
#include "game/combat/GlobalStatusEffectAggregator.h"
#include "game/combat/Health.h"
#include "game/combat/StatusEffect.h"
#include "game/enemies/ArmorModule.h"
#include "game/enemies/DestructionDirector.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnergyShield.h"
#include "game/enemies/HealingField.h"
#include "game/enemies/SphericalArmorModule.h"
#include "game/enemies/TankerBoss.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Fills a world with a 10 x 10 grid of enemies, every fifth one with modules, plus a tanker with
// two zones and a running destruction chain, and times its frames. Unit makes an inactive body,
// Part hangs a module on it as a child, and the benchmark wires the references between them. Only
// when all is wired are the units activated, the enemies before the tanker, so no component starts
// half set up. The chain is started one frame later, and a warm-up follows before the counted
// frames.
class BenchEnemy : public game::EnemyBase {
protected:
    // The aggregator is typed on this class and refers back to this enemy; the caller owns it.
    std::unique_ptr<game::IGlobalStatusEffectAggregator> GetGlobalStatusEffectAggregatorInstance() override {
        return std::make_unique<game::GlobalStatusEffectAggregator<BenchEnemy>>(*this);
    }
};

// Returned inactive so that the caller can add more components and parts first; the caller must
// activate it. The kinematic body keeps it where it was placed, whatever touches it.
GameObject* Unit(const std::string& name, Vector3 at, int layer) {
    GameObject* unit = GameObject::Create(name);
    unit->SetActive(false);
    unit->layer = layer;
    unit->transform().SetPosition(at);
    auto* body = unit->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    unit->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.0f));
    unit->AddComponent<game::Health>()->maxHealth = 1000.0f;
    return unit;
}

// A positive radius gives the part a trigger sphere, as for the shield and the healing field with
// 6; the default of 0 gives it a solid 1 m box, as for the plate. The module is added last, when
// the body, collider and health it may look for exist. Under an inactive parent the part stays
// inactive until the unit is activated.
template <typename TModule>
TModule* Part(GameObject& parent, const char* name, Vector3 offset, float triggerRadius = 0.0f) {
    GameObject* part = GameObject::Create(name, &parent.transform());
    part->layer = parent.layer;
    part->transform().SetLocalPosition(offset);
    auto* body = part->AddComponent<engine::Rigidbody>();
    // This body is not made kinematic here, so gravity would pull the part away from its offset.
    body->SetUseGravity(false);
    if (triggerRadius > 0.0f) {
        auto* sphere = part->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(triggerRadius);
        sphere->SetIsTrigger(true);
    } else {
        part->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.0f));
    }
    part->AddComponent<game::Health>()->maxHealth = 1000.0f;
    return part->AddComponent<TModule>();
}

void BM_EnemyModules(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::World world;
    engine::Content& content = engine::Content::Of(world);
    engine::RegisterEngine(content.types());
    game::RegisterGame(content.types());
    engine::LoadPhysicsSettings(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets/config/physics.json");
    const int enemyLayer = engine::LayerMask::NameToLayer("Enemy");

    // One effect of each kind is shared by pointer among all the carriers, so both must stay alive
    // while frames run.
    game::StatusEffectEnergyShield shield;
    game::StatusEffectHealing healing;
    healing._duration = 1.0f;
    std::vector<GameObject*> units;
    for (int i = 0; i < 100; ++i) {
        // Ten to a row, 5 m apart: enemy 37 stands at x = 35, z = 15.
        const Vector3 at(static_cast<float>(i % 10) * 5.0f, 0.0f, static_cast<float>(i / 10) * 5.0f);
        GameObject* unit = Unit("Enemy" + std::to_string(i), at, enemyLayer);
        unit->AddComponent<BenchEnemy>();
        // With ten to a row this picks the columns at x = 0 and x = 25, so 20 carriers, two in
        // each row.
        if (i % 5 == 0) {
            Part<game::ArmorModule>(*unit, "Plate", Vector3(0, 1.5f, 0));
            Part<game::SphericalArmorModule>(*unit, "Sphere", Vector3(0, 2.5f, 0));
            // A 6 m radius reaches the direct neighbours 5 m away and the diagonal ones too: the
            // nearest corner of their 2 m box is about 5.7 m off. The next enemies along a row, 10
            // m away, stay outside.
            auto* s = Part<game::EnergyShield>(*unit, "Shield", Vector3(0.0f), 6.0f);
            s->_energyShieldStatusEffect = &shield;
            auto* f = Part<game::HealingField>(*unit, "Field", Vector3(0.0f), 6.0f);
            f->_healingStatusEffect = &healing;
        }
        units.push_back(unit);
    }
    // The tanker, its zones beside it over the first row of enemies, and its chain playing.
    GameObject* tanker = Unit("Tanker", Vector3(20.0f, 0.0f, -10.0f), enemyLayer);
    auto* boss = tanker->AddComponent<game::TankerBoss>();
    Part<game::EnemyModule>(*tanker, "Core", Vector3(0, 2, 0));
    auto* director = tanker->AddComponent<game::DestructionDirector>();
    for (int i = 0; i < 8; ++i) {
        game::DestructionDirector::DestructionEvent e;
        // A million seconds is over eleven days, so all eight events stay pending for the whole
        // run.
        e._delay = 1.0e6f;  // playing all the while, firing nothing
        e._transform = &tanker->transform();
        director->_destructionEvents.push_back(e);
    }
    for (const char* side : {"ZoneLeft", "ZoneRight"}) {
        GameObject* zone = GameObject::Create(side, &tanker->transform());
        // The fifth letter of the name, L or R, chooses the side here and the matching field of
        // the boss below, so the names must keep that form.
        zone->transform().SetLocalPosition(Vector3(side[4] == 'L' ? -10.0f : 10.0f, 0.0f, 10.0f));
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(1.0f, 4.0f, 1.0f));  // beside the row, touching nobody: no kill
        (side[4] == 'L' ? boss->_deadlyZoneRegularEnemyLeft : boss->_deadlyZoneRegularEnemyRight) = box;
    }
    for (GameObject* unit : units) unit->SetActive(true);
    tanker->SetActive(true);
    world.RunFrame(bench::kFrameSeconds);
    // Played only after a frame in which the tanker was already active.
    director->Play();
    // 300 frames are 5 s, five times the healing effect's duration of 1 s.
    for (int i = 0; i < 300; ++i) world.RunFrame(bench::kFrameSeconds);  // warm: effect instances made
    bench::RunCountedFrames(state, world);
    // Reported so that a reader can tell the chain was still running at the end; a 0 would mean
    // the times lack part of that load.
    state.counters["chain_playing"] = director->isPlaying() ? 1.0 : 0.0;
}
BENCHMARK(BM_EnemyModules)->Unit(benchmark::kMicrosecond);

}  // namespace
