// The controller layer's connection test: the hardware once a frame, the answer every time.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputSystem.h"
#include "game/controls/JoystickController.h"
#include "tests/support/TestWorld.h"

using game::JoystickController;

namespace {

struct Connection {
    Connection() { JoystickController::ResetStaticState(); }
    ~Connection() { JoystickController::ResetStaticState(); }
    test::TestWorld tw;
    engine::InputMapping& mapping = engine::InputMapping::Of(tw.world());
};

TEST(JoystickConnection, TheHardwareOnceAFrameAndTheAnswerOnEveryCall) {
    Connection c;
    c.tw.Frame();
    EXPECT_FALSE(JoystickController::IsAnyJoystickConnected(true));
    engine::InputSystem::Of(c.tw.world()).Push(engine::InputEvent::ControllerConnect(2, "Pad"));
    c.tw.Frame();
    struct Case {
        std::optional<bool> answer;
        bool usable;
    };
    for (const Case& k : {Case{std::nullopt, false}, Case{true, false}, Case{false, true}}) {
        JoystickController::SetBlockControllerControls(k.answer);
        EXPECT_TRUE(JoystickController::IsAnyJoystickConnected(true));
        EXPECT_EQ(JoystickController::IsAnyJoystickConnected(false), k.usable);
    }
    // Disabled mid-frame: the frame's answer stands; the next frame sees it.
    c.mapping.SetAllJoysticksEnabled(false);
    EXPECT_TRUE(JoystickController::IsAnyJoystickConnected(true));
    c.tw.Frame();
    EXPECT_FALSE(JoystickController::IsAnyJoystickConnected(true));
}

}  // namespace
