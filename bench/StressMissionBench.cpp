// The heaviest mission, played with the game's own content: a stress copy of the first mission
// (tests/content/scenes/mission_stress.scene.json) with four spawners whose cars loop a
// circuit around the base and 20 AI cannon towers inside it. Everything the shipped mission
// runs is there: the cars' own components, the towers' trigger callbacks, the interface and the
// render pass (headless, no presenter).
// - Stress/Frame/<cars>: 25, 50, 100 or 200 looping cars whose health keeps the count, run to
//   steady state; each iteration is one frame of 1/60 s, so the reported time is the frame's
//   (the cost per car reads off the four). Counters: "allocs_per_frame", "live_cars" and
//   "shells_in_flight" (means over the timed frames), "pooled_made" (instances the pools made
//   in the timed frames). The touching pairs keep rising for a while after the last car is out,
//   and the lists that hold them grow with them. A shell that misses explodes in the air at the
//   end of its lifetime (8 s +- 0.5) and goes back to its pool, so the shells in flight stay
//   bounded by the towers' rate of fire; the shells' pool and the effects' pools grow only when
//   a burst of shots passes their highest count yet ("pooled_made" shows it), which after a
//   minute still happens a few times, after four no more: the timed frames begin four minutes
//   after the last car is out.
// - Stress/Churn: the shipped basic cars on the same circuit, killed by the towers as they come:
//   "allocs_per_frame" and "allocs_per_shot" (shots counted as shells leaving their pool), with
//   "cars_entered" and "cars_killed" over the timed frames (each car the wave made waits
//   inactive at its spawner until its turn; its first activation happens in the timed frames).
//   Cars enter faster than the towers kill them at first, so the live count climbs for about
//   a minute before the kills keep up with it (130 to 140 live); after three to five minutes
//   the towers fall behind in some runs and it climbs again. The screen markers' pool is
//   made with one marker and grows while the count climbs, as the game's rules let it, and
//   now and then after (when the count, wandering, passes its highest); the timed frames begin
//   after 120 s. "markers_made" counts the markers the pool made in the timed frames,
//   "pooled_made" what every pool made, and "live_cars_begin" and "live_cars_end" (means over
//   their first and last seconds) show whether the count held steady.
// The random stream is seeded at each mission's start, so two runs of one binary play the same
// frames (the engine seeds it unpredictably otherwise), and the frame load balancers' slot
// counters, kept by the game for the whole run, start each mission where a fresh process has
// them: a case plays the same frames alone, after another or repeated. Nothing here asserts a time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Paths.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Button.h"
#include "game/RegisterGame.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/Health.h"
#include "game/controls/ScreenIndicator.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/HoverCar.h"
#include "game/missions/MissionController.h"
#include "game/shell/TimeController.h"
#include "game/shell/foundation/ObjectPool.h"

#include "bench/support/CountedFrames.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScene = "mission_stress";

/// The shipped content with the stress scene beside it, its waves' groups holding `perGroup`
/// cars made from `carTemplate` (four groups, one per spawner), in a folder of its own.
fs::path PrepareContent(int perGroup, const std::string& carTemplate) {
    const fs::path source = GUNWARD_SOURCE_DIR;
    const fs::path root =
        fs::temp_directory_path() / ("gunward_stress_" + std::to_string(perGroup) + "_" + carTemplate);
    fs::remove_all(root);
    fs::copy(source / "assets", root, fs::copy_options::recursive);
    fs::copy_file(source / "tests/content/templates/HoverCar_Stress.json",
                  root / "templates/HoverCar_Stress.json");
    nlohmann::json scene;
    std::ifstream(source / "tests/content/scenes/mission_stress.scene.json") >> scene;
    for (auto& object : scene["objects"]) {
        if (object["name"] != "MissionDefinition") continue;
        for (auto& component : object["components"]) {
            if (component["type"] != "ClearAllWavesObjective") continue;
            for (auto& group : component["waves"][0]["groups"]) {
                nlohmann::json appearances = nlohmann::json::array();
                for (int i = 0; i < perGroup; ++i)
                    appearances.push_back({{"enemyTemplate", {{"template", carTemplate}}}});
                group["appearances"] = appearances;
            }
        }
    }
    std::ofstream(root / "scenes" / (std::string(kScene) + ".scene.json")) << scene.dump(1);
    std::ofstream(root / "scenes/build.json") << R"({"scenes": [")" << kScene << R"("]})";
    return root;
}

/// The mission loaded and its wave asked for; what the counters read each frame.
class StressMission {
public:
    StressMission(int perGroup, const std::string& carTemplate)
        : _root(PrepareContent(perGroup, carTemplate)) {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        engine::Content& content = engine::Content::Of(_world);
        engine::RegisterEngine(content.types());
        game::RegisterGame(content.types());
        content.SetRoot(_root);
        engine::Paths::SetAssetsRoot(_root);
        engine::LoadPhysicsSettings(_root / "config/physics.json");
        game::TimeController::Reset();
        engine::Random::InitState(36);
        game::FrameLoadBalancer<game::CompoundGun>::Current = 0;
        game::FrameLoadBalancer<game::EnemyBase>::Current = 0;
    }
    ~StressMission() {
        game::TimeController::Reset();
        engine::Layers::ResetToDefaults();
    }

    /// Loads the scene, presses the start-wave button until the conflict begins, then runs
    /// `warmSeconds` of play. False (with the reason) when the mission does not get there.
    bool Start(double warmSeconds, std::string& why) {
        if (!engine::SceneManager::LoadScene(kScene)) return why = "the stress scene did not load", false;
        Frames(1);
        for (int i = 0; i < 60 * 30; ++i) {
            game::MissionController* mission = game::MissionController::instance.get();
            if (mission && mission->missionStage == game::MissionStage::Conflict) break;
            if (engine::GameObject* canvas = engine::GameObject::Find("CanvasStage1"))
                if (engine::Transform* t = canvas->transform().Find("StartWaveButton"))
                    if (auto* button = t->gameObject().GetComponent<engine::Button>()) button->Press();
            Frames(1);
        }
        game::MissionController* mission = game::MissionController::instance.get();
        if (!mission || mission->missionStage != game::MissionStage::Conflict)
            return why = "the wave did not start", false;
        Frames(static_cast<int>(warmSeconds * 60.0));
        // Every car of the wave is made when it starts; the shells' pools exist once fired.
        for (game::HoverCar* car : engine::FindObjectsOfType<game::HoverCar>(true)) _cars.emplace_back(car);
        for (game::ObjectPool* pool : engine::FindObjectsOfType<game::ObjectPool>(true))
            if (engine::GameObject* t = pool->templateObject(); t && t->name == "Shell")
                _shellPools.emplace_back(pool);
        if (_cars.empty()) return why = "no cars", false;
        _wasFlying.assign(4096, 0);
        _carStages.assign(_cars.size(), 0);
        // The cars and shells already out when the timed frames begin are not counted as new.
        Sample();
        ResetCounts();
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _world.RunFrame(bench::kFrameSeconds);
    }
    void Frame() { _world.RunFrame(bench::kFrameSeconds); }

    /// Adds this frame's live cars, shells in flight and new shots to the sums.
    void Sample() {
        for (size_t i = 0; i < _cars.size(); ++i) {
            game::HoverCar* car = _cars[i].get();
            const bool active = car && car->gameObject().activeInHierarchy();
            game::Health* health = active ? car->health() : nullptr;
            const bool alive = health && health->isAlive();
            liveCars += alive;
            // Each car's story: waiting at its spawner, out on the circuit, killed.
            char& stage = _carStages[i];
            if (stage == 0 && active) stage = 1, ++carsEntered;
            if (stage == 1 && !alive) stage = 2, ++carsKilled;
        }
        size_t slot = 0;
        for (const engine::Ref<game::ObjectPool>& pool : _shellPools) {
            if (!pool) continue;
            for (const engine::Ref<engine::GameObject>& shell : pool->pooledObjects()) {
                const bool flying = shell && shell->activeSelf();
                if (slot < _wasFlying.size()) {
                    if (flying && !_wasFlying[slot]) ++shots;
                    _wasFlying[slot] = flying;
                }
                ++slot;
                shellsInFlight += flying;
            }
        }
    }

    /// The instances every pool has made so far, in use or idle (only screen markers' pools
    /// with `markers`). It lists the pools, so it is read outside the timed frames.
    static long long PooledInstances(bool markers) {
        long long n = 0;
        for (game::ObjectPool* pool : engine::FindObjectsOfType<game::ObjectPool>(true)) {
            engine::GameObject* t = pool->templateObject();
            if (!markers || (t && t->GetComponent<game::ScreenIndicator>()))
                n += static_cast<long long>(pool->pooledObjects().size());
        }
        return n;
    }

    /// Counts over the frames sampled: cars that came out of their spawner, and cars killed (or
    /// otherwise out of play).
    void ResetCounts() { liveCars = shellsInFlight = shots = carsEntered = carsKilled = 0; }
    long long liveCars = 0, shellsInFlight = 0, shots = 0, carsEntered = 0, carsKilled = 0;

private:
    fs::path _root;
    engine::World _world;
    std::vector<engine::Ref<game::HoverCar>> _cars;
    std::vector<engine::Ref<game::ObjectPool>> _shellPools;
    std::vector<char> _wasFlying;
    std::vector<char> _carStages;
};

void BM_StressFrame(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    StressMission mission(cars / 4, "HoverCar_Stress");
    std::string why;
    // Cars enter two a second at each spawner: the last of 200 is out after 25 s.
    if (!mission.Start(240.0 + cars / 8.0, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const long long pooledBefore = StressMission::PooledInstances(false);
    const long long before = bench::Allocations();
    for (auto _ : state) {
        mission.Frame();
        mission.Sample();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / frames;
    state.counters["pooled_made"] = static_cast<double>(StressMission::PooledInstances(false) - pooledBefore);
    state.counters["live_cars"] = static_cast<double>(mission.liveCars) / frames;
    state.counters["shells_in_flight"] = static_cast<double>(mission.shellsInFlight) / frames;
}
BENCHMARK(BM_StressFrame)
    ->Name("Stress/Frame")
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);

void BM_StressChurn(benchmark::State& state) {
    // Eight cars a second enter: 320 a spawner last 160 s, past the warm-up and the timed frames.
    StressMission mission(320, "HoverCar_Basic");
    std::string why;
    if (!mission.Start(120.0, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const long long pooledBefore = StressMission::PooledInstances(false);
    const long long markersBefore = StressMission::PooledInstances(true);
    const long long before = bench::Allocations();
    const long long total = state.max_iterations;
    long long frame = 0, liveBegin = 0, liveEnd = 0;
    for (auto _ : state) {
        mission.Frame();
        const long long liveBefore = mission.liveCars;
        mission.Sample();
        const long long live = mission.liveCars - liveBefore;
        if (frame < 60) liveBegin += live;
        if (frame >= total - 60) liveEnd += live;
        ++frame;
    }
    const double frames = static_cast<double>(state.iterations());
    const double made = static_cast<double>(bench::Allocations() - before);
    state.counters["pooled_made"] = static_cast<double>(StressMission::PooledInstances(false) - pooledBefore);
    state.counters["markers_made"] =
        static_cast<double>(StressMission::PooledInstances(true) - markersBefore);
    state.counters["live_cars_begin"] = static_cast<double>(liveBegin) / 60.0;
    state.counters["live_cars_end"] = static_cast<double>(liveEnd) / 60.0;
    state.counters["allocs_per_frame"] = made / frames;
    state.counters["allocs_per_shot"] = mission.shots ? made / static_cast<double>(mission.shots) : 0.0;
    state.counters["shots_per_frame"] = static_cast<double>(mission.shots) / frames;
    state.counters["live_cars"] = static_cast<double>(mission.liveCars) / frames;
    state.counters["cars_entered"] = static_cast<double>(mission.carsEntered);
    state.counters["cars_killed"] = static_cast<double>(mission.carsKilled);
}
BENCHMARK(BM_StressChurn)->Name("Stress/Churn")->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
