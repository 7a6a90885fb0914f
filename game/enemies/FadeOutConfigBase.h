#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The timing and the switches of a death fade-out.
class FadeOutConfigBase : public engine::Asset {
public:
    static void Describe(engine::Fields<FadeOutConfigBase>& f) {
        f.Field("fadeTime", &FadeOutConfigBase::fadeTime);
        f.Field("fadeCurve", &FadeOutConfigBase::fadeCurve);
        f.Field("dissolve", &FadeOutConfigBase::dissolve);
        f.Field("burn", &FadeOutConfigBase::burn);
    }

    float fadeTime = 1.0f;  ///< seconds; below 0 the fade never ends by itself
    engine::AnimationCurve fadeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool dissolve = true;
    bool burn = true;
};

/// A ground unit's fade-out: with `useGravity` it hops and falls onto the terrain.
class FadeOutLandedConfig : public FadeOutConfigBase {
public:
    static void Describe(engine::Fields<FadeOutLandedConfig>& f) {
        f.Base<FadeOutConfigBase>();
        f.Field("useGravity", &FadeOutLandedConfig::useGravity);
        f.Field("initialYVelocityFrom", &FadeOutLandedConfig::initialYVelocityFrom);
        f.Field("initialYVelocityTo", &FadeOutLandedConfig::initialYVelocityTo);
    }

    bool useGravity = false;
    float initialYVelocityFrom = 4.0f;  ///< metres per second, upwards
    float initialYVelocityTo = 6.0f;
};

/// A shot-down bomber's fade-out: the dive towards its lost side.
class FadeOutAirborneConfig : public FadeOutConfigBase {
public:
    static void Describe(engine::Fields<FadeOutAirborneConfig>& f) {
        f.Base<FadeOutConfigBase>();
        f.Field("_killedEnemyAngleDelta", &FadeOutAirborneConfig::_killedEnemyAngleDelta);
        f.Field("_killedEnemyAngularSpeed", &FadeOutAirborneConfig::_killedEnemyAngularSpeed);
        f.Field("_killedEnemyAcceleration", &FadeOutAirborneConfig::_killedEnemyAcceleration);
        f.Field("_killedEnemySpeedMultiplier", &FadeOutAirborneConfig::_killedEnemySpeedMultiplier);
    }
    float killedEnemyAngleDelta() const { return _killedEnemyAngleDelta; }
    float killedEnemyAngularSpeed() const { return _killedEnemyAngularSpeed; }
    float killedEnemyAcceleration() const { return _killedEnemyAcceleration; }
    float killedEnemySpeedMultiplier() const { return _killedEnemySpeedMultiplier; }

    float _killedEnemyAngleDelta = 45.0f;      ///< degrees below the horizontal
    float _killedEnemyAngularSpeed = 12.0f;    ///< degrees per second
    float _killedEnemyAcceleration = 10.0f;    ///< metres per second squared
    float _killedEnemySpeedMultiplier = 1.5f;  ///< of the bomber's speed
};

}  // namespace game
