#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/LayoutGroup.h"

namespace game {

/// Lays its group out only in the frames in which its children change: enabling it or a
/// change of children enables the group, which the interface's update lays out, and the end
/// of that frame disables it again.
class LayoutGroupOptimizer : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LayoutGroupOptimizer>& f) { f.Base<engine::Behaviour>(); }

    void OnCreate() override { _layoutGroup = gameObject().GetComponent<engine::LayoutGroup>(); }
    void OnEnable() override { Rebuild(); }
    void OnChildrenChanged() override {
        if (isActiveAndEnabled()) Rebuild();
    }
    void Rebuild() {
        if (!_layoutGroup) return;
        _layoutGroup->SetEnabled(true);
        StartCoroutine(DisableAtEndOfFrame());
    }
    engine::LayoutGroup* layoutGroup() const { return _layoutGroup.get(); }

private:
    engine::Routine DisableAtEndOfFrame() {
        co_await engine::WaitForEndOfFrame{};
        if (_layoutGroup) _layoutGroup->SetEnabled(false);
    }
    engine::Ref<engine::LayoutGroup> _layoutGroup;
};

}  // namespace game
