#pragma once

#include "engine/core/Component.h"

namespace engine {

/// The ear of the scene: 3D sources are heard from the enabled listener's place. Scenes keep one
/// enabled at a time (on the camera the player looks through); should several be enabled, the
/// one enabled earliest of them is the ear, and with none 3D sources are heard unfaded. Its
/// global pause and master volume belong to the current world, so each world (each test)
/// starts unpaused at volume 1.
class AudioListener : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// True while every source that does not `ignoreListenerPause` is held.
    static bool pause();
    static void SetPause(bool paused);
    /// Master volume, 0..1.
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
