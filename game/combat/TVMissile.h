#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/camera/ICameraOwner.h"
#include "game/combat/Projectile.h"

namespace game {

/// The camera missile: flies at its launch speed along a heading the player turns with the aim
/// axes ("Rotate Horizontal", "Rotate Vertical"), its pitch held within `minVerticalAngle` to
/// `maxVerticalAngle`, while the camera navigator rides its camera on it. A hit releases the
/// camera and explodes it. Leaving the flight box (or flying with no box, or one whose bounds
/// are empty) releases the camera at once; it then wobbles for `autoDestructionTimer` seconds
/// and explodes. A ricochet ends the steering: it falls and tumbles as a plain projectile.
class TVMissile : public Projectile, public ICameraOwner {
public:
    static void Describe(engine::Fields<TVMissile>& f) {
        f.Base<Projectile>();
        f.Field("autoDestructionTimer", &TVMissile::autoDestructionTimer);
        f.Field("torque", &TVMissile::torque);
        f.Field("minVerticalAngle", &TVMissile::minVerticalAngle);
        f.Field("maxVerticalAngle", &TVMissile::maxVerticalAngle);
    }
    float autoDestructionTimer = 0.5f;  ///< seconds of wobble before exploding
    float torque = 100.0f;              ///< degrees per second at full deflection
    float minVerticalAngle = -90.0f;
    float maxVerticalAngle = 90.0f;

    engine::Transform& ownerTransform() override { return transform(); }
    float angleHorizontal() const { return _angleHorizontal; }
    float angleVertical() const { return _angleVertical; }
    float initialVelocity() const { return _initialVelocity; }
    bool isSelfDestructing() const { return _autoDestructionTimerStart >= 0.0f; }
    /// Fired and not yet returned: only a launched missile steers and watches its box.
    bool isLaunched() const { return _launched; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnShot(IFireAbility* ability, float force, float velocity, int16_t fireBufferIndex) override;

protected:
    void StepRotation() override;
    void OnHit(const CollisionEx& collision) override;

private:
    bool InsideFlightBox() const;
    float _autoDestructionTimerStart = -1.0f;
    bool _launched = false;
    float _initialVelocity = 0.0f;
    float _angleHorizontal = 0.0f;
    float _angleVertical = 0.0f;
};

}  // namespace game
