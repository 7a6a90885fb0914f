// Per-frame cost of the movement sounds: 100 hover cars with the hum circling the camera at
// changing distances, some passing out of reach, so that every frame the three sources are
// handed on, released and captured again (allocations per frame read 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraNavigator.h"
#include "game/combat/Health.h"
#include "game/enemies/HoverCar.h"
#include "game/missions/EnemyMovementSfx.h"
#include "game/missions/MissionController.h"

#include "bench/support/CountedFrames.h"

namespace {

using engine::GameObject;
using engine::Vector3;

void BM_MovementSounds(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::AudioClip hum{"hum", 2.0f};
    auto* nav = GameObject::Create("CameraNavigator");
    GameObject::Create("Camera", &nav->transform())->AddComponent<engine::Camera>();
    nav->AddComponent<game::CameraNavigator>();
    auto* missionObject = GameObject::Create("Mission");
    missionObject->SetActive(false);
    auto* mission = missionObject->AddComponent<game::MissionController>();
    game::MissionController::instance = mission;

    constexpr int kEnemies = 100;
    mission->allEnemies.reserve(kEnemies);
    std::vector<game::EnemyBase*> enemies;
    for (int i = 0; i < kEnemies; ++i) {
        auto* go = GameObject::Create("HoverCar");
        go->SetActive(false);
        go->AddComponent<game::Health>();
        auto* car = go->AddComponent<game::HoverCar>();
        car->_movementSfx = &hum;
        go->SetActive(true);
        mission->allEnemies.emplace_back(car);
        enemies.push_back(car);
    }
    auto* sfx = GameObject::Create("Sounds")->AddComponent<game::EnemyMovementSfx>();

    int frame = 0;
    const auto beforeFrame = [&] {
        ++frame;
        for (int i = 0; i < kEnemies; ++i) {
            // Each on its own circle, its distance swinging from 20 m to 240 m (reach 200).
            const float t = static_cast<float>(frame) * 0.02f + static_cast<float>(i) * 0.7f;
            const float r = 130.0f + 110.0f * std::sin(t * 0.9f + static_cast<float>(i));
            enemies[static_cast<size_t>(i)]->transform().SetPosition(
                Vector3(r * std::cos(t), 0.0f, r * std::sin(t)));
        }
    };
    for (int i = 0; i < 120; ++i) {  // warm up: every list at its size
        beforeFrame();
        world.RunFrame(bench::kFrameSeconds);
    }
    int playing = 0;
    for (const auto& s : sfx->audioSourcesWithTargets()) playing += !s.isAvailable();
    if (playing != 3) state.SkipWithError("the three sources are not all in use");
    bench::RunCountedFrames(state, world, beforeFrame);
    state.SetItemsProcessed(state.iterations() * kEnemies);
    game::MissionController::instance = nullptr;
}
BENCHMARK(BM_MovementSounds)->Name("MovementSounds/100HoverCarsWithClips")->Unit(benchmark::kMicrosecond);

}  // namespace
