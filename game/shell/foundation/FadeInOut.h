#pragma once

#include "engine/serialize/Fields.h"

#include "engine/math/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/foundation/FadeInOutBase.h"

namespace game {

/// Fades a panel's opacity through its canvas group, in real time (it keeps moving while the
/// game is paused).
class FadeInOut : public FadeInOutBase {
public:
    static void Describe(engine::Fields<FadeInOut>& f) {
        f.Base<FadeInOutBase>();
        f.Field("minValue", &FadeInOut::minValue);
        f.Field("maxValue", &FadeInOut::maxValue);
        f.Field("animationCurve", &FadeInOut::animationCurve);
        f.Field("notInteractableWhileFading", &FadeInOut::notInteractableWhileFading);
        f.Field("deactivateOnFadedOut", &FadeInOut::deactivateOnFadedOut);
        f.Field("autoFadeInOnEnable", &FadeInOut::autoFadeInOnEnable);
        f.Field("autoFadeInOnEnableForceRestart", &FadeInOut::autoFadeInOnEnableForceRestart);
        f.Field("onFadedOut", &FadeInOut::onFadedOut);
    }
    static void Methods(engine::MethodTable<FadeInOut>& m) { m.Base<FadeInOutBase>(); }
    // Editor-set.
    float minValue = 0.0f;  ///< opacity when fully out
    float maxValue = 1.0f;  ///< opacity when fully in
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool notInteractableWhileFading = true;  ///< ignore input from the start of a fade until a fade in ends
    bool deactivateOnFadedOut = false;
    bool autoFadeInOnEnable = false;
    bool autoFadeInOnEnableForceRestart = false;
    /// Raised when a fade out has finished.
    engine::PersistentEvent<> onFadedOut;

    /// The object's canvas group, added when it has none.
    engine::CanvasGroup& canvasGroup();

    TimeKind timeKind() const override { return TimeKind::Unscaled; }
    void FadeIn(bool forceRestart = false) override;
    void FadeOut(bool forceRestart = false) override;
    void OnEnable() override;

protected:
    void Lerp(float t) override;
    void OnFaded(FadeDirection direction) override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    void BlockInputWhileFading();
};

}  // namespace game
