/*
 * Sums the rate of each frame and, once `updateInterval` has run out, writes the mean to the label
 * and starts a new sum.
 */
#include "game/fx/devtools/FPSDisplay.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace game {

void FPSDisplay::OnCreate() {
    _text = gameObject().GetComponent<engine::TextLabel>();
    if (!_text) {
        engine::Log::Error("Text component missing", &gameObject());
        SetEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

engine::Color FPSDisplay::ColorOf(float fps) {
    if (fps < 10.0f) return engine::Color::red;
    if (fps < 30.0f) return engine::Color::yellow;
    return engine::Color::black;
}

void FPSDisplay::OnFrame() {
    if (!_text) return;
    // Real time: the game's frame time is 0 while paused, and time scale / 0 would leave the
    // sum NaN for good.
    const float dt = engine::Time::unscaledDeltaTime();
    timeleft -= dt;
    // The mean is of rates, not frames over time: frames of 0.01 s and 0.03 s give (100 + 33.33) /
    // 2 = 66.67. A zero-length frame is counted but adds nothing.
    if (dt > 0.0f) accum += 1.0f / dt;
    ++frames;
    if (timeleft > 0.0f) return;
    const float fps = frames > 0 ? accum / static_cast<float>(frames) : 0.0f;
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%.2f FPS", static_cast<double>(fps));
    // `snprintf` returns the length it needed, which may exceed the buffer, or a negative on
    // error; the count is held to 0..31.
    _text->SetCharArray(buffer, 0, n > 0 ? std::min(n, static_cast<int>(sizeof buffer) - 1) : 0);
    _text->color = ColorOf(fps);
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
}

}  // namespace game
