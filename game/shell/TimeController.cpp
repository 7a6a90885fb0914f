/*
 * Runs the game clock as a small state machine over shared static fields. Scale changes from
 * pausing, resuming, resetting and the slow motion all go through ChangeTimeScale, which writes to
 * the engine or, in the Paused state, only to the stored scale. The order of state changes around
 * that call therefore matters.
 */
#include "game/shell/TimeController.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/math/Mathf.h"
#include "game/shell/GameController.h"
#include "game/shell/TimeControllerConfig.h"

namespace game {

float TimeController::FixedDeltaTimeDefault() {
    // Initialised on the first call only, so later calls return this value even after
    // ChangeTimeScale has replaced the engine's step.
    static const float value = engine::Time::fixedDeltaTime();
    return value;
}

int TimeController::EffectiveTargetFrameRate() {
    const int target = engine::Application::targetFrameRate();
    return target > 0 ? target : 60;
}

float TimeController::timeScale() {
    return _gameState == GameState::Paused ? _playModeTimeScale : engine::Time::timeScale();
}

void TimeController::ChangeTimeScale(float value) {
    FixedDeltaTimeDefault();  // first use: remember the engine's own step
    if (_gameState == GameState::Paused) {
        _playModeTimeScale = value;
        return;
    }
    engine::Time::SetTimeScale(value);
    // At scale 0.5 and 60 frames per second the step is about 0.0083 and the largest frame step
    // about 0.0167.
    const float step = value / static_cast<float>(EffectiveTargetFrameRate());
    engine::Time::SetFixedDeltaTime(step);
    engine::Time::SetMaximumDeltaTime(2.0f * step);
}

void TimeController::ChangeGameState(GameState value) {
    _gameState = value;
}

void TimeController::Pause() {
    if (_gameState != GameState::Running) return;
    // Paused must not be set yet: ChangeTimeScale would then overwrite the saved scale with 0 and
    // leave the engine's unchanged.
    ChangeGameState(GameState::Pausing);
    _playModeTimeScale = engine::Time::timeScale();
    ChangeTimeScale(0.0f);
    engine::AudioListener::SetPause(true);
    ChangeGameState(GameState::Paused);
    engine::Log::Info("[GameState] Paused");
}

void TimeController::Resume() {
    if (_gameState != GameState::Paused) return;
    // Leaving Paused first lets ChangeTimeScale reach the engine instead of storing the scale
    // again.
    ChangeGameState(GameState::Resuming);
    ChangeTimeScale(_playModeTimeScale);
    engine::AudioListener::SetPause(false);
    ChangeGameState(GameState::Running);
    engine::Log::Info("[GameState] Running");
}

void TimeController::Reset() {
    // Stopped first, so that the routine can't replace the scale of 1 set next. While paused that
    // 1 is only stored, and Resume applies it.
    StopSlowMotion();
    ChangeTimeScale(1.0f);
    engine::AudioListener::SetPause(false);
    Resume();
}

void TimeController::StartSlowMotion() {
    if (_isSlowMotion) return;
    GameController* host = GameController::instance.get();
    if (!host) {
        engine::Log::Warning("Slow motion skipped: there is no GameController to run it");
        return;
    }
    _isSlowMotion = true;
    _slowMotionRoutine = host->StartCoroutine(SlowMotion());
    if (!_isSlowMotion) _slowMotionRoutine = {};  // ended within its first step
}

void TimeController::StopSlowMotion() {
    if (!_isSlowMotion) return;
    _isSlowMotion = false;
    if (GameController* host = GameController::instance.get()) host->StopCoroutine(_slowMotionRoutine);
    _slowMotionRoutine = {};
}

engine::Routine TimeController::SlowMotion() {
    const GameController* host = GameController::instance.get();
    const TimeControllerConfig* config = host ? host->timeControllerConfig() : nullptr;
    static const TimeControllerConfig defaults;
    if (!config) {
        engine::Log::Error("Slow motion without '_timeControllerConfig': the defaults are used", host);
        config = &defaults;
    }
    // The scale to come back to: the controller's, which is the stored one while paused (the
    // engine's is 0 then, and coming back to it would freeze the game after the resume).
    const float start = timeScale();
    const float duration = config->duration;
    float t = 0.0f;
    while (t <= duration) {
        // Unscaled time keeps t growing when the curve brings the scale to 0. With duration 3, t =
        // 1.5 gives u = 0.5, where the default curve is 0.
        t += engine::Time::unscaledDeltaTime();
        const float u = duration > 0.0f ? engine::Mathf::Clamp01(t / duration) : 1.0f;
        ChangeTimeScale(start * config->curve.Evaluate(u));
        co_await engine::NextFrame{};
    }
    ChangeTimeScale(start);
    _isSlowMotion = false;
    _slowMotionRoutine = {};
}

}  // namespace game
