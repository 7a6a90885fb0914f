/*
 * Reads a JSON list of timed steps into packed records and plays them into a world's input frame
 * by frame. While parsing, the step's kind is looked up in a table, keys it does not take are
 * refused, and the kind's reader fetches its values through a `StepReader`, which throws at the
 * first mistake. The readers share a record of what the script has left down and one pool of
 * texts, so the steps must be read in file order. In play, `Feed` has to run before `Act`: it
 * passes over the steps now due, queues the input ones and marks the range from which `Act` runs
 * presses and calls. Those find their object by path when they run, and a failure comes back as a
 * text that ends the play.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputState.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

/// What the script has left down so far, so that a step that would change nothing is an error.
struct Held {
    std::vector<std::string> keys;
    // One bit per mouse button: 5 means that buttons 0 and 2 are down.
    uint8_t mouse = 0;
    std::vector<int> fingers;
    std::map<int, uint32_t> controllers;  ///< connected ids and their buttons down
};

// Thrown by `StepReader::Fail` and caught around each single step in `Parse`, which puts the
// step's description in front of the message.
struct StepError {
    std::string message;
};

/// The script's texts, each kept once, and their indices while the script is read.
struct Texts {
    std::deque<std::string>& kept;
    // The keys must view the kept strings, not the caller's: a caller often passes a temporary
    // that is gone after the statement.
    std::unordered_map<std::string_view, uint32_t> index;  // views into `kept`

    // Returns the index of a text, adding it when it is new. The size before the insertion is the
    // new index: with one text kept, "Space" gets 1, and asking for "Space" again gives 1 without
    // a second copy.
    uint32_t Of(std::string_view text) {
        if (auto it = index.find(text); it != index.end()) return it->second;
        const auto at = static_cast<uint32_t>(kept.size());
        kept.emplace_back(text);
        index.emplace(kept.back(), at);
        return at;
    }
};

/// Reads the keys of one step; a key that is missing or of the wrong kind ends the reading.
class StepReader {
public:
    // Holds references only, so a reader must not outlive the JSON value and the step it was made
    // for.
    StepReader(const JsonValue& json, InputScript::Step& out, Held& held, Texts& texts,
               std::vector<InputScript::Call>& calls)
        : step(out), held(held), texts(texts), calls(calls), _json(json) {}

    InputScript::Step& step;
    Held& held;
    Texts& texts;
    std::vector<InputScript::Call>& calls;

    /// The step queues an event of `kind`.
    void Event(InputEventKind kind, int id, std::string_view name = {},
               Vector2 position = Vector2(0.0f, 0.0f)) {
        // Leaves `value` and `does` alone: an axis step sets its value itself, and `does` is
        // `Input` by default, which is what makes `Feed` queue the step.
        step.event = kind;
        step.id = id;
        step.text = name.empty() ? 0 : texts.Of(name);
        step.position = position;
    }

    int Int(std::string_view key, int min, int max) {
        const JsonValue& v = Get(key);
        const double n = v.AsNumber();
        // NaN fails the comparison with its own floor and an infinity fails the range, so the cast
        // below only sees whole numbers between `min` and `max`. 2.0 is accepted, 2.5 is not.
        if (!v.isNumber() || n != std::floor(n) || n < min || n > max)
            Fail("\"" + std::string(key) + "\" must be a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max));
        return static_cast<int>(n);
    }
    float Number(std::string_view key, float min, float max) {
        const JsonValue& v = Get(key);
        const double n = v.AsNumber();
        // Written as a negated "inside the range" because every comparison with NaN is false: `n <
        // min || n > max` would let NaN through.
        if (!v.isNumber() || !(n >= min && n <= max))
            Fail("\"" + std::string(key) + "\" must be a number from " + Text(min) + " to " + Text(max));
        return static_cast<float>(n);
    }
    std::string String(std::string_view key) {
        const JsonValue& v = Get(key);
        if (!v.isString() || v.AsString().empty())
            Fail("\"" + std::string(key) + "\" must be a non-empty text");
        return v.AsString();
    }
    Vector2 Point(std::string_view key) {
        const JsonValue& v = Get(key);
        // The type and size are tested before the elements are read, and the order of the
        // conditions keeps it so.
        if (!v.isArray() || v.size() != 2 || !v[0].isNumber() || !v[1].isNumber() ||
            !std::isfinite(v[0].AsNumber()) || !std::isfinite(v[1].AsNumber()))
            Fail("\"" + std::string(key) + "\" must be two numbers [x, y]");
        return Vector2(static_cast<float>(v[0].AsNumber()), static_cast<float>(v[1].AsNumber()));
    }
    // Being `noreturn`, it lets callers go on as if the check had passed, as `Get` does when it
    // dereferences its pointer.
    [[noreturn]] static void Fail(std::string message) { throw StepError{std::move(message)}; }
    /// The key's value, or null when the step leaves it out.
    const JsonValue* Optional(std::string_view key) const { return _json.Find(key); }

private:
    const JsonValue& Get(std::string_view key) {
        const JsonValue* v = _json.Find(key);
        if (!v) Fail("\"" + std::string(key) + "\" is missing");
        return *v;
    }
    // Shortens a limit for messages: 1 becomes "1.000000", then "1.", then "1", while 0.5 ends as
    // "0.5". The decimal point stops the removal of zeros, so 10 does not shrink to "1".
    static std::string Text(float f) {
        std::string s = std::to_string(f);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    const JsonValue& _json;
};

// ---------------------------------------------------------------- the step kinds

void KeyStep(StepReader& r, bool down) {
    const std::string key = r.String("key");
    if (!IsKeyName(key))
        StepReader::Fail("there is no key \"" + key +
                         "\" (key names are SDL's: \"A\", \"Space\", \"Left Shift\", \"Escape\", ...)");
    // Held keys are compared with `SameKeyName` rather than as plain strings, so that function
    // decides whether two spellings mean one key.
    auto it = std::find_if(r.held.keys.begin(), r.held.keys.end(),
                           [&](const std::string& k) { return SameKeyName(k, key); });
    if (down && it != r.held.keys.end()) StepReader::Fail("the key \"" + key + "\" is already down");
    // Once this check has passed, a key going up has a valid iterator, which the `erase` below
    // relies on.
    if (!down && it == r.held.keys.end()) StepReader::Fail("the key \"" + key + "\" is not down");
    if (down)
        r.held.keys.push_back(key);
    else
        r.held.keys.erase(it);
    r.Event(down ? InputEventKind::KeyDown : InputEventKind::KeyUp, 0, key);
}

void MouseButtonStep(StepReader& r, bool down) {
    // The range 0 to 2 also keeps the shifted bit inside the 8-bit mask: button 2 gives bit 4.
    const int button = r.Int("button", 0, 2);
    const auto bit = static_cast<uint8_t>(1u << button);
    if (down && (r.held.mouse & bit))
        StepReader::Fail("mouse button " + std::to_string(button) + " is already down");
    if (!down && !(r.held.mouse & bit))
        StepReader::Fail("mouse button " + std::to_string(button) + " is not down");
    // The bit operators work on `int`, hence the cast back. With buttons 0 and 2 down (5),
    // releasing button 0 leaves 4.
    r.held.mouse = static_cast<uint8_t>(down ? r.held.mouse | bit : r.held.mouse & ~bit);
    r.Event(down ? InputEventKind::MouseButtonDown : InputEventKind::MouseButtonUp, button);
}

void MouseMoveStep(StepReader& r) {
    // Only the target is stored. The motion depends on where the mouse was before, and `EventOf`
    // works it out during play.
    r.Event(InputEventKind::MouseMove, 0, {}, r.Point("position"));
}

void WheelStep(StepReader& r) {
    // The scroll amounts travel in the event's `position`; a wheel step has no field of its own
    // for them.
    r.Event(InputEventKind::MouseWheel, 0, {}, r.Point("scroll"));
}

enum class TouchStep { Begin, Move, End, Cancel };

// Handles the four touch kinds together because they share the finger's id and the check of its
// state. Begin needs a finger that is up, the other three one that is down, so `it` is valid
// wherever it is erased.
void Touch(StepReader& r, TouchStep kind) {
    const int finger = r.Int("finger", 0, 1000000);
    auto it = std::find(r.held.fingers.begin(), r.held.fingers.end(), finger);
    const std::string which = "finger " + std::to_string(finger);
    if (kind == TouchStep::Begin && it != r.held.fingers.end()) StepReader::Fail(which + " is already down");
    if (kind != TouchStep::Begin && it == r.held.fingers.end()) StepReader::Fail(which + " is not down");
    // Checked before the finger is added: with `kMaxTouches` fingers already down, one more is an
    // error while reading, not something play has to deal with.
    if (kind == TouchStep::Begin && r.held.fingers.size() >= static_cast<size_t>(InputState::kMaxTouches))
        StepReader::Fail(which + ": more than " + std::to_string(InputState::kMaxTouches) +
                         " fingers down at once");
    switch (kind) {
        case TouchStep::Begin:
            r.Event(InputEventKind::TouchBegin, finger, {}, r.Point("position"));
            r.held.fingers.push_back(finger);
            break;
        case TouchStep::Move:
            r.Event(InputEventKind::TouchMove, finger, {}, r.Point("position"));
            break;
        case TouchStep::End:
            r.Event(InputEventKind::TouchEnd, finger, {}, r.Point("position"));
            r.held.fingers.erase(it);
            break;
        case TouchStep::Cancel:
            // A cancel takes no position, so the event carries (0, 0).
            r.Event(InputEventKind::TouchCancel, finger);
            r.held.fingers.erase(it);
            break;
    }
}

/// The controller of the step, which must be connected.
uint32_t& Connected(StepReader& r, int& id) {
    // Writes the id to the caller and returns the controller's button bits by reference, so the
    // caller can change them in place. The reference lives until that controller is erased from
    // the map.
    id = r.Int("controller", 0, 1000000);
    auto it = r.held.controllers.find(id);
    if (it == r.held.controllers.end())
        StepReader::Fail("controller " + std::to_string(id) + " is not connected");
    return it->second;
}

void ControllerConnectStep(StepReader& r) {
    const int id = r.Int("controller", 0, 1000000);
    const std::string name = r.String("name");
    // `emplace` changes nothing when the id exists, and its flag then reports the duplicate. A new
    // controller starts with no buttons down.
    if (!r.held.controllers.emplace(id, 0u).second)
        StepReader::Fail("controller " + std::to_string(id) + " is already connected");
    r.Event(InputEventKind::ControllerConnect, id, name);
}

void ControllerDisconnectStep(StepReader& r) {
    int id = 0;
    Connected(r, id);
    // The button bits go with the entry, so a controller that disconnects with buttons down needs
    // no "up" steps, and connecting the same id again starts from none.
    r.held.controllers.erase(id);
    r.Event(InputEventKind::ControllerDisconnect, id);
}

void ControllerButtonStep(StepReader& r, bool down) {
    int id = 0;
    uint32_t& buttons = Connected(r, id);
    const std::string button = r.String("button");
    // A negative index means the name is unknown. This must be ruled out before the index is used
    // as a shift below.
    const int index = ControllerButtonIndex(button);
    if (index < 0)
        StepReader::Fail(
            "unknown controller button \"" + button +
            "\" (buttons are SDL's names: \"a\", \"b\", \"start\", \"dpup\", \"leftshoulder\", ...)");
    // The mask has 32 bits, so button indices must stay below 32.
    const uint32_t bit = 1u << index;
    const std::string which = "button \"" + button + "\" of controller " + std::to_string(id);
    if (down && (buttons & bit)) StepReader::Fail(which + " is already down");
    if (!down && !(buttons & bit)) StepReader::Fail(which + " is not down");
    buttons = down ? buttons | bit : buttons & ~bit;
    r.Event(down ? InputEventKind::ControllerButtonDown : InputEventKind::ControllerButtonUp, id, button);
}

void ControllerAxisStep(StepReader& r) {
    int id = 0;
    // Called just for its check; an axis step leaves the button bits as they are.
    Connected(r, id);
    const std::string axis = r.String("axis");
    if (ControllerAxisIndex(axis) < 0)
        StepReader::Fail(
            "unknown controller axis \"" + axis +
            "\" (axes are SDL's names: \"leftx\", \"lefty\", \"rightx\", \"righty\", \"lefttrigger\", "
            "\"righttrigger\")");
    // Triggers run from 0 to 1 and sticks from -1 to 1, told apart by the end of the name: -0.5 is
    // valid for "leftx" and an error for "lefttrigger".
    const bool trigger = axis.ends_with("trigger");
    const float value = r.Number("value", trigger ? 0.0f : -1.0f, 1.0f);
    r.Event(InputEventKind::ControllerAxis, id, axis);
    r.step.value = value;
}

// Returns an error text, or an empty one once the press has been made. A `Button` goes first; a
// `Toggle` is looked for only on an object without one. Both must be active and interactable, as
// nothing is pressed that a player could not press.
std::string PressButtonAt(const std::string& path) {
    GameObject* object = FindObjectAtPath(path);
    if (!object) return "there is no object \"" + path + "\" in the loaded scenes";
    auto* button = object->GetComponent<Button>();
    if (!button) {
        // A toggle is pressed as a click turns it: it flips.
        auto* toggle = object->GetComponent<Toggle>();
        if (!toggle) return "the object \"" + path + "\" has no Button or Toggle";
        if (!toggle->isActiveAndEnabled()) return "the toggle \"" + path + "\" is not active";
        if (!toggle->IsInteractable()) return "the toggle \"" + path + "\" is not interactable";
        World::Guard(*toggle, [toggle] { toggle->SetIsOn(!toggle->isOn()); });
        return {};
    }
    if (!button->isActiveAndEnabled()) return "the button \"" + path + "\" is not active";
    if (!button->IsInteractable()) return "the button \"" + path + "\" is not interactable";
    World::Guard(*button, [button] { button->Press(); });
    return {};
}

using Argument = InputScript::Call::Argument;

// Finds the object, then the component, then a method whose name and exact parameter type match,
// and calls it. Each lookup that fails returns its own message, and an empty text means success.
// The argument is passed as an untyped pointer, so the signature looked up and the type `arg`
// points to must agree in every case below.
std::string CallMethodAt(const std::string& path, const std::string& componentName,
                         const std::string& methodName, const InputScript::Call& call,
                         const std::string& text) {
    GameObject* object = FindObjectAtPath(path);
    if (!object) return "there is no object \"" + path + "\" in the loaded scenes";
    // Asset types share the registry with components and are refused here, as they cannot sit on
    // an object.
    const TypeRecord* record = Content::Current().types().Find(componentName);
    if (!record || record->isAsset) return "there is no component type \"" + componentName + "\"";
    Component* target = nullptr;
    // With several matching components on the object, the first in its list is used.
    for (const auto& c : object->components())
        if (record->isInstance(c.get())) {
            target = c.get();
            break;
        }
    if (!target) return "the object \"" + path + "\" has no " + componentName;
    const MethodList& methods = *record->methods;
    const MethodInfo* method = nullptr;
    // Both conversions are made ahead of the switch because `arg` points at these locals, which
    // must still exist at the call. `CallStep` has kept the number within the `int` range, so the
    // cast is defined.
    const int asInt = static_cast<int>(call.number);
    const float asFloat = static_cast<float>(call.number);
    const void* arg = nullptr;
    switch (call.argument) {
        case Argument::None:
            method = methods.Find(methodName, typeid(void()));
            break;
        case Argument::Bool:
            method = methods.Find(methodName, typeid(void(bool)));
            arg = &call.flag;
            break;
        case Argument::Number:
            // A whole number prefers an `int` method and falls back to a `float` one: 5 tries
            // `void(int)`, then `void(float)`, while 2.5 tries only `void(float)`.
            if (call.number == std::floor(call.number)) {
                method = methods.Find(methodName, typeid(void(int)));
                arg = &asInt;
            }
            if (!method) {
                method = methods.Find(methodName, typeid(void(float)));
                arg = &asFloat;
            }
            break;
        case Argument::Text:
            method = methods.Find(methodName, typeid(void(std::string)));
            arg = &text;
            break;
    }
    if (!method)
        return componentName + " has no method \"" + methodName + "\" that content may call with " +
               (call.argument == Argument::None ? "no argument" : "this argument");
    if (!target->isActiveAndEnabled()) return "the " + componentName + " of \"" + path + "\" is not active";
    // The table's functions take an array of argument pointers. Without an argument its one entry
    // is null, and the method found then takes no parameter.
    const void* args[1] = {arg};
    // A method that throws fails the step, as a press that cannot happen does.
    try {
        method->call(*target, args);
    } catch (const std::exception& e) {
        return componentName + "." + methodName + " of \"" + path + "\" failed: " + e.what();
    } catch (...) {
        return componentName + "." + methodName + " of \"" + path + "\" failed";
    }
    return {};
}

// Checks the form of the call only. Whether the object, component and method exist is found out
// when the step runs, since the path refers to the scenes loaded at that time.
void CallStep(StepReader& r) {
    const std::string path = r.String("path");
    InputScript::Call call;
    call.component = r.texts.Of(r.String("component"));
    call.method = r.texts.Of(r.String("method"));
    if (const JsonValue* v = r.Optional("argument")) {
        if (v->isBool()) {
            call.argument = Argument::Bool;
            call.flag = v->AsBool();
        } else if (v->isNumber() && std::isfinite(v->AsNumber())) {
            // Passed on as an int or a float: beyond the int range it would not convert.
            const double number = v->AsNumber();
            constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
            if (number < kMin || number > kMax)
                StepReader::Fail("\"argument\" must be a number from " +
                                 std::to_string(static_cast<int>(kMin)) + " to " +
                                 std::to_string(static_cast<int>(kMax)));
            call.argument = Argument::Number;
            call.number = number;
        } else if (v->isString()) {
            call.argument = Argument::Text;
            // Unlike `String`, this accepts an empty text as a value. `call.argument` is what
            // tells it from a call without an argument.
            call.argumentText = r.texts.Of(v->AsString());
        } else {
            StepReader::Fail("\"argument\" must be a bool, a number or a text");
        }
    }
    r.step.does = InputScript::Step::Does::Call;
    r.step.text = r.texts.Of(path);
    // A call's details live in a separate list to keep `Step` small, and `id` is their index
    // there. It has to be taken before the `push_back`, while the size still equals the new index.
    r.step.id = static_cast<int32_t>(r.calls.size());
    r.calls.push_back(call);
}

void PressStep(StepReader& r) {
    r.step.does = InputScript::Step::Does::Press;
    r.step.text = r.texts.Of(r.String("path"));
}

/// The kinds a step may have. A new kind is one line here and its reading function.
struct StepKind {
    std::string_view name;
    std::string_view keys;  ///< the step's own keys besides "frame" and "step", space-separated
    // A plain function pointer: lambdas without captures convert to it, which lets the table be
    // `constexpr`.
    void (*read)(StepReader&);
};

// The keys listed are those a step may have, not those it must have. A required key that is absent
// is reported by the reading function, so the optional "argument" of a call can stand here too.
constexpr StepKind kStepKinds[] = {
    {"key down", "key", [](StepReader& r) { KeyStep(r, true); }},
    {"key up", "key", [](StepReader& r) { KeyStep(r, false); }},
    {"mouse down", "button", [](StepReader& r) { MouseButtonStep(r, true); }},
    {"mouse up", "button", [](StepReader& r) { MouseButtonStep(r, false); }},
    {"mouse move", "position", MouseMoveStep},
    {"wheel", "scroll", WheelStep},
    {"touch begin", "finger position", [](StepReader& r) { Touch(r, TouchStep::Begin); }},
    {"touch move", "finger position", [](StepReader& r) { Touch(r, TouchStep::Move); }},
    {"touch end", "finger position", [](StepReader& r) { Touch(r, TouchStep::End); }},
    {"touch cancel", "finger", [](StepReader& r) { Touch(r, TouchStep::Cancel); }},
    {"controller connect", "controller name", ControllerConnectStep},
    {"controller disconnect", "controller", ControllerDisconnectStep},
    {"controller button down", "controller button", [](StepReader& r) { ControllerButtonStep(r, true); }},
    {"controller button up", "controller button", [](StepReader& r) { ControllerButtonStep(r, false); }},
    {"controller axis", "controller axis value", ControllerAxisStep},
    {"press", "path", PressStep},
    {"call", "path component method argument", CallStep},
};

/// The first key of `step` that its kind does not take, or empty.
std::string UnknownKey(const JsonValue& step, const StepKind& kind) {
    for (const std::string& key : step.keys()) {
        if (key == "frame" || key == "step") continue;
        bool known = false;
        for (size_t at = 0; at < kind.keys.size() && !known;) {
            // `find` gives `npos` at the last word, and `min` turns that into the end of the list.
            // For "finger position" the words end at 6 and 15, then `at` becomes 16 and the loop
            // stops.
            const size_t end = std::min(kind.keys.find(' ', at), kind.keys.size());
            known = kind.keys.substr(at, end - at) == key;
            at = end + 1;
        }
        if (!known) return key;
    }
    return {};
}

// Splits the list as `UnknownKey` does: for "key down" the result is "frame", "step", "key", each
// in quotes.
std::string KeysOf(const StepKind& kind) {
    std::string out = "\"frame\", \"step\"";
    for (size_t at = 0; at < kind.keys.size();) {
        const size_t end = std::min(kind.keys.find(' ', at), kind.keys.size());
        out += ", \"" + std::string(kind.keys.substr(at, end - at)) + "\"";
        at = end + 1;
    }
    return out;
}

std::string KindNames() {
    std::string out;
    for (const StepKind& k : kStepKinds) out += (out.empty() ? "\"" : ", \"") + std::string(k.name) + "\"";
    return out;
}

}  // namespace

std::string InputScript::Step::Describe() const {
    std::string out = "step " + std::to_string(number);
    // The kind is empty while a step is still being checked, so an error in "frame" or "step"
    // itself is reported by number alone.
    if (!kind.empty()) out += " (\"" + std::string(kind) + "\" at frame " + std::to_string(frame) + ")";
    return out;
}

Result<InputScript> InputScript::Load(const std::filesystem::path& path) {
    auto text = ReadTextFile(path);
    if (!text) return LoadError{path.string(), "", "", text.error()};
    // The path also becomes the script's file name, so errors during play name it as well.
    return Parse(text.value(), path.string());
}

Result<InputScript> InputScript::Parse(std::string_view text, std::string file) {
    InputScript script;
    script._file = file;
    Texts texts{script._texts, {}};
    texts.Of("");  // index 0: a step that names no text
    Held held;
    // Room for every step at once, so that the list never grows by copying: one '{' opens each
    // step, and no step is written in fewer than 32 bytes (which bounds a text of bare braces).
    script._steps.reserve(std::min<size_t>(static_cast<size_t>(std::count(text.begin(), text.end(), '{')),
                                           text.size() / 32 + 1));
    // Each step is read from its own small value as soon as the parser has it, then packed:
    // the whole list is never held as parsed values.
    const std::string error = ParseJsonList(
        text,
        [&](const JsonValue& json, size_t i) -> std::string {
            Step step;
            step.number =
                static_cast<uint32_t>(std::min<size_t>(i + 1, std::numeric_limits<uint32_t>::max()));
            // The exception stops here and becomes the returned text, so that it does not have to
            // pass through the JSON parser.
            try {
                if (!json.isObject()) StepReader::Fail("a step is an object with \"frame\" and \"step\"");
                const JsonValue* frame = json.Find("frame");
                const double f = frame ? frame->AsNumber(-1.0) : -1.0;
                // The upper limit keeps the number exact as a `double` and well inside `int64_t`,
                // so the cast below loses nothing. A missing frame was given -1 above and fails
                // here.
                if (!frame || !frame->isNumber() || f != std::floor(f) || f < 1 || f > 1e12)
                    StepReader::Fail("\"frame\" must be a whole number, 1 or more, at most 1000000000000");
                step.frame = static_cast<int64_t>(f);
                const JsonValue* kind = json.Find("step");
                if (!kind || !kind->isString())
                    StepReader::Fail("\"step\" must name the kind of step (" + KindNames() + ")");
                const auto* found =
                    std::find_if(std::begin(kStepKinds), std::end(kStepKinds),
                                 [&](const StepKind& k) { return k.name == kind->AsString(); });
                if (found == std::end(kStepKinds))
                    StepReader::Fail("unknown step \"" + kind->AsString() + "\" (the kinds are " +
                                     KindNames() + ")");
                // Points at the table's own literal, which lasts for the whole program; a view of
                // the JSON text would dangle once this step's value is gone.
                step.kind = found->name;
                // Frames may repeat but not go back: after a step at frame 5, another at 5 is fine
                // and one at 3 is an error. `Feed` relies on this order, as it stops at the first
                // step that is not yet due.
                if (!script._steps.empty() && step.frame < script._steps.back().frame)
                    StepReader::Fail("frame " + std::to_string(step.frame) +
                                     " comes before the frame of the step before (" +
                                     std::to_string(script._steps.back().frame) + ")");
                // Comes before the reading, so a misspelled key is named as unknown rather than
                // the right one being called missing.
                if (std::string unknown = UnknownKey(json, *found); !unknown.empty())
                    StepReader::Fail("unknown key \"" + unknown + "\" (this step takes " + KeysOf(*found) +
                                     ")");
                StepReader reader(json, step, held, texts, script._calls);
                found->read(reader);
            } catch (const StepError& e) {
                return step.Describe() + ": " + e.message;
            }
            // Only a step that was read completely is added, so `back()` above refers to the last
            // valid one.
            script._steps.push_back(step);
            return {};
        },
        "an input script is a list of steps ([{\"frame\": 1, \"step\": ...}, ...])");
    if (!error.empty()) return LoadError{file, "", "", error};
    return script;
}

// Must be called once per input step and in order, because a move both uses and updates `mouse`.
// From (640, 360) a move to (650, 350) gives a delta of (10, -10).
InputEvent InputScript::EventOf(const Step& step, Vector2& mouse) const {
    InputEvent e;
    e.kind = step.event;
    e.id = step.id;
    e.name = _texts[step.text];
    e.position = step.position;
    e.value = step.value;
    if (step.event == InputEventKind::MouseMove) {
        e.delta = step.position - mouse;
        mouse = step.position;
    }
    return e;
}

std::string InputScript::Run(const Step& step) const {
    const std::string& path = _texts[step.text];
    if (step.does == Step::Does::Press) return PressButtonAt(path);
    // An input step has nothing to run and counts as a success.
    if (step.does != Step::Does::Call) return {};
    const Call& call = _calls[static_cast<size_t>(step.id)];
    return CallMethodAt(path, _texts[call.component], _texts[call.method], call, _texts[call.argumentText]);
}

// ---------------------------------------------------------------- playing

InputScriptPlayer& InputScriptPlayer::Play(World& world, InputScript script) {
    // The cast down is valid because the source handed over is the player created in this very
    // statement.
    return static_cast<InputScriptPlayer&>(
        InputSystem::Of(world).AddSource(std::make_unique<InputScriptPlayer>(std::move(script))));
}

void InputScriptPlayer::Feed(InputSystem& input) {
    // The range is emptied before the check for failure, so that `Act` finds no steps of an
    // earlier frame to run again.
    _frameBegin = _frameEnd = _next;
    if (failed()) return;
    const auto& steps = _script.steps();
    const int64_t frame = Time::frameCount();
    // Takes every step due by now, not just those of this frame. If play begins at frame 10 with
    // steps at 2, 2 and 12, the first two are taken at once and the third waits. Presses and calls
    // are passed over here but stay inside the marked range.
    for (; _next < steps.size() && steps[_next].frame <= frame; ++_next)
        if (steps[_next].does == InputScript::Step::Does::Input)
            input.Push(_script.EventOf(steps[_next], _mouse));
    _frameEnd = _next;
}

void InputScriptPlayer::Act(InputSystem&) {
    const auto& steps = _script.steps();
    // Runs the actions in file order. `_error` being set is what ends the loop, so the actions
    // after a failed one do not run, even in the same frame.
    for (size_t i = _frameBegin; i < _frameEnd && !failed(); ++i) {
        if (steps[i].does == InputScript::Step::Does::Input) continue;
        if (std::string problem = _script.Run(steps[i]); !problem.empty()) {
            _error = _script.file() + ": " + steps[i].Describe() + ": " + problem;
            Log::Error(_error);
            // Moving past the last step makes `finished()` true as well, so whoever waits for the
            // end of the script does not wait forever after a failure.
            _next = steps.size();
        }
    }
}

GameObject* FindObjectAtPath(std::string_view path) {
    // "Canvas/Menu/Play" splits into the root "Canvas" and the rest "Menu/Play". Without a slash
    // the whole path is the root's name and the rest is empty.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Covers an empty path and one that starts with a slash.
    if (rootName.empty()) return nullptr;
    World& world = World::Current();
    std::vector<int> scenes = world.loadedScenes();
    // Added last, so an object in a loaded scene wins over one with the same path in the kept
    // scene.
    scenes.push_back(world.keptScene());
    for (int scene : scenes)
        for (Transform* root : world.SceneRoots(scene)) {
            if (root->gameObject().name != rootName) continue;
            // Roots may share a name, so a root without the wanted child does not end the search;
            // the next one with that name is tried.
            if (Transform* found = root->Find(rest)) return &found->gameObject();
        }
    return nullptr;
}

}  // namespace engine
