#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"

namespace game {

class CameraNavigator;

/// A sky effect whose "_TintColor" cycles through a gradient, and which fades away while the
/// player flies the camera missile above it (once the flight box's appearing animation is
/// over), coming back in one frame when the flight ends. The cycle's clock leaves out the time
/// spent fading, so it resumes where it left. Works only while its renderer is seen.
class Aurora : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Aurora>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_animationSpeed", &Aurora::_animationSpeed).Min(0.0);
        f.Field("_gradient", &Aurora::_gradient);
        f.Field("_duration", &Aurora::_duration);
    }
    float _animationSpeed = 1.0f;  ///< alpha units per game second of fading
    engine::Gradient _gradient;
    float _duration = 1.0f;  ///< game seconds per cycle of the gradient

    /// The colour last written.
    const engine::Color& tintColor() const { return _tintColor; }
    float timeInTvMissile() const { return _timeInTvMissile; }
    bool fading() const { return _lastValidAlpha.has_value(); }

    void OnCreate() override;
    void OnStart() override;
    /// After the frame's updates, so it sees the camera chosen in this frame.
    void OnAfterFrame() override;

private:
    bool FadeCondition() const;

    int _tintColorPropertyId = 0;
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<CameraNavigator> _cameraNavigator;
    std::optional<float> _lastValidAlpha;
    engine::Color _tintColor = engine::Color::white;
    float _timeInTvMissile = 0.0f;
};

}  // namespace game
