// A bad input script is a load error naming the file and the step, with what is wrong.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

// One row of the table below: a script and the start of the error it must give.
struct BadScript {
    // The whole content of the script file, written to disk as it stands.
    const char* text;
    const char* error;  ///< what follows "<file>: "
};

// The rows run from faults of the file, through faults of a single step, to steps that clash with
// what earlier steps left down or connected. Faults found while reading the JSON carry no step
// number. Later ones say "step N", counted from 1, and add the kind and frame once both are known.
// Frames may repeat but not go back, key names ignore case ("space" is already down after
// "Space"), and a trigger runs from 0 to 1 where a stick axis runs from -1 to 1.
const BadScript kBadScripts[] = {
    {R"([{"frame": 1, "step": "key down", "key": "Space"},)", "not valid JSON: "},
    {R"({"frame": 1, "step": "key down", "key": "Space"})", "an input script is a list of steps"},
    {R"([3])", "step 1: a step is an object with \"frame\" and \"step\""},
    {R"([{"step": "key down", "key": "Space"}])", "step 1: \"frame\" must be a whole number, 1 or more"},
    {R"([{"frame": 0, "step": "key down", "key": "Space"}])",
     "step 1: \"frame\" must be a whole number, 1 or more"},
    {R"([{"frame": 2.5, "step": "key down", "key": "Space"}])", "step 1: \"frame\" must be a whole number"},
    {R"([{"frame": 2e12, "step": "key down", "key": "Space"}])",
     "step 1: \"frame\" must be a whole number, 1 or more, at most 1000000000000"},
    {R"([{"frame": "2", "step": "key down", "key": "Space"}])", "step 1: \"frame\" must be a whole number"},
    {R"([{"frame": 1}])", "step 1: \"step\" must name the kind of step (\"key down\", \"key up\""},
    {R"([{"frame": 1, "step": "jump"}])", "step 1: unknown step \"jump\" (the kinds are \"key down\""},
    {R"([{"frame": 5, "step": "key down", "key": "A"}, {"frame": 3, "step": "key up", "key": "A"}])",
     "step 2 (\"key up\" at frame 3): frame 3 comes before the frame of the step before (5)"},
    {R"([{"frame": 1, "step": "key down", "key": "A", "frame": 2}])",
     "the key 'frame' is given twice in the object at [0]"},
    {R"([{"frame": 1, "step": "key down"}])", "step 1 (\"key down\" at frame 1): \"key\" is missing"},
    {R"([{"frame": 1, "step": "key down", "kee": "A"}])",
     "step 1 (\"key down\" at frame 1): unknown key \"kee\" (this step takes \"frame\", \"step\", \"key\")"},
    {R"([{"frame": 1, "step": "key down", "key": "A", "button": 0}])",
     "step 1 (\"key down\" at frame 1): unknown key \"button\" (this step takes \"frame\", \"step\", "
     "\"key\")"},
    {R"([{"frame": 1, "step": "key down", "key": "Spcae"}])",
     "step 1 (\"key down\" at frame 1): there is no key \"Spcae\" (key names are SDL's"},
    {R"([{"frame": 1, "step": "key down", "key": ""}])",
     "step 1 (\"key down\" at frame 1): \"key\" must be a non-empty text"},
    {R"([{"frame": 1, "step": "key up", "key": "Space"}])",
     "step 1 (\"key up\" at frame 1): the key \"Space\" is not down"},
    {R"([{"frame": 1, "step": "key down", "key": "Space"}, {"frame": 2, "step": "key down", "key": "space"}])",
     "step 2 (\"key down\" at frame 2): the key \"space\" is already down"},
    {R"([{"frame": 1, "step": "mouse down", "button": 3}])",
     "step 1 (\"mouse down\" at frame 1): \"button\" must be a whole number from 0 to 2"},
    {R"([{"frame": 1, "step": "mouse up", "button": 0}])",
     "step 1 (\"mouse up\" at frame 1): mouse button 0 is not down"},
    {R"([{"frame": 1, "step": "mouse move", "position": [1]}])",
     "step 1 (\"mouse move\" at frame 1): \"position\" must be two numbers [x, y]"},
    {R"([{"frame": 1, "step": "wheel", "scroll": 1}])",
     "step 1 (\"wheel\" at frame 1): \"scroll\" must be two numbers [x, y]"},
    {R"([{"frame": 1, "step": "touch move", "finger": 0, "position": [1, 1]}])",
     "step 1 (\"touch move\" at frame 1): finger 0 is not down"},
    {R"([{"frame": 1, "step": "touch begin", "finger": 0, "position": [1, 1]},
         {"frame": 1, "step": "touch begin", "finger": 0, "position": [2, 2]}])",
     "step 2 (\"touch begin\" at frame 1): finger 0 is already down"},
    {R"([{"frame": 1, "step": "controller button down", "controller": 0, "button": "a"}])",
     "step 1 (\"controller button down\" at frame 1): controller 0 is not connected"},
    {R"([{"frame": 1, "step": "controller connect", "controller": 0}])",
     "step 1 (\"controller connect\" at frame 1): \"name\" is missing"},
    {R"([{"frame": 1, "step": "controller connect", "controller": 0, "name": "Pad"},
         {"frame": 2, "step": "controller connect", "controller": 0, "name": "Pad"}])",
     "step 2 (\"controller connect\" at frame 2): controller 0 is already connected"},
    {R"([{"frame": 1, "step": "controller connect", "controller": 0, "name": "Pad"},
         {"frame": 2, "step": "controller button down", "controller": 0, "button": "A"}])",
     "step 2 (\"controller button down\" at frame 2): unknown controller button \"A\" (buttons are SDL's "
     "names"},
    {R"([{"frame": 1, "step": "controller connect", "controller": 0, "name": "Pad"},
         {"frame": 2, "step": "controller axis", "controller": 0, "axis": "leftx", "value": 1.5}])",
     "step 2 (\"controller axis\" at frame 2): \"value\" must be a number from -1 to 1"},
    {R"([{"frame": 1, "step": "controller connect", "controller": 0, "name": "Pad"},
         {"frame": 2, "step": "controller axis", "controller": 0, "axis": "lefttrigger", "value": -0.5}])",
     "step 2 (\"controller axis\" at frame 2): \"value\" must be a number from 0 to 1"},
    {R"([{"frame": 1, "step": "controller connect", "controller": 0, "name": "Pad"},
         {"frame": 2, "step": "controller axis", "controller": 0, "axis": "stick", "value": 0}])",
     "step 2 (\"controller axis\" at frame 2): unknown controller axis \"stick\""},
    {R"([{"frame": 1, "step": "press"}])", "step 1 (\"press\" at frame 1): \"path\" is missing"},
    // A call's number is passed as an int or a float: beyond the int range it is refused.
    {R"([{"frame": 1, "step": "call", "path": "A", "component": "B", "method": "C", "argument": 2147483648}])",
     "step 1 (\"call\" at frame 1): \"argument\" must be a number from -2147483648 to 2147483647"},
    {R"([{"frame": 1, "step": "call", "path": "A", "component": "B", "method": "C", "argument": 1e10}])",
     "step 1 (\"call\" at frame 1): \"argument\" must be a number from -2147483648 to 2147483647"},
    {R"([{"frame": 1, "step": "call", "path": "A", "component": "B", "method": "C", "argument": -1e300}])",
     "step 1 (\"call\" at frame 1): \"argument\" must be a number from -2147483648 to 2147483647"},
};

// Writes each row to a file of its own, loads it and compares the start of the message. Going
// through a real file is what lets the test check the path at the front.
TEST(InputScriptErrors, EachBadScriptIsAnErrorNamingTheFileAndTheStep) {
    test::TempFolder folder;
    int n = 0;
    for (const BadScript& bad : kBadScripts) {
        // Adds the script's text to any failure inside the loop, since the rows have no names.
        SCOPED_TRACE(bad.text);
        // n is raised before use, so the files are bad_1.json, bad_2.json and so on, in the order
        // of the table.
        const auto path = folder.path() / ("bad_" + std::to_string(++n) + ".json");
        test::TempFolder::Write(path, bad.text);
        auto script = engine::InputScript::Load(path);
        // error() is read next and has a meaning only for a failed load, so a script that loads by
        // mistake ends the test here.
        ASSERT_FALSE(script.ok());
        const std::string message = script.error().ToString();
        // rfind with position 0 can match only at the very start, so a result of 0 means "begins
        // with". The table can therefore leave off the tail of a long message, such as the list of
        // known kinds.
        EXPECT_EQ(message.rfind(path.string() + ": " + bad.error, 0), 0u) << message;
    }
}

// The folder is new and nothing is written to it, so the load fails on opening the file and there
// is no step to name. Just the file name is checked, which leaves the rest of the wording free.
TEST(InputScriptErrors, AMissingScriptNamesThePath) {
    test::TempFolder folder;
    auto script = engine::InputScript::Load(folder.path() / "nowhere.json");
    ASSERT_FALSE(script.ok());
    EXPECT_NE(script.error().ToString().find("nowhere.json"), std::string::npos) << script.error().ToString();
}

}  // namespace

// A screen reports 10 to 20 fingers: a script putting down more than the input keeps is refused at
// the step that passes it, and the input itself drops begins past its bound, so neither a script
// nor a device can make a frame's touch handling grow without end.
TEST(InputScriptErrors, MoreFingersDownThanTheInputKeepsIsRefusedAtTheStepAndDroppedByTheInput) {
    // Taken from InputState itself, so the script's limit and the input's limit are tested against
    // the same number, and the test follows if it changes.
    constexpr int kMax = engine::InputState::kMaxTouches;
    std::string text = "[";
    // The <= is deliberate: it gives kMax + 1 fingers, numbered from 0, which is one more than is
    // kept. They all begin at frame 1 and none is lifted.
    for (int finger = 0; finger <= kMax; ++finger)
        text += std::string(finger ? "," : "") + R"({"frame": 1, "step": "touch begin", "finger": )" +
                std::to_string(finger) + R"(, "position": [1, 1]})";
    text += "]";
    test::TempFolder folder;
    const auto path = folder.path() / "fingers.json";
    test::TempFolder::Write(path, text);
    auto script = engine::InputScript::Load(path);
    ASSERT_FALSE(script.ok());
    // The whole message is compared here. Steps count from 1 and fingers from 0, so the finger too
    // many is number kMax in step kMax + 1; with a limit of 20 that would be finger 20 in step 21.
    EXPECT_EQ(script.error().ToString(),
              path.string() + ": step " + std::to_string(kMax + 1) + " (\"touch begin\" at frame 1): finger " +
                  std::to_string(kMax) + ": more than " + std::to_string(kMax) + " fingers down at once");

    // The second half feeds InputState directly, as a device would, without the script's check in
    // front of it. The bound has to hold here by itself.
    engine::InputState input;
    input.BeginFrame();
    // The finger numbers 0 to 99999 are all different, so no begin can be taken for a finger
    // already down. Those past the bound are dropped without an error and the count stays at kMax.
    for (int finger = 0; finger < 100000; ++finger)
        input.Apply(engine::InputEvent::TouchBegin(finger, engine::Vector2(1.0f)));
    EXPECT_EQ(input.touchCount(), kMax);
    // Lifting one makes room for another.
    input.BeginFrame();
    // Finger 0 was the first to begin, so it is surely among those kept and its end has an effect.
    input.Apply(engine::InputEvent::TouchEnd(0, engine::Vector2(1.0f)));
    // The frame in which the finger was lifted is left behind before the next begin. By then the
    // ended touch must have given up its place.
    input.BeginFrame();
    input.BeginFrame();
    // 100000 was not used in the loop above, so finding it can only mean that this begin was
    // accepted.
    input.Apply(engine::InputEvent::TouchBegin(100000, engine::Vector2(2.0f)));
    // A new touch goes to the end of the list. Had the begin been dropped, the last entry would
    // still be one of the older fingers.
    EXPECT_EQ(input.GetTouch(input.touchCount() - 1).fingerId, 100000);
}
