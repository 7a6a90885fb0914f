/*
 * Works out a firing elevation once, uses it to put an aim point above the target, then keeps two
 * turret parts turned at that point while test shots leave the muzzle. OnStart checks the
 * references, computes the solution from the original target, swaps `target` for the raised point
 * and starts the shooting coroutine. OnFrame then projects the aim point onto one plane per part
 * and turns each part by a signed angle. The coroutine and OnFrame are linked just through the
 * transforms: shots go wherever the muzzle points at that moment.
 */
#include "game/combat/TowerBase.h"

#include <cmath>
#include <string>

#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/Instantiate.h"
#include "game/shell/foundation/Vector3Extensions.h"
#include "game/shell/foundation/Wait.h"

namespace game {

// Ballistic equation for a fixed launch speed: horizontal distance and height difference enter
// separately, and subtracting the root picks the flatter of the two possible arcs.
float TowerBase::CalculateProjectileFiringSolution() const {
    const engine::Vector3 from = barrel->position();
    const engine::Vector3 to = target->position();
    const float x = engine::Magnitude(engine::Vector3(to.x - from.x, 0.0f, to.z - from.z));
    const float g = engine::Physics::gravity().y;
    const float v2 = kLaunchSpeed * kLaunchSpeed;
    const float disc = v2 * v2 - g * (2.0f * v2 * (from.y - to.y) + x * x * g);
    // A negative discriminant means the target is out of reach. With gravity at -10 and a target
    // level with the barrel it is 10^8 - (10x)^2, so anything beyond 1000 m ends here.
    if (disc < 0.0f) {
        engine::Log::Info("No Solution", this);
        return 0.0f;
    }
    // atan2 also copes with a target straight above or below, where x * g is 0 and a plain
    // division would fail. The factor converts radians to degrees.
    return std::atan2(v2 - std::sqrt(disc), x * g) * 57.29578f;
}

bool TowerBase::LinePlaneIntersection(engine::Vector3& intersection, const engine::Vector3& linePoint,
                                      const engine::Vector3& lineVec, const engine::Vector3& planeNormal,
                                      const engine::Vector3& planePoint) {
    // Cleared before the inputs are read, so `intersection` must not refer to the same vector as
    // any of them.
    intersection = engine::Vector3(0.0f);
    const float num = engine::Dot(planePoint - linePoint, planeNormal);
    const float den = engine::Dot(lineVec, planeNormal);
    // Also taken when the line lies within the plane. Otherwise num / den is the step along
    // `lineVec`: from (0, 5, 0) along (0, 2, 0) to the ground plane it is -5 / 2, giving (0, 0,
    // 0).
    if (den == 0.0f) return false;
    // Along the direction itself, not its unit vector scaled by num / den: the two agree for
    // the unit axes the turret passes, and only this one lands on the plane for any other.
    intersection = linePoint + lineVec * (num / den);
    return true;
}

// Supplies the sign that OnFrame multiplies onto the angle. Forward (0, 0, 1) and target direction
// (1, 0, 0) with up (0, 1, 0) give +1. Exactly opposite vectors give 0 too, as their cross product
// vanishes.
float TowerBase::AngleDir(const engine::Vector3& fwd, const engine::Vector3& targetDir,
                          const engine::Vector3& up) {
    const float dir = engine::Dot(engine::Cross(fwd, targetDir), up);
    if (dir > 0.0f) return 1.0f;
    if (dir < 0.0f) return -1.0f;
    return 0.0f;
}

void TowerBase::OnStart() {
    // Names just the first missing reference; a setup lacking several reports them one start at a
    // time.
    const char* missing = !target               ? "target"
                          : !lateralTurret      ? "lateralTurret"
                          : !barrel             ? "barrel"
                          : !barrelVirtual      ? "barrelVirtual"
                          : !projectileTemplate ? "projectileTemplate"
                                                : nullptr;
    if (missing) {
        engine::Log::Error(std::string("TowerBase '") + missing + "' not set.", this);
        SetEnabled(false);
        return;
    }
    if (!projectileTemplate->GetComponent<engine::Rigidbody>()) {
        engine::Log::Error("TowerBase 'projectileTemplate' has no Rigidbody.", this);
        SetEnabled(false);
        return;
    }
    // Must run before `target` is replaced below, since the solution is computed from the original
    // target's position.
    const float a = Vector3Extensions::CalcEulerSafeX(CalculateProjectileFiringSolution());
    const float d = engine::Distance(target->position(), barrelVirtual->position());
    // Without a firing solution the angle is 0: the target is then raised by nothing rather
    // than by d / 0, which would put the aim point at infinity.
    const float magic = a != 0.0f ? d / a : 0.0f;
    engine::Log::Info("firingAngle = " + std::to_string(a), this);
    engine::Log::Info("distance = " + std::to_string(d), this);
    engine::Log::Info("magic number = " + std::to_string(magic), this);
    engine::GameObject* raised = engine::GameObject::Create(gameObject().name + " target");
    // The lift is distance over angle: 100 m at 5 degrees raises the point by 20. It is placed
    // once, so later movement of the original target is not followed.
    raised->transform().SetPosition(target->position() + engine::Vector3(0.0f, magic, 0.0f));
    _raisedTarget = raised;
    target = &raised->transform();
    StartCoroutine(StartShootingBrah());
}

engine::Routine TowerBase::StartShootingBrah() {
    for (;;) {
        // Both references are read again for each shot, so losing the template or muzzle skips
        // shots without ending the loop.
        engine::GameObject* tmpl = projectileTemplate.get();
        engine::Transform* muzzle = barrelVirtual.get();
        if (tmpl && muzzle) {
            engine::GameObject* shot = engine::Instantiate(tmpl, muzzle->position(), muzzle->rotation());
            // An impulse changes speed by impulse / mass: a body of mass 1 leaves at 100 m/s, one
            // of mass 2 at 50.
            if (auto* body = shot->GetComponent<engine::Rigidbody>())
                body->AddForce(muzzle->forward() * kLaunchSpeed, engine::ForceMode::Impulse);
            engine::Destroy(shot, kShotLifetime);
        }
        co_await Wait::ForSeconds1;
    }
}

void TowerBase::OnFrame() {
    engine::Transform* aim = target.get();
    engine::Transform* yaw = lateralTurret.get();
    engine::Transform* pitch = barrel.get();
    if (!aim || !yaw || !pitch) return;

    const engine::Vector3 up = yaw->up();
    // The line runs along the plane's own normal, so it cannot be parallel to it. Dropping the
    // height this way leaves `toFlat` a pure yaw direction.
    LinePlaneIntersection(effectiveTargetPosition, aim->position(), up, up, yaw->position());
    const engine::Vector3 toFlat = effectiveTargetPosition - yaw->position();
    const engine::Vector3 yawForward = yaw->forward();
    yaw->RotateAround(yaw->position(), up,
                      engine::Angle(yawForward, toFlat) * AngleDir(yawForward, toFlat, up));

    // Read after the yaw turn, so a barrel parented under the yaw part gets its axis as already
    // turned this frame.
    const engine::Vector3 right = pitch->right();
    LinePlaneIntersection(effectiveTargetElevation, aim->position(), right, right, pitch->position());
    const engine::Vector3 toRaised = effectiveTargetElevation - pitch->position();
    const engine::Vector3 pitchForward = pitch->forward();
    pitch->RotateAround(pitch->position(), right,
                        engine::Angle(pitchForward, toRaised) * AngleDir(pitchForward, toRaised, right));
}

void TowerBase::OnDestroy() {
    // The aim point is a separate object that would outlive the turret. The reference is empty
    // when OnStart stopped early.
    if (engine::GameObject* raised = _raisedTarget.get()) engine::Destroy(raised);
}

}  // namespace game
