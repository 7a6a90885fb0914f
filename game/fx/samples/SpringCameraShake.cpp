/*
 * Moves an object's local position and rotation as two independent damped springs, advanced once
 * per physics step. Starting a shake splits each speed vector into a unit axis and a scalar speed
 * and clears the finished flags; Step then advances the scalars until both springs are nearly
 * still and snaps the transform to rest. The random variants replace the speeds first and then
 * start the same way. The group component passes one call on to a list of springs.
 */
#include "game/fx/samples/SpringCameraShake.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"

namespace game {

void SpringCameraShake::OnCreate() {
    // A stiffness left near zero is derived from the speed: the default speed of 100 gives 1000.
    if (Hooke < 0.001f) Hooke = engine::Magnitude(posSpeed) * 10.0f;
    if (HookeRot < 0.001f) HookeRot = engine::Magnitude(rotSpeed) * 0.5f;
}

void SpringCameraShake::OnStart() {
    if (copyFromOther) {
        posSpeed = copyFromOther->posSpeed;
        rotSpeed = copyFromOther->rotSpeed;
        Hooke = copyFromOther->Hooke;
        HookeRot = copyFromOther->HookeRot;
        posDamping = copyFromOther->posDamping;
        rotDamping = copyFromOther->rotDamping;
    }
    // Saved after any copy, so scaled random shakes build on the copied speeds. They scale these
    // bases and not the current speeds, so repeated shakes do not compound.
    posSpeed0 = posSpeed;
    rotSpeed0 = rotSpeed;
    delay0 = delay;
    if (shakeOnStart) doShake();
}

void SpringCameraShake::doShake() {
    curDelay = delay;
    // A zero speed gives a zero axis: that spring stays at rest.
    axis = engine::Normalize(posSpeed);
    axisRot = engine::Normalize(rotSpeed);
    curPosSpeed = engine::Magnitude(posSpeed);
    curRotSpeed = engine::Magnitude(rotSpeed);
    // A shake started during another begins again from the centre instead of adding to it.
    curPos = curRot = 0.0f;
    posover = rotover = false;
}

void SpringCameraShake::doShake(const engine::Vector3& positionSpeed, float stiffness,
                                const engine::Vector3& rotationSpeed, float rotationStiffness) {
    posSpeed = positionSpeed;
    Hooke = stiffness;
    rotSpeed = rotationSpeed;
    HookeRot = rotationStiffness;
    doShake();
}

namespace {
engine::Vector3 RandomDirection() {
    using engine::Random;
    return engine::Normalize(
        engine::Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)));
}
}  // namespace

void SpringCameraShake::doRandomShake(float speed, float stiffness, float rotationSpeed,
                                      float rotationStiffness) {
    posSpeed = RandomDirection() * speed;
    rotSpeed = RandomDirection() * rotationSpeed;
    // The stiffness is used as given; the speed-based default from OnCreate is not applied again.
    Hooke = stiffness;
    HookeRot = rotationStiffness;
    doShake();
}

float SpringCameraShake::randSign() {
    return engine::Random::value() < 0.5f ? -1.0f : 1.0f;
}

void SpringCameraShake::doRandomShake(float minScale, float maxScale) {
    // Position and rotation draw their sign and scale separately. With a range of 0.5 to 2, a base
    // speed of 100 becomes 50 to 200 in either direction. The bases are filled in OnStart, so that
    // must have run.
    posSpeed = posSpeed0 * (randSign() * engine::Random::Range(minScale, maxScale));
    rotSpeed = rotSpeed0 * (randSign() * engine::Random::Range(minScale, maxScale));
    if (delay0 > 0.0f) delay = delay0 * engine::Random::Range(minScale, maxScale);
    doShake();
}

void SpringCameraShake::OnPhysicsStep() {
    Step(engine::Time::fixedDeltaTime());
}

void SpringCameraShake::Step(float dt) {
    if (curDelay > 0.0f) {
        curDelay -= dt;
        // The step that uses up the delay also moves: with 0.03 s left and 0.02 s steps, the first
        // returns and the second goes on with a full dt.
        if (curDelay > 0.0f) return;
    }
    engine::Transform& t = transform();
    if (!posover) {
        // Both values must be small. Speed is near zero at the far end of a swing and displacement
        // near zero at the centre, so either test alone could stop the spring mid-swing.
        if (std::abs(curPos) < cminPos && std::abs(curPosSpeed) < cminPos) {
            // Rest is the local origin, not the pose before the shake, so an offset set on this
            // object is lost; place its parent instead.
            t.SetLocalPosition({0.0f, 0.0f, 0.0f});
            curPos = curPosSpeed = 0.0f;
            posover = true;
        } else {
            t.SetLocalPosition(axis * curPos);
            // Speed is updated first and the new speed moves the position. From speed 100 with
            // Hooke 1000, damping 0.9 and dt 0.02, the first step gives speed 90 and position 1.8,
            // the second 0.9 * (90 - 36) = 48.6 and 2.772. Damping applies per step, so another
            // step length changes how fast the shake fades.
            curPosSpeed = posDamping * (curPosSpeed - dt * curPos * Hooke);
            curPos += dt * curPosSpeed;
        }
    }
    if (!rotover) {
        if (std::abs(curRot) < cminRot && std::abs(curRotSpeed) < cminRot) {
            t.SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
            curRot = curRotSpeed = 0.0f;
            rotover = true;
        } else {
            t.SetLocalRotation(engine::Euler(axisRot * curRot));
            curRotSpeed = rotDamping * (curRotSpeed - dt * curRot * HookeRot);
            curRot += dt * curRotSpeed;
        }
    }
}

void SpringCameraRandomShaker::OnStart() {
    // With several of these in a scene, the last one started holds the shared reference.
    instance = this;
    // A list that already has entries is used as it is; children are searched only when it is
    // empty.
    if (shakers.empty())
        for (SpringCameraShake* s : gameObject().GetComponentsInChildren<SpringCameraShake>())
            shakers.push_back(s);
}

void SpringCameraRandomShaker::doShake() {
    for (auto& s : shakers)
        if (s) s->doShake();
}

void SpringCameraRandomShaker::doRandomShake() {
    for (auto& s : shakers)
        if (s) s->doRandomShake(minScale, maxScale);
}

}  // namespace game
