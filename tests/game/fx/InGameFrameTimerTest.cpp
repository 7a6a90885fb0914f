// The frame-time graph: its reference lines, a frame whose heap dropped, F2, and the frame
// settings it borrows.

#include <gtest/gtest.h>

#include <string>

#include "engine/gui/Gui.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "game/fx/devtools/InGameFrameTimer.h"
#include "tests/support/TestWorld.h"

using engine::Color;
using engine::GameObject;
using game::InGameFrameTimer;

namespace {

// Drives one frame timer through a test world and reads back the lines, labels and counters it
// leaves after a frame. The line list is indexed from its end: the last four are the base and
// three refresh lines, and before them come two segments a column, the newest column last.
// Coordinates are fractions of the screen, so the checks multiply by 1920 and 1080 to get pixels.
// A test fakes a collection by lowering this variable between frames.
std::int64_t heap = 100'000'000;
std::int64_t Heap() {
    return heap;
}

class FrameTimerFixture : public ::testing::Test {
protected:
    // The frame settings must be in place before the timer is added, since it replaces them and
    // later gives back what it found. The probe is set before the first frame, so that frame
    // already reads the fake heap.
    void SetUp() override {
        heap = 100'000'000;
        engine::Screen::SetResolution(1920, 1080, false, 60);
        engine::Application::SetVSyncCount(1);
        engine::Application::SetTargetFrameRate(60);
        timer = GameObject::Create("Camera")->AddComponent<InGameFrameTimer>();
        timer->memoryProbe = &Heap;
        w.Frame();
    }
    void TearDown() override {
        engine::Application::SetVSyncCount(1);
        engine::Application::SetTargetFrameRate(-1);
    }
    bool HasLabel(const std::string& text) {
        for (const auto& e : engine::GuiSystem::Of(w.world()).gui().elements())
            if (e.kind == engine::GuiElement::Kind::Label && e.text == text) return true;
        return false;
    }
    test::TestWorld w;
    InGameFrameTimer* timer = nullptr;
};

TEST_F(FrameTimerFixture, TheRefreshLinesLieAtTheirFrameTimesAboveTheBase) {
    const auto& lines = timer->lines();
    // Guards the unsigned index below, which would wrap round if the list held fewer than four
    // lines.
    ASSERT_GE(lines.size(), 4u);
    const float h = 1080.0f;
    const float base = lines[lines.size() - 4].from.y * h;
    EXPECT_FLOAT_EQ(base, 40.5f);
    // Ten pixels a millisecond plus one: at 120 frames a second, 8.333 ms gives 83.33 + 1 = 84.33.
    const float expected[] = {42.67f, 84.33f, 167.67f};  // 240, 120 and 60 frames a second
    for (int i = 0; i < 3; ++i) {
        const auto& l = lines[lines.size() - 3 + static_cast<size_t>(i)];
        EXPECT_NEAR(l.from.y * h - base, expected[i], 0.01f);
        EXPECT_EQ(l.color, Color::yellow);
        EXPECT_NEAR(l.from.x * 1920.0f, 10.5f, 1e-3f);
        EXPECT_NEAR(l.to.x * 1920.0f, 211.0f, 1e-3f);
    }
    for (const char* label : {"60 fps", "120 fps", "240 fps", "100Mb"}) EXPECT_TRUE(HasLabel(label)) << label;
}

TEST_F(FrameTimerFixture, AColumnIsTheFrameTimeScaledAndMovesLeftAPixelAFrame) {
    w.Frame(1.0 / 50.0);  // 20 ms: 200 pixels at the default scale
    const auto& lines = timer->lines();
    // The frame run in SetUp supplies the column before this one, which the index eight from the
    // end relies on.
    const auto& column = lines[lines.size() - 4 - 2];  // the newest column's two segments
    const auto& top = lines[lines.size() - 4 - 1];
    EXPECT_NEAR(column.from.y * 1080.0f, 40.5f, 1e-3f);
    EXPECT_NEAR(top.to.y * 1080.0f, 240.5f, 1e-2f);
    EXPECT_EQ(top.color, Color::green);
    EXPECT_EQ(column.color, Color::blue);
    EXPECT_NEAR(column.from.x * 1920.0f, 210.5f, 1e-3f) << "the newest column at the right end";
    EXPECT_NEAR(lines[lines.size() - 4 - 4].from.x * 1920.0f, 209.5f, 1e-3f)
        << "the one before, a pixel left";
    w.Frames(300);
    EXPECT_EQ(timer->columns(), 201u) << "the graph keeps its length";
}

TEST_F(FrameTimerFixture, AFrameWhoseHeapDroppedIsMagentaAndItsLabelScrollsOff) {
    w.Frame();
    heap -= 5'000'000;
    w.Frame();
    const auto& lines = timer->lines();
    EXPECT_EQ(lines[lines.size() - 6].color, Color::magenta);
    EXPECT_EQ(lines[lines.size() - 5].color, Color::magenta);
    EXPECT_EQ(lines[lines.size() - 8].color, Color::blue) << "the frame before is not";
    ASSERT_EQ(timer->gcCollected().size(), 1u);
    EXPECT_EQ(timer->gcCollected()[0], 5);
    EXPECT_TRUE(HasLabel("5Mb"));
    // The label moves with its column, a pixel a frame: from 200, 198 frames bring it to 2, and
    // two more take it off.
    w.Frames(198);
    EXPECT_EQ(timer->gcCollectedPosX().at(0), 2);
    w.Frames(2);
    EXPECT_TRUE(timer->gcCollected().empty()) << "removed at the graph's left edge";
}

TEST_F(FrameTimerFixture, F2PausesTheGraphAndItResumesFromItsColumns) {
    // Few enough frames to stay below the 201-column limit, where one more column could not show
    // in the count.
    w.Frames(5);
    const size_t before = timer->columns();
    auto& input = engine::InputSystem::Of(w.world());
    input.Push(engine::InputEvent::Key("F2", true));
    w.Frame();
    EXPECT_FALSE(timer->ActivatedOnF2);
    EXPECT_FALSE(HasLabel("60 fps"));
    // The key has to come up first, so that the next push counts as a new press.
    input.Push(engine::InputEvent::Key("F2", false));
    w.Frames(3);
    EXPECT_EQ(timer->columns(), before);
    input.Push(engine::InputEvent::Key("F2", true));
    w.Frame();
    EXPECT_EQ(timer->columns(), before + 1);
    EXPECT_TRUE(HasLabel("60 fps"));
}

TEST_F(FrameTimerFixture, ItBorrowsTheFrameSettingsAndGivesThemBack) {
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 2000);
    // Disabling alone must restore the values from SetUp; no frame runs in between.
    timer->SetEnabled(false);
    EXPECT_EQ(engine::Application::vSyncCount(), 1);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

}  // namespace
