/*
 * Turns raw input into the state of named actions. Configure copies the actions and maps and
 * numbers the bindings; Resolve flattens those bindings into a list that needs no name lookups for
 * actions or maps; Evaluate runs through that list each frame and writes one state per action,
 * which the getters then read. _actions, _states, _values and _tapped run in parallel, so an
 * action's id must equal its position in _actions. Changed bindings are picked up at the next
 * Evaluate.
 */
#include "engine/input/InputPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {
// Ten pixels of motion in a frame give an axis value of 1. The wheel uses the same factor, so one
// notch gives 0.1.
constexpr float kMouseAxisPerPixel = 0.1f;
// The comparison is strict: a value of exactly 0.5 does not count as held.
constexpr float kButtonThreshold = 0.5f;

float ApplyDeadZone(float v, float deadZone) {
    const float size = std::fabs(v);
    if (size <= deadZone) return 0.0f;
    return std::copysign(std::min(1.0f, (size - deadZone) / (1.0f - deadZone)), v);
}
}  // namespace

InputPlayer::InputPlayer() : _enabler(&_maps) {
    _keyboard.type = ControllerType::Keyboard;
    _keyboard.name = "Keyboard";
    _mouse.type = ControllerType::Mouse;
    _mouse.name = "Mouse";
}

// Replaces actions, maps, rule sets and custom controllers and clears every action's state, but
// leaves the joysticks alone. Pointers obtained earlier from FindAction, GetMap or
// FindCustomController must not be used afterwards.
void InputPlayer::Configure(const InputConfig& config) {
    _actions = config.actions;
    _states.assign(_actions.size(), ActionState{});
    _values.assign(_actions.size(), 0.0f);
    _tapped.assign(_actions.size(), 0);
    _maps = config.maps;
    // Ids run on across all maps: with two bindings in the first map and three in the second, they
    // are 0, 1 and 2 to 4.
    int id = 0;
    for (auto& map : _maps)
        for (auto& binding : map.bindings) binding.id = id++;
    // Copied after the numbering, so restored defaults get their original ids back.
    _defaultMaps = _maps;
    // A new enabler drops the rule sets of the previous configuration before the new ones are
    // added.
    _enabler = MapEnabler(&_maps);
    for (const auto& set : config.ruleSets) _enabler.Add(set);
    _custom.clear();
    for (size_t i = 0; i < config.customControllers.size(); ++i) {
        CustomController c;
        c.id = static_cast<int>(i);
        c.tag = config.customControllers[i].tag;
        c.name = c.tag;
        c.SetAxisNames(config.customControllers[i].axes);
        _custom.push_back(std::move(c));
    }
    // Must come last, since resolving looks up both the actions and the custom controllers' axis
    // names.
    Resolve();
}

const InputAction* InputPlayer::FindAction(std::string_view name) const {
    for (const auto& a : _actions)
        if (a.name == name) return &a;
    return nullptr;
}

std::vector<const InputAction*> InputPlayer::ActionsInCategory(std::string_view category) const {
    std::vector<const InputAction*> out;
    for (const auto& a : _actions)
        if (a.category == category) out.push_back(&a);
    return out;
}

CustomController* InputPlayer::FindCustomController(std::string_view tag) {
    for (auto& c : _custom)
        if (c.tag == tag) return &c;
    return nullptr;
}

// Returns the first match or null. The tag counts only for custom controllers, and an empty tag
// accepts any of them.
ControllerMap* InputPlayer::GetMap(ControllerType type, std::string_view category, std::string_view layout,
                                   std::string_view controllerTag) {
    for (auto& m : _maps)
        if (m.type == type && m.category == category && m.layout == layout &&
            (type != ControllerType::Custom || controllerTag.empty() || m.controllerTag == controllerTag))
            return &m;
    return nullptr;
}

// Finds the state by the action's position. Each unknown name is logged once and remembered, so
// code that asks every frame does not flood the log. Null tells the getters to answer false or 0.
const InputPlayer::ActionState* InputPlayer::StateOf(std::string_view action) const {
    for (size_t i = 0; i < _actions.size(); ++i)
        if (_actions[i].name == action) return &_states[i];
    // Without any configuration (a content folder lacking the file) everything reads idle quietly.
    if (!_actions.empty() &&
        std::find(_reportedUnknown.begin(), _reportedUnknown.end(), action) == _reportedUnknown.end()) {
        _reportedUnknown.emplace_back(action);
        Log::Error("Input action '" + std::string(action) +
                   "' is not in the input configuration (config/input.json); it reads idle");
    }
    return nullptr;
}

bool InputPlayer::GetButton(std::string_view action) const {
    const ActionState* s = StateOf(action);
    return s && s->held;
}
bool InputPlayer::GetButtonDown(std::string_view action) const {
    const ActionState* s = StateOf(action);
    return s && s->down;
}
bool InputPlayer::GetButtonUp(std::string_view action) const {
    const ActionState* s = StateOf(action);
    return s && s->up;
}
float InputPlayer::GetAxis(std::string_view action) const {
    const ActionState* s = StateOf(action);
    return s ? s->value : 0.0f;
}
float InputPlayer::GetAxisTimeActive(std::string_view action) const {
    const ActionState* s = StateOf(action);
    return s ? s->timeActive : 0.0f;
}

// One past the highest id in any map, so ids 0, 1 and 4 give 5; without bindings it is 0.
int InputPlayer::NextBindingId() const {
    int next = 0;
    for (const auto& m : _maps)
        for (const auto& b : m.bindings) next = std::max(next, b.id + 1);
    return next;
}

// Puts back only the bindings, so a map's enabled flag and dead zone stay as they are. Maps are
// paired by type, tag, category and layout, and one without a default counterpart is left
// unchanged.
void InputPlayer::RestoreDefaultMaps(ControllerType type) {
    for (auto& map : _maps) {
        if (map.type != type) continue;
        for (const auto& original : _defaultMaps)
            if (original.type == map.type && original.controllerTag == map.controllerTag &&
                original.category == map.category && original.layout == map.layout)
                map.bindings = original.bindings;
    }
    NotifyBindingsChanged();
}

size_t InputPlayer::BindingCount() const {
    size_t n = 0;
    for (const auto& m : _maps) n += m.bindings.size();
    return n;
}

// Rebuilds the flat list from scratch. Bindings whose action or element is unknown are left out,
// so later steps can use the stored indices without checking names again. They remain in their map
// and are tried again at the next rebuild.
void InputPlayer::Resolve() {
    _resolved.clear();
    for (size_t m = 0; m < _maps.size(); ++m) {
        const ControllerMap& map = _maps[m];
        // Stays -1 when no custom controller has the map's tag; all of that map's bindings are
        // then dropped below.
        int custom = -1;
        if (map.type == ControllerType::Custom)
            for (size_t c = 0; c < _custom.size(); ++c)
                if (_custom[c].tag == map.controllerTag) custom = static_cast<int>(c);
        for (const ActionElementMap& b : map.bindings) {
            const InputAction* action = FindAction(b.action);
            if (!action) continue;  // a binding added at run time to an unknown action
            Resolved r;
            // An index rather than a copy, so Evaluate sees the map's current enabled flag and
            // dead zone without a rebuild.
            r.map = static_cast<int>(m);
            r.action = action->id;
            r.range = b.range;
            r.invert = b.invert;
            bool known = true;
            switch (map.type) {
                case ControllerType::Keyboard:
                    r.kind = ElementKind::Key;
                    r.key = b.element;
                    known = IsKeyName(b.element);
                    break;
                case ControllerType::Mouse:
                    if (b.element == "x") {
                        r.kind = ElementKind::MouseX;
                    } else if (b.element == "y") {
                        r.kind = ElementKind::MouseY;
                    } else if (b.element == "wheel") {
                        // A button turned by the wheel is pressed by any notch: one notch is far
                        // below a button's half-way mark as an axis value.
                        r.kind = action->kind == ActionKind::Button ? ElementKind::MouseWheelNotch
                                                                    : ElementKind::MouseWheel;
                    } else {
                        r.kind = ElementKind::MouseButton;
                        r.index = b.element == "left"     ? 0
                                  : b.element == "right"  ? 1
                                  : b.element == "middle" ? 2
                                                          : -1;
                        known = r.index >= 0;
                    }
                    break;
                case ControllerType::Joystick:
                    // Button names are tried first; a name that is neither button nor axis is
                    // dropped.
                    if (int button = ControllerButtonIndex(b.element); button >= 0) {
                        r.kind = ElementKind::JoyButton;
                        r.key = b.element;
                    } else {
                        r.kind = ElementKind::JoyAxis;
                        r.key = b.element;
                        known = ControllerAxisIndex(b.element) >= 0;
                    }
                    break;
                case ControllerType::Custom:
                    r.kind = ElementKind::CustomAxis;
                    r.custom = custom;
                    r.index = custom >= 0 ? _custom[static_cast<size_t>(custom)].AxisIndex(b.element) : -1;
                    known = r.index >= 0;
                    break;
            }
            if (known) _resolved.push_back(std::move(r));
        }
    }
    // Remembers which state of the maps the list was built from, for Evaluate to compare.
    _resolvedCount = BindingCount();
    _resolvedRevision = _revision;
}

// Reads one element and gives its signed contribution to the action. Range is applied before
// invert: a stick at -0.8 gives 0 for the positive half and -0.8 for the negative half, which
// invert turns into 0.8.
float InputPlayer::ElementValue(const Resolved& r, const InputState& input, const Controller* joystick,
                                float deadZone) const {
    float v = 0.0f;
    bool isButton = false;
    switch (r.kind) {
        case ElementKind::Key:
            isButton = true;
            v = input.GetKey(r.key) ? 1.0f : 0.0f;
            break;
        case ElementKind::MouseButton:
            isButton = true;
            v = input.GetMouseButton(r.index) ? 1.0f : 0.0f;
            break;
        case ElementKind::MouseX:
            v = input.mouseDelta().x * kMouseAxisPerPixel;
            break;
        case ElementKind::MouseY:
            v = input.mouseDelta().y * kMouseAxisPerPixel;
            break;
        case ElementKind::MouseWheel:
            v = input.mouseScrollDelta().y * kMouseAxisPerPixel;
            break;
        case ElementKind::MouseWheelNotch: {
            // The turn's direction, kept or dropped by the range like an axis's.
            const float y = input.mouseScrollDelta().y;
            v = y > 0.0f ? 1.0f : y < 0.0f ? -1.0f : 0.0f;
            break;
        }
        case ElementKind::JoyButton:
        case ElementKind::JoyAxis: {
            // Looked up by id on each read; a pad missing from the raw state contributes nothing.
            const GameControllerState* pad = joystick ? input.GetController(joystick->id) : nullptr;
            if (!pad) return 0.0f;
            if (r.kind == ElementKind::JoyButton) {
                isButton = true;
                v = pad->GetButton(r.key) ? 1.0f : 0.0f;
            } else {
                v = ApplyDeadZone(pad->GetAxis(r.key), deadZone);
            }
            break;
        }
        case ElementKind::CustomAxis:
            v = _custom[static_cast<size_t>(r.custom)].GetAxis(r.index);
            break;
    }
    // A button has no halves to choose from, so its range gives a direction instead: one key bound
    // as positive and another as negative drive an axis to 1 and -1.
    if (isButton) {
        if (r.range == AxisRange::Negative) v = -v;
    } else if (r.range == AxisRange::Positive) {
        v = std::max(v, 0.0f);
    } else if (r.range == AxisRange::Negative) {
        v = std::min(v, 0.0f);
    }
    return r.invert ? -v : v;
}

// True when an element went down this frame but is no longer held. Its value reads 0 by then, so
// without this check a very quick press would be lost. Axes, motion and the wheel have no such
// case.
bool InputPlayer::Tapped(const Resolved& r, const InputState& input, const Controller* joystick) {
    switch (r.kind) {
        case ElementKind::Key:
            return input.GetKeyDown(r.key) && !input.GetKey(r.key);
        case ElementKind::MouseButton:
            return input.GetMouseButtonDown(r.index) && !input.GetMouseButton(r.index);
        case ElementKind::JoyButton: {
            const GameControllerState* pad = joystick ? input.GetController(joystick->id) : nullptr;
            return pad && pad->GetButtonDown(r.key) && !pad->GetButton(r.key);
        }
        default:
            return false;
    }
}

// Gathers the strongest value for each action from all enabled sources, then derives held, down,
// up and active time by comparing with the previous frame's state. It should therefore run once
// per frame: a second run on the same input would clear the down and up of an ordinary press.
void InputPlayer::Evaluate(const InputState& input, float realDelta) {
    // The count catches bindings added or removed directly in a map. A rewrite that keeps the
    // count is noticed only through _revision.
    if (_revision != _resolvedRevision || BindingCount() != _resolvedCount) Resolve();
    std::fill(_values.begin(), _values.end(), 0.0f);
    std::fill(_tapped.begin(), _tapped.end(), 0);
    // The largest magnitude wins and values are not added up: 0.4 and -0.7 give -0.7. On a tie the
    // first one offered stays, so opposite keys held together do not cancel out; the earlier
    // binding decides.
    auto offer = [this](int action, float v) {
        if (std::fabs(v) > std::fabs(_values[static_cast<size_t>(action)]))
            _values[static_cast<size_t>(action)] = v;
    };
    auto feed = [&](const Resolved& r, const Controller* joystick, float deadZone) {
        offer(r.action, ElementValue(r, input, joystick, deadZone));
        if (Tapped(r, input, joystick)) _tapped[static_cast<size_t>(r.action)] = 1;
    };
    for (const Resolved& r : _resolved) {
        const ControllerMap& map = _maps[static_cast<size_t>(r.map)];
        if (!map.enabled) continue;
        switch (map.type) {
            case ControllerType::Keyboard:
                if (_keyboard.enabled) feed(r, nullptr, 0.0f);
                break;
            case ControllerType::Mouse:
                if (_mouse.enabled) feed(r, nullptr, 0.0f);
                break;
            // One binding is read from each usable joystick, so the pad pushed furthest decides
            // the value.
            case ControllerType::Joystick:
                for (const Controller& j : _joysticks)
                    if (j.enabled && j.isConnected) feed(r, &j, map.deadZone);
                break;
            case ControllerType::Custom:
                if (r.custom >= 0 && _custom[static_cast<size_t>(r.custom)].enabled) feed(r, nullptr, 0.0f);
                break;
        }
    }
    for (size_t i = 0; i < _actions.size(); ++i) {
        ActionState& s = _states[i];
        float v = _values[i];
        // Both must be read before the state is overwritten, since the edges and the active time
        // depend on the last frame.
        const bool wasHeld = s.held;
        const bool wasActive = s.value != 0.0f;
        if (_actions[i].kind == ActionKind::Axis) {
            // Mouse motion is relative and left unbounded; everything else stays within -1..1.
            s.value = v;
        } else {
            s.value = std::clamp(v, -1.0f, 1.0f);
        }
        // The magnitude is used, so an axis at -0.8 counts as held too.
        s.held = std::fabs(v) > kButtonThreshold;
        // A tap counts only when nothing else holds the action. It then raises down and up in the
        // same frame while held stays false.
        const bool tapped = _tapped[i] != 0 && !s.held;
        s.down = (s.held && !wasHeld) || tapped;
        s.up = (!s.held && wasHeld) || tapped;
        // Starts at 0 on the first active frame and grows from the next: at 0.02 s a frame it
        // reads 0, 0.02, 0.04. Only a value of exactly 0 resets it; a change of sign does not.
        s.timeActive = s.value == 0.0f ? 0.0f : wasActive ? s.timeActive + realDelta : 0.0f;
    }
}

}  // namespace engine
