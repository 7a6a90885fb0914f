#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CameraShakeConfiguration.h"
#include "game/shell/foundation/ObjectPooling.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CameraShaker;
class NavigationAgentStepper;

/// Plays its configuration on a shaker from a place in the world. After every physics step it
/// weakens its running shakes with the distance to the shaker (none at `_distanceMaxValue`)
/// and strengthens them with the speed of the object it sits on: a hand-stepped enemy's speed
/// over its agent's configured speed, else its rigid body's speed (full at `_velocityMaxValue`).
/// Disabling it stops its looping shakes; single runs play on.
class CameraShakeSource : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraShakeSource>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_configuration", &CameraShakeSource::_configuration);
        f.Field("_shakeWhenEnabled", &CameraShakeSource::_shakeWhenEnabled);
        f.Field("_distanceBased", &CameraShakeSource::_distanceBased);
        f.Field("_distanceMaxValue", &CameraShakeSource::_distanceMaxValue).Min(0.0001);
        f.Field("_velocityBased", &CameraShakeSource::_velocityBased);
        f.Field("_velocityMaxValue", &CameraShakeSource::_velocityMaxValue).Min(0.0001);
    }
    static constexpr int PooledAmount = 3;

    /// A running shake of the source: the shaker it plays on and its starting strength.
    class CameraShakeInstance : public ObjectPooling::IPooledObject<CameraShakeInstance> {
    public:
        void Reinitialize(CameraShaker* shaker, std::shared_ptr<CameraShake> shake);
        void SetObjectPool(ObjectPooling::ObjectPool<CameraShakeInstance>* pool) override {
            objectPool = pool;
        }
        void Restart() override;

        float _initialMultiplier = 1.0f;
        ObjectPooling::ObjectPool<CameraShakeInstance>* objectPool = nullptr;
        engine::Ref<CameraShaker> cameraShaker;
        std::shared_ptr<CameraShake> cameraShake;
    };

    /// `Shake` on the global shaker.
    std::shared_ptr<CameraShake> Shake();
    /// Plays the configuration on `cameraShaker`: none without a shaker, none and an error
    /// without a configuration.
    std::shared_ptr<CameraShake> Shake(CameraShaker* cameraShaker);

    /// True while at least one shake this source started is still running; never fails.
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] CameraShakeConfiguration* configuration() const { return _configuration.get(); }
    void SetConfiguration(CameraShakeConfiguration* value) { _configuration = value; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Editor-set fields.
    engine::Ref<CameraShakeConfiguration> _configuration;
    bool _shakeWhenEnabled = false;
    bool _distanceBased = false;
    float _distanceMaxValue = 100.0f;  ///< world units; at least 0.0001
    bool _velocityBased = false;
    float _velocityMaxValue = 10.0f;  ///< units per second; at least 0.0001

private:
    engine::Routine RescaleAfterPhysicsSteps();
    void Rescale();

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<NavigationAgentStepper> _navigationAgentStepper;
    std::unique_ptr<ObjectPooling::ObjectPool<CameraShakeInstance>> _cameraShakeInstancesPool;
    std::vector<CameraShakeInstance*> _cameraShakeInstances;
    engine::Coroutine _routine{};
};

}  // namespace game
