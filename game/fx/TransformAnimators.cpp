/*
 * Moves and turns scene objects through small independent components: looking at a camera, a timed
 * move, a billboard, an orbit and a conveyor belt. Most of the work happens in the per-frame
 * hooks, which read state captured or built in OnCreate; the belt works in the physics step
 * instead. The orbit relies on helper objects whose parent and child transforms do the circular
 * motion.
 */
#include "game/fx/TransformAnimators.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/camera/CameraNavigator.h"
#include "game/shell/foundation/EnumExtensions.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;

// Null when there is no navigator; callers must check the result.
engine::Camera* CurrentCamera() {
    CameraNavigator* navigator = CameraNavigator::instance.get();
    return navigator ? navigator->currentCamera() : nullptr;
}

}  // namespace

void LookAtCamera::OnFrame() {
    if (engine::Camera* camera = cameraToLookAt.get()) transform().LookAt(camera->transform().position());
}

void ObjectMovementAnimator::OnCreate() {
    _startPosition = transform().position();
    _startTime = engine::Time::time();
}

// Each frame places the object anew from the stored start, so errors do not add up and moves made
// by others meanwhile are overwritten. With a duration of 2, half a second in gives t = 0.25 for
// the curve. The end position is set before the component disables itself.
void ObjectMovementAnimator::OnFrame() {
    const float elapsed = engine::Time::time() - _startTime;
    const float t = _duration > 0.0f ? std::clamp(elapsed / _duration, 0.0f, 1.0f) : 1.0f;
    const float along = std::clamp(_animationCurve.Evaluate(t), 0.0f, 1.0f);
    transform().SetPosition(_startPosition + (_endPosition - _startPosition) * along);
    if (t >= 1.0f) SetEnabled(false);
}

// Starts disabled so that only the visibility callbacks switch the per-frame work on. Without a
// pivot from the scene it turns its own transform.
void CameraFacingBillboard::OnCreate() {
    if (!pivot) pivot = &transform();
    SetEnabled(false);
}

// An axis left out keeps the pivot's own coordinate in the target, which removes that part of the
// turn. For a pivot at the origin and a camera at (3, 4, 5), Y alone gives (3, 0, 5), a level
// turn, and X alone gives (0, 4, 5), a pure tilt.
void CameraFacingBillboard::Facing(Axis3 axes, const Vector3& p, const Vector3& c, const Vector3& cameraUp,
                                   Vector3& target, Vector3& up) {
    const bool x = EnumExtensions::HasFlagQuick(axes, Axis3::X);
    const bool y = EnumExtensions::HasFlagQuick(axes, Axis3::Y);
    const bool z = EnumExtensions::HasFlagQuick(axes, Axis3::Z);
    target = Vector3(y ? c.x : p.x, x ? c.y : p.y, (x || y) ? c.z : p.z);
    up = z ? cameraUp : Vector3(0.0f, 1.0f, 0.0f);
}

void CameraFacingBillboard::OnFrame() {
    engine::Camera* current = CurrentCamera();
    camera = current;
    engine::Transform* p = pivot.get();
    if (!current || !p) return;
    const engine::Transform& c = current->transform();
    Vector3 target, up;
    Facing(axes, p->position(), c.position(), c.up(), target, up);
    // Z alone leaves the target on the pivot: there is no direction to face.
    if (target == p->position()) return;
    p->LookAt(target, up);
}

void Orbiter::OnCreate() {
    engine::Transform* centre = orbitAround.get();
    if (!centre) {
        engine::Log::Error("Orbiter '" + gameObject().name + "' has no orbitAround", this);
        SetEnabled(false);
        return;
    }
    if (!_temporary) _temporary = engine::GameObject::Create("Temporary");

    Vector3 position = transform().position();
    const Vector3 centrePosition = centre->position();
    if (!engine::Mathf::Approximately(position.z, centrePosition.z)) {
        engine::Log::Error("Z coordinates for '" + gameObject().name + "' - '" + centre->gameObject().name +
                               "' don't match.",
                           this);
        // The orbit turns about the z axis, so the object is brought into the centre's plane
        // before the carrier is placed from this position.
        position.z = centrePosition.z;
        transform().SetPosition(position);
    }

    _orbitAround = engine::GameObject::Create(centre->gameObject().name, &_temporary->transform());
    _orbitAround->transform().SetPosition(centrePosition);
    // The carrier is a child of the pivot, so turning the pivot swings it round the centre at its
    // starting distance.
    _orbiter = engine::GameObject::Create(gameObject().name, &_orbitAround->transform());
    _orbiter->transform().SetPosition(position);
    InitializeLineRenderer();
}

void Orbiter::InitializeLineRenderer() {
    engine::LineRenderer* line = _orbitAround->GetComponent<engine::LineRenderer>();
    if (!line) {
        line = _orbitAround->AddComponent<engine::LineRenderer>();
        _lineMaterial = std::make_unique<engine::Material>("Orbit");
        _lineMaterial->shader = "Particles/Additive";
        _lineMaterial->transparent = true;
        _lineMaterial->blend = engine::BlendMode::Additive;
        line->SetSharedMaterial(_lineMaterial.get());
        const engine::Color yellow(1.0f, 0.92f, 0.016f, orbitHighlightAlpha);
        line->startColor = yellow;
        line->endColor = yellow;
        line->startWidth = orbitHighlightWidth;
        line->endWidth = orbitHighlightWidth;
    }
    // Points are relative to the pivot, so the ring follows when the centre moves.
    line->useWorldSpace = false;
    const float r = engine::Distance(_orbiter->transform().position(), _orbitAround->transform().position());
    // A hair over the quotient: 1 / 0.01f reads 100 whichever way float division rounds it.
    const int n = static_cast<int>(std::floor(1.0f / thetaScale + 1e-4f)) + 1;
    line->SetPositionCount(n);
    for (int k = 0; k < n; ++k) {
        // Starts one step in and ends one step past a full turn: a thetaScale of 0.01 gives 101
        // points from 3.6 to 363.6 degrees, and the last falls on the first to close the ring.
        const float angle = static_cast<float>(k + 1) * thetaScale * 2.0f * kPi;
        line->SetPosition(k, Vector3(r * std::cos(angle), r * std::sin(angle), 0.0f));
    }
}

// The pivot is moved and turned before the carrier's position is read, otherwise the object would
// trail by a frame. If the centre is gone, the orbit goes on round its last place.
void Orbiter::OnFrame() {
    engine::Transform* centre = orbitAround.get();
    if (!_orbitAround || !_orbiter) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform& pivot = _orbitAround->transform();
    if (centre) pivot.SetPosition(centre->position());
    pivot.Rotate(Vector3(0.0f, 0.0f, 1.0f), orbitSpeed * dt, engine::Space::Self);
    transform().SetPosition(_orbiter->transform().position());
    if (rotationAxis != Vector3(0.0f))
        transform().Rotate(rotationAxis, rotationSpeed * dt, engine::Space::World);
}

void ConveyorBelt::OnStart() {
    _rigidbody = gameObject().GetComponent<engine::Rigidbody>();
}

void ConveyorBelt::OnPhysicsStep() {
    const float step = engine::Time::fixedDeltaTime();
    if (engine::Rigidbody* body = _rigidbody.get()) {
        const Vector3 shift = transform().right() * (speed * step);
        // The set position goes back and the move returns to the starting point, so the belt has
        // no net travel: speed 2 with a step of 0.02 shifts 0.04 each way. The second line must
        // read the position after the first has changed it.
        body->SetPosition(body->position() - shift);
        body->MovePosition(body->position() + shift);
    }
    // Counts even without a rigidbody, and falls when the speed is negative.
    distanceTravelled += speed * step;
}

}  // namespace game
