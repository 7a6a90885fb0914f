/*
 * Defines what each animation kind does to its element. Binding captures a starting value, a start
 * writes that value back, and each step sets the element from the curve value it is handed. The
 * base class's `Restart` calls the start hook and then steps at once, so binding must come first
 * or the run begins from default values. The counter and the reveal also depend on the label's
 * laid-out text, which they refresh in the target-state hook; `Restart` does not call that hook
 * itself.
 */
#include "game/ui/kit/AnimationKinds.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/math/Rotation.h"
#include "game/shell/foundation/Errors.h"

namespace game {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
engine::Vector2 SizeOf(const UIAnimator* a) {
    const engine::RectTransform* r = a ? a->rectTransform() : nullptr;
    return r ? r->sizeDelta : engine::Vector2(0.0f, 0.0f);
}
}  // namespace

void ExpandAnimation::Initialize(UIAnimator* t) {
    AnimationAnimatorBase::Initialize(t);
    _initialSize = SizeOf(t);
}
void ExpandAnimation::OnAnimationStarted() {
    AnimationAnimatorBase::OnAnimationStarted();
    // Both sides are reset, even one that the dimension mask keeps out of the steps.
    if (auto* r = _target ? _target->rectTransform() : nullptr) r->sizeDelta = _initialSize;
}
void ExpandAnimation::UpdateInternal(float v) {
    auto* r = _target ? _target->rectTransform() : nullptr;
    if (!r) return;
    const int bits = static_cast<int>(_expandDimensions);
    // Bit 1 selects the width and bit 2 the height. Growing from 40 to 100 with a curve value of
    // 1.1 gives 40 + 60 * 1.1 = 106.
    if (bits & 1) r->sizeDelta.x = _initialSize.x + (_targetSize.x - _initialSize.x) * v;
    if (bits & 2) r->sizeDelta.y = _initialSize.y + (_targetSize.y - _initialSize.y) * v;
}

void RotationAnimation::Initialize(UIAnimator* t) {
    AnimationAnimatorBase::Initialize(t);
    if (t) _initialLocalRotation = t->transform().localRotation();
}
void RotationAnimation::OnAnimationStarted() {
    AnimationAnimatorBase::OnAnimationStarted();
    if (_target) _target->transform().SetLocalRotation(_initialLocalRotation);
}
void RotationAnimation::UpdateInternal(float v) {
    if (!_target) return;
    _target->transform().SetLocalRotation(
        engine::Lerp(_initialLocalRotation, engine::Euler(_targetLocalRotation), Clamp01(v)));
}

void ScaleAnimation::Initialize(UIAnimator* t) {
    AnimationAnimatorBase::Initialize(t);
    if (t) _initialLocalScale = t->transform().localScale();
}
void ScaleAnimation::OnAnimationStarted() {
    AnimationAnimatorBase::OnAnimationStarted();
    if (_target) _target->transform().SetLocalScale(_initialLocalScale);
}
void ScaleAnimation::UpdateInternal(float v) {
    if (_target)
        _target->transform().SetLocalScale(_initialLocalScale + (_targetLocalScale - _initialLocalScale) * v);
}

namespace {
// The object is activated first because an earlier run may have ended by deactivating it.
template <typename G>
void FadeStart(G* g, float alpha) {
    if (!g) return;
    g->gameObject().SetActive(true);
    g->color.a = alpha;
}
// Fading from 0.2 to 1 at a curve value of 0.5 gives 0.6; the clamp keeps an overshooting curve
// from passing either end.
template <typename G>
void FadeStep(G* g, float from, float to, float v) {
    if (g) g->color.a = from + (to - from) * Clamp01(v);
}
template <typename G>
void FadeEnd(G* g, bool active) {
    if (g) g->gameObject().SetActive(active);
}
}  // namespace

void ImageFadeAnimation::Initialize(engine::Image* t) {
    AnimationImageBase::Initialize(t);
    if (t) _initialColorAlpha = t->color.a;
}
void ImageFadeAnimation::OnAnimationStarted() {
    AnimationImageBase::OnAnimationStarted();
    FadeStart(_target.get(), _initialColorAlpha);
}
void ImageFadeAnimation::UpdateInternal(float v) {
    FadeStep(_target.get(), _initialColorAlpha, _targetColorAlpha, v);
}
void ImageFadeAnimation::OnAnimationEnded() {
    AnimationImageBase::OnAnimationEnded();
    FadeEnd(_target.get(), _activeOnAnimationEnded);
}

void RichTextFadeAnimation::Initialize(engine::TextLabel* t) {
    AnimationRichTextBase::Initialize(t);
    if (t) _initialColorAlpha = t->color.a;
}
void RichTextFadeAnimation::OnAnimationStarted() {
    AnimationRichTextBase::OnAnimationStarted();
    FadeStart(_target.get(), _initialColorAlpha);
}
void RichTextFadeAnimation::UpdateInternal(float v) {
    FadeStep(_target.get(), _initialColorAlpha, _targetColorAlpha, v);
}
void RichTextFadeAnimation::OnAnimationEnded() {
    AnimationRichTextBase::OnAnimationEnded();
    FadeEnd(_target.get(), _activeOnAnimationEnded);
}

void FontColorAnimation::Initialize(engine::TextLabel* t) {
    AnimationRichTextBase::Initialize(t);
    if (t) _initialFontColor = t->color;
}
void FontColorAnimation::OnAnimationStarted() {
    AnimationRichTextBase::OnAnimationStarted();
    if (_target) _target->color = _initialFontColor;
}
void FontColorAnimation::UpdateInternal(float v) {
    // The captured colour takes no part in the blend: the step inside the same `Restart` already
    // replaces it with the gradient's colour.
    if (_target) _target->color = _fontColorGradient.Evaluate(v);
}

void FontSizeAnimation::Initialize(engine::TextLabel* t) {
    AnimationRichTextBase::Initialize(t);
    if (t) _initialFontSize = t->fontSize;
}
void FontSizeAnimation::OnAnimationStarted() {
    AnimationRichTextBase::OnAnimationStarted();
    if (_target) _target->fontSize = _initialFontSize;
}
void FontSizeAnimation::UpdateInternal(float v) {
    if (_target) _target->fontSize = _initialFontSize + (_fontSizeTo - _initialFontSize) * v;
}

int NumericCounterAnimation::ParseLaidOut(engine::TextLabel& label) {
    // The layout is rebuilt first so that the characters read below belong to the label's present
    // text.
    label.ForceMeshUpdate();
    const engine::TextInfo& info = label.textInfo();
    if (info.characterCount == 0) return 0;
    char digits[16];
    int n = 0;
    bool fits = true;
    for (int i = 0; i < info.characterCount; ++i) {
        const uint32_t c = info.characterInfo[static_cast<size_t>(i)].character;
        // The length test comes before the write and guards the buffer; 16 characters are ample,
        // as the longest int, -2147483648, takes 11. Codes above 127 are refused because narrowing
        // them to `char` could turn them into other characters.
        if (n >= static_cast<int>(sizeof digits) || c > 127) {
            fits = false;
            break;
        }
        digits[n++] = static_cast<char>(c);
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(digits, digits + n, value);
    // `from_chars` stops at the first character it can't use, so the end must be checked too:
    // "12a" parses as 12 with one character left over and is rejected. A number too large for an
    // int is reported through `ec`.
    if (!fits || ec != std::errc{} || end != digits + n)
        throw FormatError("Input string '" + label.text + "' was not in a correct format.");
    return value;
}

void NumericCounterAnimation::Write(int value) {
    if (!_target) return;
    char buffer[16];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // `to_chars` writes no terminator, so the length is passed along.
    _target->SetCharArray(buffer, 0, static_cast<int>(end - buffer));
}

void NumericCounterAnimation::Initialize(engine::TextLabel* t) {
    AnimationRichTextBase::Initialize(t);
    if (t) _initialNumericValue = _targetNumericValue = ParseLaidOut(*t);
}
void NumericCounterAnimation::OnTargetStateRestartedInternal() {
    // Only the target is read again; the starting number stays the one captured at binding, so
    // each run counts from there.
    if (_target) _targetNumericValue = ParseLaidOut(*_target);
}
void NumericCounterAnimation::OnAnimationStarted() {
    AnimationRichTextBase::OnAnimationStarted();
    Write(_initialNumericValue);
}
void NumericCounterAnimation::UpdateInternal(float v) {
    // The difference is taken in `double` because two ints far apart could overflow an int
    // subtraction.
    const double value = static_cast<double>(_initialNumericValue) +
                         (static_cast<double>(_targetNumericValue) - _initialNumericValue) * Clamp01(v);
    // Halves round away from zero: counting from 10 to 15 at 0.5 gives 12.5 and shows 13.
    Write(static_cast<int>(std::lround(value)));
}

void RevealAnimation::OnTargetStateRestartedInternal() {
    // The steps take their character count from the layout, so it has to match the new text before
    // the run starts.
    if (_target) _target->ForceMeshUpdate();
}
void RevealAnimation::OnAnimationStarted() {
    AnimationRichTextBase::OnAnimationStarted();
    if (_target) _target->maxVisibleCharacters = 0;
}
void RevealAnimation::UpdateInternal(float v) {
    if (!_target) return;
    const float count = static_cast<float>(_target->textInfo().characterCount);
    // Rounding up shows the first character as soon as the value leaves 0: with 10 characters,
    // 0.01 shows 1, 0.25 shows 3 and 1 shows all 10.
    _target->maxVisibleCharacters = static_cast<int>(std::ceil(count * Clamp01(v)));
}

}  // namespace game
