#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace game {

/// Marker of the lockable values.
class ILockableProperty {
public:
    virtual ~ILockableProperty() = default;
};

/// A value that only the component holding its lock may change, so that several writers of one
/// material value (a death fade-out, a slow tint, a gate's glow) never overwrite each other.
/// A holder that has been destroyed counts as no holder. A value once set stays after the lock
/// is released.
template <typename TValue, typename TDerived>
class LockablePropertyBase : public ILockableProperty {
public:
    /// A new, unlocked property holding `value`.
    static TDerived Initialize(const TValue& value) {
        TDerived property;
        property._value = value;
        return property;
    }

    const TValue& value() const { return _value; }

    bool IsLocked() const { return _locker.get() != nullptr; }
    bool IsLockedBy(const engine::Component* component) const {
        return component && _locker.get() == component;
    }
    /// True for the holder and for a component that takes a free lock; false for anyone else.
    bool RequestLock(engine::Component* component) {
        if (!component) return false;
        if (IsLocked()) return IsLockedBy(component);
        _locker.Reset(component);
        return true;
    }
    /// Only the holder releases; anyone else gets false and changes nothing.
    bool ReleaseLock(const engine::Component* component) {
        if (!IsLockedBy(component)) return false;
        _locker.Reset();
        return true;
    }
    /// Only the holder may set: stores and returns true; otherwise false and the value stays.
    bool SetValue(const engine::Component* sender, const TValue& value) {
        if (!IsLockedBy(sender)) return false;
        _value = value;
        return true;
    }

protected:
    engine::Ref<engine::Component> _locker;
    TValue _value{};
};

class LockablePropertyColor : public LockablePropertyBase<engine::Color, LockablePropertyColor> {};

/// A float with a range that travels with it for readers; `SetValue` does not apply the range.
class LockablePropertyFloat : public LockablePropertyBase<float, LockablePropertyFloat> {
public:
    using LockablePropertyBase::Initialize;
    /// A new, unlocked property holding `value`, with the range stored and `clamp` set.
    static LockablePropertyFloat Initialize(float value, float min, float max) {
        LockablePropertyFloat property = Initialize(value);
        property._min = min;
        property._max = max;
        property._clamp = true;
        return property;
    }

    float min() const { return _min; }
    float max() const { return _max; }
    bool clamp() const { return _clamp; }

private:
    float _min = 0.0f;
    float _max = 1.0f;
    bool _clamp = false;
};

}  // namespace game
