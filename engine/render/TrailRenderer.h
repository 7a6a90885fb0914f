#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"

namespace engine {

/// A trail drawn behind a moving object: each point lives `time` seconds. Headless nothing is
/// drawn; the points are recorded after every frame in which the object moved while
/// `emitting` (game time, so a paused game holds them) and dropped once older than `time`.
/// `autodestruct` is stored only: nothing destroys the object headless. A presenter draws the
/// points and the object's position as a ribbon facing its camera, from `startWidth` and
/// `startColor` at the object to `endWidth` and `endColor` at the oldest point, in the first
/// material's colour.
class TrailRenderer : public Renderer {
public:
    static void Describe(Fields<TrailRenderer>& f) {
        f.Base<Renderer>();
        f.Field("time", &TrailRenderer::time).Min(0.0);
        f.Field("autodestruct", &TrailRenderer::autodestruct);
        f.Field("emitting", &TrailRenderer::emitting);
        f.Field("startWidth", &TrailRenderer::startWidth).Min(0.0);
        f.Field("endWidth", &TrailRenderer::endWidth).Min(0.0);
        f.Field("startColor", &TrailRenderer::startColor);
        f.Field("endColor", &TrailRenderer::endColor);
    }
    struct Point {
        Vector3 position{0.0f};
        float time = 0.0f;  ///< game time it was recorded
    };

    float time = 5.0f;  ///< seconds a point of the trail lives
    bool autodestruct = false;
    bool emitting = true;
    float startWidth = 1.0f;  ///< world units, at the object
    float endWidth = 1.0f;    ///< at the oldest point
    Color startColor = Color::white;
    Color endColor = Color::white;
    /// Removes every point of the trail; the next one starts where the object is then.
    void Clear() {
        ++_clearCount;
        _points.clear();
        _hasLastPosition = false;
    }
    /// How many times `Clear` was called (for tests and the presenter).
    [[nodiscard]] int clearCount() const { return _clearCount; }
    /// Oldest first.
    [[nodiscard]] const std::vector<Point>& points() const { return _points; }
    [[nodiscard]] int positionCount() const { return static_cast<int>(_points.size()); }

    void OnCreate() override;
    void OnAfterFrame() override;

private:
    std::vector<Point> _points;
    Vector3 _lastPosition{0.0f};  // where the last point was recorded
    bool _hasLastPosition = false;
    int _clearCount = 0;
};

}  // namespace engine
