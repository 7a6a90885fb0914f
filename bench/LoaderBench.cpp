// Loading a scene of many flat objects: the time must grow with the object count, not its
// square. LoadFlatScene/5000 and /40000 time the two sizes; LoadTimeRatio reports the ratio of
// their times (about 8 when loading is linear; it was about 28 when duplicate keys were found
// by the library's callback parser). Game/LoadFlatScene and Game/LoadTimeRatio do the same for
// the whole load as the game does it: SceneManager::LoadScene from the content folder, the
// staged roots moved into the new scene and their creation hooks run (it was about 10 when the
// staged roots were removed one at a time). Game/LoadMission/<n> loads the shipped mission n
// the same way, its navmesh built from its ground when the scene has loaded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Paths.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Content.h"
#include "game/RegisterGame.h"
#include "game/shell/TimeController.h"

namespace {

class Marker : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Marker>& f) {
        f.Field("value", &Marker::value);
        f.Field("label", &Marker::label);
    }
    int value = 0;
    std::string label;
};

std::string FlatScene(int objects) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < objects; ++i)
        text += (i ? ",\n" : "") + std::string(R"({"name": "Object)") + std::to_string(i) +
                R"(", "tag": "Untagged", "transform": {"position": {"x": 1, "y": 2, "z": 3}},
                 "components": [{"type": "Marker", "value": )" +
                std::to_string(i) + R"(, "label": "m"}]})";
    return text + "]}";
}

struct Loader {
    engine::World world;
    engine::Content& content = engine::Content::Of(world);
    Loader() { content.types().Register<Marker>("Marker"); }

    /// Seconds to build the scene (its objects are dropped afterwards, outside the timing).
    double Load(const std::string& text) {
        const int scene = world.CreateScene("Bench", -1);
        const auto start = std::chrono::steady_clock::now();
        auto roots = content.BuildSceneText(text, "bench.scene.json", scene);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!roots) std::abort();
        world.RemoveScene(scene);
        return took.count();
    }
};

void LoadFlatScene(benchmark::State& state) {
    Loader loader;
    const std::string text = FlatScene(static_cast<int>(state.range(0)));
    for (auto _ : state) state.SetIterationTime(loader.Load(text));
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(LoadFlatScene)->Arg(5000)->Arg(40000)->UseManualTime()->Unit(benchmark::kMillisecond);

void LoadTimeRatio(benchmark::State& state) {
    Loader loader;
    const std::string small = FlatScene(5000), large = FlatScene(40000);
    double smallSeconds = 0.0, largeSeconds = 0.0;
    for (auto _ : state) {
        const double s = loader.Load(small), l = loader.Load(large);
        smallSeconds += s;
        largeSeconds += l;
        state.SetIterationTime(s + l);
    }
    state.counters["ratio_40000_to_5000"] = largeSeconds / smallSeconds;
}
BENCHMARK(LoadTimeRatio)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// A content folder holding the flat scenes "Flat5000" and "Flat40000".
const std::filesystem::path& FlatContent() {
    static const std::filesystem::path root = [] {
        const auto dir = std::filesystem::temp_directory_path() / "gunward_loader_bench";
        std::filesystem::create_directories(dir / "scenes");
        for (int n : {5000, 40000})
            std::ofstream(dir / "scenes" / ("Flat" + std::to_string(n) + ".scene.json")) << FlatScene(n);
        std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["Flat5000", "Flat40000"]})";
        return dir;
    }();
    return root;
}

/// Seconds to load the flat scene of `objects` through the scene manager in a fresh world, up
/// to its activation in the next frame (the world's teardown is outside the timing).
double LoadThroughSceneManager(int objects) {
    auto world = std::make_unique<engine::World>();
    engine::Content& content = engine::Content::Of(*world);
    content.types().Register<Marker>("Marker");
    content.SetRoot(FlatContent());
    engine::Paths::SetAssetsRoot(FlatContent());
    const auto start = std::chrono::steady_clock::now();
    if (!engine::SceneManager::LoadScene("Flat" + std::to_string(objects))) std::abort();
    world->RunFrame(1.0 / 60.0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (engine::SceneManager::GetActiveScene().name() != "Flat" + std::to_string(objects)) std::abort();
    world.reset();
    return took.count();
}

void GameLoadFlatScene(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    for (auto _ : state) state.SetIterationTime(LoadThroughSceneManager(static_cast<int>(state.range(0))));
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(GameLoadFlatScene)
    ->Name("Game/LoadFlatScene")
    ->Arg(5000)
    ->Arg(40000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void GameLoadTimeRatio(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    double smallSeconds = 0.0, largeSeconds = 0.0;
    for (auto _ : state) {
        const double s = LoadThroughSceneManager(5000), l = LoadThroughSceneManager(40000);
        smallSeconds += s;
        largeSeconds += l;
        state.SetIterationTime(s + l);
    }
    state.counters["ratio_40000_to_5000"] = largeSeconds / smallSeconds;
}
BENCHMARK(GameLoadTimeRatio)
    ->Name("Game/LoadTimeRatio")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

/// Seconds to load the shipped mission `number` through the scene manager in a fresh world, up
/// to its activation in the next frame (the world's teardown is outside the timing).
double LoadShippedMission(int number) {
    const std::filesystem::path assets = std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets";
    const std::string scene = "mission_0" + std::to_string(number);
    auto world = std::make_unique<engine::World>();
    engine::Content& content = engine::Content::Of(*world);
    engine::RegisterEngine(content.types());
    game::RegisterGame(content.types());
    content.SetRoot(assets);
    engine::Paths::SetAssetsRoot(assets);
    engine::LoadPhysicsSettings(assets / "config/physics.json");
    game::TimeController::Reset();
    const auto start = std::chrono::steady_clock::now();
    if (!engine::SceneManager::LoadScene(scene)) std::abort();
    world->RunFrame(1.0 / 60.0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (engine::SceneManager::GetActiveScene().name() != scene) std::abort();
    game::TimeController::Reset();
    world.reset();
    engine::Layers::ResetToDefaults();
    return took.count();
}

void GameLoadMission(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    for (auto _ : state) state.SetIterationTime(LoadShippedMission(static_cast<int>(state.range(0))));
}
BENCHMARK(GameLoadMission)
    ->Name("Game/LoadMission")
    ->DenseRange(1, 4)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
