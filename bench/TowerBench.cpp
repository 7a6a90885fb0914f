// Per-frame cost of towers: 100 AI weapon slots tracking targets that move through their
// trigger volumes (target choice in the trigger callbacks, turning, line of sight every 15
// frames, fire gating); and a gun firing every frame with barrel recoil on its own and on
// additive parts and a casing ejected per shot from a pool. The allocations per frame are
// counted in steady play; they must read 0. (The casings' rigid bodies re-entering the physics
// world as the pool hands them out allocate inside the physics layer: about 2 per frame here.)
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/serialize/Content.h"
#include "game/RegisterGame.h"
#include "game/combat/AdditiveKickbackTarget.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/Gun.h"
#include "game/combat/Health.h"
#include "game/combat/ProjectileShellEjector.h"
#include "game/combat/Tower.h"
#include "game/combat/WeaponSelector.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/PooledObjectRecyclers.h"
#include "tests/game/combat/CombatFixtures.h"

#include "bench/support/CountedFrames.h"

namespace {

/// Moves its target around a circle of its own, through the slots' volumes.
class Circler : public engine::Behaviour {
public:
    engine::Vector3 centre{0.0f};
    float radius = 20.0f, phase = 0.0f;
    void OnFrame() override {
        const float a = phase + engine::Time::time() * 0.5f;
        transform().SetPosition(centre + engine::Vector3(std::cos(a) * radius, 1.0f, std::sin(a) * radius));
    }
};

engine::GameObject* MakeTower(const engine::Vector3& at) {
    engine::GameObject* root = engine::GameObject::Create("Tower");
    root->SetActive(false);
    root->transform().SetPosition(at);
    auto* tower = root->AddComponent<game::Tower>();
    root->AddComponent<game::WeaponSelector>();
    engine::GameObject* yaw = engine::GameObject::Create("Yaw", &root->transform());
    engine::GameObject* pitch = engine::GameObject::Create("Pitch", &yaw->transform());
    engine::GameObject* slot = engine::GameObject::Create("Slot", &pitch->transform());
    auto* sphere = slot->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(30.0f);
    sphere->SetIsTrigger(true);
    engine::GameObject* gun = engine::GameObject::Create("Gun", &slot->transform());
    gun->AddComponent<game::Gun>();
    auto* compound = slot->AddComponent<game::CompoundGun>();
    compound->_primaryGun = gun;
    tower->xAxisTransform = &pitch->transform();
    tower->yAxisTransform = &yaw->transform();
    tower->clampHorizontalAngle = false;
    root->SetActive(true);
    return root;
}

void BM_AiSlotsTracking100(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::World world;
    test::MakeMission();
    for (int i = 0; i < 100; ++i) {
        const engine::Vector3 at(static_cast<float>(i % 10) * 40.0f, 0.0f, static_cast<float>(i / 10) * 40.0f);
        MakeTower(at);
        engine::GameObject* enemy = engine::GameObject::Create("Enemy");
        enemy->SetActive(false);
        enemy->tag = "Enemy";
        enemy->layer = engine::LayerMask::NameToLayer("Enemy");
        enemy->AddComponent<engine::BoxCollider>();
        enemy->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        enemy->AddComponent<game::Health>()->maxHealth = 100.0f;
        enemy->AddComponent<test::StandingEnemy>()->SetEnabled(false);
        auto* circler = enemy->AddComponent<Circler>();
        circler->centre = at;
        circler->phase = static_cast<float>(i);
        enemy->SetActive(true);
    }
    for (int i = 0; i < 120; ++i) world.RunFrame(bench::kFrameSeconds);  // targets chosen, turning
    bench::RunCountedFrames(state, world);
}
BENCHMARK(BM_AiSlotsTracking100);

void BM_BurstWithRecoilAndCasings(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());  // the casings are copied
    game::RegisterGame(engine::Content::Of(world).types());
    test::MakeMission();
    engine::GameObject* casing = engine::GameObject::Create("Casing");
    casing->SetActive(false);
    casing->AddComponent<engine::Rigidbody>();
    casing->AddComponent<game::TimedDisable>()->disableTime = 0.5f;

    engine::GameObject* gunObject = engine::GameObject::Create("Gun");
    gunObject->SetActive(false);
    auto* gun = gunObject->AddComponent<game::Gun>();
    game::Barrel barrel;
    barrel.kickbackBarrelTarget =
        engine::GameObject::Create("Barrel", &gunObject->transform())->AddComponent<game::AdditiveKickbackTarget>();
    barrel.kickbackAdditiveTargets.emplace_back(
        engine::GameObject::Create("Housing", &gunObject->transform())->AddComponent<game::AdditiveKickbackTarget>());
    engine::GameObject* port = engine::GameObject::Create("Port", &gunObject->transform());
    port->SetActive(false);
    auto* ejector = port->AddComponent<game::ProjectileShellEjector>();
    ejector->_projectileCasingTemplate = casing;
    ejector->_ejectDelay = 0.01f;
    port->SetActive(true);
    barrel.projectileShellEjector = ejector;
    gun->barrels.push_back(barrel);
    gunObject->SetActive(true);
    engine::GameObject* shell = engine::GameObject::Create("Shell");
    auto shoot = [&] { gun->OnSpawnProjectile(gunObject->transform(), 0, *shell); };
    for (int i = 0; i < 120; ++i) {  // every recoil slot and the casing pool at their steady size
        shoot();
        world.RunFrame(bench::kFrameSeconds);
    }
    bench::RunCountedFrames(state, world, shoot);
}
BENCHMARK(BM_BurstWithRecoilAndCasings);

}  // namespace
