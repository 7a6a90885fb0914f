/*
 * Checks that Show sets the wave's text and fades it in over one second of real time, and that
 * Hide clears it at once.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/hud/WaveNumberDisplay.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

TEST(WaveNumberDisplay, ShowFadesTheNumberInOnRealTimeAndHideIsAtOnce) {
    test::TestWorld tw;
    auto* go = engine::GameObject::Create("WaveNumber");
    auto* label = go->AddComponent<engine::TextLabel>();
    auto* display = go->AddComponent<WaveNumberDisplay>();
    display->_richText = label;
    label->color.a = 1.0f;
    display->Show(3);
    EXPECT_EQ(label->text, "WAVE 3");
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    engine::Time::SetTimeScale(0.0f);  // also while paused
    tw.Frames(5, 0.1);
    EXPECT_NEAR(label->color.a, 0.5f, 1e-4);
    // Eleven frames make 1.1 s, past the end of the fade, so the alpha must stop at 1.
    tw.Frames(6, 0.1);
    EXPECT_FLOAT_EQ(label->color.a, 1.0f);
    engine::Time::SetTimeScale(1.0f);
    display->Hide();
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    // One more frame shows that no fade brings the number back after Hide.
    tw.Frame(0.1);
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    EXPECT_FALSE(display->visible());
}

}  // namespace
