#pragma once

#include "engine/serialize/Fields.h"

#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "game/shell/TimeKind.h"

namespace game {

enum class AnimatedLerpState { AnimatedOut = 0, AnimatingIn = 1, AnimatedIn = 2, AnimatingOut = 3 };

/// Raised with the new state of a lerp animation.
using AnimationStateChangedEvent = engine::PersistentEvent<AnimatedLerpState>;

/// One animated value: its curve, its values at curve value 0 (`start`) and 1 (`end`), the
/// value of the last update, and the object the owner applies it to.
template <typename TValue>
class AnimationCurveInstance {
public:
    template <typename T>
    static void DescribeInstance(engine::Fields<T>& f) {
        f.Field("_animationCurve", &T::_animationCurve);
        f.Field("_start", &T::_start);
        f.Field("_end", &T::_end);
        f.Field("_parameter", &T::_parameter);
    }

    const engine::AnimationCurve& animationCurve() const { return _animationCurve; }
    const TValue& start() const { return _start; }
    const TValue& end() const { return _end; }
    const TValue& currentValue() const { return _currentValue; }
    void SetCurrentValue(const TValue& value) { _currentValue = value; }
    engine::Transform* parameter() const { return _parameter.get(); }

    // Editor-set.
    engine::AnimationCurve _animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    TValue _start{};
    TValue _end{};
    engine::Ref<engine::Transform> _parameter;

private:
    TValue _currentValue{};
};

class AnimationCurveInstanceFloat : public AnimationCurveInstance<float> {
public:
    static void Describe(engine::Fields<AnimationCurveInstanceFloat>& f) { DescribeInstance(f); }
};
class AnimationCurveInstanceVector3 : public AnimationCurveInstance<engine::Vector3> {
public:
    static void Describe(engine::Fields<AnimationCurveInstanceVector3>& f) { DescribeInstance(f); }
};

/// Moves values between a start and an end along curves, in and out, with a four-state
/// machine. A plain object held by a component, whose frame hook calls `Update`; the owner then
/// reads each instance's `currentValue` and applies it to its `parameter`.
///
/// Reversing a running animation continues from the current parameter in the other direction;
/// repeating the same direction starts it over. Every state assignment raises
/// `onAnimationStateChanged`, also when the state does not change. A duration of 0 or less
/// ends an animation in the first update.
template <typename TValue, typename TAnimationCurveInstance>
class AnimatedLerpBase {
public:
    virtual ~AnimatedLerpBase() = default;

    /// Raised with the new state on every state assignment.
    AnimationStateChangedEvent onAnimationStateChanged;

    template <typename T>
    static void DescribeLerp(engine::Fields<T>& f) {
        f.Field("_duration", &T::_duration);
        f.Field("_timeKind", &T::_timeKind);
        f.Field("onAnimationStateChanged", &T::onAnimationStateChanged);
    }

    float duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    AnimatedLerpState state() const { return _state; }
    bool isPlaying() const {
        return _state == AnimatedLerpState::AnimatingIn || _state == AnimatedLerpState::AnimatingOut;
    }
    float t() const { return _t; }

    void AnimateIn() { Animate(AnimatedLerpState::AnimatingIn); }
    void AnimateOut() { Animate(AnimatedLerpState::AnimatingOut); }

    /// Called by the owner once per frame.
    void Update() {
        switch (_state) {
            case AnimatedLerpState::AnimatingIn:
                _t = Progress();
                Drive();
                if (_t >= 1.0f) SetState(AnimatedLerpState::AnimatedIn);
                break;
            case AnimatedLerpState::AnimatingOut:
                _t = 1.0f - Progress();
                Drive();
                if (_t <= 0.0f) SetState(AnimatedLerpState::AnimatedOut);
                break;
            default:
                break;
        }
    }

    virtual std::span<TAnimationCurveInstance> animationCurveInstances() = 0;

    // Editor-set.
    float _duration = 0.3f;  ///< seconds
    TimeKind _timeKind = TimeKind::Unscaled;

protected:
    virtual TValue Lerp(const TValue& start, const TValue& end, float t) const = 0;

private:
    void Animate(AnimatedLerpState target);
    float GetTime() const;
    float Progress() const {
        if (_duration <= 0.0f) return 1.0f;
        return engine::Mathf::Clamp01((GetTime() - _timeStartedLerping) / _duration);
    }
    void Drive() {
        for (TAnimationCurveInstance& instance : animationCurveInstances())
            instance.SetCurrentValue(
                Lerp(instance.start(), instance.end(), instance.animationCurve().Evaluate(_t)));
    }
    void SetState(AnimatedLerpState state) {
        _state = state;
        onAnimationStateChanged.Invoke(state);
    }

    float _timeStartedLerping = 0.0f;
    float _t = 0.0f;
    AnimatedLerpState _state = AnimatedLerpState::AnimatedOut;
};

/// One animated float.
class AnimatedLerpFloatSimple : public AnimatedLerpBase<float, AnimationCurveInstanceFloat> {
public:
    static void Describe(engine::Fields<AnimatedLerpFloatSimple>& f) {
        DescribeLerp(f);
        f.Field("_animationCurveInstance", &AnimatedLerpFloatSimple::_animationCurveInstance);
    }

    AnimationCurveInstanceFloat& animationCurveInstance() { return _animationCurveInstance; }
    std::span<AnimationCurveInstanceFloat> animationCurveInstances() override {
        return {&_animationCurveInstance, 1};
    }

    AnimationCurveInstanceFloat _animationCurveInstance;  ///< editor-set

protected:
    float Lerp(const float& start, const float& end, float t) const override {
        return engine::Mathf::Lerp(start, end, t);
    }
};

/// Several animated vectors (weapon models sliding in and out).
class AnimatedLerpVector3 : public AnimatedLerpBase<engine::Vector3, AnimationCurveInstanceVector3> {
public:
    static void Describe(engine::Fields<AnimatedLerpVector3>& f) {
        DescribeLerp(f);
        f.Field("_animationCurveInstances", &AnimatedLerpVector3::_animationCurveInstances);
    }

    std::span<AnimationCurveInstanceVector3> animationCurveInstances() override {
        return _animationCurveInstances;
    }

    std::vector<AnimationCurveInstanceVector3> _animationCurveInstances;  ///< editor-set

protected:
    engine::Vector3 Lerp(const engine::Vector3& start, const engine::Vector3& end, float t) const override {
        return start + (end - start) * engine::Mathf::Clamp01(t);
    }
};

}  // namespace game

#include "game/shell/foundation/AnimatedLerp.inl"
