// The credits screen on the shipped game: it scrolls up from below the screen, keeps its last
// line in view, never closes by itself, and a click or the cancel key closes it and runs its
// action once.

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/GameController.h"
#include "game/shell/GameControllerRecurrent.h"
#include "game/ui/menus/CreditsDisplay.h"
#include "tests/game/ui/ShippedGameRun.h"

using namespace game;

namespace {

// Runs the credits screen inside the booted game and steps it frame by frame. Show opens it
// through the GameController with a callback that counts in finished, and Press sends a click or
// key through the input system, so opening and closing take the game's own path. The tests then
// follow the text's position, the parent of its last line and the count. The callback captures
// this object, so it must outlive the screen's use of it.
struct Credits : test::ShippedGameRun {
    int finished = 0;
    CreditsDisplay* Show() {
        GameController::instance->ShowCredits([this] { ++finished; });
        return GameController::instance->recurrentInstance()->creditsGuiInstance();
    }
    static engine::RectTransform& RectOf(engine::TextLabel* label) {
        return *label->gameObject().GetComponent<engine::RectTransform>();
    }
    // Press and release go into separate frames, so the game sees the button go down and then come
    // up. Two frames have passed on return.
    void Press(const engine::InputEvent& down, const engine::InputEvent& up) {
        auto& input = engine::InputSystem::Of(cw.world());
        input.Push(down);
        cw.tw().Frame();
        input.Push(up);
        cw.tw().Frame();
    }
};

TEST(CreditsDisplay, ScrollsFromBelowTheScreenKeepsItsLastLineInViewAndWaitsForTheClick) {
    Credits c;
    CreditsDisplay* credits = c.Show();
    ASSERT_NE(credits, nullptr);
    ASSERT_TRUE(credits->richTextCredits() && credits->richTextCreditsLastLine());
    engine::RectTransform& text = Credits::RectOf(credits->richTextCredits());
    engine::RectTransform& line = Credits::RectOf(credits->richTextCreditsLastLine());
    EXPECT_FLOAT_EQ(text.anchoredPosition.y, -1080.0f) << "starts a reference height below";
    EXPECT_EQ(line.transform().parent(), &text.transform());

    c.cw.tw().Frames(60);  // one second of real time at 90 units a second
    EXPECT_NEAR(text.anchoredPosition.y, -1080.0f + 90.0f, 0.5f);

    const float height = text.size().y;
    // Both loops below share this counter, so the whole scroll gets at most 3600 frames, a minute
    // at 60 a second. A screen that stops moving fails the assertion instead of hanging the test.
    int frames = 0;
    while (!credits->lastLineDetached() && frames++ < 60 * 60) c.cw.tw().Frame();
    ASSERT_TRUE(credits->lastLineDetached());
    // The last line is detached only after the text has risen past its own height less 540, half
    // of the 1080 it started below.
    EXPECT_GT(text.anchoredPosition.y, height - 540.0f);
    EXPECT_EQ(line.transform().parent(), text.transform().parent()) << "moved beside the text";
    // Taken at the moment of detaching and compared after the rest of the scroll and 300 more
    // frames. Screen coordinates are used because the line's parent has changed.
    const engine::Rect kept = line.screenRect();
    while (!credits->scrollingFinished() && frames++ < 60 * 60) c.cw.tw().Frame();
    ASSERT_TRUE(credits->scrollingFinished());
    EXPECT_FLOAT_EQ(text.anchoredPosition.y, height) << "stops at its end";
    c.cw.tw().Frames(300);
    EXPECT_NEAR(line.screenRect().y, kept.y, 0.01f) << "the last line stayed where it was on screen";
    EXPECT_TRUE(credits->gameObject().activeSelf()) << "never closes by itself";
    EXPECT_EQ(c.finished, 0);

    c.Press(engine::InputEvent::MouseButton(0, true), engine::InputEvent::MouseButton(0, false));
    EXPECT_FALSE(credits->gameObject().activeSelf());
    EXPECT_EQ(c.finished, 1);
    // The action is dropped once it has run, which lets the next Show assign a new one without an
    // error.
    EXPECT_FALSE(credits->hasOnFinishedAction());

    // Shown again: from below once more, the last line back under the text.
    EXPECT_EQ(c.Show(), credits);
    c.cw.tw().Frame();
    // One frame at 90 units a second moves the text 1.5 units, so the scroll has started afresh
    // and not gone on from its end.
    EXPECT_NEAR(text.anchoredPosition.y, -1080.0f + 1.5f, 0.01f);
    EXPECT_EQ(line.transform().parent(), &text.transform());
    EXPECT_FALSE(credits->lastLineDetached());
    c.Press(engine::InputEvent::Key("Escape", true), engine::InputEvent::Key("Escape", false));
    EXPECT_FALSE(credits->gameObject().activeSelf()) << "cancel closes it too";
    EXPECT_EQ(c.finished, 2);
}

TEST(CreditsDisplay, ASecondActionIsRefusedAndTheFirstRunsOnce) {
    Credits c;
    CreditsDisplay* credits = c.Show();
    ASSERT_NE(credits, nullptr);
    int other = 0;
    // An action is still held from Show, so the second is refused with this error and its counter
    // stays at 0.
    c.cw.log().ExpectError("_onFinishedAction is already assigned.");
    credits->SetOnFinishedAction([&] { ++other; });
    c.cw.tw().Frames(10);
    c.Press(engine::InputEvent::MouseButton(0, true), engine::InputEvent::MouseButton(0, false));
    EXPECT_EQ(c.finished, 1);
    EXPECT_EQ(other, 0);
}

}  // namespace
