#pragma once

#include <string>

#include "engine/serialize/Fields.h"
#include "game/missions/ScoreDefinition.h"
#include "game/ui/kit/MultiAnimator.h"
#include "game/ui/kit/RichTextAnimator.h"

namespace game {

/// One row of the floating score list: child animator 0 is the award's label, child 1 its
/// value (a counter). The row's object is active exactly while one of its child animators
/// runs: a play shows it, the end of the last child's run hides it.
class FloatingScoreOverviewItem : public MultiAnimator<RichTextAnimator> {
public:
    static void Describe(engine::Fields<FloatingScoreOverviewItem>& f) {
        f.Base<MultiAnimator<RichTextAnimator>>();
    }

    /// The award kind last shown (compared by identity), null before the first play.
    const ScoreDefinition* scoreDefinition() const { return _scoreDefinition; }
    /// True when the label and value animators (children 0 and 1) are set.
    bool hasLabelAndValue() const { return _animators.size() >= 2 && _animators[0] && _animators[1]; }

    /// Restarts the row, shows the definition's label and `value`. Needs `hasLabelAndValue`.
    void Play(const ScoreDefinition& scoreDefinition, int value);
    using UIAnimator::Play;
    /// The value last given to the value animator.
    int GetValue() const;
    /// The label animator's current text.
    const std::string& GetLabel() const;

    /// Binds the row and its child animators, then hides the row.
    void Initialize() override;

protected:
    void OnAnimationsStarted() override;
    void OnMultiAnimatorFinished() override;

private:
    const ScoreDefinition* _scoreDefinition = nullptr;
};

}  // namespace game
