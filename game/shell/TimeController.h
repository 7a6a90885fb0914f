#pragma once

#include "engine/core/Engine.h"

namespace game {

/// The one owner of the game clock's speed: pause and resume (time and sound together), time
/// scale changes that keep the physics step in pace, and the slow motion after the death of the
/// enemy placed last in a wave. Reset on every full scene load.
///
/// A time-scale change sets the physics step to scale / target frame rate and the largest frame
/// step to twice that; while paused a requested scale is only stored and applied on resume.
class TimeController {
public:
    enum class GameState { Resuming = 0, Running = 1, Pausing = 2, Paused = 3 };

    /// The scale to come back to while paused, else the engine's.
    static float timeScale();
    static void ChangeTimeScale(float value);
    static void ChangeGameState(GameState value);
    /// Only from `Running`: scale, physics step and largest frame step to 0, the listener paused
    /// (sounds that ignore it, the music, go on), "[GameState] Paused".
    static void Pause();
    /// Only from `Paused`: the stored scale applied, the listener unpaused, "[GameState] Running".
    static void Resume();
    /// Slow motion stopped, scale 1, sound on, running: whatever the state was.
    static void Reset();
    /// Starts the slow motion on the application controller, unless one runs.
    static void StartSlowMotion();
    /// Stops a running slow motion; the time scale stays where it left it.
    static void StopSlowMotion();

    [[nodiscard]] static bool isPaused() { return _gameState == GameState::Paused; }
    [[nodiscard]] static GameState gameState() { return _gameState; }
    [[nodiscard]] static bool isSlowMotion() { return _isSlowMotion; }
    /// The engine's physics step when the class was first used; read by nothing else.
    static float FixedDeltaTimeDefault();
    static inline float minTimeScale = 0.1f;    ///< read by nothing else
    static inline float transitionTime = 3.0f;  ///< read by nothing else

    /// The target frame rate the physics step follows: the application's, or 60 when the
    /// application sets none (0 or less), so that the step never becomes zero or negative.
    static int EffectiveTargetFrameRate();

private:
    static engine::Routine SlowMotion();

    static inline engine::Coroutine _slowMotionRoutine{};
    static inline float _playModeTimeScale = 0.0f;
    static inline GameState _gameState = GameState::Running;
    static inline bool _isSlowMotion = false;
};

}  // namespace game
