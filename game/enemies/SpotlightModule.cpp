/*
 * Ties a light's look to a module's health and, in a second component, sweeps a light about. The
 * module keeps its LightAnimation disabled from creation until health falls to the threshold, and
 * switches the animation's object off after death. The sweep holds one random target rotation at a
 * time.
 */
#include "game/enemies/SpotlightModule.h"

#include "engine/math/QuaternionMath.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/time/Time.h"

namespace game {

void SpotlightModule::OnCreate() {
    EnemyModule::OnCreate();
    _lightAnimation = gameObject().GetComponentInChildren<LightAnimation>(true);
    if (LightAnimation* animation = _lightAnimation.get()) {
        animation->SetEnabled(false);
        return;
    }
    // Nothing would show its damage or its death: a template error.
    engine::Log::Error(
        "Spotlight module '" + gameObject().name + "' has no LightAnimation below it; it is disabled.",
        &gameObject());
    _configurationError = true;
    SetEnabled(false);
}

void SpotlightModule::OnFrame() {
    EnemyModule::OnFrame();
    LightAnimation* animation = _lightAnimation.get();
    if (!animation) return;
    // Death is checked before health, so a dead module does not start flickering.
    if (!_isAlive) {
        if (animation->gameObject().activeSelf()) animation->gameObject().SetActive(false);
        return;
    }
    if (Health* h = _health.get(); h && h->currentHealth() <= flickerHPThreshold && !animation->enabled())
        animation->SetEnabled(true);
}

void SpotlightAI::OnCreate() {
    _light = gameObject().GetComponent<engine::Light>();
    if (!_light || _light->type != engine::LightType::Spot)
        engine::Log::Error("Component 'SpotlightAI' only works for light type 'LightType.Spot'.",
                           &gameObject());
}

void SpotlightAI::OnFrame() {
    engine::Transform& t = transform();
    // `_isRotating` starts false, so the first frame picks a target; later ones are picked once
    // less than `delta` degrees remain.
    if (!_isRotating || engine::Angle(t.localRotation(), _targetLocalRotation) < delta) {
        _targetLocalRotation = engine::Euler(engine::Random::Range(minAngleX, maxAngleX),
                                             engine::Random::Range(minAngleY, maxAngleY), 0.0f);
        _isRotating = true;
    }
    // Closes a share of the remaining angle, so the turn slows near its target: at speed 3, a 0.02
    // s frame covers 6% of it.
    t.SetLocalRotation(
        engine::Slerp(t.localRotation(), _targetLocalRotation, engine::Time::deltaTime() * angularSpeed));
}

}  // namespace game
