// Per-frame cost of a flight of bombers cruising towards their target: 50 bombers, each with
// two spinning propeller modules, moved each physics step and checked for the drop each frame,
// with the heap allocations made per frame (they must read 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/serialize/Content.h"
#include "game/RegisterGame.h"
#include "game/combat/FastNarrowVirtualCollider.h"
#include "game/combat/Health.h"
#include "game/combat/Projectile.h"
#include "game/enemies/AirborneEnemy.h"
#include "game/enemies/BomberPropellerModule.h"
#include "game/enemies/FadeOutAirborne.h"

#include "bench/support/CountedFrames.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Flight assembles the whole scene in its constructor: a shared payload template, one distant
// target and a row of bombers with their propellers. The benchmark then only steps that world and
// counts. This number sets both the size of the row and the items reported per frame, so the two
// stay in step.
constexpr int kBombers = 50;

// Kinematic and without gravity, the body goes only where code moves it; neither forces nor
// contacts push it off course.
engine::Rigidbody* KinematicBody(GameObject* go) {
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    return body;
}

struct Flight {
    Flight() {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        // The payload's pool copies the payload.
        engine::RegisterEngine(engine::Content::Of(world).types());
        // Types are registered before any object is created, because copying the payload relies on
        // them.
        game::RegisterGame(engine::Content::Of(world).types());
        payload = GameObject::Create("Payload");
        // The payload stays inactive for the whole run: it serves as a template and takes no part
        // in the simulation itself.
        payload->SetActive(false);
        payload->AddComponent<engine::Rigidbody>();
        payload->AddComponent<engine::SphereCollider>();
        payload->AddComponent<game::FastNarrowVirtualCollider>();
        payload->AddComponent<game::Projectile>();
        // Far enough that no bomber reaches its drop point in any run.
        target = GameObject::Create("Target");
        target->transform().SetPosition(Vector3(0, 0, -100000));
        for (int i = 0; i < kBombers; ++i) {
            GameObject* go = GameObject::Create("Bomber");
            // The bomber is assembled while inactive and switched on at the end, so its components
            // first become active with their config, payload and propeller references already set.
            go->SetActive(false);
            // Bombers stand 6 units apart in x, from -150 (i = 0) to 144 (i = 49), all at height
            // 40.
            go->transform().SetPosition(Vector3(-150.0f + 6.0f * static_cast<float>(i), 40, 0));
            // Faces down -Z, the direction in which the target lies.
            go->transform().SetRotation(engine::LookRotation(Vector3(0, 0, -1)));
            KinematicBody(go);
            go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(5, 2, 9));
            go->AddComponent<game::Health>();
            // All bombers share one config, which Flight owns; the component gets a plain pointer.
            go->AddComponent<game::FadeOutAirborne>()->config = config.get();
            auto* bomber = go->AddComponent<game::AirborneEnemy>();
            bomber->_payloadTemplate = payload->GetComponent<game::Projectile>();
            GameObject* spawner = GameObject::Create("PayloadSpawner", &go->transform());
            spawner->transform().SetLocalPosition(Vector3(0, -1.5f, 0));
            bomber->_payloadSpawner = &spawner->transform();
            // One propeller on each side, mirrored in x, each with its own body, collider and
            // health.
            for (float side : {-6.0f, 6.0f}) {
                GameObject* p = GameObject::Create("Propeller", &go->transform());
                p->transform().SetLocalPosition(Vector3(side, 0.6f, 0));
                KinematicBody(p);
                p->AddComponent<engine::SphereCollider>();
                p->AddComponent<game::Health>()->maxHealth = 8.0f;
                auto* module = p->AddComponent<game::BomberPropellerModule>();
                GameObject* blades = GameObject::Create("Blades", &p->transform());
                // The blades are a separate child, so the module is given a transform other than
                // the one carrying the collider.
                module->_propeller = &blades->transform();
                module->_propellerAngularSpeed = 720.0f;
            }
            go->SetActive(true);
            // The target is handed over only after activation, once the bomber is complete.
            bomber->SetTarget(&target->transform());
        }
        // A few frames run before measuring, so start-up work is not counted.
        world.RunFrames(3);
    }
    // GameObject::Create takes no world argument, so the world has to exist before the constructor
    // body runs; being a member ensures that.
    engine::World world;
    std::unique_ptr<game::FadeOutAirborneConfig> config = std::make_unique<game::FadeOutAirborneConfig>();
    // Plain pointers to objects created in the world; Flight does not delete them.
    GameObject* payload = nullptr;
    GameObject* target = nullptr;
};

void BM_BombersCruising(benchmark::State& state) {
    Flight flight;
    bench::RunCountedFrames(state, flight.world);
    // Counts bombers, not frames: 1,000 iterations report 50,000 items, which gives a rate per
    // bomber.
    state.SetItemsProcessed(state.iterations() * kBombers);
}
BENCHMARK(BM_BombersCruising)->Name("Bombers/50Cruising")->Unit(benchmark::kMillisecond);

}  // namespace
