#pragma once

#include "engine/math/Bounds.h"

namespace engine {
class GameObject;
}

namespace game {

class BoundsHelper {
public:
    /// The world box around every renderer on the object and its descendants (inactive ones
    /// too with `includeInactive`). With no renderer: a unit box at the object's position.
    /// Renderers whose box has extents of squared length below 0.001 are skipped; if every
    /// one is, the all-zero box.
    static engine::Bounds GetEncapsulatedBoundsWorldSpace(const engine::GameObject& object,
                                                          bool includeInactive);
    /// A unit box at the origin enclosing the mesh bounds of every mesh filter on the object
    /// and its descendants whose extents have a squared length of at least 0.1.
    static engine::Bounds GetEncapsulatedBoundsLocalSpace(const engine::GameObject& object,
                                                          bool includeInactive);
};

}  // namespace game
