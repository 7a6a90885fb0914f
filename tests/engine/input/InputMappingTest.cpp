// The input-mapping layer: player 0's actions from controller maps, rule sets, joysticks and
// custom controllers, evaluated once a frame in the "input sources updating" step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ControllerType;
using engine::InputConfig;
using engine::InputEvent;
using engine::InputMapping;
using engine::InputSystem;

// A small configuration: a fire button and an aim axis on keys, a joystick and a custom stick.
const char* kConfig = R"({"type": "InputConfiguration", "fields": {
  "categories": ["Default", "Aim"],
  "actions": [
    {"name": "Fire", "kind": "Button", "category": "Default"},
    {"name": "Aim", "kind": "Axis", "category": "Aim"}
  ],
  "customControllers": [{"tag": "Stick", "axes": ["SX", "SY"]}],
  "maps": [
    {"controller": "Keyboard", "category": "Default", "enabled": true,
     "bindings": [{"action": "Fire", "element": "Space"}]},
    {"controller": "Keyboard", "category": "Aim", "enabled": true,
     "bindings": [{"action": "Aim", "element": "D"}, {"action": "Aim", "element": "A", "range": "Negative"}]},
    {"controller": "Joystick", "category": "Default", "enabled": true,
     "bindings": [{"action": "Fire", "element": "righttrigger", "range": "Positive"}]},
    {"controller": "Joystick", "category": "Aim", "enabled": true, "deadZone": 0.2,
     "bindings": [{"action": "Aim", "element": "leftx"}, {"action": "Aim", "element": "lefty", "invert": true}]},
    {"controller": "Custom", "tag": "Stick", "category": "Aim", "enabled": false,
     "bindings": [{"action": "Aim", "element": "SX"}]}
  ],
  "ruleSets": [
    {"tag": "Pads", "enabled": false, "rules": [
      {"controller": "Joystick", "enable": false},
      {"controller": "Joystick", "categories": ["Aim"], "enable": true}]},
    {"tag": "Touch", "enabled": false, "rules": [
      {"controller": "Joystick", "enable": false},
      {"controller": "Custom", "enable": true}]}
  ]
}})";

// Parses kConfig afresh for the caller. A parse failure is recorded as a test failure with the
// parser's message, and the caller still gets a value to go on with.
InputConfig Fixture() {
    std::string error;
    auto config = InputConfig::Parse(kConfig, "input.json", error);
    EXPECT_TRUE(config) << error;
    // The result is tested before it is dereferenced, so a refused config gives an empty
    // InputConfig, and the tests fail on their own checks instead of crashing here.
    return config ? *config : InputConfig{};
}

// A world with the fixture loaded into its input mapping. The order of the members matters: the
// references are set up in declaration order, so tw must stay first for tw.world() to exist when
// mapping and player are bound. player is bound before Configure runs, so the tests count on
// Configure filling that same player in place.
struct Mapped {
    test::TestWorld tw;
    InputMapping& mapping = InputMapping::Of(tw.world());
    engine::InputPlayer& player = mapping.player();
    Mapped() { mapping.Configure(Fixture()); }
    // Hands an event to the world's InputSystem. The tests push first and then call Frame, and
    // read the player's actions after that frame.
    void Push(InputEvent e) { InputSystem::Of(tw.world()).Push(std::move(e)); }
    // Runs one frame of the world. Tests that measure time pass their own length in seconds.
    void Frame(double seconds = test::kFrame) { tw.Frame(seconds); }
};

// Walks the fixture's Space binding through press, hold, release and a tap. GetButton tells the
// state at the end of the frame's events, while GetButtonDown and GetButtonUp tell of changes
// within that frame, which is why both can be true while GetButton is false.
TEST(InputMapping, ButtonsReadDownHeldAndUpOnTheirFramesAndATapInOneFrame) {
    Mapped m;
    m.Push(InputEvent::Key("Space", true));
    m.Frame();
    EXPECT_TRUE(m.player.GetButtonDown("Fire"));
    EXPECT_TRUE(m.player.GetButton("Fire"));
    // No event is pushed for this frame: the key stays held from the one before, so the down edge
    // must go and the held state must remain.
    m.Frame();
    EXPECT_FALSE(m.player.GetButtonDown("Fire"));
    EXPECT_TRUE(m.player.GetButton("Fire"));
    m.Push(InputEvent::Key("Space", false));
    m.Frame();
    EXPECT_TRUE(m.player.GetButtonUp("Fire"));
    EXPECT_FALSE(m.player.GetButton("Fire"));
    // Pressed and released between two frames: down and up in one frame, never held.
    m.Push(InputEvent::Key("Space", true));
    m.Push(InputEvent::Key("Space", false));
    m.Frame();
    EXPECT_TRUE(m.player.GetButtonDown("Fire"));
    EXPECT_TRUE(m.player.GetButtonUp("Fire"));
    EXPECT_FALSE(m.player.GetButton("Fire"));
    // An empty frame after the tap shows that both edges last a single frame and are not carried
    // over.
    m.Frame();
    EXPECT_FALSE(m.player.GetButtonDown("Fire") || m.player.GetButtonUp("Fire"));
}

// Aim has four live bindings here: keys D and A, and the pad's leftx and lefty. The largest is
// chosen by magnitude and keeps its sign, so -1 from a key beats a positive deflection from the
// pad.
TEST(InputMapping, AxesTakeTheLargestBindingAndCountRealTimeActiveFromZero) {
    Mapped m;
    // A is bound with the Negative range, so holding it gives -1 and not 1.
    m.Push(InputEvent::Key("A", true));
    m.Frame();
    EXPECT_FLOAT_EQ(m.player.GetAxis("Aim"), -1.0f);
    EXPECT_FLOAT_EQ(m.player.GetAxisTimeActive("Aim"), 0.0f);  // its first non-zero frame
    // With the time scale at zero, scaled time would add nothing. The two frames of 0.25 s must
    // still add up to 0.5, which proves that the count runs on unscaled time.
    engine::Time::SetTimeScale(0.0f);                          // real seconds count while paused
    m.Frame(0.25);
    m.Frame(0.25);
    EXPECT_FLOAT_EQ(m.player.GetAxisTimeActive("Aim"), 0.5f);
    // The scale is set through a static call and not on this world, so it is put back before the
    // test goes on.
    engine::Time::SetTimeScale(1.0f);
    // A joystick deflection smaller than the key's does not win.
    m.Push(InputEvent::ControllerConnect(7, "Pad"));
    // Past the dead zone of 0.2 this reads (0.6 - 0.2) / (1 - 0.2) = 0.5, which is less than the 1
    // of the held key.
    m.Push(InputEvent::ControllerAxis(7, "leftx", 0.6f));
    m.Frame();
    EXPECT_FLOAT_EQ(m.player.GetAxis("Aim"), -1.0f);
    // Letting go of the key leaves leftx as the strongest binding. No new axis event is sent, so
    // the pad's last value has to be remembered from the frame before.
    m.Push(InputEvent::Key("A", false));
    m.Frame();
    // Dead zone 0.2: 0.6 is half of the remaining travel.
    EXPECT_NEAR(m.player.GetAxis("Aim"), 0.5f, 1e-6f);
    // leftx goes back to zero so that lefty alone decides the result. At 0.15 it lies under the
    // dead zone of 0.2 and must read as exactly zero, not as a small remainder.
    m.Push(InputEvent::ControllerAxis(7, "leftx", 0.0f));
    m.Push(InputEvent::ControllerAxis(7, "lefty", 0.15f));  // inside the dead zone
    m.Frame();
    EXPECT_EQ(m.player.GetAxis("Aim"), 0.0f);
    // A frame at zero also resets the active time, so the next deflection counts from zero again.
    EXPECT_EQ(m.player.GetAxisTimeActive("Aim"), 0.0f);
    // Full travel stays full after the dead zone, (1 - 0.2) / 0.8 = 1, and the binding's invert
    // flag then turns it into -1.
    m.Push(InputEvent::ControllerAxis(7, "lefty", 1.0f));  // inverted: SDL's y is down
    m.Frame();
    EXPECT_FLOAT_EQ(m.player.GetAxis("Aim"), -1.0f);
}

// Follows the enabled flags of four maps while rule sets are switched on, added and removed. Rules
// count in the order of the sets and, within a set, in the order they are listed. A map that no
// active rule matches keeps the flag it had.
TEST(InputMapping, RuleSetsLetTheLastMatchingRuleWinAndLeaveOtherMapsAlone) {
    Mapped m;
    auto& enabler = m.player.mapEnabler();
    auto* joyDefault = m.player.GetMap(ControllerType::Joystick, "Default");
    auto* joyAim = m.player.GetMap(ControllerType::Joystick, "Aim");
    auto* keys = m.player.GetMap(ControllerType::Keyboard, "Default");
    // This map starts disabled in the fixture, unlike the other three, so a rule that turns it on
    // can be told from one that leaves it alone.
    auto* custom = m.player.GetMap(ControllerType::Custom, "Aim", "Default", "Stick");
    // The pointers are dereferenced below, so a map that is not found has to end the test here.
    ASSERT_TRUE(joyDefault && joyAim && keys && custom);

    // enabled is a flag on the set; Apply carries the rules over to the maps. In Pads the first
    // rule turns off the joystick maps of both categories and the second turns Aim back on, so
    // Default ends up off and Aim on.
    enabler.Find("Pads")->enabled = true;
    enabler.Apply();
    EXPECT_FALSE(joyDefault->enabled);
    EXPECT_TRUE(joyAim->enabled);
    EXPECT_TRUE(keys->enabled);     // no rule names the keyboard
    EXPECT_FALSE(custom->enabled);  // nor custom controllers

    // Pads stays enabled as well. For the joystick's Aim map the matching rules now run false,
    // true (Pads), false (Touch), and the last one decides. Touch's second rule is the first to
    // name custom controllers, so it turns the Stick map on.
    enabler.Find("Touch")->enabled = true;  // later set: its joystick rule wins
    enabler.Apply();
    EXPECT_FALSE(joyAim->enabled);
    EXPECT_TRUE(custom->enabled);

    // A set added at run time and removed by tag.
    engine::MapEnablerRuleSet temporary{"Temporary", true, {{ControllerType::Keyboard, {}, "", false}}};
    // The rule's category list is empty, which matches any category, so it reaches the keyboard's
    // Default map. The set is added behind Pads and Touch.
    enabler.Add(temporary);
    enabler.Apply();
    EXPECT_FALSE(keys->enabled);
    // The return value is the number of sets removed, and Find gives null for the tag from then
    // on.
    EXPECT_EQ(enabler.RemoveByTag("Temporary"), 1);
    EXPECT_EQ(enabler.Find("Temporary"), nullptr);
    // Removing a set does not undo what it did. Code that wants the keyboard map back has to
    // enable it by another rule or directly.
    enabler.Apply();
    EXPECT_FALSE(keys->enabled);  // nothing left matches it: it keeps its state
}

// Follows two pads through connecting, being switched off, leaving and waiting unassigned. Fire is
// bound to the right trigger, so the state of the button shows whether a pad is feeding the
// player.
TEST(InputMapping, JoysticksJoinLeaveAndFeedOnlyWhileEnabledAndAssigned) {
    Mapped m;
    std::vector<std::string> notices;
    // Both listeners write to one list, so the check at the end covers the order of the notices as
    // well as their content.
    m.mapping.controllerConnected.AddListener(
        [&](const engine::Controller& c) { notices.push_back("+" + c.name + ":" + std::to_string(c.id)); });
    m.mapping.controllerDisconnected.AddListener(
        [&](const engine::Controller& c) { notices.push_back("-" + c.name); });

    // The connect goes in ahead of the axis event, so that pad 3 is known when its trigger value
    // arrives. Both take effect in one frame.
    m.Push(InputEvent::ControllerConnect(3, "Pad A"));
    m.Push(InputEvent::ControllerAxis(3, "righttrigger", 1.0f));
    m.Frame();
    // Nothing has set automatic assignment yet, so this also fixes its default as on. The size is
    // asserted because element 0 is read next.
    ASSERT_EQ(m.player.joysticks().size(), 1u);
    EXPECT_TRUE(m.player.joysticks()[0].enabled && m.player.joysticks()[0].isConnected);
    EXPECT_TRUE(m.player.GetButtonDown("Fire"));

    // The trigger is still pulled. Switching the joysticks off takes its value away, and the
    // player sees that as an ordinary release with an up edge.
    m.mapping.SetAllJoysticksEnabled(false);
    m.Frame();
    EXPECT_TRUE(m.player.GetButtonUp("Fire"));
    m.mapping.SetAllJoysticksEnabled(true);

    // Automatic assignment off: a new controller stays unassigned and feeds nothing.
    m.mapping.SetAutoAssignJoysticks(false);
    m.Push(InputEvent::ControllerConnect(4, "Pad B"));
    // Pad A leaves in the same frame in which Pad B arrives. Pad B must not take the free place
    // while automatic assignment is off.
    m.Push(InputEvent::ControllerDisconnect(3));
    m.Push(InputEvent::ControllerAxis(4, "righttrigger", 1.0f));
    m.Frame();
    EXPECT_TRUE(m.player.joysticks().empty());
    ASSERT_EQ(m.mapping.unassignedJoysticks().size(), 1u);
    // Pad B's trigger is fully pulled, so a true here would mean that an unassigned pad reaches
    // the actions.
    EXPECT_FALSE(m.player.GetButton("Fire"));
    // The trigger was pulled while Pad B was waiting and no further axis event is sent, so its
    // value must have been kept for Fire to read as held after the next frame.
    m.mapping.SetAutoAssignJoysticks(true);  // takes the waiting one at once
    m.Frame();
    EXPECT_EQ(m.player.joysticks().size(), 1u);
    EXPECT_TRUE(m.player.GetButton("Fire"));
    // The connect of pad 4 was pushed before the disconnect of pad 3, yet the notice that Pad A
    // left must come before the one for Pad B.
    EXPECT_EQ(notices, (std::vector<std::string>{"+Pad A:3", "-Pad A", "+Pad B:4"}));
}

// Feeds the custom stick from the layer's notice, as an on-screen stick does.
class StickFeeder : public engine::Behaviour {
public:
    // Set by the test between frames and written to the stick at the next notice.
    float value = 0.0f;
    // The handle from AddListener, kept so that OnDisable can remove this very listener.
    engine::ListenerId id = 0;
    // Subscribes for as long as the component is enabled. The configuration must hold a custom
    // controller tagged Stick, because the lambda uses the result of the lookup directly.
    void OnEnable() override {
        id = InputMapping::Current().inputSourcesUpdating.AddListener([this] {
            InputMapping::Current().player().FindCustomController("Stick")->SetAxisValue("SX", value);
        });
    }
    // The lambda holds this, so it must be off the list before the component goes away; otherwise
    // a later notice would call into a dead object.
    void OnDisable() override { InputMapping::Current().inputSourcesUpdating.RemoveListener(id); }
};

// Reads the aim in each physics step and frame of a frame.
class AimReader : public engine::Behaviour {
public:
    // Readings in call order, with one entry for a physics step and one for a frame.
    std::vector<float> seen;
    void OnPhysicsStep() override { seen.push_back(InputMapping::Current().player().GetAxis("Aim")); }
    void OnFrame() override { seen.push_back(InputMapping::Current().player().GetAxis("Aim")); }
};

// Puts a writer and a reader into one world. The stick is written during the notice, so the reader
// sees the new value in the same frame only if the actions are worked out after the listeners have
// run and before the physics step.
TEST(InputMapping, CustomControllersAreFedBeforeTheActionsOfTheFrameAreWorkedOut) {
    Mapped m;
    // The two readings expected below need exactly one physics step in the frame, so the step
    // length is fixed here.
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    // The Stick map is disabled in the fixture. Without this rule set the written value would
    // never reach Aim.
    m.player.mapEnabler().Find("Touch")->enabled = true;
    m.player.mapEnabler().Apply();
    auto* feeder = engine::GameObject::Create("Stick")->AddComponent<StickFeeder>();
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<AimReader>();
    // The readings of this first frame are thrown away, so seen holds just the frame that follows
    // the change to 0.75.
    m.Frame();
    reader->seen.clear();
    feeder->value = 0.75f;
    m.Frame();
    // Had the actions been worked out before the notice, the readings would show the stick's old
    // 0. The map has no dead zone, so 0.75 comes through unchanged.
    EXPECT_EQ(reader->seen, (std::vector<float>{0.75f, 0.75f}));  // the step and the frame alike
    EXPECT_FLOAT_EQ(m.player.FindCustomController("Stick")->GetAxis("SX"), 0.75f);
    // The expectation is set before the calls that log. It stands for one message, while the bad
    // axis is written twice, so the second write has to stay silent.
    m.tw.log().ExpectError("has no axis 'Nope'");
    m.player.FindCustomController("Stick")->SetAxisValue("Nope", 1.0f);
    m.player.FindCustomController("Stick")->SetAxisValue("Nope", 1.0f);  // once only
}

// Reads the same missing name through three getters. They return false or zero, and the count of
// one error shows that the message is held back per name and not per getter.
TEST(InputMapping, AnActionTheConfigurationLacksIsLoggedOnceAndReadsIdle) {
    Mapped m;
    m.tw.log().ExpectError("Input action 'Jump' is not in the input configuration");
    EXPECT_FALSE(m.player.GetButton("Jump"));
    EXPECT_FALSE(m.player.GetButtonDown("Jump"));
    EXPECT_EQ(m.player.GetAxis("Jump"), 0.0f);
    EXPECT_EQ(m.tw.log().Count(engine::LogLevel::Error), 1);
}

// Makes each bad file by one text replacement in the valid fixture, so the replaced part is the
// only thing wrong and the error must name that field.
TEST(InputConfig, BrokenFilesAreRefusedNamingTheField) {
    struct Case {
        const char* what;
        // from must match the fixture's text exactly, including spaces and line breaks. The first
        // match is the one replaced, so it has to be long enough to hit the right place: the
        // closing brace in "category": "Aim"} picks the action, while the maps have a comma there.
        std::string from, to;  // replaced in the fixture
        // Any part of the error will do, so some cases give just the field's path and leave the
        // wording open.
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unknown top-level field", R"("categories")", R"("extra": 1, "categories")",
         "field 'extra': unknown field"},
        {"unknown action kind", R"("kind": "Axis")", R"("kind": "Slider")",
         "field 'actions[1].kind': unknown kind"},
        {"duplicate action", R"("name": "Aim")", R"("name": "Fire")",
         "field 'actions[1].name': action \"Fire\" is given twice"},
        {"unknown category", R"("category": "Aim"})", R"("category": "Look"})",
         "field 'actions[1].category': unknown category \"Look\""},
        {"binding of an unknown action", R"({"action": "Fire", "element": "Space"})",
         R"({"action": "Shoot", "element": "Space"})",
         "field 'maps[0].bindings[0].action': unknown action \"Shoot\""},
        {"unknown key", R"("element": "Space")", R"("element": "Spacebar")",
         "field 'maps[0].bindings[0].element': unknown Keyboard element \"Spacebar\""},
        {"unknown controller element", R"("element": "leftx")", R"("element": "leftstickx")",
         "field 'maps[3].bindings[0].element': unknown Joystick element"},
        {"unknown custom axis", R"("element": "SX")", R"("element": "SZ")",
         "field 'maps[4].bindings[0].element'"},
        {"unknown custom tag", R"("tag": "Stick", "category")", R"("tag": "Wand", "category")",
         "field 'maps[4].tag': unknown custom controller \"Wand\""},
        {"unknown range", R"("range": "Negative")", R"("range": "Down")",
         "field 'maps[1].bindings[1].range'"},
        {"binding twice", R"({"action": "Aim", "element": "D"})",
         R"({"action": "Aim", "element": "D"}, {"action": "Aim", "element": "D"})", "is given twice"},
        {"binding twice, the key's case differing", R"({"action": "Aim", "element": "D"})",
         R"({"action": "Aim", "element": "D"}, {"action": "Aim", "element": "d"})", "is given twice"},
        {"map twice", R"("category": "Aim", "enabled": true, "deadZone")",
         R"("category": "Default", "enabled": true, "deadZone")", "field 'maps[3]': a second Joystick map"},
        {"dead zone on keys", R"("category": "Default", "enabled": true,
     "bindings": [{"action": "Fire", "element": "Space"}])",
         R"("category": "Default", "enabled": true, "deadZone": 0.1,
     "bindings": [{"action": "Fire", "element": "Space"}])",
         "field 'maps[0].deadZone'"},
        {"dead zone of 1", R"("deadZone": 0.2)", R"("deadZone": 1.0)", "field 'maps[3].deadZone'"},
        {"rule-set tag twice", R"("tag": "Touch")", R"("tag": "Pads")",
         "field 'ruleSets[1].tag': rule set \"Pads\" is given twice"},
        {"rule of an unknown category", R"("categories": ["Aim"])", R"("categories": ["Look"])",
         "field 'ruleSets[0].rules[1].categories[0]': unknown category \"Look\""},
        {"unknown controller type", R"({"controller": "Custom", "enable": true})",
         R"({"controller": "Wheel", "enable": true})", "field 'ruleSets[1].rules[1].controller'"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the replacements from piling up.
        std::string text = kConfig;
        const size_t at = text.find(c.from);
        // If kConfig is edited and a from text no longer occurs in it, the test stops here and
        // names the case, before replace is called with an invalid position.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        std::string error;
        EXPECT_FALSE(InputConfig::Parse(text, "config/input.json", error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

// A file of many names: each check is a lookup, so the load grows with the file, and a list past
// the limit is refused by its count before anything is read from it.
TEST(InputConfig, LongListsLoadInLinearTimeAndAListPastTheLimitIsRefusedByItsCount) {
    // Builds a file with categories C0, C1 and so on, actions spread over them by i % categories,
    // and one keyboard map that binds every action to Space. categories must be at least 1, for
    // the remainder and because the map uses C0. One key for many actions is allowed; only the
    // same action and element together count as a repeat.
    auto config = [](int categories, int actions) {
        std::string text = R"({"type": "InputConfiguration", "fields": {"categories": [)";
        for (int i = 0; i < categories; ++i) text += (i ? ",\"C" : "\"C") + std::to_string(i) + "\"";
        text += R"(], "actions": [)";
        for (int i = 0; i < actions; ++i)
            text += std::string(i ? "," : "") + R"({"name": "A)" + std::to_string(i) + R"(", "kind": "Button", "category": "C)" +
                    std::to_string(i % categories) + "\"}";
        text += R"(], "maps": [{"controller": "Keyboard", "category": "C0", "enabled": true, "bindings": [)";
        for (int i = 0; i < actions; ++i)
            text += std::string(i ? "," : "") + R"({"action": "A)" + std::to_string(i) + R"(", "element": "Space"})";
        return text + "]}]}}";
    };
    std::string error;
    // 40000 entries stay under the limit of 65536. A scan of the list for each name could take up
    // to 40000 x 40000, or 1.6 billion, comparisons, which would show as a very slow test.
    auto big = InputConfig::Parse(config(40000, 40000), "input.json", error);
    ASSERT_TRUE(big) << error;
    EXPECT_EQ(big->categories.size(), 40000u);
    EXPECT_EQ(big->maps.at(0).bindings.size(), 40000u);

    EXPECT_FALSE(InputConfig::Parse(config(400000, 1), "input.json", error));
    EXPECT_NE(error.find("field 'categories': 400000 entries, more than the limit of 65536"), std::string::npos)
        << error;
    // A name unknown among many is named, and the known list it prints is cut short.
    std::string unknown = config(1000, 1);
    // The 16 characters replaced are exactly "category": "C0". The actions come before the maps in
    // the text, so the first match is the category of action A0.
    unknown.replace(unknown.find(R"("category": "C0")"), 16, R"("category": "Cx")");
    EXPECT_FALSE(InputConfig::Parse(unknown, "input.json", error));
    EXPECT_NE(error.find("unknown category \"Cx\""), std::string::npos) << error;
    // Of the 1000 known categories 20 are printed and 980 are counted, which keeps the message
    // short however long the list is.
    EXPECT_NE(error.find("and 980 more"), std::string::npos) << error;
    EXPECT_LT(error.size(), 1000u);
}

// Loads the real asset, so renaming an action, a rule set or a stick axis in the file without
// changing the names here fails this test.
TEST(InputConfig, TheShippedFileHoldsTheGamesNamesAndFeedsTheAimFromTheOnScreenStick) {
    std::string error;
    auto config =
        InputConfig::Load(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets/config/input.json", error);
    ASSERT_TRUE(config) << error;
    test::TestWorld tw;
    auto& player = InputMapping::Of(tw.world()).player();
    // Configures the player directly, where the other tests go through the mapping.
    player.Configure(*config);
    for (const char* name :
         {"Primary Fire", "Secondary Fire", "Toggle Zoom", "Select Weapon 1", "Select Weapon 2",
          "Select Weapon 3", "Move To Previous Station", "Move To Next Station",
          "Toggle Objectives Overview Visibility", "Toggle Menu Visibility", "Mouse Left Click", "UIConfirm",
          "UICancel", "Navigate To Previous Planet", "Navigate To Next Planet", "Show Mission Unlock Details",
          "UISubmit"})
        EXPECT_TRUE(player.FindAction(name) && player.FindAction(name)->kind == engine::ActionKind::Button)
            << name;
    for (const char* name : {"Rotate Horizontal", "Rotate Vertical", "UIHorizontal", "UIVertical"})
        EXPECT_TRUE(player.FindAction(name) && player.FindAction(name)->kind == engine::ActionKind::Axis)
            << name;
    // The order is compared too, not just the names, since a later set overrides an earlier one
    // when both are enabled.
    std::vector<std::string> tags;
    for (const auto& s : player.mapEnabler().ruleSets()) tags.push_back(s.tag);
    EXPECT_EQ(tags,
              (std::vector<std::string>{"TouchMode", "CampaignMapMode", "UIMode", "TDMode", "FPSMode"}));
    EXPECT_TRUE(player.GetMap(ControllerType::Joystick, "Mission"));
    EXPECT_TRUE(player.GetMap(ControllerType::Joystick, "Gunner Camera"));

    // In Touch mode the on-screen stick's axes aim; controllers do not.
    player.mapEnabler().Find("TouchMode")->enabled = true;
    player.mapEnabler().Apply();
    auto* stick = player.FindCustomController("Virtual Joystick");
    ASSERT_TRUE(stick);
    // Values written by hand stay on the stick until they are overwritten, so they still hold in
    // the second frame below.
    stick->SetAxisValue("VHorizontal", 0.5f);
    stick->SetAxisValue("VVertical", -0.25f);
    InputSystem::Of(tw.world()).Push(InputEvent::ControllerConnect(1, "Pad"));
    // Full deflection is chosen on purpose: if the pad's map were still live, 1.0 would beat the
    // stick's 0.5 as the larger value.
    InputSystem::Of(tw.world()).Push(InputEvent::ControllerAxis(1, "rightx", 1.0f));
    tw.Frame();
    EXPECT_FLOAT_EQ(player.GetAxis("Rotate Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(player.GetAxis("Rotate Vertical"), -0.25f);
    // In FPS mode the controller aims and the stick does not.
    player.mapEnabler().Find("TouchMode")->enabled = false;
    player.mapEnabler().Find("FPSMode")->enabled = true;
    // One Apply after both flags are changed, so the maps go from one mode to the other in a
    // single step.
    player.mapEnabler().Apply();
    // Nothing new is pushed: the pad is still at 1.0 and the stick at 0.5 and -0.25. The
    // difference comes from the maps alone.
    tw.Frame();
    EXPECT_FLOAT_EQ(player.GetAxis("Rotate Horizontal"), 1.0f);
    // This is the check that the stick is off. Horizontal would read 1.0 either way, as the larger
    // value, but a live stick would still show its -0.25 here.
    EXPECT_EQ(player.GetAxis("Rotate Vertical"), 0.0f);
}

}  // namespace
