#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
struct RoutineTask;

/// Hooks a component type overrides. Only components that override a per-frame hook are put
/// on its list, so a component without one costs nothing per frame; a contact event goes only to
/// the components that override its hook.
enum HookBits : uint32_t {
    kHookPhysicsStep = 1u << 0,
    kHookFrame = 1u << 1,
    kHookAfterFrame = 1u << 2,
    /// Not a per-frame list: marks types that override `OnParentChanged`.
    kHookParentChanged = 1u << 3,
    /// Not a per-frame list: marks types that override `OnChildrenChanged`.
    kHookChildrenChanged = 1u << 5,
    // Not per-frame lists: one flag per contact hook, so a delivery calls only the components
    // that override the hook it raises.
    kHookTriggerEnter = 1u << 6,
    kHookTriggerStay = 1u << 7,
    kHookTriggerExit = 1u << 8,
    kHookCollisionEnter = 1u << 9,
    kHookCollisionStay = 1u << 10,
    kHookCollisionExit = 1u << 11,
    kHookContacts = kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit | kHookCollisionEnter |
                    kHookCollisionStay | kHookCollisionExit,  ///< any contact hook
};
inline constexpr int kHookListCount = 3;

/// Handle of a running routine, for `StopCoroutine`.
struct Coroutine {
    int64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// Something attached to a game object. Hooks are called by the world (see `World::RunFrame`):
/// - `OnCreate` once, when the object is first active in the hierarchy (even if disabled);
/// - `OnEnable` / `OnDisable` when the component becomes active and enabled, or stops being;
/// - `OnStart` once, before the first `OnFrame`, if enabled then;
/// - `OnPhysicsStep` each fixed step, `OnFrame` each frame, `OnAfterFrame` after each frame;
/// - `OnDestroy` at destruction, after `OnDisable`.
/// An exception escaping a hook is logged with the object as context; the frame goes on.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    /// True for components without an enabled flag, and for enabled behaviours.
    bool isEnabledSelf() const { return _enabled; }
    /// Enabled and on an object active in the hierarchy (and the object is fully created).
    bool isActiveAndEnabled() const;

    bool CompareTag(const char* tag) const;
    /// The `HookBits` of its type.
    uint32_t hookMask() const { return _hooks; }

    // Lifecycle hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts. Raised inside a fixed step, after the simulation, on every component of the
    // collider's object and of its body's object (enabled or not, while the object is active):
    // enter when a pair starts touching, stay each step while it touches, exit when it stops or
    // stops qualifying. Trigger events need a trigger and a body (kinematic is enough) in the
    // pair; collision events two solid colliders and a dynamic body. `other` and the collision
    // are valid for the call only (keep a `Ref`). A callback may destroy, disable or move
    // anything: events are delivered from a snapshot, never re-entrantly; what it removes is
    // skipped for the rest of the pass and the exits it causes come at the end of the pass.
    // Exits caused outside a step (a disable or destroy in a frame hook) are raised at once, to
    // the side that stays. See `PhysicsWorld` for the whole rule.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    // Application notices.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    // Renderer visibility, raised on the renderer's object.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    /// After `Transform::SetParent` gave this object or one of its ancestors a new parent (the
    /// moved object first, then its descendants depth first). Raised on every component that
    /// has been created, whether its object is active or not and whether it is enabled or not;
    /// not while an object is being built or destroyed. The hook may re-parent, destroy or add
    /// objects: the moved tree is snapshotted before the first call.
    virtual void OnParentChanged() {}
    /// After this object's own list of children changed: a child was re-parented onto or away
    /// from it, made under it at run time (`Instantiate` or `Create` with this parent, once the
    /// child is built), or destroyed (after its destruction). Raised on this object's created
    /// components only, not its ancestors', whether active or enabled or not; not while this
    /// object is being built or destroyed. The hook may change the tree: the listeners are
    /// snapshotted first.
    virtual void OnChildrenChanged() {}

    // Routines. A routine runs synchronously up to its first wait. Routines stop when the
    // object is deactivated or destroyed, not when the component is merely disabled.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();

protected:
    Component() = default;
    bool _enabled = true;

private:
    friend class World;
    friend class GameObject;
    friend class Behaviour;
    friend class RoutineScheduler;
    GameObject* _gameObject = nullptr;
    uint32_t _hooks = 0;
    bool _created = false;    // OnCreate ran
    bool _destroyed = false;  // OnDestroy ran (or is running)
    bool _started = false;    // OnStart ran
    bool _live = false;       // between OnEnable and OnDisable
    int _startSlot = -1;      // index in the world's start queue, -1 when not queued
    int _slot[kHookListCount] = {-1, -1, -1};
    std::vector<RoutineTask*> _routines;
};

/// A component with an enabled flag.
class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    /// Enabling a component of an active object calls `OnEnable` at once; disabling calls
    /// `OnDisable`. Its routines keep running either way.
    void SetEnabled(bool value);
};

namespace detail {
template <typename T, typename Fn>
constexpr bool Overrides(Fn) {
    return !std::is_same_v<Fn, void (Component::*)()>;
}
template <typename Fn, typename Base>
constexpr bool OverridesContact(Fn, Base) {
    return !std::is_same_v<Fn, Base>;
}
/// The hooks type T overrides: `&T::OnFrame` names Component's member unless T or
/// a base between overrides it.
template <typename T>
constexpr uint32_t HookMaskOf() {
    uint32_t mask = 0;
    if (Overrides<T>(&T::OnPhysicsStep)) mask |= kHookPhysicsStep;
    if (Overrides<T>(&T::OnFrame)) mask |= kHookFrame;
    if (Overrides<T>(&T::OnAfterFrame)) mask |= kHookAfterFrame;
    if (Overrides<T>(&T::OnParentChanged)) mask |= kHookParentChanged;
    if (OverridesContact(&T::OnTriggerEnter, &Component::OnTriggerEnter)) mask |= kHookTriggerEnter;
    if (OverridesContact(&T::OnTriggerStay, &Component::OnTriggerStay)) mask |= kHookTriggerStay;
    if (OverridesContact(&T::OnTriggerExit, &Component::OnTriggerExit)) mask |= kHookTriggerExit;
    if (OverridesContact(&T::OnCollisionEnter, &Component::OnCollisionEnter)) mask |= kHookCollisionEnter;
    if (OverridesContact(&T::OnCollisionStay, &Component::OnCollisionStay)) mask |= kHookCollisionStay;
    if (OverridesContact(&T::OnCollisionExit, &Component::OnCollisionExit)) mask |= kHookCollisionExit;
    if (Overrides<T>(&T::OnChildrenChanged)) mask |= kHookChildrenChanged;
    return mask;
}
}  // namespace detail

}  // namespace engine
