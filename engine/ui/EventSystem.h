#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/EventData.h"

namespace engine {

class UIInputModule;

/// Routes the player's input to the interface. The first enabled event system is the current
/// one; disabling it stops interface input (a scene load does so while it runs). It keeps the
/// control that has keyboard and gamepad focus, and at the start of every frame (after the
/// input of the frame is applied, before any behaviour's hook) the current one runs the first
/// active, enabled `UIInputModule` on its object.
///
/// Changing the selection sends the deselect notice to the old object and then the select
/// notice to the new one; a change asked for from inside a notice is refused with an error.
class EventSystem : public Behaviour {
public:
    static void Describe(Fields<EventSystem>& f) {
        f.Base<Behaviour>();
        f.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold).Min(0);
    }
    /// Pixels a pressed pointer must move past before a drag begins.
    int pixelDragThreshold = 10;

    ~EventSystem() override;
    /// The first enabled event system of the current world, or null.
    static EventSystem* current();
    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return _selecting; }
    /// The module this system runs, or null.
    UIInputModule* currentInputModule() const;

    /// The interface graphics under a screen point, top first (`GraphicRaycaster`).
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
    /// Whether the pointer (-1: the mouse) was over an interface object at the last update.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    /// Runs the input module (the frame-begin step calls it).
    void UpdateModules();

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> _selected;
    bool _selecting = false;
};

}  // namespace engine
