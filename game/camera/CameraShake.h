#pragma once

#include <optional>

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/math/Types.h"
#include "game/camera/CameraShakeConfiguration.h"

namespace game {

/// One running shake: its configuration, strength and noise phases. Made by `CameraShaker.Play`
/// and stepped by that shaker after every frame; a shake source or a caller may keep it to
/// change its `multiplier` or `Stop` it.
class CameraShake {
public:
    static constexpr float RandomPhaseRange = 3000.0f * engine::Mathf::PI;

    /// Starts (or restarts) with `configuration`: new noise phases, the start time now.
    void Play(CameraShakeConfiguration* configuration);
    /// Ends the shake; its shaker drops it at its next step.
    void Stop();
    /// This frame's transform of the view, or none when there is nothing to apply (a
    /// non-looping run is over: then the shake stops itself).
    std::optional<engine::Matrix4x4> Step();
    /// Now on the configuration's clock: game time for Scaled, real time for Unscaled.
    [[nodiscard]] float GetTime() const;

    static engine::Vector3 GenerateRandomPhase();
    void RecalculateRandomPhase();
    [[nodiscard]] engine::Vector3 ApplyNoise(const engine::Vector3& current,
                                             const engine::Vector3& amplitude) const;

    [[nodiscard]] bool isPlaying() const { return _startTime >= 0.0f; }
    [[nodiscard]] float multiplier() const { return _multiplier; }
    void SetMultiplier(float value) { _multiplier = value; }
    [[nodiscard]] CameraShakeConfiguration* configuration() const { return _configuration.get(); }

private:
    engine::Ref<CameraShakeConfiguration> _configuration;
    float _multiplier = 1.0f;
    engine::Vector3 _randomPhaseMove{0.0f};
    engine::Vector3 _randomPhaseRotate{0.0f};
    float _startTime = -1.0f;
    int _currentLoopIteration = 0;
};

}  // namespace game
