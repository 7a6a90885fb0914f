/*
 * Runs the box as a chain of timed phases, advanced by OnFrame: hang, descend, wait, burst, wait,
 * dissolve. Each waiting phase is marked by its start time being set, and the descent by
 * `_isMoving`. OnStart arms the first delay, Land arms the burst and Burst arms the dissolve. The
 * phases are tested in order, so a finished one must clear its mark or it would hold back those
 * after it.
 */
#include "game/combat/TowerSpawnerDeployBox.h"

#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/serialize/Instantiate.h"
#include "engine/time/Time.h"
#include "game/camera/CameraShakeSource.h"
#include "game/combat/Tower.h"
#include "game/enemies/IFadeOut.h"

namespace game {

namespace {
// A start time at or below this means that phase is not waiting.
constexpr float kEpsilon = 0.0001f;
}

void TowerSpawnerDeployBox::OnCreate() {
    _rigidbodies.clear();
    // Children are not yet active in the hierarchy while their parent is created: take those
    // that are active themselves.
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        if (body->gameObject().activeSelf()) _rigidbodies.emplace_back(body);
    // Optional: without a fader the last phase ends with nothing started.
    _fadeOut = gameObject().GetComponent<IFadeOut>();
}

void TowerSpawnerDeployBox::OnStart() {
    _startPosition = transform().position();
    _startRotation = engine::Euler(0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f);
    _endRotation = engine::Euler(0.0f, targetYRotation, 0.0f);
    _deployDelayStart = engine::Time::time();
}

void TowerSpawnerDeployBox::OnFrame() {
    const float now = engine::Time::time();
    if (_isMoving) {
        // The pose at the current progress first, then land or advance: the tower stands where
        // the box came to rest, on the ground.
        const float eased = animationCurve.Evaluate(_t);
        transform().SetPosition(engine::Lerp(_startPosition, endPosition, eased));
        transform().SetRotation(engine::Slerp(_startRotation, _endRotation, eased));
        // `_t` is the share of the descent done: at 3 s, a 0.03 s frame adds 0.01. A duration of 0
        // adds 1 at once, so the box lands on the next frame.
        if (_t >= 1.0f)
            Land();
        else
            _t += deployDuration > 0.0f ? engine::Time::deltaTime() / deployDuration : 1.0f;
    } else if (_deployDelayStart > kEpsilon) {
        if (now - _deployDelayStart >= deployDelay) {
            // Left set, this would start the descent again right after landing.
            _deployDelayStart = 0.0f;
            _t = 0.0f;
            _isMoving = true;
        }
    } else if (_explodeOpenDelayStart > kEpsilon) {
        if (now - _explodeOpenDelayStart >= explodeOpenDelay) Burst();
    } else if (_dissolveDelayStart > kEpsilon) {
        if (now - _dissolveDelayStart >= dissolveDelay) {
            // Cleared so that fading is started once.
            _dissolveDelayStart = 0.0f;
            if (IFadeOut* fade = _fadeOut.get()) fade->StartFading();
        }
    }
}

void TowerSpawnerDeployBox::Land() {
    _isMoving = false;
    // A missing template skips just the tower; the box still bursts and dissolves. The tower is
    // parented to `towersRoot` rather than the box, so it does not share the box's fate.
    if (Tower* t = towerTemplate.get()) {
        engine::Transform* root = towersRoot ? &towersRoot->transform() : nullptr;
        _tower = engine::Instantiate(t, transform().position(), transform().rotation(), root);
    }
    _explodeOpenDelayStart = engine::Time::time();
    PlayShake(cameraShakeSourceLanded.get());
}

void TowerSpawnerDeployBox::Burst() {
    _explodeOpenDelayStart = 0.0f;
    _dissolveDelayStart = engine::Time::time();
    // The default offset of 130 puts the origin far overhead, so pieces are driven mostly
    // downward. One 5 m to the side at box height gets about (1.9, -50, 0) at force 50.
    const engine::Vector3 origin = transform().position() + engine::Vector3(0.0f, explosionOutbreakYAxisOffsetOnBoxDestruction, 0.0f);
    for (const auto& b : _rigidbodies) {
        engine::Rigidbody* body = b.get();
        if (!body) continue;
        // Kinematic bodies ignore forces, so this has to come before the impulses.
        body->SetIsKinematic(false);
        body->AddForce(engine::Normalize(body->transform().position() - origin) * explosionForceOnBoxDestruction,
                       engine::ForceMode::Impulse);
        // The angles of a random rotation serve simply as a random torque vector.
        body->AddTorque(engine::EulerAngles(engine::Random::rotationUniform()) * torqueScaleOnBoxDestruction,
                        engine::ForceMode::Impulse);
    }
    PlayShake(cameraShakeSourceExploded.get());
}

void TowerSpawnerDeployBox::PlayShake(CameraShakeSource* source) {
    if (!source) return;
    // The source may be kept inactive until needed, so its object is switched on before the shake.
    if (!source->gameObject().activeSelf()) source->gameObject().SetActive(true);
    source->Shake();
}

}  // namespace game
