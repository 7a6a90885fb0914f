// The frame-rate text and the debug menu, driven through the frame's clock and the mouse.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/gui/Gui.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "game/fx/Uber.h"
#include "game/fx/devtools/DebugMenu.h"
#include "game/fx/devtools/FPSDisplay.h"
#include "game/shell/Options.h"
#include "tests/game/fx/FxRig.h"
#include "tests/support/TestWorld.h"

using engine::Color;
using engine::GameObject;
using engine::GuiButtonStyle;
using engine::GuiElement;

namespace {

// Runs the counter at three steady rates, one for each colour, in a new world each time so that no
// sum carries over.
TEST(FPSDisplay, TheAverageOfHalfASecondIsShownInTheColourOfItsSpeed) {
    struct Case {
        int fps;
        const char* text;
        Color color;
    };
    for (const Case& c : {Case{45, "45.00 FPS", Color::black}, Case{25, "25.00 FPS", Color::yellow},
                          Case{5, "5.00 FPS", Color::red}}) {
        SCOPED_TRACE(c.fps);
        test::TestWorld w;
        GameObject* o = GameObject::Create("FPS");
        auto* text = o->AddComponent<engine::TextLabel>();
        o->AddComponent<game::FPSDisplay>();
        // Just enough frames to pass half a second. At 45 a second, 45 / 2 + 1 = 23 frames last
        // 0.511 s, while 22 would last 0.489 s and leave the text unset.
        w.Frames(c.fps / 2 + 1, 1.0 / c.fps);
        EXPECT_EQ(text->text, c.text);
        EXPECT_EQ(text->color, c.color);
    }
}

TEST(FPSDisplay, APausedGameStillReadsItsRealRate) {
    test::TestWorld w;
    GameObject* o = GameObject::Create("FPS");
    auto* text = o->AddComponent<engine::TextLabel>();
    o->AddComponent<game::FPSDisplay>();
    // At scale 0 the scaled frame time is zero, so the rate has to come from unscaled time. Each
    // run of 31 frames lasts about 0.517 s and completes one average.
    engine::Time::SetTimeScale(0.0f);
    w.Frames(31, 1.0 / 60.0);
    EXPECT_EQ(text->text, "60.00 FPS");
    w.Frames(31, 1.0 / 60.0);
    EXPECT_EQ(text->text, "60.00 FPS") << "the sum starts again, finite";
}

TEST(FPSDisplay, WithoutATextItSaysSoAndStops) {
    test::TestWorld w;
    // Declared before the component is added, because the error is logged during AddComponent: no
    // frame runs in this test.
    w.log().ExpectError("Text component missing");
    GameObject* o = GameObject::Create("FPS");
    auto* fps = o->AddComponent<game::FPSDisplay>();
    EXPECT_FALSE(fps->enabled());
    EXPECT_TRUE(w.log().Contains(engine::LogLevel::Error, "Text component missing"));
}

class DebugMenuFixture : public ::testing::Test {
protected:
    // Starts from the highest marks in a window. Applying a resolution from the menu switches to
    // full screen, so starting windowed lets a test tell a press that was applied from one that
    // was ignored. The frame at the end draws the menu, without which Find() has no buttons to
    // return.
    void SetUp() override {
        engine::QualityLevels::SetQualityLevel(2);
        game::Options::SetPostProcessing(game::PostProcessing::High);
        engine::Screen::SetResolution(1920, 1080, false);
        GameObject::Create("Menu")->AddComponent<game::DebugMenu>();
        w.Frame();
    }
    // The quality level and the option are static state that outlives the world, so they are set
    // again for the tests that follow.
    void TearDown() override {
        engine::QualityLevels::SetQualityLevel(2);
        game::Options::SetPostProcessing(game::PostProcessing::Low);
    }
    // The pointer leads into the elements of the last drawn frame. Look the button up again after
    // a frame instead of keeping it. Returns null when no button has the text.
    const GuiElement* Find(const std::string& text) {
        for (const GuiElement& e : engine::GuiSystem::Of(w.world()).gui().elements())
            if (e.kind == GuiElement::Kind::Button && e.text == text) return &e;
        return nullptr;
    }
    GuiButtonStyle Style(const std::string& text) {
        const GuiElement* e = Find(text);
        // An ASSERT cannot be used in a function that returns a value, so a missing button is
        // recorded as a failure and Normal is returned to let the test go on.
        EXPECT_NE(e, nullptr) << text;
        return e ? e->style : GuiButtonStyle::Normal;
    }
    // A person's click at the button's middle (the mouse counts from the bottom left).
    void Press(const std::string& text) {
        const GuiElement* e = Find(text);
        // This ends only Press(), not the test that called it.
        ASSERT_NE(e, nullptr) << text;
        const float h = static_cast<float>(engine::Screen::height());
        // Element rectangles count from the top, so the height is flipped. "Low" at y = 64 and 46
        // high has its middle at 87, which is 1080 - 87 = 993 for the mouse.
        w.Click({e->rect.x + e->rect.width / 2, h - (e->rect.y + e->rect.height / 2)});
    }
    test::TestWorld w;
};

TEST_F(DebugMenuFixture, TheToggledLookMarksTheQualityAndTheResolutionInUse) {
    EXPECT_EQ(Style("Low"), GuiButtonStyle::Normal);
    EXPECT_EQ(Style("High"), GuiButtonStyle::Toggled);
    EXPECT_EQ(Style("Default Resolution"), GuiButtonStyle::Toggled);
    EXPECT_EQ(Style("Low Resolution"), GuiButtonStyle::Normal);
    // Laid out as the menu's sizes say: a tenth of the width, a twentieth of the height.
    const GuiElement* low = Find("Low");
    // 1920 / 10 = 192 and 1080 / 20 = 54, each less 4 on both sides. The same 4 is in the
    // positions, 10 + 4 and 60 + 4, and the resolution button sits three rows of 54 further down.
    EXPECT_FLOAT_EQ(low->rect.width, 192.0f - 8.0f);
    EXPECT_FLOAT_EQ(low->rect.height, 54.0f - 8.0f);
    EXPECT_FLOAT_EQ(low->rect.x, 14.0f);
    EXPECT_FLOAT_EQ(low->rect.y, 64.0f);
    EXPECT_FLOAT_EQ(Find("Default Resolution")->rect.y, 3 * 54.0f + 60.0f + 4.0f);

    Press("Low");
    EXPECT_EQ(engine::QualityLevels::GetQualityLevel(), 0);
    EXPECT_EQ(game::Options::postProcessing(), game::PostProcessing::Off);
    // The press changes the settings at once, but the toggled look follows only when the menu is
    // drawn again.
    w.Frame();
    EXPECT_EQ(Style("Low"), GuiButtonStyle::Toggled);
    EXPECT_EQ(Style("High"), GuiButtonStyle::Normal);

    Press("Low Resolution");
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_TRUE(engine::Screen::fullScreen());
    w.Frame();
    EXPECT_EQ(Style("Low Resolution"), GuiButtonStyle::Toggled);
    EXPECT_EQ(Style("Default Resolution"), GuiButtonStyle::Normal);
}

TEST_F(DebugMenuFixture, TheQualityButtonsSetThePostProcessingTheCameraEffectsDraw) {
    fxtest::Shaders shaders;
    GameObject* go = fxtest::CameraObject("GunnerCamera");
    auto* uber = go->AddComponent<game::Uber>();
    // The shaders are assigned before the object is activated below.
    uber->_uberShader = &shaders.uber;
    uber->_bloomShader = &shaders.bloom;
    uber->_blurShader = &shaders.blur;
    uber->interpolation = 0.0f;
    go->SetActive(true);
    struct Case {
        const char* button;
        game::PostProcessing option;
        const char* lastDraw;
    };
    // The button names do not match the option names: "Medium" sets Low, and "Low" turns the
    // effects off, which leaves a plain copy as the last draw.
    for (const Case& c : {Case{"Low", game::PostProcessing::Off, "copy>screen"},
                          Case{"Medium", game::PostProcessing::Low, "Uber/0>screen"},
                          Case{"High", game::PostProcessing::High, "Uber/0>screen"}}) {
        SCOPED_TRACE(c.button);
        Press(c.button);
        EXPECT_EQ(game::Options::postProcessing(), c.option);
        w.Frame();
        EXPECT_EQ(Style(c.button), GuiButtonStyle::Toggled);
        EXPECT_EQ(fxtest::Trace(engine::RenderFrame::Of(w.world())).back(), c.lastDraw);
    }
    // The player's option, changed elsewhere, is the level the menu marks.
    game::Options::SetPostProcessing(game::PostProcessing::Low);
    w.Frame();
    // The last button pressed was "High", so the mark follows the current option and not the
    // menu's own last press.
    EXPECT_EQ(Style("Medium"), GuiButtonStyle::Toggled);
}

TEST_F(DebugMenuFixture, TheResolutionInUseIsNotAppliedAgain) {
    Press("Default Resolution");
    EXPECT_FALSE(engine::Screen::fullScreen()) << "already at 1920 x 1080: nothing changes";
    engine::Screen::SetResolution(1280, 720, false);
    // The button rectangles depend on the screen size. Without a new frame, Press() would combine
    // the old layout with the new height and miss the button.
    w.Frame();
    Press("Low Resolution");
    EXPECT_FALSE(engine::Screen::fullScreen()) << "already at 1280 x 720: nothing changes";
    // The size now differs from the one in use, so this press is applied and full screen comes on.
    Press("Default Resolution");
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_TRUE(engine::Screen::fullScreen());
}

TEST_F(DebugMenuFixture, F1HidesAndShowsIt) {
    auto& input = engine::InputSystem::Of(w.world());
    input.Push(engine::InputEvent::Key("F1", true));
    w.Frame();
    EXPECT_TRUE(engine::GuiSystem::Of(w.world()).gui().elements().empty());
    // The key is released between the two presses, so that the second counts as a new press and
    // not as the key still held.
    input.Push(engine::InputEvent::Key("F1", false));
    w.Frame();
    input.Push(engine::InputEvent::Key("F1", true));
    w.Frame();
    EXPECT_NE(Find("Low"), nullptr);
}

}  // namespace
