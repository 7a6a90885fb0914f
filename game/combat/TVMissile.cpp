/*
 * Flies a fired projectile along two heading angles while the camera navigator follows it.
 * Enabling seeds the angles from the body, a shot stores the speed and attaches the camera, and
 * each physics step turns the angles and sets the velocity from them. The frame step watches the
 * flight box: once the missile is outside, a countdown replaces the player's input with random
 * input and ends in an explosion. Steering needs a launched missile whose body has gravity off;
 * otherwise movement and rotation are left to Projectile.
 */
#include "game/combat/TVMissile.h"

#include <glm/geometric.hpp>

#include "engine/input/InputMapping.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/camera/CameraNavigator.h"
#include "game/combat/TVMissileOcclusionBox.h"
#include "game/shell/foundation/TransformHelper.h"

namespace game {

namespace {
engine::Quaternion Heading(float horizontal, float vertical) {
    return engine::AngleAxis(horizontal, engine::vec3::up) * engine::AngleAxis(vertical, engine::vec3::right);
}
}  // namespace

// Freezing the body's rotation keeps contacts from turning it, so the two angles alone decide the
// heading. Roll is dropped.
void TVMissile::OnEnable() {
    engine::Rigidbody* body = rigidbody();
    if (!body) return;
    body->SetFreezeRotation(true);
    const engine::Vector3 angles = engine::EulerAngles(body->rotation());
    _angleHorizontal = angles.y;
    _angleVertical = angles.x;
}

void TVMissile::OnDisable() {
    Projectile::OnDisable();
    // A negative start means no countdown is running, so a missile enabled again begins unlaunched
    // and not about to explode.
    _autoDestructionTimerStart = -1.0f;
    _launched = false;
}

void TVMissile::OnShot(IFireAbility* ability, float force, float velocity, int16_t fireBufferIndex) {
    Projectile::OnShot(ability, force, velocity, fireBufferIndex);
    _initialVelocity = velocity;
    _launched = true;
    if (CameraNavigator* navigator = CameraNavigator::instance.get()) navigator->AttachTvMissileCamera(this);
}

bool TVMissile::InsideFlightBox() const {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    TVMissileOcclusionBox* box = navigator ? navigator->tvMissileOcclusionBoxInstance() : nullptr;
    // Without a box, or before it has measured the terrain (or with none to measure), there is
    // no edge to leave: the missile flies on.
    const std::optional<engine::Bounds>& bounds = box ? box->tvMissileBounds() : std::nullopt;
    if (!bounds || bounds->size() == engine::Vector3(0.0f)) return true;
    return bounds->Contains(transform().position());
}

void TVMissile::OnFrame() {
    if (!_launched) return;
    const float now = engine::Time::time();
    // The countdown is tested before the box, so flying back inside cannot cancel it. With a 0.5 s
    // timer started at 10.0, the missile explodes on the first frame at or after 10.5.
    if (_autoDestructionTimerStart >= 0.0f) {
        if (now - _autoDestructionTimerStart >= autoDestructionTimer) {
            _autoDestructionTimerStart = -1.0f;
            Explode();
        }
        return;
    }
    if (!InsideFlightBox()) {
        _autoDestructionTimerStart = now;
        if (CameraNavigator* navigator = CameraNavigator::instance.get())
            navigator->ReleaseTvMissileCamera(this);
    }
}

void TVMissile::OnPhysicsStep() {
    engine::Rigidbody* body = rigidbody();
    const bool steered = _launched && body && !body->useGravity();
    if (steered) {
        // 1. The player's aim, or a wobble while it counts down.
        engine::Vector3 s;
        if (_autoDestructionTimerStart < 0.0f) {
            const engine::InputPlayer& player = engine::InputMapping::Current().player();
            s = engine::Vector3(player.GetAxis("Rotate Horizontal"), -player.GetAxis("Rotate Vertical"),
                                0.0f);
            // Only input longer than 1 is shortened: (1, 1) becomes about (0.71, 0.71), so
            // diagonals turn no faster, while half deflection keeps its half rate.
            const float length = glm::length(s);
            if (length > 1.0f) s /= length;
        } else {
            s = engine::Random::onUnitSphere();
        }
        // 2-3. Turn, the pitch held within its limits.
        const float dt = engine::Time::fixedDeltaTime();
        if (glm::dot(s, s) > 0.0001f) {
            // At a torque of 100 and a 0.02 s step, full deflection adds 2 degrees, and 359 wraps
            // to 1.
            _angleHorizontal = engine::Mathf::Repeat(_angleHorizontal + dt * torque * s.x, 360.0f);
            _angleVertical = engine::Mathf::Repeat(_angleVertical + dt * torque * s.y, 360.0f);
        }
        // After wrapping, a pitch of -10 is held as 350, so it has to be compared with the limits
        // as an angle around zero.
        _angleVertical =
            TransformHelper::ClampAngleAroundZero(_angleVertical, minVerticalAngle, maxVerticalAngle);
    }
    // 4.
    Projectile::OnPhysicsStep();
    // 5. On at its launch speed along the heading.
    if (steered && !body->useGravity())
        body->SetVelocity(Heading(_angleHorizontal, _angleVertical) * engine::vec3::forward *
                          _initialVelocity);
}

void TVMissile::StepRotation() {
    engine::Rigidbody* body = rigidbody();
    if (_launched && body && !body->useGravity())
        body->MoveRotation(Heading(_angleHorizontal, _angleVertical));
    else
        Projectile::StepRotation();
}

// The camera is released before the base class handles the hit. This can be a second release, if
// the missile had already left its box.
void TVMissile::OnHit(const CollisionEx& collision) {
    if (CameraNavigator* navigator = CameraNavigator::instance.get()) navigator->ReleaseTvMissileCamera(this);
    Projectile::OnHit(collision);
}

}  // namespace game
