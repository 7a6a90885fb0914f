#pragma once

#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"

namespace engine {

/// A trail drawn behind a moving object: each point lives `time` seconds. Headless no trail
/// is drawn or recorded; what the game sets and asks is kept (`time`, `autodestruct`,
/// `emitting`, `Clear`). `autodestruct` is stored only: nothing destroys the object headless.
class TrailRenderer : public Renderer {
public:
    static void Describe(Fields<TrailRenderer>& f) {
        f.Base<Behaviour>();
        f.Field("time", &TrailRenderer::time).Min(0.0);
        f.Field("autodestruct", &TrailRenderer::autodestruct);
        f.Field("emitting", &TrailRenderer::emitting);
    }
    float time = 5.0f;  ///< seconds a point of the trail lives
    bool autodestruct = false;
    bool emitting = true;
    /// Removes every point of the trail.
    void Clear() { ++_clearCount; }
    /// How many times `Clear` was called (for tests and the presenter).
    [[nodiscard]] int clearCount() const { return _clearCount; }

private:
    int _clearCount = 0;
};

}  // namespace engine
