#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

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
    uint8_t mouse = 0;
    std::vector<int> fingers;
    std::map<int, uint32_t> controllers;  ///< connected ids and their buttons down
    Vector2 mousePosition{0.0f, 0.0f};
};

struct StepError {
    std::string message;
};

/// Reads the keys of one step; a key that is missing or of the wrong kind ends the reading.
class StepReader {
public:
    StepReader(const JsonValue& json, InputScript::Step& out, Held& held)
        : step(out), held(held), _json(json) {}

    InputScript::Step& step;
    Held& held;

    int Int(std::string_view key, int min, int max) {
        const JsonValue& v = Get(key);
        const double n = v.AsNumber();
        if (!v.isNumber() || n != std::floor(n) || n < min || n > max)
            Fail("\"" + std::string(key) + "\" must be a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max));
        return static_cast<int>(n);
    }
    float Number(std::string_view key, float min, float max) {
        const JsonValue& v = Get(key);
        const double n = v.AsNumber();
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
        if (!v.isArray() || v.size() != 2 || !v[0].isNumber() || !v[1].isNumber() ||
            !std::isfinite(v[0].AsNumber()) || !std::isfinite(v[1].AsNumber()))
            Fail("\"" + std::string(key) + "\" must be two numbers [x, y]");
        return Vector2(static_cast<float>(v[0].AsNumber()), static_cast<float>(v[1].AsNumber()));
    }
    [[noreturn]] static void Fail(std::string message) { throw StepError{std::move(message)}; }
    /// The key's value, or null when the step leaves it out.
    const JsonValue* Optional(std::string_view key) const { return _json.Find(key); }

private:
    const JsonValue& Get(std::string_view key) {
        const JsonValue* v = _json.Find(key);
        if (!v) Fail("\"" + std::string(key) + "\" is missing");
        return *v;
    }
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
    auto it = std::find_if(r.held.keys.begin(), r.held.keys.end(),
                           [&](const std::string& k) { return SameKeyName(k, key); });
    if (down && it != r.held.keys.end()) StepReader::Fail("the key \"" + key + "\" is already down");
    if (!down && it == r.held.keys.end()) StepReader::Fail("the key \"" + key + "\" is not down");
    if (down)
        r.held.keys.push_back(key);
    else
        r.held.keys.erase(it);
    r.step.events.push_back(InputEvent::Key(key, down));
}

void MouseButtonStep(StepReader& r, bool down) {
    const int button = r.Int("button", 0, 2);
    const auto bit = static_cast<uint8_t>(1u << button);
    if (down && (r.held.mouse & bit))
        StepReader::Fail("mouse button " + std::to_string(button) + " is already down");
    if (!down && !(r.held.mouse & bit))
        StepReader::Fail("mouse button " + std::to_string(button) + " is not down");
    r.held.mouse = static_cast<uint8_t>(down ? r.held.mouse | bit : r.held.mouse & ~bit);
    r.step.events.push_back(InputEvent::MouseButton(button, down));
}

void MouseMoveStep(StepReader& r) {
    const Vector2 position = r.Point("position");
    r.step.events.push_back(InputEvent::MouseMove(position, position - r.held.mousePosition));
    r.held.mousePosition = position;
}

void WheelStep(StepReader& r) {
    r.step.events.push_back(InputEvent::MouseWheel(r.Point("scroll")));
}

enum class TouchStep { Begin, Move, End, Cancel };

void Touch(StepReader& r, TouchStep kind) {
    const int finger = r.Int("finger", 0, 1000000);
    auto it = std::find(r.held.fingers.begin(), r.held.fingers.end(), finger);
    const std::string which = "finger " + std::to_string(finger);
    if (kind == TouchStep::Begin && it != r.held.fingers.end()) StepReader::Fail(which + " is already down");
    if (kind != TouchStep::Begin && it == r.held.fingers.end()) StepReader::Fail(which + " is not down");
    if (kind == TouchStep::Begin && r.held.fingers.size() >= static_cast<size_t>(InputState::kMaxTouches))
        StepReader::Fail(which + ": more than " + std::to_string(InputState::kMaxTouches) +
                         " fingers down at once");
    switch (kind) {
        case TouchStep::Begin:
            r.step.events.push_back(InputEvent::TouchBegin(finger, r.Point("position")));
            r.held.fingers.push_back(finger);
            break;
        case TouchStep::Move:
            r.step.events.push_back(InputEvent::TouchMove(finger, r.Point("position")));
            break;
        case TouchStep::End:
            r.step.events.push_back(InputEvent::TouchEnd(finger, r.Point("position")));
            r.held.fingers.erase(it);
            break;
        case TouchStep::Cancel:
            r.step.events.push_back(InputEvent::TouchCancel(finger));
            r.held.fingers.erase(it);
            break;
    }
}

/// The controller of the step, which must be connected.
uint32_t& Connected(StepReader& r, int& id) {
    id = r.Int("controller", 0, 1000000);
    auto it = r.held.controllers.find(id);
    if (it == r.held.controllers.end())
        StepReader::Fail("controller " + std::to_string(id) + " is not connected");
    return it->second;
}

void ControllerConnectStep(StepReader& r) {
    const int id = r.Int("controller", 0, 1000000);
    const std::string name = r.String("name");
    if (!r.held.controllers.emplace(id, 0u).second)
        StepReader::Fail("controller " + std::to_string(id) + " is already connected");
    r.step.events.push_back(InputEvent::ControllerConnect(id, name));
}

void ControllerDisconnectStep(StepReader& r) {
    int id = 0;
    Connected(r, id);
    r.held.controllers.erase(id);
    r.step.events.push_back(InputEvent::ControllerDisconnect(id));
}

void ControllerButtonStep(StepReader& r, bool down) {
    int id = 0;
    uint32_t& buttons = Connected(r, id);
    const std::string button = r.String("button");
    const int index = ControllerButtonIndex(button);
    if (index < 0)
        StepReader::Fail(
            "unknown controller button \"" + button +
            "\" (buttons are SDL's names: \"a\", \"b\", \"start\", \"dpup\", \"leftshoulder\", ...)");
    const uint32_t bit = 1u << index;
    const std::string which = "button \"" + button + "\" of controller " + std::to_string(id);
    if (down && (buttons & bit)) StepReader::Fail(which + " is already down");
    if (!down && !(buttons & bit)) StepReader::Fail(which + " is not down");
    buttons = down ? buttons | bit : buttons & ~bit;
    r.step.events.push_back(InputEvent::ControllerButton(id, button, down));
}

void ControllerAxisStep(StepReader& r) {
    int id = 0;
    Connected(r, id);
    const std::string axis = r.String("axis");
    if (ControllerAxisIndex(axis) < 0)
        StepReader::Fail(
            "unknown controller axis \"" + axis +
            "\" (axes are SDL's names: \"leftx\", \"lefty\", \"rightx\", \"righty\", \"lefttrigger\", "
            "\"righttrigger\")");
    const bool trigger = axis.ends_with("trigger");
    r.step.events.push_back(
        InputEvent::ControllerAxis(id, axis, r.Number("value", trigger ? 0.0f : -1.0f, 1.0f)));
}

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

/// The constant a "call" step passes: none, or one bool, number or text.
struct CallArgument {
    enum class Kind { None, Bool, Number, Text } kind = Kind::None;
    bool b = false;
    double number = 0.0;
    std::string text;
};

std::string CallMethodAt(const std::string& path, const std::string& componentName, const std::string& methodName,
                         const CallArgument& argument) {
    GameObject* object = FindObjectAtPath(path);
    if (!object) return "there is no object \"" + path + "\" in the loaded scenes";
    const TypeRecord* record = Content::Current().types().Find(componentName);
    if (!record || record->isAsset) return "there is no component type \"" + componentName + "\"";
    Component* target = nullptr;
    for (const auto& c : object->components())
        if (record->isInstance(c.get())) {
            target = c.get();
            break;
        }
    if (!target) return "the object \"" + path + "\" has no " + componentName;
    const MethodList& methods = *record->methods;
    const MethodInfo* method = nullptr;
    const int asInt = static_cast<int>(argument.number);
    const float asFloat = static_cast<float>(argument.number);
    const void* arg = nullptr;
    switch (argument.kind) {
        case CallArgument::Kind::None:
            method = methods.Find(methodName, typeid(void()));
            break;
        case CallArgument::Kind::Bool:
            method = methods.Find(methodName, typeid(void(bool)));
            arg = &argument.b;
            break;
        case CallArgument::Kind::Number:
            if (argument.number == std::floor(argument.number)) {
                method = methods.Find(methodName, typeid(void(int)));
                arg = &asInt;
            }
            if (!method) {
                method = methods.Find(methodName, typeid(void(float)));
                arg = &asFloat;
            }
            break;
        case CallArgument::Kind::Text:
            method = methods.Find(methodName, typeid(void(std::string)));
            arg = &argument.text;
            break;
    }
    if (!method)
        return componentName + " has no method \"" + methodName + "\" that content may call with " +
               (argument.kind == CallArgument::Kind::None ? "no argument" : "this argument");
    if (!target->isActiveAndEnabled()) return "the " + componentName + " of \"" + path + "\" is not active";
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

void CallStep(StepReader& r) {
    std::string path = r.String("path");
    std::string component = r.String("component");
    std::string method = r.String("method");
    CallArgument argument;
    if (const JsonValue* v = r.Optional("argument")) {
        if (v->isBool()) {
            argument.kind = CallArgument::Kind::Bool;
            argument.b = v->AsBool();
        } else if (v->isNumber() && std::isfinite(v->AsNumber())) {
            // Passed on as an int or a float: beyond the int range it would not convert.
            const double number = v->AsNumber();
            constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
            if (number < kMin || number > kMax)
                StepReader::Fail("\"argument\" must be a number from " +
                                 std::to_string(static_cast<int>(kMin)) + " to " +
                                 std::to_string(static_cast<int>(kMax)));
            argument.kind = CallArgument::Kind::Number;
            argument.number = number;
        } else if (v->isString()) {
            argument.kind = CallArgument::Kind::Text;
            argument.text = v->AsString();
        } else {
            StepReader::Fail("\"argument\" must be a bool, a number or a text");
        }
    }
    r.step.action = [path, component, method, argument] { return CallMethodAt(path, component, method, argument); };
}

void PressStep(StepReader& r) {
    std::string path = r.String("path");
    r.step.action = [path] { return PressButtonAt(path); };
}

/// The kinds a step may have. A new kind is one line here and its reading function.
struct StepKind {
    std::string_view name;
    std::string_view keys;  ///< the step's own keys besides "frame" and "step", space-separated
    void (*read)(StepReader&);
};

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
            const size_t end = std::min(kind.keys.find(' ', at), kind.keys.size());
            known = kind.keys.substr(at, end - at) == key;
            at = end + 1;
        }
        if (!known) return key;
    }
    return {};
}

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
    if (!kind.empty()) out += " (\"" + kind + "\" at frame " + std::to_string(frame) + ")";
    return out;
}

Result<InputScript> InputScript::Load(const std::filesystem::path& path) {
    auto text = ReadTextFile(path);
    if (!text) return LoadError{path.string(), "", "", text.error()};
    return Parse(text.value(), path.string());
}

Result<InputScript> InputScript::Parse(std::string_view text, std::string file) {
    std::string parseError;
    const auto root = ParseJson(text, &parseError);
    if (!root) return LoadError{file, "", "", parseError};
    if (!root->isArray())
        return LoadError{file, "", "",
                         "an input script is a list of steps ([{\"frame\": 1, \"step\": ...}, ...])"};

    InputScript script;
    script._file = file;
    Held held;
    for (size_t i = 0; i < root->size(); ++i) {
        const JsonValue& json = (*root)[i];
        Step step;
        step.number = static_cast<int>(i + 1);
        try {
            if (!json.isObject()) StepReader::Fail("a step is an object with \"frame\" and \"step\"");
            const JsonValue* frame = json.Find("frame");
            const double f = frame ? frame->AsNumber(-1.0) : -1.0;
            if (!frame || !frame->isNumber() || f != std::floor(f) || f < 1 || f > 1e12)
                StepReader::Fail("\"frame\" must be a whole number, 1 or more, at most 1000000000000");
            step.frame = static_cast<int64_t>(f);
            const JsonValue* kind = json.Find("step");
            if (!kind || !kind->isString())
                StepReader::Fail("\"step\" must name the kind of step (" + KindNames() + ")");
            const auto* found = std::find_if(std::begin(kStepKinds), std::end(kStepKinds),
                                             [&](const StepKind& k) { return k.name == kind->AsString(); });
            if (found == std::end(kStepKinds))
                StepReader::Fail("unknown step \"" + kind->AsString() + "\" (the kinds are " + KindNames() +
                                 ")");
            step.kind = kind->AsString();
            if (!script._steps.empty() && step.frame < script._steps.back().frame)
                StepReader::Fail("frame " + std::to_string(step.frame) +
                                 " comes before the frame of the step before (" +
                                 std::to_string(script._steps.back().frame) + ")");
            if (std::string unknown = UnknownKey(json, *found); !unknown.empty())
                StepReader::Fail("unknown key \"" + unknown + "\" (this step takes " + KeysOf(*found) + ")");
            StepReader reader(json, step, held);
            found->read(reader);
        } catch (const StepError& e) {
            return LoadError{file, "", "", step.Describe() + ": " + e.message};
        }
        script._steps.push_back(std::move(step));
    }
    return script;
}

// ---------------------------------------------------------------- playing

InputScriptPlayer& InputScriptPlayer::Play(World& world, InputScript script) {
    return static_cast<InputScriptPlayer&>(
        InputSystem::Of(world).AddSource(std::make_unique<InputScriptPlayer>(std::move(script))));
}

void InputScriptPlayer::Feed(InputSystem& input) {
    _frameBegin = _frameEnd = _next;
    if (failed()) return;
    const auto& steps = _script.steps();
    const int64_t frame = Time::frameCount();
    for (; _next < steps.size() && steps[_next].frame <= frame; ++_next)
        for (const InputEvent& e : steps[_next].events) input.Push(e);
    _frameEnd = _next;
}

void InputScriptPlayer::Act(InputSystem&) {
    const auto& steps = _script.steps();
    for (size_t i = _frameBegin; i < _frameEnd && !failed(); ++i) {
        if (!steps[i].action) continue;
        if (std::string problem = steps[i].action(); !problem.empty()) {
            _error = _script.file() + ": " + steps[i].Describe() + ": " + problem;
            Log::Error(_error);
            _next = steps.size();
        }
    }
}

GameObject* FindObjectAtPath(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (rootName.empty()) return nullptr;
    World& world = World::Current();
    std::vector<int> scenes = world.loadedScenes();
    scenes.push_back(world.keptScene());
    for (int scene : scenes)
        for (Transform* root : world.SceneRoots(scene)) {
            if (root->gameObject().name != rootName) continue;
            if (Transform* found = root->Find(rest)) return &found->gameObject();
        }
    return nullptr;
}

}  // namespace engine
