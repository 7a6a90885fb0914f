#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// An older shake of its object's local position: `Shake` jolts it by a random offset that
/// decays by `shakeDecay` each frame, then puts the object back where it was.
class CameraShakeOld : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraShakeOld>& f) {
        f.Base<engine::Behaviour>();
        f.Field("shakeDecay", &CameraShakeOld::shakeDecay);
        f.Field("coefShakeIntensity", &CameraShakeOld::coefShakeIntensity);
    }
    float shakeDecay = 0.01f;         ///< intensity lost per frame
    float coefShakeIntensity = 0.3f;  ///< starting intensity, world units

    void Shake() {
        _shakeIntensity = coefShakeIntensity;
        _isShaking = true;
    }
    void OnStart() override {
        _originPosition = transform().localPosition();
        _originRotation = transform().localRotation();
    }
    void OnFrame() override;

private:
    engine::Vector3 _originPosition{0.0f};
    engine::Quaternion _originRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _shakeIntensity = 0.0f;
    bool _isShaking = false;
};

}  // namespace game
