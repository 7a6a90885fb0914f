#pragma once

#include <optional>

#include "engine/math/Types.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

/// One crossing found by the swept test of a fast projectile. Pointers are valid for the call
/// that receives the record.
struct CollisionEx {
    engine::Collider* collider = nullptr;
    engine::Transform* transform = nullptr;
    /// The hit point; for contacts found by the overlap fallback, the body's previous position.
    engine::Vector3 point{0.0f};
    /// The surface normal; none for overlap contacts.
    std::optional<engine::Vector3> normal;
    /// The unit travel direction of the step; none when the body did not move.
    std::optional<engine::Vector3> direction;
};

/// Receives the solid crossings of one physics step; only the first `count` entries are valid.
class ICollisionSubscriber {
public:
    virtual ~ICollisionSubscriber() = default;
    virtual void HandleCollisions(CollisionEx* collisions, int count) = 0;
};

/// Receives the trigger crossings of one physics step.
class ITriggerSubscriber {
public:
    virtual ~ITriggerSubscriber() = default;
    virtual void HandleTriggers(CollisionEx* collisions, int count) = 0;
};

}  // namespace game
