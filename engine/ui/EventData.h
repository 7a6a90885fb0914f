#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace engine {

class Canvas;
class EventSystem;

/// The graphic a pointer ray hit, with what ordered it above the others.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Canvas> canvas;
    Vector2 screenPosition{0.0f, 0.0f};
    bool isValid() const { return gameObject.get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

/// What every interface event carries. `used` lets a handler tell later ones it took it.
struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void Use() { used = true; }
};

/// Moving focus by keys or gamepad.
enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

struct AxisEventData : BaseEventData {
    Vector2 moveVector{0.0f, 0.0f};
    MoveDirection moveDir = MoveDirection::None;
};

/// One pointer's state, kept by the input module between frames. Ids: -1 the mouse, a
/// touch's finger id otherwise.
struct PointerEventData : BaseEventData {
    int pointerId = -1;
    Vector2 position{0.0f, 0.0f};       ///< pixels, origin at the bottom left
    Vector2 delta{0.0f, 0.0f};          ///< since the last frame
    Vector2 pressPosition{0.0f, 0.0f};  ///< where the current press began
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     ///< the object the pointer is over (the hit's top handler)
    Ref<GameObject> pointerPress;     ///< the press target: what a release clicks
    Ref<GameObject> rawPointerPress;  ///< the object hit by the press, handler or not
    Ref<GameObject> pointerDrag;      ///< the drag target found at the press
    bool eligibleForClick = false;    ///< cleared by a drag or a forced cancel
    bool dragging = false;
    bool pressed = false;  ///< the button or finger is down
    float clickTime = 0.0f;
    int clickCount = 0;
};

}  // namespace engine
