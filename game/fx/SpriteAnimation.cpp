/*
 * Works out the flip-book frame afresh from the time since the last restart, so a slow frame skips
 * sprites instead of delaying the sequence.
 */
#include "game/fx/SpriteAnimation.h"

#include <cmath>

namespace game {

void SpriteAnimationBase::Restart() {
    _startTime = engine::Time::unscaledTime();
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void SpriteAnimationBase::OnStart() {
    if (autoStart) Restart();
}

void SpriteAnimationBase::OnFrame() {
    const int count = static_cast<int>(animationSprites.size());
    if (count == 0) {
        if (!_reportedEmpty)
            engine::Log::Error("The flip-book on '" + gameObject().name + "' has no frames", &gameObject());
        _reportedEmpty = true;
        return;
    }
    // At 25 fps, 0.5 s gives 12.5, cut to frame 12; with 10 sprites that shows sprite 2 looped, or
    // 9 held.
    int f = static_cast<int>(std::trunc((engine::Time::unscaledTime() - _startTime) * fps));
    if (f < 0) f = 0;
    if (loop) f %= count;
    bool finished = false;
    // True only once the last sprite's own time has passed, so `autoHide` does not cut it short.
    if (f > count - 1) {
        f = count - 1;
        finished = true;
    }
    SetCurrentSprite(animationSprites[static_cast<size_t>(f)]);
    if (finished && autoHide) gameObject().SetActive(false);
}

}  // namespace game
