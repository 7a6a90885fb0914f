#pragma once

#include "engine/core/Engine.h"
#include "engine/math/Types.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
}

namespace game {

/// Makes an interface element clickable only inside a circle of `radius` around its
/// rectangle's centre (the build menu's round buttons), whatever its pivot.
class RadialRaycastFilter : public engine::Behaviour, public engine::ICanvasRaycastFilter {
public:
    static void Describe(engine::Fields<RadialRaycastFilter>& f) {
        f.Base<engine::Behaviour>();
        f.Field("radius", &RadialRaycastFilter::radius).Min(0.0);
    }
    float radius = 0.0f;  ///< in the rectangle's local units

    /// A hit at `screenPoint` (pixels from the bottom left) counts when it lies strictly within
    /// `radius` of the rectangle's centre; the point is taken into the rectangle through the
    /// event camera (screen-space canvases need none). No rectangle: it does not count.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const;
    bool IsRaycastLocationValid(engine::Vector2 screenPoint) const override {
        return IsRaycastLocationValid(screenPoint, nullptr);
    }

    /// The screen point in the rectangle's local space (origin at its pivot, canvas units);
    /// false when the rectangle is not on a screen-space canvas.
    static bool ScreenPointToLocalPointInRectangle(const engine::RectTransform& rect,
                                                   engine::Vector2 screenPoint, const engine::Camera* camera,
                                                   engine::Vector2& local);

    void OnStart() override;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace game
