// Per-frame cost of camera shaking during the glide into the gunner view: the navigator moves
// the navigation camera along its curves toward the gunner camera on the tower's mount, and the
// global shaker composes ten running shakes into that camera's view each frame. Also reports
// the heap allocations made per frame; the path must read 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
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

}  // namespace
