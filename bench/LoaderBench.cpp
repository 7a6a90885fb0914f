// Loading a scene of many flat objects: the time must grow with the object count, not its
// square. LoadFlatScene/5000 and /40000 time the two sizes; LoadTimeRatio reports the ratio of
// their times (about 8 when loading is linear; it was about 28 when duplicate keys were found
// by the library's callback parser).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Content.h"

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

}  // namespace
