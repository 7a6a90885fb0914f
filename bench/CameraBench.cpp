// Per-frame cost of camera shaking during the glide into the gunner view: the navigator moves
// the navigation camera along its curves toward the gunner camera on the tower's mount, and the
// global shaker composes ten running shakes into that camera's view each frame. Also reports
// the heap allocations made per frame; the path must read 0.
// Camera/Sees/<quick>: the render pass's box test over 4,096 boxes of 1 to 4 m strewn around a
// turned camera (about a sixth in view), quick (1) or corner by corner (0): time per box.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Content.h"
#include "game/RegisterGame.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CameraOwner.h"
#include "game/camera/CameraShaker.h"
#include "game/camera/GunnerCamera.h"
#include "game/combat/Tower.h"
#include "game/shell/foundation/AggregatorFloat.h"

#include "bench/support/CountedFrames.h"

namespace {

engine::GameObject* Child(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    return go;
}

void BM_TenShakesDuringAGlide(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::RegisterEngine(engine::Content::Of(world).types());
    game::RegisterGame(engine::Content::Of(world).types());
    engine::GameObject* gunnerTemplate = engine::GameObject::Create("GunnerCameraTemplate");
    gunnerTemplate->SetActive(false);
    gunnerTemplate->AddComponent<engine::Camera>();
    auto* aggregator = gunnerTemplate->AddComponent<game::AggregatorFloat>();
    gunnerTemplate->AddComponent<game::GunnerCamera>()->_gfxOnShotAggregator = aggregator;

    engine::GameObject* towerObject = engine::GameObject::Create("Tower");
    towerObject->transform().SetPosition({20, 4, 60});
    auto* tower = towerObject->AddComponent<game::Tower>();
    Child("Mount", towerObject)->AddComponent<game::CameraOwner>();

    engine::GameObject* rig = engine::GameObject::Create("Rig");
    rig->SetActive(false);
    rig->transform().SetPosition({0, 50, -40});
    rig->AddComponent<game::TouchPanCameraScript>();
    engine::GameObject* navigatorObject = Child("Navigator", rig);
    auto* navigator = navigatorObject->AddComponent<game::CameraNavigator>();
    navigator->attachableCameraTemplate = gunnerTemplate->GetComponent<game::GunnerCamera>();
    navigator->duration = 1.0e6f;  // glides for the whole run
    Child("NavigationCamera", navigatorObject)->AddComponent<engine::Camera>();
    rig->SetActive(true);
    auto* shaker = engine::GameObject::Create("GlobalShaker")->AddComponent<game::CameraShaker>();

    std::vector<std::unique_ptr<game::CameraShakeConfiguration>> configurations;
    for (int i = 0; i < 10; ++i) {
        auto c = std::make_unique<game::CameraShakeConfiguration>();
        c->_moveExtents = {0.1f, 0.1f, 0.0f};
        c->_rotateExtents = {1.0f, 1.0f, 0.5f};
        c->_duration = 0.3f + 0.1f * static_cast<float>(i);
        c->_loop = true;
        shaker->Play(c.get());
        configurations.push_back(std::move(c));
    }
    navigator->Navigate(nullptr, tower);
    world.RunFrames(3);
    bench::RunCountedFrames(state, world);
    state.SetItemsProcessed(state.iterations() * 10);
    if (!navigator->isMoving()) state.SkipWithError("the glide ended");
    benchmark::DoNotOptimize(navigator->navigationCamera()->worldToCameraMatrix());
}
BENCHMARK(BM_TenShakesDuringAGlide)->Name("CameraShaker/TenShakesDuringTheGlide");

void BM_Sees(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::Camera* cam = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    cam->transform().SetPosition({10.0f, 30.0f, -20.0f});
    cam->transform().SetRotation(engine::Euler(35.0f, 20.0f, 0.0f));
    const engine::Camera::CullView view = cam->cullView();
    std::vector<engine::Bounds> boxes;
    uint32_t seed = 12345;
    auto next = [&] {  // a fixed sequence, the same every run
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 4096; ++i)
        boxes.emplace_back(
            engine::Vector3(next() * 400.0f - 200.0f, next() * 10.0f, next() * 400.0f - 200.0f),
            engine::Vector3(1.0f + 3.0f * next()));
    const bool quick = state.range(0) != 0;
    int seen = 0;
    for (auto _ : state)
        for (const engine::Bounds& b : boxes)
            seen += quick ? engine::Camera::Sees(view, b) : engine::Camera::SeesCorners(view, b);
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(boxes.size()));
    state.counters["seen_share"] =
        static_cast<double>(seen) / static_cast<double>(state.iterations() * boxes.size());
}
BENCHMARK(BM_Sees)->Name("Camera/Sees")->Arg(1)->Arg(0);

}  // namespace
