#pragma once

#include "engine/serialize/Fields.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

namespace game {

/// A contribution description: from which value to which, over how long, along which curve.
/// Held as a setting by whoever contributes (a gun's shot effect). An aggregator only points
/// at it; if the item goes away while its contribution runs, the contribution ends with it.
template <typename TValue>
class AggregatorItemBase {
public:
    AggregatorItemBase() = default;
    AggregatorItemBase(TValue from, TValue to, float duration,
                       engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1))
        : _from(from), _to(to), _duration(duration), _animationCurve(std::move(curve)) {}
    // A copy is a new item: it gets its own lifetime token.
    AggregatorItemBase(const AggregatorItemBase& o)
        : _from(o._from), _to(o._to), _duration(o._duration), _animationCurve(o._animationCurve) {}
    AggregatorItemBase& operator=(const AggregatorItemBase& o) {
        _from = o._from;
        _to = o._to;
        _duration = o._duration;
        _animationCurve = o._animationCurve;
        return *this;
    }
    virtual ~AggregatorItemBase() = default;

    template <typename T>
    static void DescribeItem(engine::Fields<T>& f) {
        f.Field("_from", &T::_from);
        f.Field("_to", &T::_to);
        f.Field("_duration", &T::_duration);
        f.Field("_animationCurve", &T::_animationCurve);
    }

    const TValue& from() const { return _from; }
    const TValue& to() const { return _to; }
    /// Seconds of game time; below 0.0001 a contribution runs until it is removed and stays at
    /// the curve's value at t = 0.
    float duration() const { return _duration; }
    engine::AnimationCurve& animationCurve() { return _animationCurve; }

    virtual TValue Interpolate(float t) const = 0;
    TValue GetInterpolatedValue(float t) const { return Interpolate(_animationCurve.Evaluate(t)); }

    /// Moves the curve's first key to time 0 with `value` (flat tangents); a curve without keys
    /// gets one. Allocates nothing when the curve has a key.
    void SetAnimationCurveFirstKeyValue(float value) {
        if (_animationCurve.keys.empty()) {
            _animationCurve.AddKey(engine::Keyframe(0.0f, value, 0.0f, 0.0f));
            return;
        }
        _animationCurve.keys.front() = engine::Keyframe(0.0f, value, 0.0f, 0.0f);
        if (_animationCurve.keys.size() > 1 && _animationCurve.keys[1].time < 0.0f)
            _animationCurve.SortKeys();
    }

    /// Expires when this item is destroyed.
    std::weak_ptr<const void> lifetime() const { return _lifetime; }

protected:
    // Editor-set.
    TValue _from{};
    TValue _to{};
    float _duration = 0.0f;
    engine::AnimationCurve _animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

private:
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
};

/// Collects timed, curve-shaped contributions and combines them every frame (while enabled)
/// into `resultValue`. Contributions run on game time. Instances of contributions that end by
/// time are pooled, so steady play allocates nothing.
template <typename TItem, typename TValue>
class AggregatorBase : public engine::Behaviour {
public:
    /// One running contribution.
    class AggregatorItemInstance {
    public:
        const TItem* aggregatorItem() const { return _aggregatorItem; }
        const TValue& interpolatedValue() const { return _interpolatedValue; }
        /// Runs until removed (no duration), or has not yet run its full time; and its item
        /// still exists.
        bool isAlive() const {
            if (_lifetime.expired()) return false;
            return _aggregatorItem->duration() < 0.0001f || _timeStartedLerping >= 0.0f;
        }

        void Restart(const TItem& item) {
            _aggregatorItem = &item;
            _lifetime = item.lifetime();
            _timeStartedLerping = engine::Time::time();
        }
        void Step() {
            if (_lifetime.expired()) return;
            const float duration = _aggregatorItem->duration();
            const float t =
                duration < 0.0001f
                    ? 0.0f
                    : engine::Mathf::Clamp01((engine::Time::time() - _timeStartedLerping) / duration);
            _interpolatedValue = _aggregatorItem->GetInterpolatedValue(t);
            if (t >= 1.0f) _timeStartedLerping = -1.0f;
        }

    private:
        const TItem* _aggregatorItem = nullptr;
        std::weak_ptr<const void> _lifetime;
        float _timeStartedLerping = -1.0f;
        TValue _interpolatedValue{};
    };

    template <typename T>
    static void DescribeAggregator(engine::Fields<T>& f) {
        f.template Base<engine::Behaviour>();
        f.Field("_capacity", &T::_capacity).Min(0);
        f.Field("_autoRestartOnDisable", &T::_autoRestartOnDisable);
    }

    // Editor-set.
    int _capacity = 10;                 ///< initial room of the pool and the running list
    bool _autoRestartOnDisable = true;  ///< drop every contribution when disabled

    int Capacity() const { return _capacity; }
    /// The combined value of the last frame.
    const TValue& resultValue() const { return _resultValue; }
    size_t runningCount() const { return _aggregatorItemInstances.size(); }

    /// Starts a contribution of `item` now; returns its index in the running list (valid until
    /// the list changes).
    int AddItem(const TItem& item) {
        std::unique_ptr<AggregatorItemInstance> instance;
        if (!_aggregatorItemInstancePool.empty()) {
            instance = std::move(_aggregatorItemInstancePool.back());
            _aggregatorItemInstancePool.pop_back();
        } else {
            instance = std::make_unique<AggregatorItemInstance>();
        }
        instance->Restart(item);
        _aggregatorItemInstances.push_back(std::move(instance));
        return static_cast<int>(_aggregatorItemInstances.size()) - 1;
    }
    /// Removes every running contribution made from `item` (the same object).
    void RemoveItem(const TItem& item) {
        std::erase_if(_aggregatorItemInstances, [&](const auto& i) { return i->aggregatorItem() == &item; });
    }
    void RemoveItemAt(int index) {
        if (index < 0 || static_cast<size_t>(index) >= _aggregatorItemInstances.size()) return;
        _aggregatorItemInstances.erase(_aggregatorItemInstances.begin() + index);
    }
    /// Removes every running contribution.
    void Restart() { _aggregatorItemInstances.clear(); }

    void OnCreate() override {
        const size_t room = static_cast<size_t>(std::max(0, _capacity));
        _aggregatorItemInstancePool.reserve(room);
        _aggregatorItemInstances.reserve(room);
    }
    void OnFrame() override {
        Clear();
        for (size_t i = 0; i < _aggregatorItemInstances.size();) {
            AggregatorItemInstance& instance = *_aggregatorItemInstances[i];
            instance.Step();
            if (instance.isAlive()) {
                Aggregate(instance);
                ++i;
            } else {
                _aggregatorItemInstancePool.push_back(std::move(_aggregatorItemInstances[i]));
                _aggregatorItemInstances.erase(_aggregatorItemInstances.begin() +
                                               static_cast<std::ptrdiff_t>(i));
            }
        }
        _resultValue = Evaluate();
    }
    void OnDisable() override {
        if (_autoRestartOnDisable) Restart();
    }

protected:
    virtual void Clear() = 0;
    virtual void Aggregate(const AggregatorItemInstance& instance) = 0;
    virtual TValue Evaluate() = 0;

private:
    std::vector<std::unique_ptr<AggregatorItemInstance>> _aggregatorItemInstancePool;
    std::vector<std::unique_ptr<AggregatorItemInstance>> _aggregatorItemInstances;
    TValue _resultValue{};
};

/// Pushes an aggregator's result into a target after each frame (a camera's post effect).
template <typename TAggregator, typename TTarget>
class AggregatorItemBindingBase : public engine::Behaviour {
public:
    template <typename T>
    static void DescribeBinding(engine::Fields<T>& f) {
        f.template Base<engine::Behaviour>();
        f.Field("_aggregator", &T::_aggregator);
        f.Field("_target", &T::_target);
    }
    engine::Ref<TAggregator> _aggregator;
    engine::Ref<TTarget> _target;

    void OnAfterFrame() override {
        TAggregator* aggregator = _aggregator.get();
        TTarget* target = _target.get();
        if (!aggregator || !target) {
            engine::Log::Error(std::string("'") + (aggregator ? "_target" : "_aggregator") + "' is not set",
                               &gameObject());
            SetEnabled(false);
            return;
        }
        Evaluate(*aggregator, *target);
    }

protected:
    virtual void Evaluate(TAggregator& aggregator, TTarget& target) = 0;
};

}  // namespace game
