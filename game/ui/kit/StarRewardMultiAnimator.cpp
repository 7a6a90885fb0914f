/*
 * Limits the requested star count, restarts the group, then starts that many child animators in
 * list order, passing over null entries.
 */
#include "game/ui/kit/StarRewardMultiAnimator.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void StarRewardMultiAnimator::Play(int count) {
    if (count < 0) {
        engine::Log::Error("Argument 'count' can't be lower than 0.", &gameObject());
        count = 0;
    } else if (count > 3) {
        engine::Log::Error("Argument 'count' can't be greater than 3.", &gameObject());
        count = 3;
    }
    const int stars = static_cast<int>(_animators.size());
    // Runs after the 0..3 limit, so a request for 5 with two animators drops to 3, then to 2, and
    // logs two errors.
    if (count > stars) {
        // More stars than there are children would index past them.
        engine::Log::Error("StarRewardMultiAnimator: " + std::to_string(count) + " stars asked, only " +
                               std::to_string(stars) + " star animators; playing " + std::to_string(stars),
                           &gameObject());
        count = stars;
    }
    Restart();
    for (int i = 0; i < count; ++i) {
        UIAnimator* star = _animators[static_cast<size_t>(i)].get();
        if (!star) continue;
        star->Restart();
        // Has to follow Restart within the same frame, because only instances restarted in this
        // frame react.
        star->OnTargetStateRestarted();
    }
    OnTargetStateRestarted();
}

}  // namespace game
