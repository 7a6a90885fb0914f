#pragma once

#include "engine/serialize/Fields.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/VirtualMouse.h"

namespace engine {

class EventSystem;

/// Turns the frame's input into interface events; the current `EventSystem` runs it at the
/// start of each frame. Subclasses may override any step.
///
/// Pointers: the real touches when a touch screen is known and any finger is down, else the
/// player's mouse (`virtualMouse`, pointer id -1): the hardware mouse while it moves, else
/// what the configured actions make of it, with its primary button. Each has its `PointerEventData`, kept
/// between frames; a touch's ends when the finger lifts. Per pointer and frame, in this order:
///  - the raycast: the top graphic under it becomes `pointerCurrentRaycast`;
///  - enter and exit: objects newly under it (the hit and those above it) get enter, from the
///    hit upward; those it left get exit; a lifted finger leaves all;
///  - press: the nearest selectable at or above the hit gets the focus (none: the focus is
///    cleared); pointer-down goes to the nearest object at or above the hit with a handler;
///    the press target is that object, else the nearest with a click handler; the drag target
///    is the nearest with a drag handler. The press is eligible for a click;
///  - drag: once the pointer is more than the event system's `pixelDragThreshold` from where
///    it went down, the drag target gets begin-drag, then drag on each move; a press target
///    that is not the drag target is released then (pointer-up), without a click;
///  - release: pointer-up to the press target; a click when the press target is the click
///    handler under the pointer and the press is still eligible; end-drag when dragging.
/// Targets are weak: one destroyed mid-press gets nothing more.
///
/// Navigation: the axes `horizontalAxis` and `verticalAxis` move the focus (a move event to the
/// selected object; the first at once, a held direction repeats after `repeatDelay`, then
/// `inputActionsPerSecond` a second, on real time); `submitButton` and `cancelButton` send
/// submit and cancel to the selected object. They are actions of player 0 of the input-mapping
/// layer (`InputMapping`), read through `ReadAxis` and `ReadButtonDown`.
class UIInputModule : public Behaviour {
public:
    static void Describe(Fields<UIInputModule>& f) {
        f.Base<Behaviour>();
        f.Field("horizontalAxis", &UIInputModule::horizontalAxis);
        f.Field("verticalAxis", &UIInputModule::verticalAxis);
        f.Field("submitButton", &UIInputModule::submitButton);
        f.Field("cancelButton", &UIInputModule::cancelButton);
        f.Field("repeatDelay", &UIInputModule::repeatDelay).Min(0.0);
        f.Field("inputActionsPerSecond", &UIInputModule::inputActionsPerSecond).Min(0.0);
        f.Field("_virtualMouse", &UIInputModule::_virtualMouse);
    }
    std::string horizontalAxis = "UIHorizontal";
    std::string verticalAxis = "UIVertical";
    std::string submitButton = "UISubmit";
    std::string cancelButton = "UICancel";
    float repeatDelay = 0.5f;             ///< seconds before a held direction repeats
    float inputActionsPerSecond = 10.0f;  ///< repeats a second after that

    UIInputModule();

    /// One frame's work (the rule above).
    virtual void Process();

    /// Player 0's mouse of this frame: the module's pointer -1.
    VirtualMouse& virtualMouse() { return _virtualMouse; }
    const VirtualMouse& virtualMouse() const { return _virtualMouse; }
    /// The object the last raycast of a pointer hit (-1: the mouse), or null.
    GameObject* ObjectUnderPointer(int pointerId = -1) const;
    /// The pointer's data, or null when it has none (a lifted finger).
    const PointerEventData* GetPointerData(int pointerId) const;
    const std::vector<PointerEventData>& pointers() const { return _pointers; }
    /// Makes every press held now lose its click (a drag elsewhere took over).
    void CancelPendingClicks();

protected:
    /// The value of a navigation axis, -1..1.
    virtual float ReadAxis(std::string_view axis) const;
    /// Whether a navigation button went down this frame.
    virtual bool ReadButtonDown(std::string_view button) const;

    virtual void ProcessNavigation(EventSystem& es);
    /// One pointer's frame: `pressed` / `released` report the button or finger this frame.
    virtual void ProcessPointer(PointerEventData& data, bool pressed, bool released);
    virtual void ProcessPress(PointerEventData& data);
    virtual void ProcessRelease(PointerEventData& data);
    virtual void ProcessDrag(PointerEventData& data);
    /// Fills the virtual mouse from this frame's input.
    virtual void UpdateVirtualMouse();
    /// Sends exit and enter so that the pointer is inside `target` and those above it only.
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* target);

    PointerEventData& PointerData(int pointerId, Vector2 position, bool& created);

    VirtualMouse _virtualMouse;

private:
    struct Hover {
        int pointerId = -1;
        Ref<GameObject> object;
    };
    std::vector<PointerEventData> _pointers;
    std::vector<Hover> _hovered;  // objects each pointer is inside, hit first
    std::vector<RaycastResult> _hits;
    Vector2 _lastMove{0.0f, 0.0f};
    int _moveCount = 0;
    double _lastMoveTime = 0.0;
};

}  // namespace engine
