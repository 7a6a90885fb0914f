/*
 * Answers whether a pointer is over the interface by asking the current input module, and attaches
 * actions to button events. The query without arguments caches its answer in static state shared
 * by its callers; the per-pointer and per-touch queries ask afresh.
 */
#include "game/controls/InputHelper.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/controls/UIInputModuleExt.h"

namespace game {

bool InputHelper::IsAnyPointerOverUiObject() {
    // Keyed by the module too: a new world (a scene run in a test) starts counting frames again.
    const int64_t frame = engine::Time::frameCount();
    const UIInputModuleExt* module = UIInputModuleExt::instance.get();
    // Id 0 stands for no module, so a module appearing within the same frame also forces a new
    // answer.
    const int64_t moduleId = module ? module->GetInstanceID() : 0;
    if (frame == _previousFrameCount && moduleId == _previousModuleId) return _isAnyPointerOverUiObject;
    _previousFrameCount = frame;
    _previousModuleId = moduleId;
    if (engine::Input::touchSupported() && engine::Input::touchCount() > 0)
        _isAnyPointerOverUiObject = IsAnyTouchOverUiObject();
    else
        _isAnyPointerOverUiObject = IsAnyPointerOverUiObject(-1);
    // There is no immediate-mode interface in the game, so no hot control to add.
    return _isAnyPointerOverUiObject;
}

bool InputHelper::IsAnyPointerOverUiObject(int pointerId) {
    const UIInputModuleExt* module = UIInputModuleExt::instance.get();
    if (!module) return false;
    // Without a module, or with nothing under the pointer, the answer is false.
    const engine::GameObject* under = module->ObjectUnderPointer(pointerId);
    return under && !under->CompareTag("Screen Indicator Selectable");
}

bool InputHelper::IsAnyTouchOverUiObject() {
    // The module is asked by finger id, not by i, because an id need not match the touch's
    // position in the list.
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (IsAnyPointerOverUiObject(engine::Input::GetTouch(i).fingerId)) return true;
    return false;
}

void InputHelper::AddButtonEventListener(engine::Button& button, engine::EventTriggerType eventType,
                                         std::function<void()> action) {
    engine::EventTrigger* trigger = button.gameObject().GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = button.gameObject().AddComponent<engine::EventTrigger>();
    // The listener keeps the action, so whatever it captures must still be valid when the event
    // fires; an empty action would throw at that point.
    trigger->AddListener(eventType, [action = std::move(action)](engine::BaseEventData&) { action(); });
}

}  // namespace game
