#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"

namespace engine {

/// A line strip through `positions`, in world space or in the object's own space. Headless
/// nothing is drawn; a presenter draws it as a ribbon facing its camera, its width and colour
/// going from the start values at the first position to the end values at the last, times the
/// first material's colour (and its main texture along the line, scaled and shifted).
class LineRenderer : public Renderer {
public:
    static void Describe(Fields<LineRenderer>& f) {
        f.Base<Renderer>();
        f.Field("positions", &LineRenderer::positions);
        f.Field("useWorldSpace", &LineRenderer::useWorldSpace);
        f.Field("startWidth", &LineRenderer::startWidth).Min(0.0);
        f.Field("endWidth", &LineRenderer::endWidth).Min(0.0);
        f.Field("startColor", &LineRenderer::startColor);
        f.Field("endColor", &LineRenderer::endColor);
    }
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 1.0f;  ///< world units
    float endWidth = 1.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(static_cast<size_t>(count > 0 ? count : 0)); }
    void SetPosition(int index, const Vector3& position) {
        positions.at(static_cast<size_t>(index)) = position;
    }
};

}  // namespace engine
