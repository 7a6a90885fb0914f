/*
 * Plays a recoil by adding an offset to its targets on every update: starting stamps the game
 * time, updating samples the curve at the elapsed fraction, and a start time of -1 means idle.
 */
#include "game/combat/Kickback.h"

#include <algorithm>
#include <utility>

#include "engine/time/Time.h"

namespace game {

namespace {
constexpr float kEpsilon = 0.0001f;
}

Kickback::Kickback(std::vector<engine::Ref<AdditiveKickbackTarget>> targets,
                   const KickbackConfiguration& configuration)
    : _kickbackAdditiveTargets(std::move(targets)), _configuration(configuration) {}

void Kickback::Play(const void* sender) {
    (void)sender;
    if (_configuration.duration() < kEpsilon || _configuration.length() < kEpsilon) return;
    // A running recoil adds its offset at the old time before the stamp is replaced; an idle one
    // returns at once.
    Update();
    _startTime = engine::Time::time();
}

void Kickback::Update() {
    if (!isPlaying()) return;
    const float duration = _configuration.duration();
    const float t = duration < kEpsilon ? 0.0f : std::clamp((engine::Time::time() - _startTime) / duration, 0.0f, 1.0f);
    const engine::Vector3 offset =
        engine::Vector3(0.0f, 0.0f, -1.0f) * _configuration.length() * _configuration.animationCurve().Evaluate(t);
    for (const auto& target : _kickbackAdditiveTargets)
        if (AdditiveKickbackTarget* part = target.get()) part->AddOffset(offset);
    // Stopping comes after the loop, so the curve's end value is still applied.
    if (t >= 1.0f) _startTime = -1.0f;
}

}  // namespace game
