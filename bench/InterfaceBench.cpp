// Per-frame cost of the interface: a mouse moving and clicking over 200 graphics in 5
// canvases, each a button, with the enter, exit, press and click events it raises; a list of
// 100 items laid out by a layout group every frame; a counter label's characters set every
// frame; 100 enemy markers as the missions show them (a bar of two sliders, a background, a
// "current/max" label and an empty icon row each, under a scaled canvas and a marker canvas),
// moved every frame, a few hit. The heap allocations per frame in steady play must read 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIInputModule.h"

#include "bench/support/CountedFrames.h"

namespace {

// Measures whole frames of a world whose interface is driven by a small per-frame change. Each
// benchmark builds its own world and object tree, defines a pushFrame lambda that makes the next
// change, and runs warm-up frames with it. The same lambda then goes to bench::RunCountedFrames,
// so its frame counter or value carries on from the warm-up instead of starting again. Anything
// that grows on first use should do so in the warm-up, or it would show up as allocations in
// steady play.
void BM_PointerOverGraphics(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    auto* es = engine::GameObject::Create("EventSystem");
    es->AddComponent<engine::EventSystem>();
    es->AddComponent<engine::UIInputModule>();
    long clicks = 0;
    for (int c = 0; c < 5; ++c) {
        auto* canvasObject = engine::GameObject::Create("Canvas " + std::to_string(c));
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>()->sortingOrder = c;
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        for (int i = 0; i < 40; ++i) {
            auto* go = engine::GameObject::Create("Button", &canvasObject->transform());
            auto* r = go->AddComponent<engine::RectTransform>();
            r->anchorMin = r->anchorMax = {0.0f, 0.0f};
            // Centres are 48 apart for a width of 60, so neighbours share 12 units. Canvas rows
            // are 200 apart for a height of 260, so they share 60. The last button sits at 48 * 39
            // + 24 = 1896, still inside the pointer's 1920 range.
            r->anchoredPosition = {48.0f * i + 24.0f, 200.0f * c + 100.0f};
            r->sizeDelta = {60.0f, 260.0f};  // overlapping neighbours and canvases
            go->AddComponent<engine::Image>();
            go->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
        }
    }
    auto& input = engine::InputSystem::Of(world);
    int frame = 0;
    auto pushFrame = [&] {
        ++frame;
        // The two axes wrap at different times, after 1920 and 1080 frames, so the pointer's path
        // repeats only every 17,280 frames and sweeps across many different buttons.
        const float x = static_cast<float>((frame * 7) % 1920);
        const float y = static_cast<float>((frame * 13) % 1080);
        input.Push(engine::InputEvent::MouseMove({x, y}, {7.0f, 13.0f}));
        // A press on frame 10 is released on frame 12, by which time the pointer has normally
        // moved 14 by 26 units. It may therefore have left the button it pressed, so not every
        // press need end in a click.
        if (frame % 10 == 0) input.Push(engine::InputEvent::MouseButton(0, true));
        if (frame % 10 == 2) input.Push(engine::InputEvent::MouseButton(0, false));
    };
    // 300 frames include 30 presses, so the enter, exit, press and click paths have been exercised
    // before counting starts.
    for (int i = 0; i < 300; ++i) {
        pushFrame();
        world.RunFrame(bench::kFrameSeconds);
    }
    bench::RunCountedFrames(state, world, pushFrame);
    benchmark::DoNotOptimize(clicks);
}
BENCHMARK(BM_PointerOverGraphics)->Name("Interface/PointerOver200GraphicsIn5Canvases");

// state.range(0): 1 when the list's room changes every frame (every item placed again), 0 when
// nothing changes (the pass finds the list as it left it and lays nothing out).
void BM_ListLaidOut(benchmark::State& state) {
    const bool changing = state.range(0) != 0;
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    auto* listObject = engine::GameObject::Create("List", &canvasObject->transform());
    auto* listRect = listObject->AddComponent<engine::RectTransform>();
    // The items need 100 * 24 + 99 * 2 = 2,598 units with spacing, so the list fits in 3,000 at
    // its preferred heights.
    listRect->sizeDelta = {400.0f, 3000.0f};
    auto* group = listObject->AddComponent<engine::VerticalLayoutGroup>();
    group->spacing = 2.0f;
    for (int i = 0; i < 100; ++i) {
        auto* item = engine::GameObject::Create("Item", &listObject->transform());
        item->AddComponent<engine::RectTransform>();
        auto* e = item->AddComponent<engine::LayoutElement>();
        e->preferredHeight = 24.0f;
        auto* label = engine::GameObject::Create("Label", &item->transform());
        label->AddComponent<engine::RectTransform>()->Stretch();
        label->AddComponent<engine::TextLabel>()->SetText("Item " + std::to_string(i));
    }
    int frame = 0;
    auto pushFrame = [&] {
        // The width alternates between 401 and 400, so it differs from the previous frame's each
        // time. When changing is false the counter does not advance and the rect is left
        // untouched.
        if (changing) listRect->sizeDelta.x = 400.0f + static_cast<float>(++frame % 2);
    };
    for (int i = 0; i < 60; ++i) {
        pushFrame();
        world.RunFrame(bench::kFrameSeconds);
    }
    bench::RunCountedFrames(state, world, pushFrame);
}
// The argument is appended to the name: Changing/1 is the list whose width changes, Changing/0 the
// one left alone.
BENCHMARK(BM_ListLaidOut)->Name("Interface/ListOf100ItemsLaidOut/Changing")->Arg(1)->Arg(0);

void BM_LabelCharactersSet(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    auto* go = engine::GameObject::Create("Score", &canvasObject->transform());
    go->AddComponent<engine::RectTransform>();
    auto* label = go->AddComponent<engine::TextLabel>();
    // An int has at most 10 decimal digits, so 12 characters hold any value reached here. The
    // buffer lives outside the lambda and is reused by each frame.
    char digits[12] = {};
    int value = 1000000;
    auto pushFrame = [&] {
        // A score counting up: a new number every frame, written from a buffer.
        int v = ++value, n = 0;
        char reversed[12];
        // Digits come out lowest first: 1000002 is collected as 2000001 and turned round by the
        // loop below. The do-while form would still write one digit for zero.
        do {
            reversed[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0);
        for (int i = 0; i < n; ++i) digits[i] = reversed[n - 1 - i];
        // The length is passed explicitly, since digits is not terminated after each write.
        // Formatting into a fixed buffer also means that no std::string is built per frame.
        label->SetCharArray(digits, 0, n);
    };
    for (int i = 0; i < 60; ++i) {
        pushFrame();
        world.RunFrame(bench::kFrameSeconds);
    }
    bench::RunCountedFrames(state, world, pushFrame);
}
BENCHMARK(BM_LabelCharactersSet)->Name("Interface/LabelCharactersSetEachFrame");

void BM_Markers(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::World world;
    auto* rootObject = engine::GameObject::Create("Markers");
    rootObject->AddComponent<engine::RectTransform>();
    rootObject->AddComponent<engine::Canvas>();
    auto* scaler = rootObject->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    auto* canvasObject = engine::GameObject::Create("Indicator_EnemyHealth", &rootObject->transform());
    canvasObject->AddComponent<engine::RectTransform>()->Stretch();
    canvasObject->AddComponent<engine::Canvas>()->overrideSorting = true;
    // Returns the RectTransform instead of the object, since callers set the rect first and reach
    // the object through gameObject() to add more components.
    auto child = [](engine::GameObject& parent, const char* name) {
        auto* go = engine::GameObject::Create(name, &parent.transform());
        return go->AddComponent<engine::RectTransform>();
    };
    // Keeps the pointers that pushFrame needs, so that no component lookup is part of the measured
    // frame. The objects themselves belong to the world.
    struct Marker {
        engine::RectTransform* rect;
        engine::Slider* current;
        engine::Slider* animated;
        engine::TextLabel* label;
    };
    std::vector<Marker> markers;
    for (int i = 0; i < 100; ++i) {
        engine::RectTransform* rect = child(*canvasObject, "Marker");
        rect->sizeDelta = {80.0f, 16.0f};
        engine::RectTransform* bar = child(rect->gameObject(), "Bar");
        bar->Stretch();
        child(bar->gameObject(), "Background")->gameObject().AddComponent<engine::Image>();
        // Builds one slider under the current marker's bar, with a fill child whose image is also
        // the slider's target graphic. It captures bar by reference, so it is usable only within
        // this pass of the loop.
        auto slider = [&](const char* name) {
            engine::RectTransform* r = child(bar->gameObject(), name);
            r->Stretch();
            engine::RectTransform* fill = child(r->gameObject(), "Fill");
            fill->Stretch();
            auto* image = fill->gameObject().AddComponent<engine::Image>();
            auto* s = r->gameObject().AddComponent<engine::Slider>();
            // The maximum is set before the value, so 100 is already the top of the range when it
            // is written below.
            s->maxValue = 100.0f;
            s->fillRect = fill;
            s->targetGraphic = image;
            s->SetValueWithoutNotify(100.0f);
            return s;
        };
        engine::Slider* animated = slider("Animated");
        engine::Slider* current = slider("Current");
        engine::RectTransform* labelRect = child(bar->gameObject(), "Label");
        labelRect->Stretch();
        auto* label = labelRect->gameObject().AddComponent<engine::TextLabel>();
        label->SetText("100/100");
        engine::RectTransform* icons = child(bar->gameObject(), "Icons");
        // The icon row has no children, and its layout group is switched off, so it stands for a
        // marker without icons.
        icons->gameObject().AddComponent<engine::HorizontalLayoutGroup>()->SetEnabled(false);
        markers.push_back({rect, current, animated, label});
    }
    int frame = 0;
    auto pushFrame = [&] {
        ++frame;
        for (size_t i = 0; i < markers.size(); ++i) {
            // Each marker runs 7 steps ahead of the one before it, which spreads them out. On
            // frame 10, marker 2 has t = 10 + 14 = 24 and sits at (72, 48). The wraps at 1200 and
            // 700 keep positions below the 1280 by 720 reference size.
            const float t = static_cast<float>(frame + static_cast<int>(i) * 7);
            markers[i].rect->anchoredPosition = {std::fmod(t * 3.0f, 1200.0f), std::fmod(t * 2.0f, 700.0f)};
        }
        // One marker hit a frame: its sliders and label change.
        Marker& hit = markers[static_cast<size_t>(frame) % markers.size()];
        // Runs from 100 down to 1 and never reaches zero: frame 30 gives 70, and frame 100 gives
        // 100 again.
        const float health = static_cast<float>(100 - frame % 100);
        hit.current->SetValueWithoutNotify(health);
        hit.animated->SetValueWithoutNotify(health + 1.0f);
        // The longest text, "100/100", is 7 characters plus the terminator, which fills the buffer
        // exactly. A larger maximum would need more room.
        char text[8];
        const int n = std::snprintf(text, sizeof text, "%d/100", static_cast<int>(health));
        hit.label->SetCharArray(text, 0, n);
    };
    // 200 frames over 100 markers means that each has been hit twice before counting starts.
    for (int i = 0; i < 200; ++i) {
        pushFrame();
        world.RunFrame(bench::kFrameSeconds);
    }
    bench::RunCountedFrames(state, world, pushFrame);
}
BENCHMARK(BM_Markers)->Name("Interface/HundredMarkersMovedAndHit");

}  // namespace
