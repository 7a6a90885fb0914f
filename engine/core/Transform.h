#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

enum class Space { World, Self };

/// Position, rotation and scale of a game object relative to its parent, with ordered
/// children. World values are computed from the parent chain on demand and kept until this
/// transform or one of its ancestors is written (read again unchanged, they cost a check of
/// the chain's change stamps).
class Transform : public Component {
public:
    ~Transform() override;
    // One per object: recycled as the objects are (see `BlockPool`).
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    // Local placement.
    const Vector3& localPosition() const { return _localPosition; }
    const Quaternion& localRotation() const { return _localRotation; }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World placement.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    /// Turns the object so that +Z points along `direction` (world space).
    void SetForward(const Vector3& direction);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Rotation only (scale ignored).
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    /// Rotation and scale.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    /// Euler rotation (Z, X, Y) in the object's own space unless world space is asked.
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0.0f, 1.0f, 0.0f));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0.0f, 1.0f, 0.0f));

    // Hierarchy.
    Transform* parent() const { return _parent; }
    /// Re-parents (null: to the scene root). With `worldPositionStays` the world placement is
    /// kept, else the local one. Moves the object into the parent's scene, then raises
    /// `OnParentChanged` on the object's tree.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    /// A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();

    /// Incremented by every write to any transform; lets other systems (physics) sync lazily.
    static uint64_t ChangeCount() { return s_changeCount; }
    /// Incremented whenever any transform's parent pointer is written (re-parenting, an object
    /// made under a parent, a child taken off a destroyed parent); lets a kept path up the
    /// hierarchy (the interface's) stand without walking it.
    static uint64_t ParentChangeCount() { return s_parentChangeCount; }
    /// The value `ChangeCount()` took at this transform's last write. A transform moved since
    /// count N has itself or an ancestor stamped above N.
    uint64_t changeStamp() const { return _changeStamp; }
    /// The transforms written since the last `ClearChanges`, each once, in the order of their
    /// first write; a destroyed one reads null (or is gone: the list never holds more entries
    /// than about twice the transforms alive, even when nothing reads it). Systems that mirror placements
    /// (physics) follow these down the hierarchy instead of scanning everything they hold.
    static std::span<Transform* const> changes() { return s_changes; }
    static void ClearChanges();
    /// An opaque link kept for the system that mirrors this object's placement (the physics
    /// world's records of the object); null when it holds none. Not for game code.
    void* mirror() const { return _mirror; }
    void SetMirror(void* link) { _mirror = link; }

private:
    friend class GameObject;
    friend class World;
    void Changed() {
        _changeStamp = ++s_changeCount;
        _localMatrixValid = false;
        if (_changeSlot < 0) QueueChange();
    }
    const Matrix4x4& LocalMatrix() const;
    /// True while nothing in the chain from here to the root was written after the change
    /// count `computedAt` names (0: never computed).
    bool FreshSince(uint64_t computedAt) const;
    void QueueChange();
    std::vector<Transform*>& SiblingList();

    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint64_t _changeStamp = 0;
    int _changeSlot = -1;  // in s_changes, or -1
    size_t _rootSlot = 0;  // where it last stood in its scene's roots (the world checks it)
    void* _mirror = nullptr;
    // Caches of the values computed from the placement. Each world value keeps one more than
    // the change count it was computed at (0: none yet).
    mutable bool _localMatrixValid = false;
    mutable uint64_t _worldMatrixAt = 0;
    mutable uint64_t _worldRotationAt = 0;
    mutable Matrix4x4 _localMatrix{1.0f};
    mutable Matrix4x4 _worldMatrix{1.0f};
    mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    static inline uint64_t s_changeCount = 0;
    static inline uint64_t s_parentChangeCount = 0;
    static inline std::vector<Transform*> s_changes;
    static inline size_t s_changeHoles = 0;  // nulls in s_changes
};

}  // namespace engine
