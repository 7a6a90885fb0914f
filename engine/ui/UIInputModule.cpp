/*
 * Turns each frame's touches or virtual mouse into calls on event handler interfaces. Process
 * updates the mouse, sends navigation, then passes each pointer to ProcessPointer, which raycasts,
 * updates hover and runs press, drag and release in that order. One PointerEventData per pointer
 * lives in _pointers between frames and carries the press and drag state from step to step.
 * Handlers may destroy objects, so targets are kept as weak references and read again after calls.
 */
#include "engine/ui/UIInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapping.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
// A null object is below nothing, so the result is false; that is how a null target makes a
// pointer leave everything it was inside.
bool IsAtOrAbove(const GameObject* ancestor, const GameObject* object) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}
}  // namespace

UIInputModule::UIInputModule() {
    _pointers.reserve(12);
    _hovered.reserve(64);
    _hits.reserve(64);
}

float UIInputModule::ReadAxis(std::string_view axis) const {
    return std::clamp(InputMapping::Current().player().GetAxis(axis), -1.0f, 1.0f);
}

bool UIInputModule::ReadButtonDown(std::string_view button) const {
    return InputMapping::Current().player().GetButtonDown(button);
}

GameObject* UIInputModule::ObjectUnderPointer(int pointerId) const {
    const PointerEventData* d = GetPointerData(pointerId);
    return d ? d->pointerCurrentRaycast.gameObject.get() : nullptr;
}

const PointerEventData* UIInputModule::GetPointerData(int pointerId) const {
    for (const auto& d : _pointers)
        if (d.pointerId == pointerId) return &d;
    return nullptr;
}

void UIInputModule::CancelPendingClicks() {
    // The press itself goes on: pointer-up and end-drag are still sent, and ProcessRelease only
    // withholds the click.
    for (auto& d : _pointers) d.eligibleForClick = false;
}

// The reference points into _pointers, so it must not be kept across a call that adds or erases a
// pointer.
PointerEventData& UIInputModule::PointerData(int pointerId, Vector2 position, bool& created) {
    for (auto& d : _pointers)
        if (d.pointerId == pointerId) {
            created = false;
            return d;
        }
    created = true;
    PointerEventData& d = _pointers.emplace_back();
    d.pointerId = pointerId;
    d.position = position;
    return d;
}

void UIInputModule::UpdateVirtualMouse() {
    _virtualMouse.Update(Input::state(), InputMapping::Current().player(),
                         Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
                         Time::unscaledDeltaTime());
}

void UIInputModule::Process() {
    // Runs before the event system check, so the mouse keeps following input while no event system
    // is current.
    UpdateVirtualMouse();
    EventSystem* es = EventSystem::current();
    if (!es) return;
    const InputState& input = Input::state();
    // Navigation comes before the pointers, so a submit reaches the object selected before this
    // frame's press moves the focus.
    ProcessNavigation(*es);

    if (input.touchSupported() && input.touchCount() > 0) {
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch touch = input.GetTouch(i);
            bool created = false;
            PointerEventData& data = PointerData(touch.fingerId, touch.position, created);
            data.eventSystem = es;
            // Taken before the stored position is overwritten: a finger going from (100, 50) to
            // (104, 50) gives (4, 0).
            data.delta = created ? Vector2(0.0f) : touch.position - data.position;
            data.position = touch.position;
            const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            ProcessPointer(data, touch.phase == TouchPhase::Began, released);
        }
        // A lifted finger's data goes; the vector keeps its room.
        _pointers.erase(
            std::remove_if(_pointers.begin(), _pointers.end(),
                           [](const PointerEventData& d) { return d.pointerId >= 0 && !d.pressed; }),
            _pointers.end());
        // Pointer -1 is left out of touch frames; the virtual mouse follows the first finger,
        // which would otherwise act twice.
        return;
    }
    const Vector2 position = _virtualMouse.screenPosition;
    bool created = false;
    PointerEventData& data = PointerData(-1, position, created);
    data.eventSystem = es;
    data.delta = created ? Vector2(0.0f) : position - data.position;
    data.position = position;
    ProcessPointer(data, _virtualMouse.primaryButtonDown, _virtualMouse.primaryButtonUp);
}

void UIInputModule::ProcessPointer(PointerEventData& data, bool pressed, bool released) {
    data.used = false;
    data.eventSystem->RaycastAll(data.position, _hits);
    if (_hits.empty())
        data.pointerCurrentRaycast.Clear();
    else
        data.pointerCurrentRaycast = _hits.front();
    const bool touch = data.pointerId >= 0;
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
    // A press and a release reported in one frame both run, so a quick tap still clicks. A release
    // without a recorded press is ignored.
    if (pressed) ProcessPress(data);
    if (data.pressed) ProcessDrag(data);
    if (released && data.pressed) ProcessRelease(data);
    // A mouse keeps hovering after its button goes up, but a lifted finger is nowhere.
    if (touch && released) HandlePointerExitAndEnter(data, nullptr);
}

void UIInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* target) {
    // Exit, hit first, from what the pointer left (and from anything destroyed).
    for (size_t i = 0; i < _hovered.size();) {
        Hover& h = _hovered[i];
        GameObject* object = h.object.get();
        // Entries of other pointers stay, as do objects at or above the new target. Moving from a
        // button to a label in the same panel exits the button but not the panel.
        if (h.pointerId != data.pointerId || (object && IsAtOrAbove(object, target))) {
            ++i;
            continue;
        }
        // Copied because erasing ends the life of what h refers to. The entry goes before the
        // handler runs, so a handler never finds it still listed.
        Ref<GameObject> keep = h.object;
        _hovered.erase(_hovered.begin() + static_cast<std::ptrdiff_t>(i));
        ExecuteEvents::Execute<IPointerExitHandler>(
            keep.get(), data, [](IPointerExitHandler& e, PointerEventData& d) { e.OnPointerExit(d); });
    }
    // Enter, hit first, into what it is newly inside.
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) {
        GameObject* object = &t->gameObject();
        const bool inside = std::any_of(_hovered.begin(), _hovered.end(), [&](const Hover& h) {
            return h.pointerId == data.pointerId && h.object.get() == object;
        });
        if (inside) continue;
        _hovered.push_back(Hover{data.pointerId, Ref<GameObject>(object)});
        Ref<GameObject> alive(object);
        ExecuteEvents::Execute<IPointerEnterHandler>(
            object, data, [](IPointerEnterHandler& e, PointerEventData& d) { e.OnPointerEnter(d); });
        // The next step reads the parent through t, which would dangle if the enter handler
        // destroyed the object.
        if (!alive) break;
    }
    data.pointerEnter = target;
}

void UIInputModule::ProcessPress(PointerEventData& data) {
    data.pressed = true;
    data.eligibleForClick = true;
    data.delta = Vector2(0.0f);
    data.dragging = false;
    // ProcessDrag runs later in this same frame; measuring from here makes the distance zero, so a
    // press never begins a drag by itself.
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();

    Selectable* selectable = nullptr;
    // Climbs from the hit and stops at the first active and enabled selectable; disabled ones are
    // passed over in favour of one further up.
    for (Transform* t = hit ? &hit->transform() : nullptr; t && !selectable; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) {
                selectable = s;
                break;
            }
    Ref<GameObject> alive(hit);
    data.eventSystem->SetSelectedGameObject(selectable ? &selectable->gameObject() : nullptr);
    // hit is a raw pointer, so it is dropped if the selection change destroyed the object. The
    // same check follows pointer-down.
    if (!alive) hit = nullptr;

    GameObject* target = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
    if (!alive) hit = nullptr;
    if (!target) target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::unscaledTime();
    data.clickCount = (target && target == data.pointerPress.get() && now - data.clickTime < 0.3f)
                          ? data.clickCount + 1
                          : 1;
    data.clickTime = now;
    data.pointerPress = target;
    data.rawPointerPress = hit;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void UIInputModule::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    const float threshold = static_cast<float>(data.eventSystem->pixelDragThreshold);
    const Vector2 moved = data.position - data.pressPosition;
    // Compares squares to avoid a root, and the distance must exceed the threshold: with 10, a
    // move of (6, 8) gives 100 and does not begin, while (7, 8) gives 113 and does.
    const bool begin = !data.dragging && moved.x * moved.x + moved.y * moved.y > threshold * threshold;
    if (begin) {
        ExecuteEvents::Execute<IBeginDragHandler>(
            drag, data, [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
        data.dragging = true;
    }
    if (!data.dragging) return;
    // Clearing pointerPress makes this pointer-up happen once and leaves ProcessRelease no press
    // to finish. An object that is both press and drag target keeps its press until the release.
    if (GameObject* press = data.pointerPress.get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            press, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // The drag target is read again because the begin-drag or pointer-up handler may have
    // destroyed it. A pointer held still sends no further drag.
    if ((begin || data.delta.x != 0.0f || data.delta.y != 0.0f) && (drag = data.pointerDrag.get()))
        ExecuteEvents::Execute<IDragHandler>(drag, data,
                                             [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

void UIInputModule::ProcessRelease(PointerEventData& data) {
    GameObject* press = data.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(
        press, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    // Looked up from what is under the pointer now, so sliding off the pressed object before
    // letting go gives no click.
    GameObject* clickHandler =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.get());
    // Read again, since the pointer-up handler may have destroyed the press target.
    press = data.pointerPress.get();
    if (press && press == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, data, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(
            drag, data, [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
    // Reset only after the events, whose handlers can still read the press and drag state. For a
    // touch, clearing pressed also lets Process drop its record.
    data.pressed = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
}

void UIInputModule::ProcessNavigation(EventSystem& es) {
    const Vector2 move(ReadAxis(horizontalAxis), ReadAxis(verticalAxis));
    const double now = Time::unscaledTimeAsDouble();
    if (move.x == 0.0f && move.y == 0.0f) {
        // Letting go of the direction makes the next push count as a first move, sent at once.
        _moveCount = 0;
    } else {
        // A positive dot product means less than 90 degrees from the last move sent. After (1, 0),
        // a push of (0.6, 0.8) gives 0.6 and is the same direction; (0, 1) gives 0 and counts as
        // new.
        const bool same = move.x * _lastMove.x + move.y * _lastMove.y > 0.0f;
        // With a repeatDelay of 0.5 and 10 actions a second, a direction held from time 0 sends
        // moves at about 0, 0.5, 0.6 and 0.7. With inputActionsPerSecond at 0, repeating ends
        // after the second move.
        bool allow = !same || _moveCount == 0;
        // A small allowance keeps frame times that add up to the delay from missing it.
        if (!allow && _moveCount == 1)
            allow = now >= _lastMoveTime + repeatDelay - 1e-6;
        else if (!allow && inputActionsPerSecond > 0.0f)
            allow = now >= _lastMoveTime + 1.0 / inputActionsPerSecond - 1e-6;
        if (allow) {
            AxisEventData data;
            data.eventSystem = &es;
            data.moveVector = move;
            // The larger axis wins and a tie goes to the vertical one, so (0.5, 0.5) is Up.
            data.moveDir = std::abs(move.x) > std::abs(move.y)
                               ? (move.x > 0.0f ? MoveDirection::Right : MoveDirection::Left)
                               : (move.y > 0.0f ? MoveDirection::Up : MoveDirection::Down);
            // A turn starts the count again, so the new direction also waits the full repeatDelay
            // before repeating.
            if (!same) _moveCount = 0;
            ++_moveCount;
            _lastMove = move;
            _lastMoveTime = now;
            ExecuteEvents::Execute<IMoveHandler>(es.currentSelectedGameObject(), data,
                                                 [](IMoveHandler& h, AxisEventData& d) { h.OnMove(d); });
        }
    }
    BaseEventData data;
    data.eventSystem = &es;
    // The selection is read after the move event, so if that moved the focus, a submit in the same
    // frame goes to the newly selected object.
    if (ReadButtonDown(submitButton))
        ExecuteEvents::Execute<ISubmitHandler>(es.currentSelectedGameObject(), data,
                                               [](ISubmitHandler& h, BaseEventData& d) { h.OnSubmit(d); });
    if (ReadButtonDown(cancelButton))
        ExecuteEvents::Execute<ICancelHandler>(es.currentSelectedGameObject(), data,
                                               [](ICancelHandler& h, BaseEventData& d) { h.OnCancel(d); });
}

}  // namespace engine
