/*
 * Turns a configuration and a clock into one view offset matrix per step. `Play` stamps the start
 * time and draws the noise phases; `Step` derives progress from the elapsed time, reads the
 * strength from the curve and samples the noise separately for movement and rotation. A negative
 * start time is the whole "not playing" state, so `Stop`, a finished run and a vanished
 * configuration all end through that one field.
 */
#include "game/camera/CameraShake.h"

#include <cmath>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/time/Time.h"

namespace game {

using engine::Vector3;

void CameraShake::Play(CameraShakeConfiguration* configuration) {
    _configuration = configuration;
    RecalculateRandomPhase();
    // Needs `_configuration` set first, because `GetTime` picks the clock from it; a start stamped
    // on one clock and read on the other would give a meaningless elapsed time.
    _startTime = GetTime();
}

void CameraShake::Stop() {
    _startTime = -1.0f;
    _currentLoopIteration = 0;
}

float CameraShake::GetTime() const {
    const TimeKind kind = _configuration ? _configuration->timeKind() : TimeKind::Scaled;
    switch (kind) {
        case TimeKind::Scaled:
            return engine::Time::time();
        case TimeKind::Unscaled:
            return engine::Time::unscaledTime();
    }
    throw std::out_of_range("_configuration.timeKind");
}

Vector3 CameraShake::GenerateRandomPhase() {
    const float x = engine::Random::value();
    const float y = engine::Random::value();
    const float z = engine::Random::value();
    return Vector3(x, y, z) * RandomPhaseRange;
}

void CameraShake::RecalculateRandomPhase() {
    _randomPhaseMove = GenerateRandomPhase();
    _randomPhaseRotate = GenerateRandomPhase();
}

Vector3 CameraShake::ApplyNoise(const Vector3& current, const Vector3& amplitude) const {
    switch (_configuration ? _configuration->noiseType() : NoiseType::None) {
        case NoiseType::None:
            // Without noise the full extents come back as a constant offset, which only the
            // strength curve fades.
            return amplitude;
        case NoiseType::Sin:
            return {amplitude.x * std::sin(current.x), amplitude.y * std::sin(current.y),
                    amplitude.z * std::sin(current.z)};
        case NoiseType::Perlin:
            // Perlin samples lie around 0.5, so subtracting 0.5 and doubling centres them on zero:
            // a sample of 0.75 with amplitude 2 gives 2 * 2 * 0.25 = 1. The signs send x along one
            // diagonal of the noise field, y and z along the other in opposite directions.
            return {amplitude.x * 2.0f * (engine::Mathf::PerlinNoise(current.x, current.x) - 0.5f),
                    amplitude.y * 2.0f * (engine::Mathf::PerlinNoise(-current.y, current.y) - 0.5f),
                    amplitude.z * 2.0f * (engine::Mathf::PerlinNoise(current.z, -current.z) - 0.5f)};
    }
    return amplitude;
}

std::optional<engine::Matrix4x4> CameraShake::Step() {
    if (!isPlaying()) return std::nullopt;
    const CameraShakeConfiguration* config = _configuration.get();
    if (!config) {
        // The asset is gone: nothing left to play.
        Stop();
        return std::nullopt;
    }
    const float now = GetTime();
    const float d = config->duration();
    // A run without length would divide by zero: a single run is simply over, a looping one
    // could never advance, so it stops and says why.
    if (d <= 0.0f) {
        if (config->loop())
            engine::Log::Error("CameraShake.Step -> '_duration' of the looping configuration " +
                               config->name + " is " + std::to_string(d) + ", not above 0: the shake stops.");
        Stop();
        return std::nullopt;
    }
    const float elapsed = now - _startTime;
    float p = 0.0f;
    if (config->loop()) {
        // Counts the completed runs: with a duration of 0.5 and 1.3 elapsed this is 2, and the
        // progress below is 0.3 / 0.5 = 0.6. A changed count draws new phases, so one run does not
        // retrace the last.
        const int iteration = static_cast<int>(elapsed / d);
        if (iteration != _currentLoopIteration) {
            _currentLoopIteration = iteration;
            RecalculateRandomPhase();
        }
        p = std::fmod(elapsed, d) / d;
    } else {
        p = elapsed / d;
    }
    p = engine::Mathf::Clamp01(p);
    if (p >= 1.0f && !config->loop()) {
        Stop();
        return std::nullopt;
    }

    // Uses the clock itself, not the elapsed time, so the noise runs on smoothly inside a run; the
    // random phases keep shakes started together from moving alike.
    const float c = now * config->speed();
    const Vector3 coordinate(c, c, c);
    const float strength = config->animationCurve().Evaluate(p) * _multiplier;
    const Vector3 zero(0.0f);
    const Vector3 offset = config->moveExtents() != zero
                               ? ApplyNoise(coordinate + _randomPhaseMove, config->moveExtents()) * strength
                               : zero;
    const engine::Quaternion rotation =
        config->rotateExtents() != zero
            ? engine::Euler(ApplyNoise(coordinate + _randomPhaseRotate, config->rotateExtents()) * strength)
            : engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    return engine::TRS(offset, rotation, Vector3(1.0f));
}

}  // namespace game
