// The immediate-mode GUI pass, headless: what Dear ImGui lays out, and how it answers a
// person's mouse fed through the frame's input.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <imgui.h>

#include "engine/gui/Gui.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

using engine::Gui;
using engine::GuiElement;
using engine::Rect;
using engine::Vector2;

namespace {

// Runs the GUI pass frame by frame and checks the elements it recorded, the values its widgets
// returned and the ImGui draw data it left. A test hands lambdas to the fixture, which wraps each
// in a drawer and registers it; mouse events are queued as input and read by the pass of the next
// frame. The lambdas capture the test's locals by reference, so the frames have to run inside the
// test body.
class Drawer final : public engine::GuiDrawer {
public:
    std::function<void(Gui&)> draw;
    void OnGUI(Gui& gui) override {
        if (draw) draw(gui);
    }
};

class GuiPass : public ::testing::Test {
protected:
    // MoveTo flips y against this height of 480, so the two have to change together.
    void SetUp() override { engine::Screen::SetResolution(640, 480, false); }
    // Members are destroyed in reverse order, the drawers before the world, so the system must let
    // go of their addresses here. Slots that were not handed out are removed as well.
    void TearDown() override {
        for (Drawer& d : drawers) system().Remove(&d);
    }
    engine::GuiSystem& system() { return engine::GuiSystem::Of(w.world()); }
    // The system is given the address of a slot, which is why the drawers sit in a fixed array
    // that does not move them. A test may add at most four.
    Drawer& Add(std::function<void(Gui&)> draw) {
        drawers[used].draw = std::move(draw);
        system().Add(&drawers[used]);
        return drawers[used++];
    }
    // GUI pixels (from the top left) to the mouse's screen pixels (from the bottom left).
    void MoveTo(Vector2 gui) {
        // GUI (140, 65) becomes screen (140, 415).
        input().Push(engine::InputEvent::MouseMove({gui.x, 480.0f - gui.y}, {0.0f, 0.0f}));
        w.Frame();
    }
    void Button(bool down) {
        input().Push(engine::InputEvent::MouseButton(0, down));
        w.Frame();
    }
    engine::InputSystem& input() { return engine::InputSystem::Of(w.world()); }
    // The list belongs to the latest pass, so a frame must have run and i must be below its size.
    const GuiElement& Element(size_t i) { return system().gui().elements()[i]; }

    test::TestWorld w;
    Drawer drawers[4];
    size_t used = 0;
};

TEST_F(GuiPass, AButtonClicksOnlyWhenPressedAndReleasedOverWhereItWasLaidOut) {
    int clicks = 0;
    // The lambda runs in every pass, so a click reported in two passes would count twice.
    Add([&](Gui& g) { clicks += g.Button({100.0f, 50.0f, 80.0f, 30.0f}, "Go") ? 1 : 0; });
    w.Frame();
    ASSERT_EQ(system().gui().elements().size(), 1u);
    const Rect r = Element(0).rect;
    EXPECT_FLOAT_EQ(r.x, 100.0f);
    EXPECT_FLOAT_EQ(r.y, 50.0f);
    EXPECT_FLOAT_EQ(r.width, 80.0f);
    EXPECT_FLOAT_EQ(r.height, 30.0f);

    struct Case {
        const char* name;
        Vector2 press, release;
        int clicks;
    };
    const Vector2 inside{140.0f, 65.0f}, outside{300.0f, 300.0f};
    // Each case ends with the mouse button up, so the next one starts from a clean press.
    for (const Case& c :
         {Case{"over, over", inside, inside, 1}, Case{"outside, then over", outside, inside, 0},
          Case{"over, then outside", inside, outside, 0}}) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        MoveTo(c.press);
        Button(true);
        EXPECT_EQ(clicks, 0) << "nothing while held";
        MoveTo(c.release);
        Button(false);
        EXPECT_EQ(clicks, c.clicks) << "in the frame of the release";
        // One more pass with nothing pushed would show a click that is reported again.
        w.Frame();
        EXPECT_EQ(clicks, c.clicks) << "once";
    }
}

TEST_F(GuiPass, ASliderJumpsToThePressAndFollowsTheHeldPointer) {
    float vertical = 0.5f, horizontal = 2.0f;
    // The value returned by one pass is the input of the next, as a slider keeps no value for the
    // caller. The last two arguments are the values at the top and bottom, or at the left and
    // right.
    Add([&](Gui& g) {
        vertical = g.VerticalSlider({10.0f, 10.0f, 10.0f, 100.0f}, vertical, 1.0f, 0.0f);
        horizontal = g.HorizontalSlider({100.0f, 200.0f, 150.0f, 10.0f}, horizontal, 0.0f, 4.0f);
    });
    w.Frame();
    EXPECT_FLOAT_EQ(vertical, 0.5f) << "untouched, the value stays";
    EXPECT_NEAR(Element(0).value, 0.5f, 1e-6f);

    MoveTo({15.0f, 11.0f});  // the top end is the top value
    Button(true);
    EXPECT_GT(vertical, 0.95f);
    // The slider ends at y 110, so this also shows that a held drag goes on outside the rectangle.
    MoveTo({15.0f, 300.0f});  // dragged past the bottom: the bottom value
    EXPECT_FLOAT_EQ(vertical, 0.0f);
    Button(false);
    // This is the slider's middle: if it still followed the pointer, the value would be near 0.5.
    MoveTo({15.0f, 60.0f});
    EXPECT_FLOAT_EQ(vertical, 0.0f) << "released, it stays";

    // One pixel short of the right end at 250: 149 / 150 of the way to 4 is about 3.97.
    MoveTo({249.0f, 205.0f});
    Button(true);
    EXPECT_GT(horizontal, 3.9f);
    Button(false);
    EXPECT_FLOAT_EQ(vertical, 0.0f) << "the other slider is not moved";
}

TEST_F(GuiPass, GroupsStackButtonsInsideTheirAreaWithAMargin) {
    Add([&](Gui& g) {
        g.BeginArea({10.0f, 60.0f, 100.0f, 200.0f});
        g.BeginVertical("Box", 100.0f);
        g.LayoutButton("A", engine::GuiButtonStyle::Normal, 92.0f, 30.0f);
        g.Space(10.0f);
        g.LayoutButton("B", engine::GuiButtonStyle::Toggled, 92.0f, 30.0f);
        g.EndVertical();
        g.EndArea();
    });
    w.Frame();
    const auto elements = system().gui().elements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].kind, GuiElement::Kind::Box);
    // The margin is 4 on each side: 10 + 4 = 14 across, 60 + 4 = 64 down, and the 92 wide button
    // fills the rest of the 100.
    EXPECT_FLOAT_EQ(elements[1].rect.x, 14.0f);
    EXPECT_FLOAT_EQ(elements[1].rect.y, 64.0f);
    // A 30 high button moves the next one down by 38, and Space adds its 10, which gives 112.
    EXPECT_FLOAT_EQ(elements[2].rect.y, 64.0f + 38.0f + 10.0f);
    EXPECT_EQ(elements[2].style, engine::GuiButtonStyle::Toggled);
    EXPECT_FALSE(elements[2].color == elements[1].color) << "a toggled button has the pressed look";
}

TEST_F(GuiPass, ADrawerThatThrowsOrLeavesAnAreaOpenDoesNotDisturbTheNext) {
    w.log().ExpectError("broken drawer");
    // If this area stayed open, the label of the third drawer would land at x 210 instead of 10.
    Add([](Gui& g) { g.BeginArea({200.0f, 200.0f, 50.0f, 50.0f}); });
    Add([](Gui&) { throw std::runtime_error("broken drawer"); });
    int frames = 0;
    Add([&](Gui& g) {
        g.Label({10.0f, 10.0f, 100.0f, 20.0f}, "placed on the screen");
        ++frames;
    });
    w.Frames(3);
    EXPECT_EQ(frames, 3) << "every frame's pass ran to its end";
    const auto elements = system().gui().elements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_FLOAT_EQ(elements[0].rect.x, 10.0f);
    EXPECT_TRUE(w.log().Contains(engine::LogLevel::Exception, "broken drawer"));
}

TEST_F(GuiPass, EachPassLeavesItsDrawDataAndGivesBackTheCurrentContext) {
    // Read before the first drawer is added, so that whatever registering does to ImGui's global
    // context is covered too.
    ImGuiContext* before = ImGui::GetCurrentContext();
    Add([](Gui& g) {
        g.Fill({0.0f, 0.0f, 20.0f, 20.0f}, engine::Color::green);
        g.Label({0.0f, 30.0f, 100.0f, 20.0f}, "text");
    });
    w.Frame();
    EXPECT_EQ(ImGui::GetCurrentContext(), before);
    const ImDrawData* data = system().gui().drawData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Valid);
    EXPECT_FLOAT_EQ(data->DisplaySize.x, 640.0f);
    // Each quad has four vertices: 4 for the fill and 16 for the letters of "text".
    EXPECT_GE(data->TotalVtxCount, 4 + 4 * 4) << "the fill and four glyphs";
}

}  // namespace
