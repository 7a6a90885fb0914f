#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/Fields.h"

namespace engine {

/// Routes the player's input to the interface. The first enabled event system is the current
/// one; disabling it stops interface input (a scene load does so while it runs). It also keeps
/// the control that has keyboard and gamepad focus.
class EventSystem : public Behaviour {
public:
    static void Describe(Fields<EventSystem>& f) { f.Base<Behaviour>(); }
    ~EventSystem() override;
    /// The first enabled event system of the current world, or null.
    static EventSystem* current();
    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    void SetSelectedGameObject(GameObject* selected) { _selected = selected; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> _selected;
};

}  // namespace engine
