#pragma once

#include "engine/serialize/PersistentEvent.h"
#include "game/ui/kit/MultiAnimator.h"

namespace game {

/// The star reward: plays the first `count` star animators.
class StarRewardMultiAnimator : public MultiAnimator<UIAnimator> {
public:
    static void Describe(engine::Fields<StarRewardMultiAnimator>& f) { f.Base<MultiAnimator<UIAnimator>>(); }

    /// count is clamped to 0..3 (each bound logged as an error), and to the stars there are
    /// (logged too); the stars beyond it stay as they are.
    void Play(int count);
    using UIAnimator::Play;

    /// Raised when the stars of a play have all ended.
    engine::Event<> finished;

protected:
    void OnMultiAnimatorFinished() override { finished.Invoke(); }
};

}  // namespace game
