/*
 * Extends the base animator with animations that act on a text label. Both ways of setting content
 * follow the same order: restart, write the label, then announce the restarted target state so
 * that the animations see the new content. Numbers go through static scratch storage instead of a
 * temporary string.
 */
#include "game/ui/kit/RichTextAnimator.h"

#include <cstring>
#include <span>

#include "game/ui/kit/BigNumbersPresenter.h"

namespace game {

namespace {
std::array<const std::string*, 4>& PresentationArray() {
    static std::array<const std::string*, 4> groups{};
    return groups;
}
std::array<char, 12>& CharBuffer() {
    static std::array<char, 12> buffer{};
    return buffer;
}
}  // namespace

int RichTextAnimator::GetAnimationConfigurationsCount() const {
    return UIAnimator::GetAnimationConfigurationsCount() +
           static_cast<int>(_animationConfigurationsRichText.size());
}

void RichTextAnimator::Initialize() {
    UIAnimator::Initialize();
    engine::TextLabel* label = _richText.get();
    // Done before the animations are instantiated, as they receive this label.
    if (label && !label->hasOwnMaterial()) label->MakeOwnMaterial();
    InstantiateAnimations(_animationConfigurationsRichText, label);
}

void RichTextAnimator::Play(std::string_view text) {
    Restart();
    if (_richText) _richText->SetText(text);
    OnTargetStateRestarted();
}

const std::string& RichTextAnimator::Get() const {
    static const std::string none;
    return _richText ? _richText->text : none;
}

void RichTextAnimator::SetNumeric(int value) {
    Restart();
    _numeric = value;
    if (_richText) SetRichTextCharArrayNumeric(*_richText, value);
    OnTargetStateRestarted();
}

// Joins the digit groups in the buffer and passes their total length, as no terminator is written.
// The groups together must fit its 12 characters; 2147483647 has ten digits. Both scratch arrays
// are shared by all callers, so the next call overwrites them.
void RichTextAnimator::SetRichTextCharArrayNumeric(engine::TextLabel& label, int value) {
    auto& groups = PresentationArray();
    auto& buffer = CharBuffer();
    const int n = BigNumbersPresenter::GetBigNumberPresentation(value, std::span<const std::string*>(groups));
    size_t length = 0;
    for (int i = 0; i < n; ++i) {
        const std::string& g = *groups[static_cast<size_t>(i)];
        std::memcpy(buffer.data() + length, g.data(), g.size());
        length += g.size();
    }
    label.SetCharArray(buffer.data(), 0, static_cast<int>(length));
}

}  // namespace game
