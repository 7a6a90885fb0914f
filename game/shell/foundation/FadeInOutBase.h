#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Engine.h"
#include "game/shell/TimeKind.h"

namespace game {

/// A component that runs a timed fade in or out and hands the fade parameter (0 fully out,
/// 1 fully in) to its subclass each frame while enabled, on the clock its subclass picks.
///
/// A fade in requested while already fading in is not restarted unless forced; while faded in
/// it starts again from 0. Reversing a running fade keeps the elapsed fraction, so the
/// parameter jumps from t to 1 - t's mirror and continues from there. A duration of 0 or less
/// completes a fade at once.
class FadeInOutBase : public engine::Behaviour {
public:
    enum class FadeDirection { None = 0, In = 1, Out = 2 };
    enum class FadeStatus { FadingIn = 0, FadedIn = 1, FadingOut = 2, FadedOut = 3 };
    static constexpr FadeStatus DefaultFadeStatus = FadeStatus::FadedOut;
    friend void DescribeEnum(engine::EnumValues<FadeStatus>& e) {
        e.Value("FadingIn", FadeStatus::FadingIn)
            .Value("FadedIn", FadeStatus::FadedIn)
            .Value("FadingOut", FadeStatus::FadingOut)
            .Value("FadedOut", FadeStatus::FadedOut);
    }

    static void Describe(engine::Fields<FadeInOutBase>& f) {
        f.Base<engine::Behaviour>();
        f.Field("duration", &FadeInOutBase::duration);
        f.Field("fadeStatus", &FadeInOutBase::fadeStatus);
        f.Field("pauseOnDisabled", &FadeInOutBase::pauseOnDisabled);
    }
    /// Callable from content events (a button's click).
    static void Methods(engine::MethodTable<FadeInOutBase>& m) {
        m.Method("FadeIn", &FadeInOutBase::FadeIn)
            .Method("FadeOut", &FadeInOutBase::FadeOut)
            .Method("ToggleFade", &FadeInOutBase::ToggleFade)
            .Method("Restart", &FadeInOutBase::Restart);
    }

    // Editor-set.
    float duration = 0.5f;  ///< seconds of a full fade
    FadeStatus fadeStatus = DefaultFadeStatus;
    bool pauseOnDisabled = false;  ///< a disabled fade does not advance its clock

    virtual TimeKind timeKind() const = 0;

    bool isFading() const { return _fadeDirection != FadeDirection::None; }
    FadeDirection fadeDirection() const { return _fadeDirection; }

    virtual void FadeIn(bool forceRestart = false);
    virtual void FadeOut(bool forceRestart = false);
    /// Out when fading or faded in, in when fading or faded out.
    void ToggleFade(bool forceRestart = false);
    /// Stops at once: no direction, status FadedOut; nothing is applied, `OnFaded` is not called.
    virtual void Restart();

    void OnFrame() override { FadeStep(); }
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The per-frame step, also run directly by `FadeIn` and `FadeOut`.
    virtual void FadeStep();
    virtual void Lerp(float t) = 0;
    /// `direction` has just finished.
    virtual void OnFaded(FadeDirection direction) = 0;
    float GetTime() const;

private:
    void Start(FadeDirection direction, FadeStatus status, bool forceRestart);

    FadeDirection _fadeDirection = FadeDirection::None;
    float _timeStartedLerping = 0.0f;
    float _timeDisabled = 0.0f;
};

}  // namespace game
