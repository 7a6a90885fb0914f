// Per-frame cost of input: events pushed between frames as the presenter does, applied at the
// start of the frame, and read by behaviours in their hooks; and an input script fed frame by
// frame. The heap allocations per frame in steady play must read 0.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

#include "bench/support/AllocationCounter.h"

namespace {

// Times input on two sides: frames in which behaviours read live values, and the parsing of long
// generated texts. In the frame benchmarks, events are pushed or a script is started, RunFrame
// applies them, and a reader component fetches the results in OnFrame. A push must therefore come
// before the RunFrame that is meant to see it. A few frames run before the allocation counter is
// read, so first-use growth is not charged to the average. The load benchmarks build their text
// outside the timed loop and compare speed across sizes.
constexpr double kFrame = 1.0 / 60.0;

/// Reads what a controller, a panner and the developer tools read each frame.
class InputReader : public engine::Behaviour {
public:
    // Gathers the values read so that the calls have a visible use; the benchmarks do not look at
    // the total. Button states add 0 or 1.
    float sum = 0.0f;
    void OnFrame() override {
        using engine::Input;
        sum += Input::GetAxis("Mouse X") + Input::GetAxis("Horizontal") + Input::mousePosition().x;
        sum += Input::GetKeyDown("Escape") + Input::GetKey("Left Shift") + Input::GetMouseButtonDown(0);
        // Under BM_PushedEventsRead one finger and one pad are present, while the script benchmark
        // supplies neither.
        for (int i = 0; i < Input::touchCount(); ++i) sum += Input::GetTouch(i).position.y;
        for (const auto& c : Input::controllers()) sum += c.GetAxis("leftx") + c.GetButton("a");
    }
};

void BM_PushedEventsRead(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    auto& input = engine::InputSystem::Of(world);
    const int readers = static_cast<int>(state.range(0));
    for (int i = 0; i < readers; ++i) engine::GameObject::Create("Reader")->AddComponent<InputReader>();
    // The pad and the finger are introduced once and never removed, because the per-frame events
    // below refer to controller 0 and finger 1.
    input.Push(engine::InputEvent::ControllerConnect(0, "Pad"));
    input.Push(engine::InputEvent::TouchBegin(1, {10.0f, 10.0f}));
    int frame = 0;
    // A frame's worth of what a person does: the mouse moves, a key goes down or up, a finger
    // slides, a stick turns.
    auto pushFrame = [&] {
        ++frame;
        // Repeats every 100 frames, keeping the stick value between 0 and 0.99.
        const float f = static_cast<float>(frame % 100);
        input.Push(engine::InputEvent::MouseMove({f, f}, {1.0f, 0.0f}));
        // Alternating by frame makes a real change each time once the key has first gone down on
        // frame 2; a constant state would leave nothing to apply.
        input.Push(engine::InputEvent::Key("Left Shift", frame % 2 == 0));
        input.Push(engine::InputEvent::MouseButton(0, frame % 2 == 0));
        input.Push(engine::InputEvent::TouchMove(1, {f, 10.0f}));
        input.Push(engine::InputEvent::ControllerAxis(0, "leftx", f / 100.0f));
        input.Push(engine::InputEvent::ControllerButton(0, "a", frame % 2 == 0));
    };
    for (int i = 0; i < 4; ++i) {
        pushFrame();
        world.RunFrame(kFrame);
    }
    const long long before = bench::Allocations();
    for (auto _ : state) {
        pushFrame();
        world.RunFrame(kFrame);
    }
    // Read before state.counters is touched, since adding a named counter to that map can itself
    // allocate.
    const long long made = bench::Allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    // Items are reader-frames, so the rates for 1 and 100 readers show how the fixed cost of six
    // events is spread.
    state.SetItemsProcessed(state.iterations() * readers);
}
BENCHMARK(BM_PushedEventsRead)->Name("Input/SixEventsAFrame/Readers")->Arg(1)->Arg(100);

/// Reads what the controller layer, the tower and the menus read of the mapped actions.
class MappedReader : public engine::Behaviour {
public:
    float sum = 0.0f;
    void OnFrame() override {
        auto& p = engine::InputMapping::Current().player();
        sum += p.GetAxis("Rotate Horizontal") + p.GetAxis("Rotate Vertical") +
               p.GetAxisTimeActive("UIHorizontal");
        sum +=
            p.GetButtonDown("Primary Fire") + p.GetButtonUp("Primary Fire") + p.GetButtonDown("Toggle Zoom");
        sum += p.GetButtonDown("UICancel") + p.GetButtonDown("Move To Next Station");
    }
};

// The shipped maps over keys, a pad and the on-screen stick, evaluated once a frame and read.
void BM_MappedActions(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    auto& input = engine::InputSystem::Of(world);
    auto& mapping = engine::InputMapping::Of(world);
    auto& player = mapping.player();
    // A missing map set is tolerated: the benchmark then goes on with the maps as they were
    // loaded.
    if (auto* set = player.mapEnabler().Find("FPSMode")) set->enabled = true;
    player.mapEnabler().Apply();
    auto* stick = player.FindCustomController("Virtual Joystick");
    int frame = 0;
    // The listener holds references to this function's locals, so the world must not run frames
    // once they are gone. It follows the counter that pushFrame advances: on frame 37 the stick
    // reads 0.7.
    mapping.inputSourcesUpdating.AddListener([&] {
        if (stick) stick->SetAxisValue("VHorizontal", static_cast<float>(frame % 10) / 10.0f);
    });
    engine::GameObject::Create("Reader")->AddComponent<MappedReader>();
    input.Push(engine::InputEvent::ControllerConnect(0, "Pad"));
    auto pushFrame = [&] {
        ++frame;
        // Space changes every frame and D is down one frame in three, so their combinations repeat
        // every six frames; both are down on frame 6.
        input.Push(engine::InputEvent::Key("Space", frame % 2 == 0));
        input.Push(engine::InputEvent::Key("D", frame % 3 == 0));
        input.Push(engine::InputEvent::ControllerAxis(0, "rightx", static_cast<float>(frame % 100) / 100.0f));
        input.Push(engine::InputEvent::ControllerButton(0, "rightshoulder", frame % 2 == 0));
    };
    for (int i = 0; i < 4; ++i) {
        pushFrame();
        world.RunFrame(kFrame);
    }
    const long long before = bench::Allocations();
    for (auto _ : state) {
        pushFrame();
        world.RunFrame(kFrame);
    }
    const long long made = bench::Allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MappedActions)->Name("Input/MappedActions");

void BM_ScriptPlayed(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::GameObject::Create("Reader")->AddComponent<InputReader>();
    // A long script of moves and key changes, one step of each a frame.
    std::string text = "[";
    const int frames = 200000;
    // Frames count from 1 and get two steps each, 400,000 in all. Frame 3 moves the mouse to [3,
    // 10] and presses Space; frame 4 releases it.
    for (int f = 1; f <= frames; ++f) {
        text += (f > 1 ? "," : "") + std::string(R"({"frame": )") + std::to_string(f) +
                R"(, "step": "mouse move", "position": [)" + std::to_string(f % 500) + ", 10]}";
        text += R"(,{"frame": )" + std::to_string(f) + R"(, "step": "key )" + (f % 2 ? "down" : "up") +
                R"(", "key": "Space"})";
    }
    text += "]";
    auto script = engine::InputScript::Parse(text, "bench.json");
    if (!script.ok()) {
        state.SkipWithError(script.error().ToString().c_str());
        return;
    }
    // The script is moved into the player, so the local result must not be used for its steps
    // after this.
    engine::InputScriptPlayer::Play(world, std::move(script.value()));
    world.RunFrames(4);
    const long long before = bench::Allocations();
    int64_t ran = 0;
    for (auto _ : state) {
        // With the 4 warm-up frames, at most 199,996 of the 200,000 scripted frames are played, so
        // idle frames never dilute the average.
        if (++ran > frames - 8) {
            state.SkipWithError("the script ran out");
            // SkipWithError does not leave a range-based loop by itself, so the break is needed.
            break;
        }
        world.RunFrame(kFrame);
    }
    const long long made = bench::Allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}
// The fixed count keeps the run at 100,004 frames with warm-up, well inside the script; a count
// chosen by the library could outrun it.
BENCHMARK(BM_ScriptPlayed)->Name("Input/ScriptTwoStepsAFrame")->Iterations(100000);

// Loads of long files: the time per entry should stay flat as the count grows (linear readers).
void BM_InputMapLoad(benchmark::State& state) {
    const int categories = static_cast<int>(state.range(0));
    std::string text = R"({"type": "InputConfiguration", "fields": {"categories": [)";
    // Writes distinct quoted names, with a comma before all but the first: "C0","C1","C2". The
    // action below names C0, so the count must be at least 1.
    for (int i = 0; i < categories; ++i) text += (i ? ",\"C" : "\"C") + std::to_string(i) + "\"";
    text += R"(], "actions": [{"name": "Fire", "kind": "Button", "category": "C0"}], "maps": []}})";
    for (auto _ : state) {
        std::string error;
        auto config = engine::InputConfig::Parse(text, "input.json", error);
        if (!config) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(config);
    }
    state.SetItemsProcessed(state.iterations() * categories);  // categories a second: flat when linear
}
// Four times the entries should give about the same items per second; a reader that searched all
// earlier names for each new one would fall to roughly a quarter.
BENCHMARK(BM_InputMapLoad)->Name("Input/MapLoad/Categories")->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_ScriptLoad(benchmark::State& state) {
    const int steps = static_cast<int>(state.range(0));
    std::string text = "[";
    // Steps come in pairs that share a frame and a finger: steps 4 and 5 begin and end finger 2 in
    // frame 3. No finger number returns, so 100,000 steps bring 50,000 different fingers.
    for (int i = 0; i < steps; ++i)
        text += std::string(i ? "," : "") + R"({"frame": )" + std::to_string(i / 2 + 1) + R"(, "step": "touch )" +
                (i % 2 ? "end" : "begin") + R"(", "finger": )" + std::to_string(i / 2) + R"(, "position": [1, 2]})";
    text += "]";
    for (auto _ : state) {
        auto script = engine::InputScript::Parse(text, "bench.json");
        if (!script.ok()) {
            state.SkipWithError(script.error().ToString().c_str());
            return;
        }
        benchmark::DoNotOptimize(script);
    }
    state.SetItemsProcessed(state.iterations() * steps);
}
// Each size is parsed once, so a result is a single sample and varies more between runs than an
// averaged one.
BENCHMARK(BM_ScriptLoad)->Name("Input/ScriptLoad/DistinctFingers")->Arg(100000)->Arg(800000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
