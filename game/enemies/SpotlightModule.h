#pragma once

#include "game/enemies/EnemyModule.h"
#include "game/fx/LightAnimation.h"

namespace game {

/// A spotlight on a boss: its light flickers once its health is down to `flickerHPThreshold`
/// and goes out when it dies.
class SpotlightModule : public EnemyModule {
public:
    static void Describe(engine::Fields<SpotlightModule>& f) {
        f.Base<EnemyModule>();
        f.Field("flickerHPThreshold", &SpotlightModule::flickerHPThreshold);
    }

    float flickerHPThreshold = 50.0f;

    LightAnimation* lightAnimation() const { return _lightAnimation.get(); }

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<LightAnimation> _lightAnimation;
};

/// Sweeps the spot light beside it: turns toward one random direction after another within
/// the given angles.
class SpotlightAI : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SpotlightAI>& f) {
        f.Base<engine::Behaviour>();
        f.Field("minAngleX", &SpotlightAI::minAngleX);
        f.Field("maxAngleX", &SpotlightAI::maxAngleX);
        f.Field("minAngleY", &SpotlightAI::minAngleY);
        f.Field("maxAngleY", &SpotlightAI::maxAngleY);
        f.Field("angularSpeed", &SpotlightAI::angularSpeed);
        f.Field("delta", &SpotlightAI::delta);
    }

    // Editor-set, degrees.
    float minAngleX = 25.0f;
    float maxAngleX = 60.0f;
    float minAngleY = -45.0f;
    float maxAngleY = 45.0f;
    float angularSpeed = 3.0f;
    float delta = 5.0f;

    bool isRotating() const { return _isRotating; }
    const engine::Quaternion& targetLocalRotation() const { return _targetLocalRotation; }

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Light> _light;
    engine::Quaternion _targetLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _isRotating = false;
};

}  // namespace game
