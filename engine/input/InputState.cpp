/*
 * Folds a stream of input events into the state that one frame reads, and builds those events.
 * BeginFrame must run first: it drops the one-frame values, after which Apply takes the events one
 * by one, in order. Keys, mouse buttons and controller buttons follow one scheme: a held set that
 * persists, plus down and up sets filled only when the held set changes. Touches are records that
 * stay listed through the frame in which they read as finished, while the place, time and count of
 * the last tap outlive them to recognize a multi-tap.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cassert>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/input/InputNames.h"

namespace engine {

namespace {

// A finished touch takes no more moves or ends; it stays listed until the next BeginFrame erases
// it.
bool Finished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

// ---------------------------------------------------------------- controllers

bool GameControllerState::Bit(uint32_t bits, std::string_view button) {
    const int index = ControllerButtonIndex(button);
    // Each button owns one bit, so index 3 tests mask 8. The sign test must come first: a negative
    // index marks an unknown name, and shifting by it would be undefined. Indexes must also stay
    // below 32, the width of the mask.
    return index >= 0 && (bits & (1u << index)) != 0;
}

float GameControllerState::GetAxis(std::string_view axis) const {
    const int index = ControllerAxisIndex(axis);
    return index < 0 ? 0.0f : _axes[static_cast<size_t>(index)];
}

// The pointer leads into the vector, so it must not be kept across a connect or disconnect, which
// can move or remove elements.
GameControllerState* InputState::FindController(int id) {
    for (auto& c : _controllers)
        if (c.id == id) return &c;
    return nullptr;
}

const GameControllerState* InputState::GetController(int id) const {
    // Casting const away is sound here because FindController changes nothing, and the result is
    // const again for the caller.
    return const_cast<InputState*>(this)->FindController(id);
}

// ---------------------------------------------------------------- keys

bool InputState::HasKey(const std::vector<std::string>& keys, std::string_view key) {
    // Names are matched with SameKeyName, the same test Apply uses for a release, so a key can be
    // queried or released in a spelling other than the stored one.
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return SameKeyName(k, key); });
}

bool InputState::GetKey(std::string_view key) const {
    return HasKey(_keysHeld, key);
}
bool InputState::GetKeyDown(std::string_view key) const {
    return HasKey(_keysDown, key);
}
bool InputState::GetKeyUp(std::string_view key) const {
    return HasKey(_keysUp, key);
}

// ---------------------------------------------------------------- touches

Touch InputState::MouseTouch() const {
    Touch t;
    t.fingerId = 0;
    t.position = _mousePosition;
    t.deltaPosition = _mouseDelta;
    // The order sets the priority: a press or release outranks motion, so a button that goes down
    // while the mouse moves reads Began, with the motion still in deltaPosition.
    if (_mouseDown & 1u)
        t.phase = TouchPhase::Began;
    else if (_mouseUp & 1u)
        t.phase = TouchPhase::Ended;
    else if (_mouseDelta != Vector2(0.0f, 0.0f))
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
    return t;
}

int InputState::touchCount() const {
    // The up bit counts too: in the frame of the release the held bit is already clear, yet the
    // touch must stay listed for its Ended phase to be read.
    if (!_touchSupported) return ((_mouseHeld | _mouseDown | _mouseUp) & 1u) ? 1 : 0;
    return static_cast<int>(_touches.size());
}

Touch InputState::GetTouch(int index) const {
    assert(index >= 0 && index < touchCount() && "GetTouch: index out of range (see touchCount)");
    // Where asserts are compiled out, a bad index yields a default Touch instead of reading past
    // the vector.
    if (index < 0 || index >= touchCount()) return Touch{};
    if (!_touchSupported) return MouseTouch();
    return _touches[static_cast<size_t>(index)].touch;
}

// Finishes the first live record of this finger; an end for a finger that has none is ignored.
// Records already finished or with an end pending are passed over, since the same finger may have
// lifted and touched again within the frame and so own two records.
void InputState::EndTouch(int fingerId, Vector2 position, bool hasPosition, TouchPhase phase) {
    for (auto& r : _touches) {
        if (r.touch.fingerId != fingerId || Finished(r.touch.phase) || r.hasPendingEnd) continue;
        if (hasPosition) {
            // The delta must grow before the position is overwritten. Moves add up over a frame:
            // from x 10 to 14 and then to 20 gives 4 + 6 = 10.
            r.touch.deltaPosition += position - r.touch.position;
            r.touch.position = position;
        }
        if (phase == TouchPhase::Ended) {
            // Remembered for the next TouchBegin, which compares its own place and time with
            // these. The time is that of the frame, not of the single event.
            _lastTapPosition = r.touch.position;
            _lastTapTime = _now;
            _lastTapCount = r.touch.tapCount;
        } else {
            // A canceled touch breaks the chain: with a count of 0 the next touch starts again at
            // 1.
            _lastTapCount = 0;
        }
        if (r.touch.phase == TouchPhase::Began) {
            // Keep the begin visible for this frame; the end shows in the next.
            r.pendingEnd = phase;
            r.hasPendingEnd = true;
        } else {
            r.touch.phase = phase;
        }
        return;
    }
}

// ---------------------------------------------------------------- classic axes and buttons

float InputState::GetAxis(std::string_view axis) const {
    // Either key of a pair gives 1, and both together still give 1. Opposite directions cancel
    // out: Right and A held read 1 - 1 = 0.
    auto keys = [this](std::string_view a, std::string_view b) {
        return GetKey(a) || GetKey(b) ? 1.0f : 0.0f;
    };
    if (axis == "Mouse X") return _mouseDelta.x * 0.1f;
    if (axis == "Mouse Y") return _mouseDelta.y * 0.1f;
    if (axis == "Mouse ScrollWheel") return _mouseScroll.y * 0.1f;
    if (axis == "Horizontal") return keys("Right", "D") - keys("Left", "A");
    if (axis == "Vertical") return keys("Up", "W") - keys("Down", "S");
    Log::Error("Input: there is no axis '" + std::string(axis) +
               "' (known: Mouse X, Mouse Y, Mouse ScrollWheel, Horizontal, Vertical)");
    return 0.0f;
}

// Keeps the button-to-input mapping in one place; the three callers below differ only in whether
// they pass the held, down or up tests.
template <typename KeyTest, typename MouseTest>
bool InputState::ClassicButton(std::string_view button, KeyTest key, MouseTest mouse) const {
    if (button == "Fire1") return mouse(0) || key("Left Ctrl");
    Log::Error("Input: there is no button '" + std::string(button) + "' (known: Fire1)");
    return false;
}

bool InputState::GetButton(std::string_view button) const {
    return ClassicButton(
        button, [this](std::string_view k) { return GetKey(k); },
        [this](int b) { return GetMouseButton(b); });
}

bool InputState::GetButtonDown(std::string_view button) const {
    return ClassicButton(
        button, [this](std::string_view k) { return GetKeyDown(k); },
        [this](int b) { return GetMouseButtonDown(b); });
}

bool InputState::GetButtonUp(std::string_view button) const {
    return ClassicButton(
        button, [this](std::string_view k) { return GetKeyUp(k); },
        [this](int b) { return GetMouseButtonUp(b); });
}

// ---------------------------------------------------------------- writing

void InputState::BeginFrame(double now) {
    // Stored before any event is applied, because Apply and EndTouch time taps by it.
    _now = now;
    _keysDown.clear();
    _keysUp.clear();
    _mouseDown = _mouseUp = 0;
    _mouseDelta = _mouseScroll = Vector2(0.0f, 0.0f);
    _connected.clear();
    _disconnected.clear();
    // Only the changes are reset. Held buttons and axis values last until an event alters them.
    for (auto& c : _controllers) c._down = c._up = 0;
    // Erasing must come before the loop below. A finger that begins and ends in frame 1 reads
    // Began there, survives this erase in frame 2 and only then turns Ended, and is erased in
    // frame 3. With the steps swapped, its end would vanish unseen.
    std::erase_if(_touches, [](const TouchRecord& r) { return Finished(r.touch.phase); });
    for (auto& r : _touches) {
        r.touch.deltaPosition = Vector2(0.0f, 0.0f);
        r.touch.phase = r.hasPendingEnd ? r.pendingEnd : TouchPhase::Stationary;
        r.hasPendingEnd = false;
    }
}

void InputState::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEventKind::KeyDown:
            // A repeated KeyDown for a key already held is ignored, so a long press reads down
            // only once.
            if (!e.name.empty() && !HasKey(_keysHeld, e.name)) {
                _keysHeld.push_back(e.name);
                _keysDown.push_back(e.name);
            }
            break;
        case InputEventKind::KeyUp:
            if (auto it = std::find_if(_keysHeld.begin(), _keysHeld.end(),
                                       [&](const std::string& k) { return SameKeyName(k, e.name); });
                it != _keysHeld.end()) {
                // The name is moved out before the erase destroys its slot. A release without a
                // matching press has no effect.
                _keysUp.push_back(std::move(*it));
                _keysHeld.erase(it);
            }
            break;
        case InputEventKind::MouseButtonDown:
        case InputEventKind::MouseButtonUp: {
            // Keeps the shift within the three buttons that the queries can read.
            if (e.id < 0 || e.id > 2) break;
            const auto bit = static_cast<uint8_t>(1u << e.id);
            const bool down = e.kind == InputEventKind::MouseButtonDown;
            if (down && !(_mouseHeld & bit)) {
                _mouseHeld |= bit;
                _mouseDown |= bit;
            } else if (!down && (_mouseHeld & bit)) {
                // The complement is computed as an int, so the cast brings it back to the 8 bits
                // of the mask.
                _mouseHeld &= static_cast<uint8_t>(~bit);
                _mouseUp |= bit;
            }
            break;
        }
        case InputEventKind::MouseMove:
            _mousePosition = e.position;
            // The position is absolute and the last one wins, while deltas add up: (3, 0) and (2,
            // 1) in one frame read as (5, 1).
            _mouseDelta += e.delta;
            break;
        case InputEventKind::MouseWheel:
            // The wheel event carries its notches in the position field.
            _mouseScroll += e.position;
            break;
        case InputEventKind::TouchBegin: {
            _touchSupported = true;
            // A record whose end is pending does not count as live, so a second quick tap by the
            // same finger in one frame gets a record of its own.
            auto live = std::find_if(_touches.begin(), _touches.end(), [&](const TouchRecord& r) {
                return r.touch.fingerId == e.id && !Finished(r.touch.phase) && !r.hasPendingEnd;
            });
            if (live != _touches.end()) {  // a begin for a finger already down reads as a move
                Apply(InputEvent::TouchMove(e.id, e.position));
                break;
            }
            // Finished touches still listed this frame fill slots as well. A dropped begin leaves
            // no record, so later moves and ends of that finger find nothing to change.
            if (_touches.size() >= static_cast<size_t>(kMaxTouches)) break;
            TouchRecord r;
            r.touch.fingerId = e.id;
            r.touch.position = e.position;
            r.touch.phase = TouchPhase::Began;
            // After a first tap that ended at (100, 100) at 2.0 s, a begin at (130, 140) at 2.3 s
            // is 0.3 s and exactly 50 pixels away. Both limits are inclusive, so its tapCount is
            // 2.
            const bool again = _lastTapCount > 0 && _now - _lastTapTime <= kTapInterval &&
                               glm::length(e.position - _lastTapPosition) <= kTapDistance;
            r.touch.tapCount = again ? _lastTapCount + 1 : 1;
            _touches.push_back(r);
            break;
        }
        case InputEventKind::TouchMove:
            for (auto& r : _touches) {
                if (r.touch.fingerId != e.id || Finished(r.touch.phase) || r.hasPendingEnd) continue;
                r.touch.deltaPosition += e.position - r.touch.position;
                r.touch.position = e.position;
                // A touch that moves in its first frame stays Began, so its start is not hidden;
                // position and delta still take in the move.
                if (r.touch.phase != TouchPhase::Began) r.touch.phase = TouchPhase::Moved;
                break;
            }
            break;
        case InputEventKind::TouchEnd:
            EndTouch(e.id, e.position, true, TouchPhase::Ended);
            break;
        case InputEventKind::TouchCancel:
            EndTouch(e.id, e.position, false, TouchPhase::Canceled);
            break;
        case InputEventKind::ControllerConnect:
            if (GameControllerState* c = FindController(e.id)) {
                // A connect for a known id only renames the controller: its buttons and axes are
                // kept and no notice is given.
                c->name = e.name;
            } else {
                GameControllerState added;
                added.id = e.id;
                added.name = e.name;
                _controllers.push_back(std::move(added));
                _connected.push_back({e.id, e.name});
            }
            break;
        case InputEventKind::ControllerDisconnect:
            if (auto it = std::find_if(_controllers.begin(), _controllers.end(),
                                       [&](const GameControllerState& c) { return c.id == e.id; });
                it != _controllers.end()) {
                // The notice takes the name before the erase. Buttons still held go away with the
                // controller, without an up.
                _disconnected.push_back({it->id, std::move(it->name)});
                _controllers.erase(it);
            }
            break;
        case InputEventKind::ControllerButtonDown:
        case InputEventKind::ControllerButtonUp: {
            GameControllerState* c = FindController(e.id);
            const int index = ControllerButtonIndex(e.name);
            // Events for a controller that is not connected or a button with an unknown name are
            // dropped.
            if (!c || index < 0) break;
            const uint32_t bit = 1u << index;
            if (e.kind == InputEventKind::ControllerButtonDown && !(c->_held & bit)) {
                c->_held |= bit;
                c->_down |= bit;
            } else if (e.kind == InputEventKind::ControllerButtonUp && (c->_held & bit)) {
                c->_held &= ~bit;
                c->_up |= bit;
            }
            break;
        }
        case InputEventKind::ControllerAxis: {
            GameControllerState* c = FindController(e.id);
            const int index = ControllerAxisIndex(e.name);
            // The value stays until the next event for this axis. Input beyond the range is cut,
            // so 1.2 is stored as 1.0.
            if (c && index >= 0) c->_axes[static_cast<size_t>(index)] = std::clamp(e.value, -1.0f, 1.0f);
            break;
        }
    }
}

// ---------------------------------------------------------------- events

namespace {
// Sets the fields the factories share; delta and value are filled in afterwards by the two
// factories that need them.
InputEvent Make(InputEventKind kind, int id, std::string name = {}, Vector2 position = Vector2(0.0f, 0.0f)) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.name = std::move(name);
    e.position = position;
    return e;
}
}  // namespace

InputEvent InputEvent::Key(std::string key, bool down) {
    return Make(down ? InputEventKind::KeyDown : InputEventKind::KeyUp, 0, std::move(key));
}

InputEvent InputEvent::MouseButton(int button, bool down) {
    return Make(down ? InputEventKind::MouseButtonDown : InputEventKind::MouseButtonUp, button);
}

InputEvent InputEvent::MouseMove(Vector2 position, Vector2 delta) {
    InputEvent e = Make(InputEventKind::MouseMove, 0, {}, position);
    e.delta = delta;
    return e;
}

InputEvent InputEvent::MouseWheel(Vector2 scroll) {
    return Make(InputEventKind::MouseWheel, 0, {}, scroll);
}

InputEvent InputEvent::TouchBegin(int fingerId, Vector2 position) {
    return Make(InputEventKind::TouchBegin, fingerId, {}, position);
}
InputEvent InputEvent::TouchMove(int fingerId, Vector2 position) {
    return Make(InputEventKind::TouchMove, fingerId, {}, position);
}
InputEvent InputEvent::TouchEnd(int fingerId, Vector2 position) {
    return Make(InputEventKind::TouchEnd, fingerId, {}, position);
}
InputEvent InputEvent::TouchCancel(int fingerId) {
    // Carries no real position, which is why Apply tells EndTouch to leave the touch where it was.
    return Make(InputEventKind::TouchCancel, fingerId);
}

InputEvent InputEvent::ControllerConnect(int controllerId, std::string controllerName) {
    return Make(InputEventKind::ControllerConnect, controllerId, std::move(controllerName));
}

InputEvent InputEvent::ControllerDisconnect(int controllerId) {
    return Make(InputEventKind::ControllerDisconnect, controllerId);
}

InputEvent InputEvent::ControllerButton(int controllerId, std::string button, bool down) {
    return Make(down ? InputEventKind::ControllerButtonDown : InputEventKind::ControllerButtonUp,
                controllerId, std::move(button));
}

InputEvent InputEvent::ControllerAxis(int controllerId, std::string axis, float value) {
    InputEvent e = Make(InputEventKind::ControllerAxis, controllerId, std::move(axis));
    e.value = value;
    return e;
}

}  // namespace engine
