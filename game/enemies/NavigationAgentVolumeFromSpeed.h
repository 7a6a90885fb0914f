/*
 * Scales an audio source's volume each frame by the ratio of the stepper's current speed to its
 * initial speed.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/serialize/Fields.h"
#include "game/enemies/NavigationAgentStepper.h"

namespace game {

/// Sets its object's sound volume from how fast the unit moves against its initial speed.
class NavigationAgentVolumeFromSpeed : public engine::Behaviour {
public:
    static void Describe(engine::Fields<NavigationAgentVolumeFromSpeed>& f) { f.Base<engine::Behaviour>(); }

    // Both components are looked up just once, so they must be on the object by now; if either is
    // absent, OnFrame does nothing.
    void OnCreate() override {
        _stepper = gameObject().GetComponent<NavigationAgentStepper>();
        _audioSource = gameObject().GetComponent<engine::AudioSource>();
    }
    void OnFrame() override {
        const NavigationAgentStepper* stepper = _stepper.get();
        engine::AudioSource* audio = _audioSource.get();
        // A zero initial speed would be a division by zero, so the volume stays as it was.
        if (!stepper || !audio || stepper->initialSpeed() <= 0.0f) return;
        // A speed of 3 against 4 gives 0.75, and 5 against 4 is held at 1.
        audio->volume = engine::Mathf::Clamp01(stepper->velocityMagnitude() / stepper->initialSpeed());
    }

private:
    engine::Ref<NavigationAgentStepper> _stepper;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace game
