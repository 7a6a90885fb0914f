// Per-frame cost of the laser and the special projectiles: 200 special projectiles in flight
// (mortar shells bending onto a target, energy balls pulled toward a point, grenades on their
// fuse, camera missiles steering), kept flying by putting each back on its start every second;
// and 4 lasers of two muzzles channelling without end over 100 colliders with a health. The
// allocations per frame are counted in steady play; they must read 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Content.h"
#include "game/RegisterGame.h"
#include "game/combat/AbilityGroup.h"
#include "game/combat/AbilityGroupConfig.h"
#include "game/combat/EnergyBall.h"
#include "game/combat/FireLaserAbility.h"
#include "game/combat/Grenade.h"
#include "game/combat/Health.h"
#include "game/combat/Laser.h"
#include "game/combat/MortarShell.h"
#include "game/combat/TVMissile.h"
#include "tests/game/combat/CombatFixtures.h"

#include "bench/support/CountedFrames.h"

namespace {

constexpr double kFrame = bench::kFrameSeconds;

/// Puts the projectiles back where they began, at their launch velocity, once a second in
/// turn, so they fly (and bend, and burn their fuses) for ever.
class Relauncher : public engine::Behaviour {
public:
    struct Entry {
        game::Projectile* projectile;
        engine::Vector3 at, velocity;
    };
    std::vector<Entry> entries;
    size_t next = 0;
    void OnFrame() override {
        for (size_t n = 0; n < entries.size() / 60 + 1; ++n, next = (next + 1) % entries.size()) {
            Entry& e = entries[next];
            engine::Rigidbody* body = e.projectile->rigidbody();
            if (!body) continue;
            body->transform().SetPosition(e.at);
            body->SetVelocity(e.velocity);
            if (auto* grenade = dynamic_cast<game::Grenade*>(e.projectile))
                grenade->OnShot(nullptr, 1.0f, 1.0f, -1);  // a fresh fuse
        }
    }
};

engine::GameObject* Particles(const char* name) {
    engine::GameObject* t = engine::GameObject::Create(name);
    t->SetActive(false);
    t->AddComponent<engine::ParticleSystem>();
    return t;
}

void BM_SpecialProjectilesAndLasers(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    // The lasers copy their effect and sound templates.
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    test::MakeMission();

    engine::GameObject* target = engine::GameObject::Create("MortarTarget");
    target->transform().SetPosition({0, 0, 200});
    auto* relauncher = engine::GameObject::Create("Relauncher")->AddComponent<Relauncher>();
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>(i % 20) * 5.0f;
        const engine::Vector3 at(x, 100.0f + static_cast<float>(i / 20), 0.0f);
        engine::GameObject* go = engine::GameObject::Create("Projectile");
        go->SetActive(false);
        go->transform().SetPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        game::Projectile* p = nullptr;
        engine::Vector3 velocity(0.0f, -5.0f, 40.0f);
        switch (i % 4) {
            case 0: {
                auto* shell = go->AddComponent<game::MortarShell>();
                shell->target = &target->transform();
                shell->offset = engine::Vector2(1.0f, -1.0f);
                p = shell;
                break;
            }
            case 1:
                body->SetUseGravity(false);
                p = go->AddComponent<game::EnergyBall>();
                break;
            case 2:
                p = go->AddComponent<game::Grenade>();
                break;
            default:
                body->SetUseGravity(false);
                p = go->AddComponent<game::TVMissile>();
                velocity = engine::Vector3(0.0f, 0.0f, 40.0f);
                break;
        }
        go->SetActive(true);
        body->SetVelocity(velocity);
        if (i % 4 == 0) p->OnShot(nullptr, 40.0f, 40.0f, -1);
        if (auto* ball = dynamic_cast<game::EnergyBall*>(p)) {
            ball->OnShot(nullptr, 40.0f, 40.0f, -1);
            ball->SetTargetPoint({x, 0.0f, 300.0f});
        }
        if (i % 4 == 2) p->OnShot(nullptr, 1.0f, 1.0f, -1);
        if (i % 4 == 3) p->OnShot(nullptr, 40.0f, 40.0f, -1);  // no navigator: steered without a camera
        relauncher->entries.push_back({p, at, velocity});
    }

    // 100 targets with a health in a row ahead of the lasers.
    long long changes = 0;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* t = engine::GameObject::Create("Target");
        t->SetActive(false);
        t->transform().SetPosition(
            {static_cast<float>(i % 10) * 3.0f - 15.0f, static_cast<float>(i / 10) * 3.0f, 60.0f});
        t->AddComponent<engine::BoxCollider>()->SetSize({2.5f, 2.5f, 1.0f});
        auto* health = t->AddComponent<game::Health>();
        health->maxHealth = 1e5f;  // lasts the run; a hit still changes it (unlike at 1e7)
        health->onCurrentHealthChanged().AddListener([&changes](game::HealthOffsetInfo) { ++changes; });
        t->SetActive(true);
    }
    auto groupConfig = std::make_unique<game::AbilityGroupConfig>();
    groupConfig->_globalCooldown = 0.0f;
    auto laserConfig = std::make_unique<game::FireLaserAbilityConfig>();
    engine::GameObject* sound = engine::GameObject::Create("Sound");
    sound->SetActive(false);
    sound->AddComponent<engine::AudioSource>();
    std::vector<game::FireLaserAbility*> abilities;
    for (int l = 0; l < 4; ++l) {
        engine::GameObject* slot = engine::GameObject::Create("Slot");
        slot->SetActive(false);
        slot->transform().SetPosition(
            {static_cast<float>(l) * 6.0f - 9.0f, static_cast<float>(l) * 2.0f, 0.0f});
        slot->AddComponent<game::AbilityGroup>()->_config = groupConfig.get();
        engine::GameObject* gun = engine::GameObject::Create("Gun", &slot->transform());
        auto* ability = gun->AddComponent<game::FireLaserAbility>();
        ability->_config = laserConfig.get();
        for (float mx : {-0.5f, 0.5f}) {
            engine::GameObject* m = engine::GameObject::Create("Muzzle", &gun->transform());
            m->transform().SetLocalPosition({mx, 0.0f, 0.0f});
            ability->_barrels.emplace_back(&m->transform());
        }
        ability->chargingGfx = {Particles("Charging")};
        ability->burstGfx = Particles("Burst");
        ability->channelingGfx = {Particles("Channeling")};
        ability->laserEndGfx = Particles("End");
        ability->audioSourceTemplate = sound;
        ability->range = 200.0f;
        auto* laser = gun->AddComponent<game::Laser>();
        laser->overheatingRate = 0.0f;  // channels without end
        laser->overheatedGfxTemplate = Particles("Overheated");
        slot->SetActive(true);
        ability->Activate(game::ControllerType::AI);
        abilities.push_back(ability);
    }
    // Warm up: charged beams, every list at its size.
    world.RunFrames(240, kFrame);

    const long long changesBefore = changes;
    bench::RunCountedFrames(state, world);
    // Eight beams on the targets: 8 health changes a frame.
    state.counters["beam_hits_per_frame"] = benchmark::Counter(static_cast<double>(changes - changesBefore) /
                                                               static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * 208);
    benchmark::DoNotOptimize(changes);
}
BENCHMARK(BM_SpecialProjectilesAndLasers)->Name("SpecialProjectiles/200InFlightAnd4LasersOver100Healths");

}  // namespace
