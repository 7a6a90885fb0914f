#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Opacity and input switches for an object and everything under it.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;  ///< 0..1, multiplies the opacity of everything under the group
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
