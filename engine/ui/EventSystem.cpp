/*
 * Selection and module lookup for the interface, built on one static list of enabled event systems
 * whose front entry is the current one. Enabling appends to that list and disabling removes from
 * it, so when the front system goes, the next in line takes over. The input module is not cached:
 * each frame update and each pointer query searches the object's components again, and with no
 * active module the update does nothing and the query answers false.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIInputModule.h"

namespace engine {

namespace {
// Enabled event systems in the order they were enabled. Destruction disables them first, so
// a world that ends leaves none behind.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}
}  // namespace

EventSystem::~EventSystem() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

EventSystem* EventSystem::current() {
    auto& list = Enabled();
    return list.empty() ? nullptr : list.front();
}

void EventSystem::OnEnable() {
    auto& list = Enabled();
    // A system already listed keeps its place, so enabling it again neither lists it twice nor
    // sends it to the back.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    CanvasUpdate::Ensure(World::Current());
}

void EventSystem::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // Handlers run inside this call, so one that selects something else comes back here with the
    // change half done.
    if (_selecting) {
        Log::Error("EventSystem: selecting " + (selected ? selected->name : std::string("nothing")) +
                   " while a selection change is under way; ignored");
        return;
    }
    if (selected == _selected.get()) return;
    _selecting = true;
    BaseEventData data;
    data.eventSystem = this;
    GameObject* old = _selected.get();
    ExecuteEvents::Execute<IDeselectHandler>(old, data,
                                             [](IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); });
    // Set between the two notices: during OnDeselect the current selection is still the old
    // object, during OnSelect it is already the new one.
    _selected = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, data,
                                           [](ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); });
    _selecting = false;
}

UIInputModule* EventSystem::currentInputModule() const {
    for (const auto& c : gameObject().components())
        if (auto* m = dynamic_cast<UIInputModule*>(c.get()); m && m->isActiveAndEnabled()) return m;
    return nullptr;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
    GraphicRaycaster::RaycastAll(screenPoint, out);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const UIInputModule* m = currentInputModule();
    return m && m->ObjectUnderPointer(pointerId) != nullptr;
}

void EventSystem::UpdateModules() {
    if (UIInputModule* m = currentInputModule()) m->Process();
}

}  // namespace engine
