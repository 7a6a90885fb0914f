#pragma once

#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Image.h"
#include "game/shell/foundation/FadeInOutBase.h"

namespace game {

/// A panel fade on real time that sweeps a highlight image up over a text backdrop while
/// scrolling the backdrop's blend texture: the highlight fades up over the first `delta` of
/// its curve and down over the last; faded in, both images hide; faded out, both show.
class SmoothTextAnimation : public FadeInOutBase {
public:
    static void Describe(engine::Fields<SmoothTextAnimation>& f) {
        f.Base<FadeInOutBase>();
        f.Field("backgroundImage", &SmoothTextAnimation::backgroundImage);
        f.Field("sliderImage", &SmoothTextAnimation::sliderImage);
        f.Field("particleSystem", &SmoothTextAnimation::particleSystem);
        f.Field("backgroundImageBlendTextureOffsetCurve",
                &SmoothTextAnimation::backgroundImageBlendTextureOffsetCurve);
        f.Field("sliderImageTransparencyCurve", &SmoothTextAnimation::sliderImageTransparencyCurve);
        f.Field("delta", &SmoothTextAnimation::delta).Min(0.0001).Max(0.5);
        f.Field("textureOffsetMultiplier", &SmoothTextAnimation::textureOffsetMultiplier).Min(0.0).Max(10.0);
    }
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> sliderImage;
    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::AnimationCurve backgroundImageBlendTextureOffsetCurve =
        engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve sliderImageTransparencyCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float delta = 0.2f;
    float textureOffsetMultiplier = 1.0f;

    static constexpr const char* _blendTextureName = "_BlendTex";

    TimeKind timeKind() const override { return TimeKind::Unscaled; }
    void FadeIn(bool forceRestart = false) override;
    /// The highlight's alpha for a transparency curve value.
    float SliderAlpha(float a) const;

    void OnStart() override;

protected:
    void Lerp(float t) override;
    void OnFaded(FadeDirection direction) override;

private:
    float _sliderImageStartY = 0.0f;
};

}  // namespace game
