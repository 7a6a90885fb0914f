#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/serialize/Fields.h"

namespace engine {

/// How a canvas scaler sizes its canvas.
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
inline void DescribeEnum(EnumValues<ScaleMode>& e) {
    e.Value("ConstantPixelSize", ScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize)
        .Value("ConstantPhysicalSize", ScaleMode::ConstantPhysicalSize);
}

/// The scaling settings of the canvas on its object. Headless they are state only; with
/// `ScaleWithScreenSize` the canvas's scale factor is 2^lerp(log2(w / refW), log2(h / refH),
/// match) once the interface toolkit lays canvases out.
class CanvasScaler : public Behaviour {
public:
    static void Describe(Fields<CanvasScaler>& f) {
        f.Base<Behaviour>();
        f.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
        f.Field("referenceResolution", &CanvasScaler::referenceResolution);
        f.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight).Min(0.0).Max(1.0);
        f.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit).Min(0.0);
    }
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution{800.0f, 600.0f};  ///< pixels
    float matchWidthOrHeight = 0.0f;              ///< 0 = width, 1 = height
    float referencePixelsPerUnit = 100.0f;
};

}  // namespace engine
