#pragma once

#include <array>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/Health.h"
#include "game/combat/StatusEffectTargets.h"
#include "game/controls/IScreenIndicatorSubscriber.h"
#include "game/controls/ScreenIndicator.h"
#include "game/shell/foundation/ObjectPool.h"

namespace game {

/// The health bar inside an enemy's marker: an immediate fill for the current health, a
/// trailing fill that follows after `animationDelay`, a "current/max" label, a background that
/// blinks on damage, and a row of icons for the target's active status effects. When the
/// target is dead and the trailing fill has run down to 0 the bar lets its marker fade out.
///
/// The blink and the trailing fill run on game time, the icons' fades on real time. Each frame
/// allocates nothing: the label is composed into a shared buffer and written only when it
/// changes, and icons come from a pool.
///
/// The bar's health subscription and its effect target follow the objects' lifetimes: the
/// target may be destroyed before the bar and the bar before the target.
class HealthSlider final : public engine::Behaviour, public IScreenIndicatorSubscriber {
public:
    static void Describe(engine::Fields<HealthSlider>& f) {
        f.Base<engine::Behaviour>();
        f.Field("background", &HealthSlider::background);
        f.Field("sliderCurrent", &HealthSlider::sliderCurrent);
        f.Field("sliderAnimated", &HealthSlider::sliderAnimated);
        f.Field("richTextHealth", &HealthSlider::richTextHealth);
        f.Field("blinkColor", &HealthSlider::blinkColor);
        f.Field("blinkDuration", &HealthSlider::blinkDuration).Min(0.0);
        f.Field("blinkCurve", &HealthSlider::blinkCurve);
        // A rate: at 0 the trailing fill would never move and a dead target's marker would
        // never be released, so only values above 0 load.
        f.Field("animationDuration", &HealthSlider::animationDuration)
            .Min(static_cast<double>(std::numeric_limits<float>::min()));
        f.Field("animationDelay", &HealthSlider::animationDelay).Min(0.0);
        f.Field("gradient", &HealthSlider::gradient);
        f.Field("statusEffectIconTemplate", &HealthSlider::statusEffectIconTemplate);
        f.Field("statusEffectIconRoot", &HealthSlider::statusEffectIconRoot);
    }

    static constexpr int BufferSize = 9;
    /// Shared by every bar: the label is composed here.
    static inline std::array<char, BufferSize> Buffer{};

    // Editor-set.
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Slider> sliderCurrent;
    engine::Ref<engine::Slider> sliderAnimated;
    engine::Ref<engine::TextLabel> richTextHealth;  ///< optional
    engine::Color blinkColor = engine::Color::white;
    float blinkDuration = 0.2f;  ///< game seconds
    engine::AnimationCurve blinkCurve = DefaultBlinkCurve();
    /// Multiplies the gap to cover into the trailing fill's speed: 1 covers any change in 1 s,
    /// 2 in 0.5 s. Above 0.
    float animationDuration = 1.0f;
    float animationDelay = 1.0f;  ///< game seconds before the trailing fill moves
    engine::Gradient gradient;    ///< the current fill's colour over the trailing fill's share
    engine::Ref<engine::GameObject> statusEffectIconTemplate;  ///< optional
    engine::Ref<engine::RectTransform> statusEffectIconRoot;   ///< optional

    Health* health() const { return _health.get(); }
    IStatusEffectTarget* statusEffectTarget() const { return _statusEffectTarget.get(); }
    ScreenIndicator* screenIndicator() const { return _screenIndicator.get(); }
    float shownHealth() const { return _shownHealth; }
    float blinkStartTime() const { return _blinkStartTime; }
    const engine::Keyframe& blinkCurveTopKeyframe() const { return _blinkCurveTopKeyframe; }
    const engine::Color& backgroundStartColor() const { return _backgroundStartColor; }
    /// Times the label was written (it is written only when its text changes).
    int labelWrites() const { return _labelWrites; }

    static engine::AnimationCurve DefaultBlinkCurve();

    void OnScreenIndicatorReinitialized(ScreenIndicator& screenIndicator) override;
    void OnScreenIndicatorDeinitialized(ScreenIndicator& screenIndicator) override;
    void OnCurrentHealthChanged(const HealthOffsetInfo& info);
    /// The per-frame update; runs also right after binding.
    void Step();

    void OnCreate() override;
    void OnFrame() override { Step(); }
    void OnDestroy() override { Unsubscribe(); }
    ~HealthSlider() override { Unsubscribe(); }

private:
    void Unsubscribe();
    void UpdateLabel();
    void UpdateBlink();
    void UpdateStatusEffectIcons();
    void UpdateLayoutGroup();

    engine::Ref<ObjectPool> _statusEffectIconObjectPool;
    engine::Ref<ScreenIndicator> _screenIndicator;
    float _shownHealth = 0.0f;
    engine::Ref<Health> _health;
    engine::ListenerId _healthListener = 0;
    bool _invalidateBlinkStartTime = false;
    float _blinkStartTime = -1.0f;
    engine::Keyframe _blinkCurveTopKeyframe;
    engine::Color _backgroundStartColor = engine::Color::white;
    float _animationTimeout = 0.0f;
    float _animationSpeed = 0.0f;
    engine::Ref<engine::HorizontalLayoutGroup> _statusEffectIconRootLayoutGroup;
    engine::Ref<IStatusEffectTarget> _statusEffectTarget;
    int _labelWrites = 0;
};

}  // namespace game
