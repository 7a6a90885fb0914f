#pragma once

#include "engine/serialize/Fields.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

/// Lets pointer rays hit the graphics of the canvas on its object. A canvas without an enabled
/// raycaster, or a disabled canvas (or one under a disabled canvas), is skipped.
///
/// `RaycastAll` orders the hits top first: overlay canvases above camera canvases (a camera
/// canvas with no camera counts as an overlay; camera canvases by their camera's depth, higher
/// on top), then the sorting layer, then the sorting order (a canvas's own when it overrides
/// sorting, else its parent's), then the hierarchy order (later on top). World-space canvases
/// are not hit yet.
class GraphicRaycaster : public Behaviour {
public:
    static void Describe(Fields<GraphicRaycaster>& f) { f.Base<Behaviour>(); }

    /// Fills `out` (cleared first) with the hits at a screen point, top first. Allocates
    /// nothing once `out` has room.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
};

}  // namespace engine
