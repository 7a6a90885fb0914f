/*
 * Answers named axis and button queries from the first connected controller and the keyboard. Each
 * controller helper gives 0 when no controller is there, so the next source in line gets its turn.
 * Hold times live in one table shared by all callers and move forward only when somebody asks for
 * them.
 */
#include "game/controls/PlayerInput.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace game {
namespace {

// Smaller deflections count as 0, so a stick resting slightly off centre neither starts a hold nor
// hides the keys. Larger ones are not rescaled: 0.19 gives 0, 0.3 stays 0.3.
constexpr float kDeadZone = 0.2f;

float Stick(std::string_view axis, bool invert) {
    const auto& controllers = engine::Input::controllers();
    if (controllers.empty()) return 0.0f;
    float v = controllers.front().GetAxis(axis);
    if (std::fabs(v) < kDeadZone) return 0.0f;
    return invert ? -v : v;
}

// Both pressed cancel out to 0, the same as neither.
float Pair(bool positive, bool negative) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

float DPad(std::string_view positive, std::string_view negative) {
    const auto& controllers = engine::Input::controllers();
    if (controllers.empty()) return 0.0f;
    return Pair(controllers.front().GetButton(positive), controllers.front().GetButton(negative));
}

float Keys(std::string_view positive, std::string_view negative) {
    return Pair(engine::Input::GetKey(positive), engine::Input::GetKey(negative));
}

// The first source that is not 0 wins; sources are not added up, so stick and keys together cannot
// exceed the range of one.
float FirstNonZero(float a, float b, float c = 0.0f) { return a != 0.0f ? a : (b != 0.0f ? b : c); }

// The held time of the four axes, advanced lazily once per frame by the first read.
struct AxisTimer {
    std::string_view name;
    int64_t frame = -1;
    bool held = false;
    float since = 0.0f;
};
std::array<AxisTimer, 4> timers{{{"Rotate Horizontal"}, {"Rotate Vertical"}, {"UIHorizontal"}, {"UIVertical"}}};

}  // namespace

float PlayerInput::GetAxis(std::string_view axis) {
    // SDL's sticks have y down; the names here have up positive.
    if (axis == "Rotate Horizontal") return FirstNonZero(Stick("rightx", false), Keys("Right", "Left"));
    if (axis == "Rotate Vertical") return FirstNonZero(Stick("righty", true), Keys("Up", "Down"));
    if (axis == "UIHorizontal")
        return FirstNonZero(DPad("dpright", "dpleft"), Stick("leftx", false), Keys("Right", "Left"));
    if (axis == "UIVertical") return FirstNonZero(DPad("dpup", "dpdown"), Stick("lefty", true), Keys("Up", "Down"));
    return 0.0f;
}

float PlayerInput::GetAxisTimeActive(std::string_view axis) {
    for (AxisTimer& t : timers) {
        if (t.name != axis) continue;
        const int64_t frame = engine::Time::frameCount();
        // Further reads in the same frame reuse the stored state, so several callers see the same
        // hold.
        if (t.frame != frame) {
            const bool held = GetAxis(axis) != 0.0f;
            // A hold continues only if the axis was also read in the frame before, because a
            // release in an unread frame would go unnoticed. Held and read in frames 10, 11 and
            // 13, the time starts again at 0 in frame 13.
            const bool continued = held && t.held && t.frame == frame - 1;
            if (!continued) t.since = engine::Time::unscaledTime();
            t.held = held;
            t.frame = frame;
        }
        return t.held ? engine::Time::unscaledTime() - t.since : 0.0f;
    }
    return 0.0f;
}

bool PlayerInput::GetButtonDown(std::string_view button) {
    if (button == "UICancel") {
        const auto& controllers = engine::Input::controllers();
        if (!controllers.empty() && controllers.front().GetButtonDown("b")) return true;
        return engine::Input::GetKeyDown("Escape");
    }
    return false;
}

bool PlayerInput::IsAnyControllerConnected() { return !engine::Input::controllers().empty(); }

}  // namespace game
