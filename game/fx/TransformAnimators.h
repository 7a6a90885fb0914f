#pragma once

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/serialize/Fields.h"
#include "game/shell/foundation/Axis3.h"

namespace engine {
class Rigidbody;
}

namespace game {

/// Turns its object to look at a camera's position, world up as up, each frame.
class LookAtCamera : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LookAtCamera>& f) {
        f.Base<engine::Behaviour>();
        f.Field("cameraToLookAt", &LookAtCamera::cameraToLookAt);
    }
    engine::Ref<engine::Camera> cameraToLookAt;

    void OnFrame() override;
};

/// Moves its object once from where it stood at creation to `_endPosition` over `_duration`
/// seconds of game time, along `_animationCurve` (clamped to 0..1), then disables itself.
/// A duration that is not positive jumps to the end in the first frame.
class ObjectMovementAnimator : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ObjectMovementAnimator>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_endPosition", &ObjectMovementAnimator::_endPosition);
        f.Field("_duration", &ObjectMovementAnimator::_duration);
        f.Field("_animationCurve", &ObjectMovementAnimator::_animationCurve);
    }
    void OnCreate() override;
    void OnFrame() override;

    engine::Vector3 _endPosition{0.0f};
    float _duration = 1.0f;  ///< seconds
    engine::AnimationCurve _animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

private:
    engine::Vector3 _startPosition{0.0f};
    float _startTime = -1.0f;
};

/// Faces the current camera while its renderer is visible: `axes` Y turns the pivot about the
/// vertical only, X adds the tilt, Z the camera's roll.
class CameraFacingBillboard : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraFacingBillboard>& f) {
        f.Base<engine::Behaviour>();
        f.Field("pivot", &CameraFacingBillboard::pivot);
        f.Field("axes", &CameraFacingBillboard::axes);
    }
    engine::Ref<engine::Camera> camera;  ///< the camera it last faced
    engine::Ref<engine::Transform> pivot;
    Axis3 axes = Axis3::X | Axis3::Y | Axis3::Z;

    void OnCreate() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }
    void OnFrame() override;
    /// The look target and up the pivot takes for a camera at `cameraPosition` with `cameraUp`.
    static void Facing(Axis3 axes, const engine::Vector3& pivotPosition,
                       const engine::Vector3& cameraPosition, const engine::Vector3& cameraUp,
                       engine::Vector3& target, engine::Vector3& up);
};

/// Carries its object round a centre in the x-y plane and spins it about `rotationAxis`. The
/// pivot and carrier objects it makes stand under one shared holder named "Temporary", made
/// anew when the last one went with its scene; a yellow ring of the orbit is drawn on the pivot.
class Orbiter : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Orbiter>& f) {
        f.Base<engine::Behaviour>();
        f.Field("orbitAround", &Orbiter::orbitAround);
        f.Field("orbitSpeed", &Orbiter::orbitSpeed);
        f.Field("rotationAxis", &Orbiter::rotationAxis);
        f.Field("rotationSpeed", &Orbiter::rotationSpeed);
        f.Field("thetaScale", &Orbiter::thetaScale).Min(1e-4);
        f.Field("orbitHighlightWidth", &Orbiter::orbitHighlightWidth).Min(0.0);
        f.Field("orbitHighlightAlpha", &Orbiter::orbitHighlightAlpha).Min(0.0).Max(1.0);
    }
    engine::Ref<engine::Transform> orbitAround;
    float orbitSpeed = 3.0f;  ///< degrees per second
    engine::Vector3 rotationAxis{0.0f, 0.0f, 1.0f};
    float rotationSpeed = 3.0f;  ///< degrees per second
    float thetaScale = 0.01f;    ///< fraction of a turn between orbit-line points
    float orbitHighlightWidth = 0.1f;
    float orbitHighlightAlpha = 0.1f;

    void OnCreate() override;
    void OnFrame() override;
    engine::GameObject* pivotObject() const { return _orbitAround.get(); }
    engine::GameObject* carrierObject() const { return _orbiter.get(); }
    static engine::GameObject* temporaryHolder() { return _temporary.get(); }

private:
    void InitializeLineRenderer();

    // Weak: the holder goes with the scene that made it.
    static inline engine::Ref<engine::GameObject> _temporary;
    engine::Ref<engine::GameObject> _orbitAround;
    engine::Ref<engine::GameObject> _orbiter;
    std::unique_ptr<engine::Material> _lineMaterial;
};

/// A kinematic belt: each physics step it steps back by `speed` x step along its right
/// direction and moves forward again as a physics move, so what lies on it is carried along.
class ConveyorBelt : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ConveyorBelt>& f) {
        f.Base<engine::Behaviour>();
        f.Field("speed", &ConveyorBelt::speed);
    }
    float speed = 2.0f;  ///< units per second
    float distanceTravelled = 0.0f;

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace game
