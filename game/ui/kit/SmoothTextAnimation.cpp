/*
 * Turns a single fade progress value into the highlight's alpha and height and the backdrop's
 * texture offset. FadeIn puts the highlight back at its resting height, Lerp then drives
 * everything from the two curves, and OnFaded settles whether the images stay enabled. FadeIn and
 * Lerp both depend on the height OnStart records, so it has to be read before either moves the
 * image.
 */
#include "game/ui/kit/SmoothTextAnimation.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SmoothTextAnimation::OnStart() {
    if (sliderImage) _sliderImageStartY = sliderImage->transform().localPosition().y;
}

void SmoothTextAnimation::FadeIn(bool forceRestart) {
    FadeInOutBase::FadeIn(forceRestart);
    if (backgroundImage) backgroundImage->SetEnabled(true);
    if (sliderImage) {
        sliderImage->SetEnabled(true);
        engine::Vector3 p = sliderImage->transform().localPosition();
        p.y = _sliderImageStartY;
        sliderImage->transform().SetLocalPosition(p);
    }
    if (particleSystem) particleSystem->Play();
}

float SmoothTextAnimation::SliderAlpha(float a) const {
    // With delta 0.2, an input of 0.1 gives 0.5, 0.5 gives 1 and 0.9 gives 0.5. Delta is a divisor
    // and must stay above zero.
    if (a <= delta) return std::clamp(a / delta, 0.0f, 1.0f);
    if (a >= 1.0f - delta) return std::clamp((1.0f - a) / delta, 0.0f, 1.0f);
    return 1.0f;
}

void SmoothTextAnimation::Lerp(float t) {
    const float h = backgroundImageBlendTextureOffsetCurve.Evaluate(t);
    if (sliderImage) {
        sliderImage->color.a = SliderAlpha(sliderImageTransparencyCurve.Evaluate(t));
        const auto* rect =
            backgroundImage ? backgroundImage->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        const float half = rect ? rect->size().y * 0.5f : 0.0f;
        engine::Vector3 p = sliderImage->transform().localPosition();
        // Travels from the resting height to half the backdrop's height: from -40 under a backdrop
        // 100 high, h = 0.5 gives -40 + 90 * 0.5 = 5.
        p.y = _sliderImageStartY + (half - _sliderImageStartY) * std::clamp(h, 0.0f, 1.0f);
        sliderImage->transform().SetLocalPosition(p);
    }
    if (backgroundImage) {
        const float k = std::clamp(h * textureOffsetMultiplier, 0.0f, 1.0f);
        backgroundImage->drawnMaterial().SetTextureOffset(_blendTextureName, {0.0f, -k});
    }
}

void SmoothTextAnimation::OnFaded(FadeDirection direction) {
    const bool show = direction == FadeDirection::Out;
    if (direction == FadeDirection::None) return;
    if (backgroundImage) backgroundImage->SetEnabled(show);
    if (sliderImage) sliderImage->SetEnabled(show);
}

}  // namespace game
