// Cost of copying a 20-object template (fields copied through their descriptions, inner
// references remapped, creation hooks run), with the heap allocations per copied object
// ("allocs_per_object") once the game has been making and destroying copies for a while, and of
// switching a copy off and on, as pools do.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/Instantiate.h"

namespace {

// Builds a 20-object template as JSON text, loads it through the content system into a private
// world, and times three ways of using it. TemplateText writes the objects, each carrying a Part
// with a nested list of Stage, so a copy has numbers, a string, a vector and references to deal
// with. Fixture puts that text in a temporary folder and keeps the loaded original, which the
// benchmarks copy from and leave alive. Every benchmark makes its own Fixture, so no copies carry
// over between them.
struct Stage {
    float delay = 0.5f;
    int count = 3;
    engine::Ref<engine::GameObject> spawn;
    static void Describe(engine::Fields<Stage>& f) {
        f.Field("delay", &Stage::delay);
        f.Field("count", &Stage::count);
        f.Field("spawn", &Stage::spawn);
    }
};

class Part : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Part>& f) {
        f.Field("speed", &Part::speed);
        f.Field("offset", &Part::offset);
        f.Field("label", &Part::label);
        f.Field("root", &Part::root);
        f.Field("stages", &Part::stages);
    }
    void OnFrame() override { _time += speed; }

    float speed = 1.0f;
    engine::Vector3 offset{0.0f};
    std::string label = "part";
    engine::Ref<engine::GameObject> root;
    std::vector<Stage> stages;

private:
    // Running state, left out of Describe, so it is not among the described fields.
    float _time = 0.0f;
};

// Root, 4 children, 15 grandchildren: 20 objects, each with a Part referring to the root.
std::string TemplateText() {
    // Each Part names the root twice, in root and in the first stage's spawn, so 20 Parts give 40
    // references to remap per copy. The first stage gives no delay and the second no count or
    // spawn.
    const std::string part = R"({"type": "Part", "speed": 2, "offset": [1, 2, 3], "root": {"ref": "Turret"},
        "stages": [{"count": 1, "spawn": {"ref": "Turret"}}, {"delay": 2}]})";
    std::string children;
    int made = 1;
    for (int c = 0; c < 4; ++c) {
        std::string grand;
        // The first child gets 3 grandchildren and the others 4: 3 + 4 + 4 + 4 = 15, which with 4
        // children and the root makes 20. A change here must be matched in kObjects, or the
        // per-object figures go wrong.
        for (int g = 0; g < (c == 0 ? 3 : 4); ++g, ++made)
            grand += (g ? "," : "") + std::string(R"({"name": "G)") + std::to_string(made) +
                     R"(", "components": [)" + part + "]}";
        // The child takes a number too, so grandchild names skip one between groups: G1 to G3,
        // then G5 to G8.
        ++made;
        children += (c ? "," : "") + std::string(R"({"name": "C)") + std::to_string(c) +
                    R"(", "components": [)" + part + R"(], "children": [)" + grand + "]}";
    }
    return R"({"name": "Turret", "components": [)" + part + R"(], "children": [)" + children + "]}";
}

class Fixture {
public:
    Fixture() {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        // The process id keeps two benchmark processes running at once from writing to, or
        // deleting, each other's folder.
        _folder = std::filesystem::temp_directory_path() / ("gunward-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder / "templates");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadTemplate reads it.
        std::ofstream(_folder / "templates" / "Turret.json") << TemplateText();
        engine::Content& content = engine::Content::Of(world);
        content.SetRoot(_folder);
        // Part has to be registered before the load, since the template text refers to the type by
        // this name.
        content.types().Register<Part>("Part");
        auto t = content.LoadTemplate("Turret");
        if (!t) {
            engine::Log::Error(t.error().ToString());
            std::abort();
        }
        original = t.value();
    }
    ~Fixture() {
        // The error_code overload reports a failed removal through ec instead of throwing a
        // filesystem error out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    engine::World world;
    engine::GameObject* original = nullptr;

private:
    std::filesystem::path _folder;
};

constexpr int kObjects = 20;

void BM_InstantiateAndDestroy(benchmark::State& state) {
    Fixture f;
    int n = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        engine::GameObject* copy = engine::Instantiate(f.original);
        // Only Instantiate lies between the two readings, so allocations made by DestroyImmediate
        // stay out of the count although its time is measured.
        allocations += bench::Allocations() - before;
        benchmark::DoNotOptimize(copy);
        engine::DestroyImmediate(copy);
        // Incrementing first puts the first frame after the 64th copy, by which time 64 * 20 =
        // 1,280 objects have been made.
        if (++n % 64 == 0) {
            // The world's start queue is only drained by frames: run one now and then, as a game does.
            state.PauseTiming();
            f.world.RunFrame(1.0 / 60);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["allocs_per_object"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kObjects);
}

void BM_Instantiate(benchmark::State& state) {
    Fixture f;
    std::vector<engine::GameObject*> made;
    // The push_back below sits inside the counted span. Room for the full batch keeps the vector's
    // own growth out of allocs_per_object, and clear() keeps that capacity.
    made.reserve(256);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        made.push_back(engine::Instantiate(f.original));
        allocations += bench::Allocations() - before;
        if (made.size() == 256) {
            state.PauseTiming();
            // The frame runs while the batch is still alive, so the queued starts are handled
            // before the copies are destroyed.
            f.world.RunFrame(1.0 / 60);
            for (auto* go : made) engine::DestroyImmediate(go);
            made.clear();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["allocs_per_object"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kObjects);
}

// A pooled copy switched off and on: the activation walk of its 20 objects and their hooks.
void BM_ToggleActive(benchmark::State& state) {
    Fixture f;
    engine::GameObject* copy = engine::Instantiate(f.original);
    f.world.RunFrame(1.0 / 60);
    copy->SetActive(false);  // the walk's stack grows once
    copy->SetActive(true);
    const long long before = bench::Allocations();
    for (auto _ : state) {
        copy->SetActive(false);
        copy->SetActive(true);
    }
    // One iteration is two SetActive calls, hence the 2: 1,000 iterations with 500 allocations
    // would read 0.25 per toggle.
    state.counters["allocs_per_toggle"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(2 * state.iterations());
    state.SetItemsProcessed(state.iterations() * 2 * kObjects);
}

BENCHMARK(BM_InstantiateAndDestroy)->Name("Instantiate/Template20/WithDestroy");
BENCHMARK(BM_ToggleActive)->Name("Instantiate/Template20/ToggleActive");
// This name is a prefix of the other two, so a filter needs a closing $ to pick it alone.
BENCHMARK(BM_Instantiate)->Name("Instantiate/Template20");

}  // namespace
