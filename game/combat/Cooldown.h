#pragma once

namespace game {

/// A timer in game time, so it stands still while the game is paused. Idle until restarted;
/// running from the restart up to and including its end; past its end it reads as not
/// running whether or not `Update` has returned it to idle.
class Cooldown {
public:
    Cooldown() = default;
    explicit Cooldown(float duration) : duration(duration) {}

    float duration = 1.0f;  ///< seconds

    /// Game time of the last restart; -1 while idle.
    float startTime() const { return _startTime; }
    float endTime() const { return _startTime + duration; }
    /// Started, and the game time has not passed the end (both ends inclusive).
    bool isRunning() const;
    /// How far the game time is between start and end, 0..1.
    float t() const;

    void Restart();
    void ZeroOut() { _startTime = -1.0f; }
    /// Returns a cooldown whose end has passed to idle.
    void Update();

private:
    float _startTime = -1.0f;
};

}  // namespace game
