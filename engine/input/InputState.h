#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/math/Types.h"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the touch screen during this frame.
struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f, 0.0f};       ///< pixels, origin at the bottom left
    Vector2 deltaPosition{0.0f, 0.0f};  ///< pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
    /// 1 for a lone touch; one more for each touch that begins within `kTapInterval` seconds
    /// (real time) and `kTapDistance` pixels of where the previous one ended.
    int tapCount = 1;
};

/// A controller that came or went this frame.
struct ControllerNotice {
    int id = 0;
    std::string name;
};

/// One connected game controller: buttons and axes by SDL's standard names (`InputNames.h`).
class GameControllerState {
public:
    int id = 0;
    std::string name;

    bool GetButton(std::string_view button) const { return Bit(_held, button); }
    bool GetButtonDown(std::string_view button) const { return Bit(_down, button); }
    bool GetButtonUp(std::string_view button) const { return Bit(_up, button); }
    /// Sticks -1..1 (y down is positive, as SDL has it), triggers 0..1; 0 for an unknown name.
    float GetAxis(std::string_view axis) const;

private:
    friend class InputState;
    static bool Bit(uint32_t bits, std::string_view button);
    uint32_t _held = 0, _down = 0, _up = 0;
    std::array<float, 6> _axes{};
};

/// The raw input of one frame: keys, mouse, touches and game controllers. Written only
/// between frames (`BeginFrame`, then `Apply` for each queued event), so every hook of a
/// frame reads the same input. Game code reads it through `Input`.
///
/// "Down" and "up" hold for the one frame in which the change was applied; a key pressed and
/// released within one frame reads down and up but not held. A touch that begins and ends
/// within one frame reads `Began` in that frame and `Ended` in the next, so no tap is lost.
/// While no touch screen is known (`touchSupported` false), the left mouse button stands in
/// for one touch (finger id 0) at the mouse position.
class InputState {
public:
    static constexpr double kTapInterval = 0.5;   ///< seconds between taps of one multi-tap
    static constexpr float kTapDistance = 50.0f;  ///< pixels between taps of one multi-tap
    /// Fingers down at once; a screen reports 10 to 20, so a begin past this is dropped.
    static constexpr int kMaxTouches = 32;

    // ---- Keys (SDL key names, compared without regard to case)
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    bool anyKey() const { return !_keysHeld.empty() || _mouseHeld != 0; }
    bool anyKeyDown() const { return !_keysDown.empty() || _mouseDown != 0; }

    // ---- Mouse (buttons 0 left, 1 right, 2 middle; other numbers read false)
    bool GetMouseButton(int button) const { return MouseBit(_mouseHeld, button); }
    bool GetMouseButtonDown(int button) const { return MouseBit(_mouseDown, button); }
    bool GetMouseButtonUp(int button) const { return MouseBit(_mouseUp, button); }
    /// Pixels from the bottom-left corner of the screen; z is 0.
    Vector3 mousePosition() const { return Vector3(_mousePosition, 0.0f); }
    /// Motion in pixels this frame.
    Vector2 mouseDelta() const { return _mouseDelta; }
    /// Wheel notches this frame (y up is positive).
    Vector2 mouseScrollDelta() const { return _mouseScroll; }

    // ---- Touches
    /// True once a touch screen was reported (`SetTouchSupported`) or a touch event arrived.
    bool touchSupported() const { return _touchSupported; }
    int touchCount() const;
    /// Touch `index`, 0 <= index < touchCount() (misuse asserts).
    Touch GetTouch(int index) const;

    // ---- Game controllers
    const std::vector<GameControllerState>& controllers() const { return _controllers; }
    /// The connected controller with this id, or null.
    const GameControllerState* GetController(int id) const;
    /// Controllers connected and disconnected this frame, in the order the events came.
    const std::vector<ControllerNotice>& controllersConnected() const { return _connected; }
    const std::vector<ControllerNotice>& controllersDisconnected() const { return _disconnected; }

    // ---- Named axes and buttons of the classic input layer
    /// "Mouse X" / "Mouse Y": mouse motion x 0.1 per pixel; "Mouse ScrollWheel": wheel x 0.1
    /// per notch; "Horizontal": Right or D minus Left or A; "Vertical": Up or W minus Down or
    /// S (unsmoothed, -1..1). Any other name logs an error and reads 0.
    float GetAxis(std::string_view axis) const;
    /// "Fire1": mouse button 0 or Left Ctrl. Any other name logs an error and reads false.
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    bool GetButtonUp(std::string_view button) const;

    // ---- Writing, between frames
    /// Ends the last frame's one-frame values (down, up, motion, wheel, notices, ended touches).
    /// `now` is the real time of the new frame, for counting taps.
    void BeginFrame(double now = 0.0);
    void Apply(const InputEvent& event);
    void SetTouchSupported(bool supported) { _touchSupported = supported; }

private:
    struct TouchRecord {
        Touch touch;
        TouchPhase pendingEnd = TouchPhase::Stationary;  ///< Ended/Canceled due next frame
        bool hasPendingEnd = false;
    };
    static bool MouseBit(uint8_t bits, int button) {
        return button >= 0 && button < 3 && (bits & (1u << button)) != 0;
    }
    static bool HasKey(const std::vector<std::string>& keys, std::string_view key);
    void EndTouch(int fingerId, Vector2 position, bool hasPosition, TouchPhase phase);
    GameControllerState* FindController(int id);
    Touch MouseTouch() const;
    /// The keys and mouse button standing for a classic button, or false when unknown.
    template <typename KeyTest, typename MouseTest>
    bool ClassicButton(std::string_view button, KeyTest key, MouseTest mouse) const;

    std::vector<std::string> _keysHeld, _keysDown, _keysUp;
    uint8_t _mouseHeld = 0, _mouseDown = 0, _mouseUp = 0;
    Vector2 _mousePosition{0.0f, 0.0f};
    Vector2 _mouseDelta{0.0f, 0.0f};
    Vector2 _mouseScroll{0.0f, 0.0f};
    bool _touchSupported = false;
    std::vector<TouchRecord> _touches;
    double _now = 0.0;
    // Where and when the last touch ended, and its tap count (0: none yet).
    Vector2 _lastTapPosition{0.0f, 0.0f};
    double _lastTapTime = 0.0;
    int _lastTapCount = 0;
    std::vector<GameControllerState> _controllers;
    std::vector<ControllerNotice> _connected, _disconnected;
};

}  // namespace engine
