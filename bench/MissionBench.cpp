// The frame of a mission, two ways:
// - Mission/ConflictWithEveryChallenge: the controller's objective check and every objective's
//   evaluation after the frame (the wave timetable with an enemy started and one to come, the
//   challenges' progress texts, the protected structure with its destruction phases and the
//   objectives judging it, and an enemy box's overlap query);
// - Mission/Frame: the frame of the heaviest mission built from engine parts only: a 400 x 400 m
//   ground with 20 rocks and its navmesh (0.5 m cells, the mission's 2 m agents), 100
//   agent-driven kinematic bodies, 20 towers each doing a sphere overlap every 15 frames, 200
//   projectiles each swept by one ray per fixed step and moved, and 100 crates at rest: 400
//   bodies and 421 colliders, frames of 1/60 s with a fixed step of 1/50 s; it also reports
//   "frame_us" (time per frame). Later issues put the game's real components in the place of
//   its stand-ins.
// Both report the heap allocations made per frame in steady play ("allocs_per_frame", C++ new,
// which Bullet's allocations reach through the engine's Bullet heap: they must read 0). Nothing
// here asserts a time.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/RegisterEngine.h"
#include "engine/serialize/Content.h"
#include "game/RegisterGame.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/HoverCar.h"
#include "game/missions/Challenges.h"
#include "game/missions/KeepObjectivesUnharmedObjective.h"
#include "game/missions/Objective.h"
#include "game/missions/ObjectiveModule.h"
#include "game/missions/PreventEnemiesFromReachingTriggerObjective.h"
#include "game/missions/ProtectObjectivesObjective.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"

#include "bench/support/CountedFrames.h"

namespace {

using engine::Vector3;

constexpr int kTerrain = 8;
constexpr int kEnemy = 9;
constexpr int kObstacle = 11;
constexpr int kDebris = 12;
constexpr int kProjectile = 13;
constexpr float kStep = 0.02f;

/// A deterministic little random sequence (the bench must not depend on the engine's).
struct Lcg {
    uint32_t s = 4242;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

/// Destinations the walkers cycle through: their paths reach a steady size.
const std::array<Vector3, 8> kWaypoints = {
    Vector3(-170, 0, -170), Vector3(170, 0, -170), Vector3(170, 0, 170), Vector3(-170, 0, 170),
    Vector3(0, 0, -180),    Vector3(180, 0, 0),    Vector3(0, 0, 180),   Vector3(-180, 0, 0)};

/// An enemy stand-in: its agent plans, it moves its kinematic body along the plan each step.
class Walker : public engine::Behaviour {
public:
    engine::NavMeshAgent* agent = nullptr;
    engine::Rigidbody* body = nullptr;
    size_t next = 0;

    void OnPhysicsStep() override {
        if (!agent->hasPath() || agent->remainingDistance() < 2.0f) {
            next = (next + 1) % kWaypoints.size();
            agent->SetDestination(kWaypoints[next]);
        }
        const Vector3 from = agent->nextPosition();
        const Vector3 to = from + agent->desiredVelocity() * kStep;
        agent->SetNextPosition(to);
        body->MovePosition(to + Vector3(0, 1.5f, 0));
    }
};

/// A tower stand-in: looks for enemies in range every 15 frames, towers spread over the frames.
class Tower : public engine::Behaviour {
public:
    int phase = 0;
    int found = 0;

    void OnFrame() override {
        if (++phase % 15 != 0) return;
        found = engine::Physics::OverlapSphereNonAlloc(transform().position(), 40.0f, _buffer, 1 << kEnemy,
                                                       engine::QueryTriggerInteraction::Ignore);
    }

private:
    std::array<engine::Collider*, 32> _buffer{};
};

/// A projectile stand-in: swept by one ray per step, moved, and fired again from its tower when
/// it hits or flies out of range.
class Projectile : public engine::Behaviour {
public:
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    float travelled = 0.0f;
    int hits = 0;
    uint32_t turn = 0;

    void OnPhysicsStep() override {
        constexpr float kSpeed = 60.0f;
        const Vector3 p = transform().position();
        engine::RaycastHit hit;
        const float length = kSpeed * kStep;
        const int mask = (1 << kTerrain) | (1 << kEnemy) | (1 << kObstacle) | (1 << kDebris);
        if (engine::Physics::Raycast(p, direction, hit, length, mask,
                                     engine::QueryTriggerInteraction::Ignore) ||
            travelled > 150.0f) {
            ++hits;
            Refire();
            return;
        }
        travelled += length;
        transform().SetPosition(p + direction * length);
    }
    void Refire() {
        turn = turn * 1664525u + 1013904223u;
        const float angle = static_cast<float>(turn >> 8) / static_cast<float>(1u << 24) * 6.2831853f;
        direction = glm::normalize(Vector3(std::cos(angle), -0.05f, std::sin(angle)));
        travelled = 0.0f;
        transform().SetPosition(origin);
    }
};

engine::GameObject* Solid(const char* name, int layer, const Vector3& position, const Vector3& size,
                          const engine::Quaternion& rotation = engine::QuaternionIdentity()) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->layer = layer;
    go->transform().SetPositionAndRotation(position, rotation);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

struct Mission {
    Mission() {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        world.clock().fixedDeltaTime = kStep;
        engine::PhysicsWorld::Install(world);
        Lcg r;
        // 1. Ground, rocks and the navmesh built from them.
        Solid("Ground", kTerrain, Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
        for (int i = 0; i < 20; ++i) {
            const float x = -150.0f + 75.0f * static_cast<float>(i % 5);
            const float z = -120.0f + 80.0f * static_cast<float>(i / 5);
            Solid("Rock", kObstacle, Vector3(x, 5, z), Vector3(40, 10, 10),
                  engine::AngleAxis(static_cast<float>(i * 17 % 90), Vector3(0, 1, 0)));
        }
        engine::NavMeshBuildSettings settings;
        settings.agentRadius = 2.0f;
        settings.agentHeight = 3.0f;
        settings.cellSize = 0.5f;
        if (!engine::NavMesh::BuildFromScene(engine::SceneManager::GetActiveScene(), settings, 1 << kTerrain,
                                             1 << kObstacle))
            throw std::runtime_error("the mission's navmesh did not build");
        // 2. Walkers: agent, kinematic body, capsule.
        for (int i = 0; i < 100; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Enemy");
            go->layer = kEnemy;
            go->transform().SetPosition(Vector3(r.Range(-190, 190), 1.5f, r.Range(-190, -170)));
            auto* capsule = go->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(1.0f);
            capsule->SetHeight(3.0f);
            auto* body = go->AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            auto* agent = go->AddComponent<engine::NavMeshAgent>();
            agent->updatePosition = false;
            agent->baseOffset = 1.5f;
            auto* walker = go->AddComponent<Walker>();
            walker->agent = agent;
            walker->body = body;
            walker->next = static_cast<size_t>(i) % kWaypoints.size();
        }
        // 3. Towers, each firing ten projectiles.
        for (int t = 0; t < 20; ++t) {
            const Vector3 at(-180.0f + 19.0f * static_cast<float>(t), 8.0f,
                             150.0f - 15.0f * static_cast<float>(t % 4));
            engine::GameObject* tower = engine::GameObject::Create("Tower");
            tower->transform().SetPosition(at);
            tower->AddComponent<Tower>()->phase = t;
            for (int k = 0; k < 10; ++k) {
                engine::GameObject* go = engine::GameObject::Create("Projectile");
                go->layer = kProjectile;
                go->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
                go->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
                go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
                auto* shot = go->AddComponent<Projectile>();
                shot->origin = at;
                shot->turn = static_cast<uint32_t>(t * 10 + k + 1);
                shot->Refire();
                shot->travelled = static_cast<float>(k) * 15.0f;  // spread along their flight
            }
        }
        // 4. Crates at rest.
        for (int i = 0; i < 100; ++i) {
            engine::GameObject* go =
                Solid("Crate", kDebris, Vector3(r.Range(-100, 100), 0.5f, r.Range(-60, 60)), Vector3(1.0f));
            go->AddComponent<engine::Rigidbody>();
        }
    }
    void Frame() { world.RunFrame(bench::kFrameSeconds); }

    engine::World world;
};

void BM_MissionFrame(benchmark::State& state) {
    Mission mission;
    // 10 s: paths planned, crates asleep, buffers grown.
    for (int warm = 0; warm < 600; ++warm) mission.Frame();
    const auto start = std::chrono::steady_clock::now();
    bench::RunCountedFrames(state, mission.world);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["frame_us"] = seconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["bodies"] = mission.world.GetService<engine::PhysicsWorld>()->stats().bodies;
    state.counters["colliders"] = mission.world.GetService<engine::PhysicsWorld>()->stats().colliders;
}

BENCHMARK(BM_MissionFrame)->Name("Mission/Frame")->Unit(benchmark::kMicrosecond);

void BM_MissionInConflict(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::GameObject* controllerObject = engine::GameObject::Create("MissionController");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<game::MissionController>();
    engine::GameObject* definitionObject = engine::GameObject::Create("MissionDefinition");
    definitionObject->SetActive(false);
    controller->missionDefinition = definitionObject->AddComponent<game::MissionDefinition>();
    // The waves copy their enemies from a template; a spawner makes its marker.
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->SetActive(false);
    controller->enemySpawnerVisualizerTemplate = marker;
    engine::GameObject* enemyTemplate = engine::GameObject::Create("Grunt");
    enemyTemplate->SetActive(false);
    enemyTemplate->AddComponent<game::Health>();
    auto* grunt = enemyTemplate->AddComponent<game::HoverCar>();
    engine::GameObject* spawnerObject = engine::GameObject::Create("Spawner");
    spawnerObject->SetActive(false);
    auto* spawner = spawnerObject->AddComponent<game::EnemySpawner>();
    // One wave whose second appearance is due long after the benchmark ends: the wave runs on.
    auto* waves = definitionObject->AddComponent<game::ClearAllWavesObjective>();
    waves->_waveDelay = 0.0f;
    auto& group = waves->waves.emplace_back().groups.emplace_back();
    group.interval = 1e9f;
    group.spawner = spawner;
    group.appearances.resize(2);
    for (auto& appearance : group.appearances) appearance.enemyTemplate = grunt;
    // The protected structure with the objectives that judge it, and a box no enemy enters.
    engine::GameObject* base = engine::GameObject::Create("Base");
    base->SetActive(false);
    engine::GameObject* hq = engine::GameObject::Create("HQ", &base->transform());
    hq->AddComponent<game::Health>()->maxHealth = 100;
    auto* structure = hq->AddComponent<game::Objective>();
    auto& phases = structure->_destructionPhaseSequences.emplace_back().destructionPhases;
    for (const int threshold : {75, 40}) {
        auto& phase = phases.emplace_back();
        phase.healthThreshold = threshold;
        phase.targetModule =
            engine::GameObject::Create("Part", &hq->transform())->AddComponent<game::ObjectiveModule>();
    }
    definitionObject->AddComponent<game::ProtectObjectivesObjective>()->objectivesRoot = base;
    definitionObject->AddComponent<game::KeepObjectivesUnharmedObjective>()->objectivesRoot = base;
    auto* box = definitionObject->AddComponent<game::PreventEnemiesFromReachingTriggerObjective>();
    box->center = Vector3(0, 0, -300);
    // Every challenge, each still open.
    definitionObject->AddComponent<game::MaxMovesObjective>()->maxMoves = 5;
    definitionObject->AddComponent<game::MinMovesObjective>()->minMoves = 5;
    definitionObject->AddComponent<game::KillEnemiesObjective>()->targetAmount = 50;
    definitionObject->AddComponent<game::KillEnemiesByKillingBomberObjective>()->targetAmount = 5;
    definitionObject->AddComponent<game::KillWithSpecificGunObjective>()->amount = 10;
    definitionObject->AddComponent<game::ScoreMultikillsObjective>()->targetAmount = 3;
    definitionObject->AddComponent<game::ScoreMultikillSizeObjective>();
    definitionObject->AddComponent<game::DestroyCratesObjective>()->targetAmount = 3;
    definitionObject->AddComponent<game::ReachAccuracyObjective>()->targetAccuracy = 80;
    definitionObject->AddComponent<game::DeploySpecificTowerObjective>()->amount = 2;
    definitionObject->AddComponent<game::DefeatBossInUnderSecondsObjective>()->seconds = 60;
    for (game::ObjectiveBase* objective : definitionObject->GetComponents<game::ObjectiveBase>())
        if (objective != waves) objective->optional = true;
    controllerObject->SetActive(true);
    spawnerObject->SetActive(true);
    base->SetActive(true);
    definitionObject->SetActive(true);
    world.RunFrames(3);
    controller->SetMissionStage2();
    world.RunFrames(10);
    for (int i = 0; i < 3; ++i) controller->statistics()->moves.OnMoved();
    world.RunFrames(3);

    bench::RunCountedFrames(state, world);
    benchmark::DoNotOptimize(controller->missionState);
}
BENCHMARK(BM_MissionInConflict)->Name("Mission/ConflictWithEveryChallenge");

}  // namespace
