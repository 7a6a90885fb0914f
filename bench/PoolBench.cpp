// Per-frame cost of the object pools: an owner takes 1,000 pooled instances every frame and
// hands them back (deactivated, put back under the pool, activated again on the next take), as
// projectiles, casings and effects cycle in play. The WithRoutine variant starts a routine on
// each take, as a shell's collision check does: its frame comes from the routine frame pool.
// The GrownFromOne variant's pool is made with one instance and grows to the 1,000 in its first
// frame (before the timed ones), as the screen markers' pool grows in play: once grown, it
// takes and returns as a full one does.
// Allocations per frame are counted by the replaced global operator new below; in steady play
// they must read 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Content.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "game/shell/foundation/PooledObject.h"

#include "bench/support/CountedFrames.h"

namespace {

constexpr int kInstances = 1000;

/// Takes `count` instances under its own object each frame and returns them after the frame.
class Spender : public engine::Behaviour {
public:
    engine::GameObject* templateObject = nullptr;
    std::vector<engine::GameObject*> taken;
    void OnFrame() override {
        taken.clear();
        const engine::Quaternion identity(1.0f, 0.0f, 0.0f, 0.0f);
        for (int i = 0; i < kInstances; ++i)
            taken.push_back(game::ObjectPoolManager::Get(typeid(Spender), templateObject,
                                                         engine::Vector3(static_cast<float>(i), 0.0f, 0.0f),
                                                         identity, &transform()));
    }
    void OnAfterFrame() override {
        for (engine::GameObject* go : taken) go->GetComponent<game::PooledObject>()->Disable();
    }
};

/// Checks each physics step while it flies, as a shell's collision routine does: one routine
/// started on every take and stopped on every return.
class Checker : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Checker>& f) { f.Base<engine::Behaviour>(); }
    int steps = 0;
    void OnEnable() override { StartCoroutine(Check()); }
    engine::Routine Check() {
        for (;;) {
            co_await engine::WaitForFixedUpdate{};
            ++steps;
        }
    }
};

// `children`: of the template (a shell with a core, or a bare one); `routine`: the template
// carries a routine started on each take; `made`: the instances the pool is made with (it may
// grow).
void RunTakeAndReturn(benchmark::State& state, int children, bool routine, int made = kInstances) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::World world;
    // The template, inactive so that it never runs itself.
    engine::GameObject* shell = engine::GameObject::Create("Shell");
    for (int i = 0; i < children; ++i) engine::GameObject::Create("Core", &shell->transform());
    if (routine) {
        engine::Content::Of(world).types().Register<Checker>("Checker");
        shell->AddComponent<Checker>();
    }
    shell->SetActive(false);
    auto* spender = engine::GameObject::Create("Gun")->AddComponent<Spender>();
    spender->templateObject = shell;
    spender->taken.reserve(kInstances);
    game::ObjectPoolManager::CreateObjectPool(typeid(Spender), shell, game::ObjectType::PlainObject, made,
                                              true);
    world.RunFrames(3);
    bench::RunCountedFrames(state, world);
    state.SetItemsProcessed(state.iterations() * kInstances);
}

// state.range(0): the number of children of the template.
void BM_PoolTakeAndReturn(benchmark::State& state) {
    RunTakeAndReturn(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_PoolTakeAndReturn)
    ->Name("ObjectPool/Take1000AndReturnPerFrame/Children")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_PoolTakeAndReturnWithRoutine(benchmark::State& state) {
    RunTakeAndReturn(state, 0, true);
}
BENCHMARK(BM_PoolTakeAndReturnWithRoutine)
    ->Name("ObjectPool/Take1000AndReturnPerFrame/WithRoutine")
    ->Unit(benchmark::kMillisecond);

void BM_PoolGrownFromOne(benchmark::State& state) {
    RunTakeAndReturn(state, 1, false, 1);
}
BENCHMARK(BM_PoolGrownFromOne)
    ->Name("ObjectPool/Take1000AndReturnPerFrame/GrownFromOne")
    ->Unit(benchmark::kMillisecond);

}  // namespace
