#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"
#include "game/shell/TimeKind.h"

namespace game {

/// The noise a shake moves and turns the view with.
enum class NoiseType { None = 0, Sin = 1, Perlin = 2 };
inline void DescribeEnum(engine::EnumValues<NoiseType>& e) {
    e.Value("None", NoiseType::None).Value("Sin", NoiseType::Sin).Value("Perlin", NoiseType::Perlin);
}

/// How a camera shake moves and turns the view, for how long, on which clock and whether it
/// repeats. Shared by every shake that plays it.
class CameraShakeConfiguration : public engine::Asset {
public:
    static void Describe(engine::Fields<CameraShakeConfiguration>& f) {
        f.Field("_animationCurve", &CameraShakeConfiguration::_animationCurve);
        f.Field("_noiseType", &CameraShakeConfiguration::_noiseType);
        f.Field("_moveExtents", &CameraShakeConfiguration::_moveExtents);
        f.Field("_rotateExtents", &CameraShakeConfiguration::_rotateExtents);
        f.Field("_speed", &CameraShakeConfiguration::_speed);
        f.Field("_timeKind", &CameraShakeConfiguration::_timeKind);
        f.Field("_duration", &CameraShakeConfiguration::_duration);
        f.Field("_loop", &CameraShakeConfiguration::_loop);
    }

    const engine::AnimationCurve& animationCurve() const { return _animationCurve; }
    NoiseType noiseType() const { return _noiseType; }
    const engine::Vector3& moveExtents() const { return _moveExtents; }
    const engine::Vector3& rotateExtents() const { return _rotateExtents; }
    float speed() const { return _speed; }
    TimeKind timeKind() const { return _timeKind; }
    float duration() const { return _duration; }
    bool loop() const { return _loop; }
    /// Changes the asset for every later user too (the navigator fits its transition shake to
    /// the glide's duration).
    void SetDuration(float value) { _duration = value; }

    // Editor-set fields, public so tests and tools can build configurations in code.
    /// Strength over the shake's normalized time 0..1.
    engine::AnimationCurve _animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    NoiseType _noiseType = NoiseType::Perlin;
    engine::Vector3 _moveExtents{0.0f};    ///< largest offset per axis, view space units
    engine::Vector3 _rotateExtents{0.0f};  ///< largest turn per axis, degrees
    float _speed = 10.0f;                  ///< noise coordinate per second of the shake's clock
    TimeKind _timeKind = TimeKind::Scaled;
    float _duration = 0.5f;  ///< seconds of one run; 0 or less ends a run at once
    bool _loop = false;
};

}  // namespace game
