#pragma once

#include "engine/serialize/Fields.h"

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/shell/foundation/FadeInOutBase.h"

namespace game {

/// Fades a full-screen colour overlay in game time. On creation it builds its own overlay: a
/// child "FadeInOutScreenSpace" with a screen-space canvas of sorting order 10 and, under it,
/// "Image ScreenOverlay" stretched over the whole canvas and catching pointer input, so nothing
/// behind it can be touched while it shows. The canvas object is active only while the overlay
/// shows. Optionally fades out by itself a while after a fade in has finished.
class FadeInOutScreenSpace : public FadeInOutBase {
public:
    static constexpr int CanvasSortingOrder = 10;

    static void Describe(engine::Fields<FadeInOutScreenSpace>& f) {
        f.Base<FadeInOutBase>();
        f.Field("color", &FadeInOutScreenSpace::color);
        f.Field("curve", &FadeInOutScreenSpace::curve);
        f.Field("autoFadeOut", &FadeInOutScreenSpace::autoFadeOut);
        f.Field("autoFadeOutDelay", &FadeInOutScreenSpace::autoFadeOutDelay).Min(0.0f);
    }
    static void Methods(engine::MethodTable<FadeInOutScreenSpace>& m) { m.Base<FadeInOutBase>(); }

    // Editor-set.
    engine::Color color = engine::Color::black;  ///< the fade replaces its alpha only
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);  ///< t to alpha (clamped)
    bool autoFadeOut = false;
    float autoFadeOutDelay = 0.5f;  ///< game-time seconds between the end of a fade in and the fade out

    engine::Image* image() const { return _image.get(); }
    engine::Canvas* canvas() const { return _canvas.get(); }

    TimeKind timeKind() const override { return TimeKind::Scaled; }
    void OnCreate() override;
    void FadeIn(bool forceRestart = false) override;

protected:
    void FadeStep() override;
    void Lerp(float t) override;
    void OnFaded(FadeDirection direction) override;

private:
    void SetOverlayActive(bool active);

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Image> _image;
    float _autoFadeOutStartTime = -1.0f;  ///< not above 0: no automatic fade out pending
};

}  // namespace game
