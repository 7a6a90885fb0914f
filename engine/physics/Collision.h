#pragma once

#include <array>
#include <span>

#include "engine/math/Types.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two colliders touch. The normal points from the other collider towards this
/// one; `separation` is negative when they overlap.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What `OnCollisionEnter/Stay/Exit` receive: the other side of the contact. Pointers are valid
/// for the duration of the callback only (keep a `Ref` to hold on to them).
struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;      ///< the other collider
    Rigidbody* rigidbody = nullptr;    ///< the other collider's body, or null
    GameObject* gameObject = nullptr;  ///< the other body's object, else the other collider's
    Transform* transform = nullptr;    ///< of `gameObject`
    /// The other body's velocity minus this one's (static sides count as still), taken before the
    /// step in which they touched.
    Vector3 relativeVelocity{0.0f};
    int contactCount = 0;  ///< 0 on exit
    std::array<ContactPoint, kMaxContacts> contactPoints{};

    const ContactPoint& GetContact(int index) const { return contactPoints.at(static_cast<size_t>(index)); }
    std::span<const ContactPoint> contacts() const {
        return {contactPoints.data(), static_cast<size_t>(contactCount)};
    }
};

}  // namespace engine
