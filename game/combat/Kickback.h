#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/combat/AdditiveKickbackTarget.h"
#include "game/combat/KickbackConfiguration.h"

namespace game {

/// One playing recoil, pushing its targets back along the curve of its configuration.
class Kickback {
public:
    Kickback(std::vector<engine::Ref<AdditiveKickbackTarget>> targets, const KickbackConfiguration& configuration);

    /// Restarts the recoil now (a running one adds its current offset once more first); never
    /// plays with a duration or length below 0.0001.
    void Play(const void* sender = nullptr);
    /// Adds this frame's offset to every target; stops at the end of the curve.
    void Update();
    bool isPlaying() const { return _startTime >= 0.0f; }

private:
    std::vector<engine::Ref<AdditiveKickbackTarget>> _kickbackAdditiveTargets;
    KickbackConfiguration _configuration;
    float _startTime = -1.0f;
};

}  // namespace game
