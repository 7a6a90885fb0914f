#pragma once

#include "engine/core/Component.h"
#include "engine/serialize/Fields.h"

namespace engine {

/// Clips what lies under its object to the object's rectangle: the presenter draws the
/// graphics below it only inside that rectangle (nested masks clip to their overlap), and the
/// interface's raycaster ignores a hit on a graphic below it outside the rectangle. Its own
/// object's graphics are not clipped. Needs a rectangle on its object; without one it clips
/// nothing.
class RectMask2D : public Behaviour {
public:
    static void Describe(Fields<RectMask2D>& f) { f.Base<Behaviour>(); }

    /// True when an enabled mask above `t` (not on `t` itself) leaves `screenPoint` outside.
    static bool ClipsOut(const Transform& t, Vector2 screenPoint);
};

}  // namespace engine
