// Per-frame cost of camera shaking: ten running shakes composed into the view of a moving
// camera each frame. Also reports the heap allocations made per frame; the path must read 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CameraShaker.h"

#include "bench/support/CountedFrames.h"

namespace {

/// Moves the camera every frame, as the glide into the gunner view does.
class Glide : public engine::Behaviour {
public:
    void OnFrame() override {
        transform().SetPosition(transform().position() + engine::Vector3(0.01f, -0.005f, 0.02f));
    }
};

void BM_TenShakes(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    rig->AddComponent<game::CameraNavigator>();
    engine::GameObject* navigationCamera = engine::GameObject::Create("NavigationCamera");
    navigationCamera->transform().SetParent(&rig->transform());
    game::CameraNavigator::instance->SetNavigationCamera(navigationCamera->AddComponent<engine::Camera>());
    navigationCamera->AddComponent<Glide>();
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
    world.RunFrames(3);
    bench::RunCountedFrames(state, world);
    state.SetItemsProcessed(state.iterations() * 10);
    benchmark::DoNotOptimize(navigationCamera->GetComponent<engine::Camera>()->worldToCameraMatrix());
}
BENCHMARK(BM_TenShakes)->Name("CameraShaker/TenShakesOnAGlidingCamera");

}  // namespace
