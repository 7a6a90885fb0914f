#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/ui/TextLabel.h"
#include "game/ui/kit/UIAnimator.h"

namespace game {

/// A label's animator: its own configurations and those of the label.
class RichTextAnimator : public UIAnimator {
public:
    static void Describe(engine::Fields<RichTextAnimator>& f) {
        f.Base<UIAnimator>();
        f.Field("_richText", &RichTextAnimator::_richText);
        f.Field("_animationConfigurationsRichText", &RichTextAnimator::_animationConfigurationsRichText);
    }
    engine::Ref<engine::TextLabel> _richText;
    std::vector<engine::Ref<AnimationRichTextBase>> _animationConfigurationsRichText;

    engine::TextLabel* richText() const { return _richText.get(); }

    void Initialize() override;
    int GetAnimationConfigurationsCount() const override;

    /// Restarts, shows `text`, and lets the instances read it.
    void Play(std::string_view text);
    using UIAnimator::Play;
    const std::string& Get() const;
    /// Restarts, writes `value` without building a string, and lets the instances read it.
    void SetNumeric(int value);
    int GetNumeric() const { return _numeric; }

    /// Writes a whole number (0 to 2147483647; below 0 is logged and written as 0) into a
    /// label from the shared digit tables and buffer, allocating nothing.
    static void SetRichTextCharArrayNumeric(engine::TextLabel& label, int value);

private:
    int _numeric = 0;
};

}  // namespace game
