#pragma once

#include <string_view>
#include <vector>

#include "engine/input/InputState.h"

namespace engine {

/// The current world's input of this frame, for game code (see `InputState` for the rules).
/// It changes only between frames, so every hook of a frame reads the same values.
class Input {
public:
    static const InputState& state();

    static bool GetKey(std::string_view key) { return state().GetKey(key); }
    static bool GetKeyDown(std::string_view key) { return state().GetKeyDown(key); }
    static bool GetKeyUp(std::string_view key) { return state().GetKeyUp(key); }
    static bool anyKey() { return state().anyKey(); }
    static bool anyKeyDown() { return state().anyKeyDown(); }

    static bool GetMouseButton(int button) { return state().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return state().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return state().GetMouseButtonUp(button); }
    static Vector3 mousePosition() { return state().mousePosition(); }
    static Vector2 mouseDelta() { return state().mouseDelta(); }
    static Vector2 mouseScrollDelta() { return state().mouseScrollDelta(); }

    static bool touchSupported() { return state().touchSupported(); }
    static int touchCount() { return state().touchCount(); }
    static Touch GetTouch(int index) { return state().GetTouch(index); }

    static const std::vector<GameControllerState>& controllers() { return state().controllers(); }
    static const GameControllerState* GetController(int id) { return state().GetController(id); }
    static const std::vector<ControllerNotice>& controllersConnected() {
        return state().controllersConnected();
    }
    static const std::vector<ControllerNotice>& controllersDisconnected() {
        return state().controllersDisconnected();
    }

    static float GetAxis(std::string_view axis) { return state().GetAxis(axis); }
    static bool GetButton(std::string_view button) { return state().GetButton(button); }
    static bool GetButtonDown(std::string_view button) { return state().GetButtonDown(button); }
    static bool GetButtonUp(std::string_view button) { return state().GetButtonUp(button); }
};

}  // namespace engine
