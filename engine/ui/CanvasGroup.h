#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/ui/InterfaceTree.h"

namespace engine {

/// Opacity and input switches for an object and everything under it.
class CanvasGroup : public Behaviour {
public:
    static void Describe(Fields<CanvasGroup>& f) {
        f.Base<Behaviour>();
        f.Field("alpha", &CanvasGroup::alpha).Min(0.0).Max(1.0);
        f.Field("interactable", &CanvasGroup::interactable);
        f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        f.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }
    CanvasGroup() { InterfaceTree::Changed(); }
    ~CanvasGroup() override { InterfaceTree::Changed(); }

    float alpha = 1.0f;  ///< 0..1, multiplies the opacity of everything under the group
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
