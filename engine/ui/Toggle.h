#pragma once

#include <vector>

#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on: turning one on turns the others off (each raising its
/// change event). Without `allowSwitchOff` the one that is on cannot be turned off by itself.
class ToggleGroup : public Behaviour {
public:
    static void Describe(Fields<ToggleGroup>& f) {
        f.Base<Behaviour>();
        f.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    }
    bool allowSwitchOff = false;
    /// The toggles that named this group, in the order they joined.
    const std::vector<Toggle*>& toggles() const { return _toggles; }
    ~ToggleGroup() override;

private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    void TurnedOn(Toggle& toggle, bool notify);
    std::vector<Toggle*> _toggles;
};

/// An on/off control. Setting `isOn` raises `onValueChanged` when it changed; the
/// `WithoutNotify` form raises nothing (a group's other toggles are still turned off). A
/// pointer's click or a submit flips it while it is active, enabled and interactable.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static void Describe(Fields<Toggle>& f) {
        f.Base<Selectable>();
        f.Field("isOn", &Toggle::_isOn);
        f.Field("group", &Toggle::_group);
        f.Field("graphic", &Toggle::graphic);
        f.Field("onValueChanged", &Toggle::onValueChanged);
    }
    ~Toggle() override;
    PersistentEvent<bool> onValueChanged;
    /// The on-graphic (the mark): drawn while the toggle is on, hidden while it is off.
    Ref<Graphic> graphic;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return _group.get(); }
    void SetGroup(ToggleGroup* group);

    void OnCreate() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateGraphic();
    bool _isOn = false;
    Ref<ToggleGroup> _group;
    ToggleGroup* _joined = nullptr;
};

}  // namespace engine
