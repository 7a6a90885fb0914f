/*
 * Plays an award's label and value on the first two child animators, and ties the row object's
 * active state to the start and finish callbacks of the base class.
 */
#include "game/ui/hud/FloatingScoreOverviewItem.h"

namespace game {

void FloatingScoreOverviewItem::Play(const ScoreDefinition& scoreDefinition, int value) {
    Restart();
    _scoreDefinition = &scoreDefinition;
    _animators[0]->Play(scoreDefinition.label());
    _animators[1]->SetNumeric(value);
    OnTargetStateRestarted();
}

int FloatingScoreOverviewItem::GetValue() const {
    // Unlike Play, the getters accept a row without its child animators and return 0 or an empty
    // text.
    const RichTextAnimator* value = _animators.size() >= 2 ? _animators[1].get() : nullptr;
    return value ? value->GetNumeric() : 0;
}

const std::string& FloatingScoreOverviewItem::GetLabel() const {
    // The fallback is static because the method returns a reference, which must outlive the call.
    static const std::string none;
    const RichTextAnimator* label = _animators.empty() ? nullptr : _animators[0].get();
    return label ? label->Get() : none;
}

void FloatingScoreOverviewItem::Initialize() {
    MultiAnimator<RichTextAnimator>::Initialize();
    gameObject().SetActive(false);
}

void FloatingScoreOverviewItem::OnAnimationsStarted() {
    gameObject().SetActive(true);
    MultiAnimator<RichTextAnimator>::OnAnimationsStarted();
}

void FloatingScoreOverviewItem::OnMultiAnimatorFinished() {
    MultiAnimator<RichTextAnimator>::OnMultiAnimatorFinished();
    // The object is hidden last, after the base class has handled the finish.
    gameObject().SetActive(false);
}

}  // namespace game
