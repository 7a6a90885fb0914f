// Input scripts against what the hooks read: each step shows on its own frame, one-frame
// values end with it, held ones last until released.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputScript.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Input;
using engine::InputState;
using engine::TouchPhase;

// Checks input scripts by turning the whole input state into one line of text per frame and
// comparing it with a table. A Behaviour stores the line in OnFrame and reads the state again in
// OnAfterFrame, so a change between the two hooks is noted. The test plays each row's JSON script
// in a fresh world up to the last frame listed, then looks the stored lines up by frame number.
// Anything at rest is left out of a line, so an unwanted value shows as extra text, and the order
// of the parts belongs to the expected strings.
std::string Num(float f) {
    char buffer[32];
    // %g drops trailing zeros and keeps six significant digits, so 100.0f prints as 100 and the
    // float nearest to -0.2 prints as -0.2 without its rounding error.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
    return buffer;
}
std::string Pair(engine::Vector2 v) {
    return "(" + Num(v.x) + "," + Num(v.y) + ")";
}

std::string Flags(bool held, bool down, bool up) {
    std::string out;
    // The words come in this fixed order. A key tapped within one frame has down and up but not
    // held and gives "down+up"; three false flags give an empty string, which Describe uses to
    // leave a controller button out.
    for (auto [on, word] : {std::pair{held, "held"}, {down, "down"}, {up, "up"}})
        if (on) out += (out.empty() ? "" : "+") + std::string(word);
    return out;
}

/// Everything that is not idle in the state, as "Space:held+down mouse0:up at(10,5) ...".
std::string Describe(const InputState& s) {
    std::vector<std::string> parts;
    auto flags = [&](std::string name, bool held, bool down, bool up) {
        if (held || down || up) parts.push_back(name + ":" + Flags(held, down, up));
    };
    // Every name in KeyNames is asked, so a key that went down unbidden would show too. Parts
    // follow that list, not the order of pressing: a script that presses D, then Up, then A reads
    // A first.
    for (std::string_view key : engine::KeyNames())
        flags(std::string(key), s.GetKey(key), s.GetKeyDown(key), s.GetKeyUp(key));
    for (int b = 0; b < 3; ++b)
        flags("mouse" + std::to_string(b), s.GetMouseButton(b), s.GetMouseButtonDown(b),
              s.GetMouseButtonUp(b));
    // A pointer at (0,0) is left out, so a row that never moves the mouse needs no position; the
    // text cannot tell a pointer put at the origin from one never moved.
    const engine::Vector2 at(s.mousePosition());
    if (at != engine::Vector2(0.0f)) parts.push_back("at" + Pair(at));
    if (s.mouseDelta() != engine::Vector2(0.0f)) parts.push_back("delta" + Pair(s.mouseDelta()));
    if (s.mouseScrollDelta() != engine::Vector2(0.0f)) parts.push_back("scroll" + Pair(s.mouseScrollDelta()));
    // The rows fix the scaling: 100 pixels of motion read as Mouse X=10, a wheel turn of -2 as
    // -0.2. Opposite keys cancel, so with D and A both held Horizontal is 0 and drops out of the
    // line.
    for (const char* axis : {"Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical"})
        if (float v = s.GetAxis(axis); v != 0.0f) parts.push_back(std::string(axis) + "=" + Num(v));
    flags("Fire1", s.GetButton("Fire1"), s.GetButtonDown("Fire1"), s.GetButtonUp("Fire1"));
    // Indexed by the phase's numeric value, so the names must stand in the order of the TouchPhase
    // values, with one for each.
    static const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    for (int i = 0; i < s.touchCount(); ++i) {
        const engine::Touch t = s.GetTouch(i);
        std::string part = "touch" + std::to_string(t.fingerId) + ":" + kPhases[static_cast<int>(t.phase)] +
                           "@" + Pair(t.position);
        if (t.deltaPosition != engine::Vector2(0.0f)) part += "d" + Pair(t.deltaPosition);
        parts.push_back(part);
    }
    for (const auto& c : s.controllers()) {
        // A connected controller is listed even with nothing pressed, as "pad1'Pad'"; only buttons
        // and axes in use add a detail after the colon, such as "a+held+down,leftx=0.5".
        std::string part = "pad" + std::to_string(c.id) + "'" + c.name + "'";
        std::string detail;
        for (std::string_view b : engine::ControllerButtonNames())
            if (std::string f = Flags(c.GetButton(b), c.GetButtonDown(b), c.GetButtonUp(b)); !f.empty())
                detail += (detail.empty() ? "" : ",") + std::string(b) + "+" + f;
        for (std::string_view a : engine::ControllerAxisNames())
            if (float v = c.GetAxis(a); v != 0.0f)
                detail += (detail.empty() ? "" : ",") + std::string(a) + "=" + Num(v);
        parts.push_back(detail.empty() ? part : part + ":" + detail);
    }
    // The notices are read apart from the controller list: on the connect frame both appear, on
    // the disconnect frame only the notice, because the pad has already left the list.
    for (const auto& n : s.controllersConnected())
        parts.push_back("connected(" + std::to_string(n.id) + "'" + n.name + "')");
    for (const auto& n : s.controllersDisconnected())
        parts.push_back("disconnected(" + std::to_string(n.id) + "'" + n.name + "')");
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
    // A quiet frame gives "idle", not an empty string, so it differs from the empty text that the
    // map yields for a frame never recorded.
    return out.empty() ? "idle" : out;
}

/// Notes what it reads in `OnFrame` by frame number, and any frame whose `OnAfterFrame`
/// read something else.
class StateReader : public engine::Behaviour {
public:
    std::map<int64_t, std::string> seen;
    // Frames on which the two hooks disagreed. The test wants it empty, which also covers frames
    // that a row does not list.
    std::vector<int64_t> differed;
    void OnFrame() override { seen[engine::Time::frameCount()] = Describe(Input::state()); }
    void OnAfterFrame() override {
        if (seen[engine::Time::frameCount()] != Describe(Input::state()))
            differed.push_back(engine::Time::frameCount());
    }
};

// Frames must ascend, since the test runs as many frames as the last pair names. A row may skip
// frames; those are not compared with a text.
struct Row {
    const char* what;
    const char* script;
    std::vector<std::pair<int64_t, std::string>> expected;  ///< frame, what the hooks read
};

const Row kRows[] = {
    {"a key is down on its frame only and held until it goes up; the script's end leaves the input idle",
     R"([{"frame": 2, "step": "key down", "key": "Space"}, {"frame": 4, "step": "key up", "key": "Space"}])",
     {{1, "idle"}, {2, "Space:held+down"}, {3, "Space:held"}, {4, "Space:up"}, {5, "idle"}}},
    {"a key down and up within one frame reads both but never held",
     R"([{"frame": 2, "step": "key down", "key": "Space"}, {"frame": 2, "step": "key up", "key": "Space"}])",
     {{2, "Space:down+up"}, {3, "idle"}}},
    {"key names are SDL's and compare without regard to case; Left Ctrl is Fire1",
     R"([{"frame": 2, "step": "key down", "key": "left ctrl"}, {"frame": 3, "step": "key up", "key": "Left Ctrl"}])",
     {{2, "Left Ctrl:held+down Fire1:held+down"}, {3, "Left Ctrl:up Fire1:up"}}},
    {"arrows and WASD make the classic axes",
     R"([{"frame": 2, "step": "key down", "key": "D"}, {"frame": 2, "step": "key down", "key": "Up"},
         {"frame": 3, "step": "key down", "key": "A"}])",
     {{2, "D:held+down Up:held+down Horizontal=1 Vertical=1"}, {3, "A:held+down D:held Up:held Vertical=1"}}},
    {"the mouse: buttons, motion that lasts one frame, a position that stays, the one stand-in touch",
     R"([{"frame": 2, "step": "mouse move", "position": [100, 50]}, {"frame": 2, "step": "mouse down", "button": 0},
         {"frame": 4, "step": "mouse move", "position": [110, 50]}, {"frame": 5, "step": "mouse up", "button": 0}])",
     {{2,
       "mouse0:held+down at(100,50) delta(100,50) Mouse X=10 Mouse Y=5 Fire1:held+down "
       "touch0:Began@(100,50)d(100,50)"},
      {3, "mouse0:held at(100,50) Fire1:held touch0:Stationary@(100,50)"},
      {4, "mouse0:held at(110,50) delta(10,0) Mouse X=1 Fire1:held touch0:Moved@(110,50)d(10,0)"},
      {5, "mouse0:up at(110,50) Fire1:up touch0:Ended@(110,50)"},
      {6, "at(110,50)"}}},
    {"the right and middle buttons are no touch; the wheel turns for one frame",
     R"([{"frame": 2, "step": "mouse down", "button": 1}, {"frame": 2, "step": "mouse down", "button": 2},
         {"frame": 3, "step": "wheel", "scroll": [0, -2]}])",
     {{2, "mouse1:held+down mouse2:held+down"},
      {3, "mouse1:held mouse2:held scroll(0,-2) Mouse ScrollWheel=-0.2"},
      {4, "mouse1:held mouse2:held"}}},
    {"a touch's phases: began, stationary, moved, ended, then gone",
     R"([{"frame": 2, "step": "touch begin", "finger": 3, "position": [10, 20]},
         {"frame": 4, "step": "touch move", "finger": 3, "position": [15, 20]},
         {"frame": 6, "step": "touch end", "finger": 3, "position": [15, 25]}])",
     {{2, "touch3:Began@(10,20)"},
      {3, "touch3:Stationary@(10,20)"},
      {4, "touch3:Moved@(15,20)d(5,0)"},
      {5, "touch3:Stationary@(15,20)"},
      {6, "touch3:Ended@(15,25)d(0,5)"},
      {7, "idle"}}},
    {"a tap within one frame is not lost: began on its frame, ended on the next",
     R"([{"frame": 2, "step": "touch begin", "finger": 0, "position": [5, 5]},
         {"frame": 2, "step": "touch end", "finger": 0, "position": [5, 5]}])",
     {{2, "touch0:Began@(5,5)"}, {3, "touch0:Ended@(5,5)"}, {4, "idle"}}},
    {"two fingers: one moves while the other is cancelled",
     R"([{"frame": 2, "step": "touch begin", "finger": 0, "position": [1, 1]},
         {"frame": 2, "step": "touch begin", "finger": 1, "position": [9, 9]},
         {"frame": 3, "step": "touch move", "finger": 0, "position": [2, 1]},
         {"frame": 3, "step": "touch cancel", "finger": 1}])",
     {{2, "touch0:Began@(1,1) touch1:Began@(9,9)"},
      {3, "touch0:Moved@(2,1)d(1,0) touch1:Canceled@(9,9)"},
      {4, "touch0:Stationary@(2,1)"}}},
    {"a controller: the connect notice on its frame, buttons and axes by SDL's names, the disconnect notice",
     R"([{"frame": 2, "step": "controller connect", "controller": 1, "name": "Pad"},
         {"frame": 3, "step": "controller button down", "controller": 1, "button": "a"},
         {"frame": 3, "step": "controller axis", "controller": 1, "axis": "leftx", "value": 0.5},
         {"frame": 4, "step": "controller button up", "controller": 1, "button": "a"},
         {"frame": 5, "step": "controller disconnect", "controller": 1}])",
     {{2, "pad1'Pad' connected(1'Pad')"},
      {3, "pad1'Pad':a+held+down,leftx=0.5"},
      {4, "pad1'Pad':a+up,leftx=0.5"},
      {5, "disconnected(1'Pad')"},
      {6, "idle"}}},
};

TEST(InputScript, EachStepShowsOnItsFrameToEveryHookAndOneFrameValuesEndWithIt) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        // A new world for each row starts the frame numbers again at 1. Some rows end with keys or
        // a finger still down, and the next row expects none of that.
        test::TestWorld tw;
        auto* reader = engine::GameObject::Create("Reader")->AddComponent<StateReader>();
        auto script = engine::InputScript::Parse(row.script, "row.json");
        ASSERT_TRUE(script.ok()) << script.error().ToString();
        auto& player = engine::InputScriptPlayer::Play(tw.world(), std::move(script.value()));
        const int64_t last = row.expected.back().first;
        tw.Frames(static_cast<int>(last));
        for (const auto& [frame, expected] : row.expected)
            EXPECT_EQ(reader->seen[frame], expected) << "frame " << frame;
        EXPECT_TRUE(reader->differed.empty());
        // In each row the last listed frame is no earlier than the last step, so all steps have
        // been played by now. Finished speaks of the steps only: the row with D, A and Up ends
        // with them still held.
        EXPECT_TRUE(player.finished());
        EXPECT_FALSE(player.failed());
    }
}

}  // namespace
