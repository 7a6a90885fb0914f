/*
 * Derives the timer's state on demand by comparing the game clock with a stored start time, where
 * a negative start means idle.
 */
#include "game/combat/Cooldown.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace game {

bool Cooldown::isRunning() const {
    return _startTime >= 0.0f && engine::Time::time() <= endTime();
}

float Cooldown::t() const {
    // Started at 10 with a duration of 2, a clock of 10.5 gives 0.25.
    return engine::Mathf::Clamp01(engine::Mathf::InverseLerp(_startTime, endTime(), engine::Time::time()));
}

void Cooldown::Restart() {
    _startTime = engine::Time::time();
}

void Cooldown::Update() {
    if (_startTime >= 0.0f && engine::Time::time() > endTime()) _startTime = -1.0f;
}

}  // namespace game
