#pragma once

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Gradient.h"
#include "engine/math/QuaternionMath.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/kit/AnimationBase.h"
#include "game/ui/kit/UIAnimator.h"

namespace game {

/// Which sides `ExpandAnimation` changes, bit by bit.
enum class ExpandDimensions { Width = 1, Height = 2, WidthAndHeight = 3 };
inline void DescribeEnum(engine::EnumValues<ExpandDimensions>& e) {
    e.Value("Width", ExpandDimensions::Width)
        .Value("Height", ExpandDimensions::Height)
        .Value("WidthAndHeight", ExpandDimensions::WidthAndHeight);
}

/// Grows the element's size from its size when bound to `_targetSize` (unclamped, so a curve
/// past 1 overshoots).
class ExpandAnimation final : public AnimationAnimatorBase {
public:
    static void Describe(engine::Fields<ExpandAnimation>& f) {
        f.Base<AnimationAnimatorBase>();
        f.Field("_expandDimensions", &ExpandAnimation::_expandDimensions);
        f.Field("_targetSize", &ExpandAnimation::_targetSize);
    }
    ExpandDimensions _expandDimensions = ExpandDimensions::Height;
    engine::Vector2 _targetSize{100.0f, 100.0f};
    engine::Vector2 targetSize() const { return _targetSize; }

    void Initialize(UIAnimator* t) override;

protected:
    void OnAnimationStarted() override;
    void UpdateInternal(float v) override;

private:
    engine::Vector2 _initialSize{0.0f, 0.0f};
};

/// Turns the element from its rotation when bound towards `_targetLocalRotation` (Euler
/// degrees); the curve value is clamped.
class RotationAnimation final : public AnimationAnimatorBase {
public:
    static void Describe(engine::Fields<RotationAnimation>& f) {
        f.Base<AnimationAnimatorBase>();
        f.Field("_targetLocalRotation", &RotationAnimation::_targetLocalRotation);
    }
    engine::Vector3 _targetLocalRotation{0.0f, 0.0f, 0.0f};

    void Initialize(UIAnimator* t) override;

protected:
    void OnAnimationStarted() override;
    void UpdateInternal(float v) override;

private:
    engine::Quaternion _initialLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Scales the element from its scale when bound to `_targetLocalScale` (unclamped).
class ScaleAnimation final : public AnimationAnimatorBase {
public:
    static void Describe(engine::Fields<ScaleAnimation>& f) {
        f.Base<AnimationAnimatorBase>();
        f.Field("_targetLocalScale", &ScaleAnimation::_targetLocalScale);
    }
    engine::Vector3 _targetLocalScale{1.0f, 1.0f, 1.0f};

    void Initialize(UIAnimator* t) override;

protected:
    void OnAnimationStarted() override;
    void UpdateInternal(float v) override;

private:
    engine::Vector3 _initialLocalScale{1.0f, 1.0f, 1.0f};
};

/// Fades an image's alpha from its alpha when bound to `_targetColorAlpha` (clamped), showing
/// its object at the start and leaving it active as `_activeOnAnimationEnded` says.
class ImageFadeAnimation final : public AnimationImageBase {
public:
    static void Describe(engine::Fields<ImageFadeAnimation>& f) {
        f.Base<AnimationImageBase>();
        f.Field("_targetColorAlpha", &ImageFadeAnimation::_targetColorAlpha);
        f.Field("_activeOnAnimationEnded", &ImageFadeAnimation::_activeOnAnimationEnded);
    }
    float _targetColorAlpha = 1.0f;
    bool _activeOnAnimationEnded = true;

    void Initialize(engine::Image* t) override;

protected:
    void OnAnimationStarted() override;
    void UpdateInternal(float v) override;
    void OnAnimationEnded() override;

private:
    float _initialColorAlpha = 1.0f;
};

/// The same fade on a label's colour.
class RichTextFadeAnimation final : public AnimationRichTextBase {
public:
    static void Describe(engine::Fields<RichTextFadeAnimation>& f) {
        f.Base<AnimationRichTextBase>();
        f.Field("_targetColorAlpha", &RichTextFadeAnimation::_targetColorAlpha);
        f.Field("_activeOnAnimationEnded", &RichTextFadeAnimation::_activeOnAnimationEnded);
    }
    float _targetColorAlpha = 1.0f;
    bool _activeOnAnimationEnded = true;

    void Initialize(engine::TextLabel* t) override;

protected:
    void OnAnimationStarted() override;
    void UpdateInternal(float v) override;
    void OnAnimationEnded() override;

private:
    float _initialColorAlpha = 1.0f;
};

/// Colours a label from a gradient.
class FontColorAnimation final : public AnimationRichTextBase {
public:
    static void Describe(engine::Fields<FontColorAnimation>& f) {
        f.Base<AnimationRichTextBase>();
        f.Field("_fontColorGradient", &FontColorAnimation::_fontColorGradient);
    }
    engine::Gradient _fontColorGradient;

    void Initialize(engine::TextLabel* t) override;

protected:
    void OnAnimationStarted() override;
    void UpdateInternal(float v) override;

private:
    engine::Color _initialFontColor = engine::Color::white;
};

/// Sizes a label's font from its size when bound to `_fontSizeTo` (unclamped).
class FontSizeAnimation final : public AnimationRichTextBase {
public:
    static void Describe(engine::Fields<FontSizeAnimation>& f) {
        f.Base<AnimationRichTextBase>();
        f.Field("_fontSizeTo", &FontSizeAnimation::_fontSizeTo);
    }
    float _fontSizeTo = 44.0f;

    void Initialize(engine::TextLabel* t) override;

protected:
    void OnAnimationStarted() override;
    void UpdateInternal(float v) override;

private:
    float _initialFontSize = 24.0f;
};

/// Counts a label from the whole number it showed when bound to the one it shows when
/// restarted. Text that is not a whole number (or does not fit an int) throws
/// `FormatError` when bound or restarted.
class NumericCounterAnimation final : public AnimationRichTextBase {
public:
    static void Describe(engine::Fields<NumericCounterAnimation>& f) { f.Base<AnimationRichTextBase>(); }

    void Initialize(engine::TextLabel* t) override;
    /// The characters of `label`'s layout as a whole number (0 when it has none).
    static int ParseLaidOut(engine::TextLabel& label);

protected:
    void OnTargetStateRestartedInternal() override;
    void OnAnimationStarted() override;
    void UpdateInternal(float v) override;

private:
    void Write(int value);
    int _initialNumericValue = 0;
    int _targetNumericValue = 0;
};

/// Reveals a label's characters from none to all.
class RevealAnimation final : public AnimationRichTextBase {
public:
    static void Describe(engine::Fields<RevealAnimation>& f) { f.Base<AnimationRichTextBase>(); }

protected:
    void OnTargetStateRestartedInternal() override;
    void OnAnimationStarted() override;
    void UpdateInternal(float v) override;
};

}  // namespace game
