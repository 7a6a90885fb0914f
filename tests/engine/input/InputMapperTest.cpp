// Rebinding at run time: the input mapper listening for the next element, the player noticing
// bindings changed in place, and the store of rebound controller maps in the data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputMapper.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputUserData.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ActionElementMap;
using engine::AxisRange;
using engine::ControllerType;
using engine::InputEvent;
using engine::InputMapper;

// Rebinds the controls of one connected pad and checks the maps, the mapper's notices and the
// stored form. Pad sets up a world from this configuration; a test starts listening, pushes
// controller events, runs frames and reads the bindings back. Binding ids are shared by all maps:
// of the three shipped here the keyboard's has id 0, and the first new binding gets 3. Events take
// effect in the frame after they are pushed.
const char* kConfig = R"({"type": "InputConfiguration", "fields": {
  "categories": ["Gunner Camera"],
  "actions": [
    {"name": "Zoom", "kind": "Button", "category": "Gunner Camera", "descriptiveName": "Toggle Zoom"},
    {"name": "Turn", "kind": "Axis", "category": "Gunner Camera"}
  ],
  "maps": [
    {"controller": "Keyboard", "category": "Gunner Camera", "enabled": true,
     "bindings": [{"action": "Zoom", "element": "Z"}]},
    {"controller": "Joystick", "category": "Gunner Camera", "enabled": true,
     "bindings": [{"action": "Zoom", "element": "y"}, {"action": "Turn", "element": "rightx"}]}
  ]
}})";

// The order of the members matters: the mapping is taken from the world and the player from the
// mapping, so each must be initialized after its source. The listeners hold this, so a Pad has to
// stay where it was built.
struct Pad {
    test::TestWorld tw;
    engine::InputMapping& mapping = engine::InputMapping::Of(tw.world());
    engine::InputPlayer& player = mapping.player();
    InputMapper mapper;
    int mapped = 0, stopped = 0;
    ActionElementMap last;

    Pad() {
        std::string error;
        auto config = engine::InputConfig::Parse(kConfig, "input.json", error);
        EXPECT_TRUE(config) << error;
        mapping.Configure(*config);
        // Controller 3 is the one all the tests' events name; the frame below applies the
        // connection before a test starts.
        Push(InputEvent::ControllerConnect(3, "Pad"));
        tw.Frame();
        mapper.inputMapped.AddListener([this](const ActionElementMap& b) {
            ++mapped;
            // A copy, so that it can be read after the map has changed again.
            last = b;
        });
        mapper.stopped.AddListener([this] { ++stopped; });
    }
    void Push(InputEvent e) { engine::InputSystem::Of(tw.world()).Push(std::move(e)); }
    void Button(const char* b, bool down) {
        Push(InputEvent::ControllerButton(3, b, down));
        tw.Frame();
    }
    // Gives the live map, so a test can edit it in place. The map must exist, as the pointer is
    // not checked.
    engine::ControllerMap& pads() { return *player.GetMap(ControllerType::Joystick, "Gunner Camera"); }
    // Finds the first binding of the action, or -1, which Listen takes as "add a new one".
    int IdOf(const char* action) {
        for (const auto& b : pads().bindings)
            if (b.action == action) return b.id;
        return -1;
    }
    // Returns false when the mapper refuses to start, as for an action that does not exist.
    bool Listen(const char* action, AxisRange range, int replace) {
        InputMapper::Context c;
        c.actionName = action;
        c.category = "Gunner Camera";
        c.actionRange = range;
        c.replaceBindingId = replace;
        return mapper.Start(c);
    }
};

TEST(InputMapper, TheNextButtonReplacesTheNamedBindingAndTheActionFollowsAtOnce) {
    Pad p;
    const int id = p.IdOf("Zoom");
    ASSERT_GE(id, 0);
    // The press that asked for the rebinding is still held: it is not taken.
    p.Button("a", true);
    ASSERT_TRUE(p.Listen("Zoom", AxisRange::Positive, id));
    // The held button stays down through these frames, and a mapper that looked at state instead
    // of new presses would take it.
    p.tw.Frames(3);
    // Letting go of it must not count as an input either.
    p.Button("a", false);
    EXPECT_EQ(p.mapped, 0);
    p.Button("leftstick", true);
    EXPECT_EQ(p.mapped, 1);
    // A mapping ends the listening by itself, so one stop notice comes with it.
    EXPECT_EQ(p.stopped, 1);
    EXPECT_FALSE(p.mapper.isListening());
    EXPECT_EQ(p.last.id, id);
    EXPECT_EQ(p.last.element, "leftstick");
    ASSERT_EQ(p.pads().bindings.size(), 2u) << "replaced, not added";
    EXPECT_EQ(p.pads().bindings[0].element, "leftstick");
    // Same count of bindings: the player still reads the new element, not the old one.
    p.Button("leftstick", false);
    // The button was still down from the rebinding; it had to be released first to give a fresh
    // press.
    p.Button("leftstick", true);
    EXPECT_TRUE(p.player.GetButtonDown("Zoom"));
    p.Button("leftstick", false);
    // The element Zoom was shipped with, which must no longer trigger it.
    p.Button("y", true);
    EXPECT_FALSE(p.player.GetButton("Zoom"));
}

TEST(InputMapper, RowsTakeTheElementsThatFitThem) {
    struct Case {
        const char* name;
        const char* action;
        AxisRange row;
        InputEvent move;
        const char* element;
        AxisRange range;
        bool invert;
    };
    // The last three columns are what must be stored. Stick left reads -0.8: for the positive row
    // the negative half is inverted, so that pushing left gives +0.8, while for the negative row
    // it already points the right way. A button has no direction of its own, so its range is that
    // of the row.
    const Case cases[] = {
        // An axis row takes a stick whole and ignores buttons.
        {"axis row", "Turn", AxisRange::Full, InputEvent::ControllerAxis(3, "leftx", -0.8f), "leftx",
         AxisRange::Full, false},
        // A direction row takes the half moved, turned to push its way.
        {"positive row, stick left", "Turn", AxisRange::Positive,
         InputEvent::ControllerAxis(3, "leftx", -0.8f), "leftx", AxisRange::Negative, true},
        {"negative row, stick left", "Turn", AxisRange::Negative,
         InputEvent::ControllerAxis(3, "leftx", -0.8f), "leftx", AxisRange::Negative, false},
        {"negative row, button", "Turn", AxisRange::Negative, InputEvent::ControllerButton(3, "dpleft", true),
         "dpleft", AxisRange::Negative, false},
        {"button row, trigger", "Zoom", AxisRange::Positive,
         InputEvent::ControllerAxis(3, "lefttrigger", 0.9f), "lefttrigger", AxisRange::Positive, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Pad per case resets the ids and the count: two pad bindings shipped, three after
        // the addition.
        Pad p;
        ASSERT_TRUE(p.Listen(c.action, c.row, -1));
        // Runs a frame of its own before the move, so a mapper that took it would report "b" as
        // the element.
        if (c.row == AxisRange::Full) p.Button("b", true);  // not taken by an axis row
        p.Push(c.move);
        p.tw.Frame();
        ASSERT_EQ(p.mapped, 1);
        EXPECT_EQ(p.last.element, c.element);
        EXPECT_EQ(p.last.range, c.range);
        EXPECT_EQ(p.last.invert, c.invert);
        EXPECT_EQ(p.pads().bindings.size(), 3u) << "added";
        EXPECT_EQ(p.last.id, 3) << "an id no binding had";
    }
}

TEST(InputMapper, ListeningEndsAfterItsRealTimeOutOrAStop) {
    Pad p;
    // A stick already pushed when listening starts must come back first.
    p.Push(InputEvent::ControllerAxis(3, "rightx", 0.9f));
    // The push is applied before listening starts. The stick is then held at 0.9 to the end, so it
    // does not come back and nothing is mapped.
    p.tw.Frame();
    ASSERT_TRUE(p.Listen("Turn", AxisRange::Full, -1));
    p.tw.world().clock().timeScale = 0.0f;  // paused under the menu: real time still runs
    // At 60 frames a second this is 298 frames, just under five seconds; the next three make 301,
    // just over.
    p.tw.Frames(5 * 60 - 2);
    EXPECT_TRUE(p.mapper.isListening());
    p.tw.Frames(3);
    EXPECT_FALSE(p.mapper.isListening());
    EXPECT_EQ(p.stopped, 1);
    EXPECT_EQ(p.mapped, 0);
    // Listening can start again after a time-out.
    ASSERT_TRUE(p.Listen("Turn", AxisRange::Full, -1));
    p.mapper.Stop();
    // The second call finds nothing to stop: one notice from the time-out and one from here make
    // two.
    p.mapper.Stop();
    EXPECT_EQ(p.stopped, 2) << "one notice per stop";
    EXPECT_FALSE(p.Listen("Nothing", AxisRange::Full, -1));
}

TEST(InputUserData, StoredMapsComeBackOverTheShippedOnesAndDefaultsReturn) {
    Pad p;
    p.pads().bindings[0].element = "leftstick";
    // An edit in place is invisible to the player until it is told.
    p.player.NotifyBindingsChanged();
    const std::string text = engine::InputUserData::Write(p.player);

    // A second world with the shipped maps, which gets the change from p only through the text.
    Pad q;
    std::string error;
    // The result is the number of maps taken, not of bindings.
    EXPECT_EQ(engine::InputUserData::Read(q.player, text, "controllerMaps.json", error), 1) << error;
    EXPECT_EQ(q.pads().bindings[0].element, "leftstick");
    EXPECT_EQ(q.pads().bindings[0].id, p.pads().bindings[0].id);
    q.Button("leftstick", true);
    EXPECT_TRUE(q.player.GetButtonDown("Zoom")) << "read before the next evaluation";
    // Restores the pad's maps only; the keyboard's binding was not changed and reads the same as
    // before.
    q.player.RestoreDefaultMaps(ControllerType::Joystick);
    EXPECT_EQ(q.pads().bindings[0].element, "y");
    EXPECT_EQ(q.player.GetMap(ControllerType::Keyboard, "Gunner Camera")->bindings[0].element, "Z");
}

TEST(InputUserData, BadEntriesAreDroppedWithAWarningAndTheRestTaken) {
    Pad p;
    // The first map is dropped whole for its category. In the second, only the first binding
    // survives: the others fail on action, element, range, a repeated id, an id the keyboard
    // holds, and a fractional id.
    const char* stored = R"({"maps": [
      {"controller": "Joystick", "category": "Nowhere", "layout": "Default", "bindings": []},
      {"controller": "Joystick", "category": "Gunner Camera", "layout": "Default", "bindings": [
        {"id": 1, "action": "Zoom", "element": "x"},
        {"id": 5, "action": "Jump", "element": "a"},
        {"id": 6, "action": "Zoom", "element": "trigger"},
        {"id": 7, "action": "Turn", "element": "leftx", "range": "Sideways"},
        {"id": 1, "action": "Turn", "element": "leftx"},
        {"id": 0, "action": "Turn", "element": "leftx"},
        {"id": 8.5, "action": "Turn", "element": "righty"}]}]})";
    std::string error;
    EXPECT_EQ(engine::InputUserData::Read(p.player, stored, "controllerMaps.json", error), 1);
    // The stored list takes the place of the shipped one, so the shipped Turn binding is gone too
    // and one is left, not two.
    ASSERT_EQ(p.pads().bindings.size(), 1u) << "id 0 is the keyboard's: taken twice";
    EXPECT_EQ(p.pads().bindings[0].element, "x");
    // One warning for each thing dropped: the map and six bindings.
    for (const char* why :
         {"category \"Nowhere\"", "unknown action \"Jump\"", "unknown joystick element \"trigger\"",
          "unknown range \"Sideways\"", "the id 1 is given twice", "the id 0 is given twice", "whole number"})
        EXPECT_TRUE(p.tw.log().Contains(engine::LogLevel::Warning, why)) << why;
}

TEST(InputUserData, AnUnparsableFileIsKeptAsideAndTheShippedMapsStand) {
    Pad p;
    const std::filesystem::path file = engine::Paths::persistentDataPath() / "controllerMaps.json";
    // Not valid JSON, so the whole file is refused, unlike the single bad entries above.
    ASSERT_TRUE(engine::WriteFileAtomic(file, std::string_view("{\"maps\": [garbage")));
    p.tw.log().ExpectError("not a store of controller maps");
    EXPECT_EQ(engine::InputUserData::Load(p.player, file), 0);
    EXPECT_EQ(p.pads().bindings[0].element, "y");
    EXPECT_FALSE(std::filesystem::exists(file));
    // The unreadable file is renamed with a number and its content kept, which leaves the original
    // name free.
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt-1"));
    EXPECT_TRUE(p.tw.log().Contains(engine::LogLevel::Error, "controllerMaps.json.corrupt-1"));
    // The first call moved the file away, so this one covers a player who has stored nothing yet.
    EXPECT_EQ(engine::InputUserData::Load(p.player, file), 0) << "no file: nothing, quietly";
}

}  // namespace
