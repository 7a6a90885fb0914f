// A confined cursor: the window holds the pointer while the game asks for it.

#include <gtest/gtest.h>

#include "engine/input/Cursor.h"
#include "tests/engine/present/PresentFixture.h"

namespace {

class CursorGrab : public test::PresentTest {
protected:
    // The lock state is static and would otherwise carry over to the next test, also after a
    // failure.
    void TearDown() override { engine::Cursor::SetLockState(engine::CursorLockMode::None); }
};

TEST_F(CursorGrab, TheWindowGrabsThePointerOnlyWhileTheCursorIsConfined) {
    using engine::CursorLockMode;
    // Confined comes first and last, so the grab is also checked when it returns directly from
    // Locked.
    for (CursorLockMode mode :
         {CursorLockMode::Confined, CursorLockMode::None, CursorLockMode::Locked, CursorLockMode::Confined}) {
        SCOPED_TRACE(static_cast<int>(mode));
        engine::Cursor::SetLockState(mode);
        // The presenter is pumped after each change, before the grab is checked against the new
        // mode.
        presenter->PumpEvents(tw.world());
        EXPECT_EQ(presenter->pointerGrabbed(), mode == CursorLockMode::Confined);
    }
    engine::Cursor::SetLockState(CursorLockMode::None);
    presenter->PumpEvents(tw.world());
    EXPECT_FALSE(presenter->pointerGrabbed()) << "freed again";
}

}  // namespace
