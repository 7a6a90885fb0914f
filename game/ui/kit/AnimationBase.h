#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"
#include "engine/time/Time.h"
#include "game/camera/CameraShakeConfiguration.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class UIAnimator;

/// One running animation instance, stepped by its animator.
class IAnimation {
public:
    virtual ~IAnimation() = default;
    virtual bool isRunning() const = 0;
    virtual bool restartedOnCurrentFrame() const = 0;
    virtual bool isRestartWhileRunningEnabled() const = 0;
    virtual void Restart() = 0;
    virtual void OnTargetStateRestarted() = 0;
    virtual void Step() = 0;
};

/// The start and end effects of the interface animations: a one-shot on the interface sound
/// source and shakes on the interface shaker (each skipped when missing).
struct AnimationEffects {
    static void Play(engine::AudioClip* clip, float audioScale,
                     const std::vector<engine::Ref<CameraShakeConfiguration>>& shakes, float shakesScale);
};

/// A configuration of one animation kind, cloned and bound to one element per use. All timing
/// is real time, so animations run while the game is paused.
///
/// A run: `Restart` notes the time and frame, plays the start effects at once when there is
/// no delay, resets the target to its captured state and steps once. Each `Step`:
/// t = clamp01((now - (start + delay)) / duration) (a duration of 0 or less ends the run in its
/// first step, at t = 1); the start effects play on the first step past the delay; the kind
/// applies curve(t); at t >= 1 the run stops and the end effects and the kind's end follow.
template <typename TTarget>
class AnimationBase : public engine::Asset, public IAnimation {
public:
    static void Describe(engine::Fields<AnimationBase>& f) {
        f.Field("_delay", &AnimationBase::_delay);
        f.Field("_duration", &AnimationBase::_duration);
        f.Field("_isRestartWhileRunningEnabled", &AnimationBase::_isRestartWhileRunningEnabled);
        f.Field("_animationCurve", &AnimationBase::_animationCurve);
        f.Field("_onStartedSfx", &AnimationBase::_onStartedSfx);
        f.Field("_onStartedSfxAudioScale", &AnimationBase::_onStartedSfxAudioScale);
        f.Field("_onStartedCameraShakes", &AnimationBase::_onStartedCameraShakes);
        f.Field("_onStartedCameraShakesScale", &AnimationBase::_onStartedCameraShakesScale);
        f.Field("_onEndedSfx", &AnimationBase::_onEndedSfx);
        f.Field("_onEndedSfxAudioScale", &AnimationBase::_onEndedSfxAudioScale);
        f.Field("_onEndedCameraShakes", &AnimationBase::_onEndedCameraShakes);
        f.Field("_onEndedCameraShakesScale", &AnimationBase::_onEndedCameraShakesScale);
    }

    TTarget* target() const { return _target.get(); }
    float duration() const { return _duration; }

    bool isRunning() const override { return _animationStartTime >= 0.0f; }
    bool restartedOnCurrentFrame() const override {
        return _animationStartFrame == engine::Time::frameCount();
    }
    bool isRestartWhileRunningEnabled() const override { return _isRestartWhileRunningEnabled; }

    void Restart() final {
        _animationStartTime = engine::Time::unscaledTime();
        _animationStartFrame = engine::Time::frameCount();
        OnAnimationStarted();
        Step();
    }
    void OnTargetStateRestarted() override { OnTargetStateRestartedInternal(); }

    void Step() final {
        if (!isRunning()) return;
        const float now = engine::Time::unscaledTime();
        const float begin = _animationStartTime + _delay;
        // A run without length is over at once: curve(1), never 0 / 0.
        const float t = _duration > 0.0f ? std::clamp((now - begin) / _duration, 0.0f, 1.0f) : 1.0f;
        if (!_onStartedFxPlayed && now > begin) PlayStartEffects();
        UpdateInternal(_animationCurve.Evaluate(t));
        if (t >= 1.0f) {
            _animationStartTime = -1.0f;
            OnAnimationEnded();
        }
    }

    /// Binds the instance to its element and captures the element's initial state.
    virtual void Initialize(TTarget* target) { _target = target; }

protected:
    virtual void OnTargetStateRestartedInternal() {}
    virtual void OnAnimationStarted() {
        if (std::abs(_delay) < 1e-6f)
            PlayStartEffects();
        else
            _onStartedFxPlayed = false;
    }
    virtual void UpdateInternal(float t) = 0;
    virtual void OnAnimationEnded() {
        AnimationEffects::Play(_onEndedSfx.get(), _onEndedSfxAudioScale, _onEndedCameraShakes,
                               _onEndedCameraShakesScale);
    }

    engine::Ref<TTarget> _target;

private:
    void PlayStartEffects() {
        _onStartedFxPlayed = true;
        AnimationEffects::Play(_onStartedSfx.get(), _onStartedSfxAudioScale, _onStartedCameraShakes,
                               _onStartedCameraShakesScale);
    }

    float _animationStartTime = -1.0f;
    int64_t _animationStartFrame = -1;
    bool _onStartedFxPlayed = false;

public:
    // Editor-set.
    float _delay = 0.0f;     ///< seconds after a restart before the value moves
    float _duration = 0.5f;  ///< seconds
    bool _isRestartWhileRunningEnabled = true;
    engine::AnimationCurve _animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::AudioClip> _onStartedSfx;
    float _onStartedSfxAudioScale = 1.0f;
    std::vector<engine::Ref<CameraShakeConfiguration>> _onStartedCameraShakes;
    float _onStartedCameraShakesScale = 1.0f;
    engine::Ref<engine::AudioClip> _onEndedSfx;
    float _onEndedSfxAudioScale = 1.0f;
    std::vector<engine::Ref<CameraShakeConfiguration>> _onEndedCameraShakes;
    float _onEndedCameraShakesScale = 1.0f;
};

/// Kinds that animate the animator's own element (its rectangle and transform).
class AnimationAnimatorBase : public AnimationBase<UIAnimator> {
public:
    static void Describe(engine::Fields<AnimationAnimatorBase>& f) { f.Base<AnimationBase<UIAnimator>>(); }
};
/// Kinds that animate an image.
class AnimationImageBase : public AnimationBase<engine::Image> {
public:
    static void Describe(engine::Fields<AnimationImageBase>& f) { f.Base<AnimationBase<engine::Image>>(); }
};
/// Kinds that animate a rich-text label.
class AnimationRichTextBase : public AnimationBase<engine::TextLabel> {
public:
    static void Describe(engine::Fields<AnimationRichTextBase>& f) {
        f.Base<AnimationBase<engine::TextLabel>>();
    }
};

}  // namespace game
