#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/World.h"
#include "engine/math/Types.h"

namespace engine {

namespace detail {
struct PhysicsBackend;
}

/// The physics of one `World`, over Bullet: bodies, colliders, queries and contact events.
///
/// Installed as a world service (`Install`), or on demand by the first collider, body or query.
/// Each fixed step (`OnSimulate`, after the behaviours' `OnPhysicsStep`):
///  1. transform writes since the last step move the bodies and colliders under them;
///  2. pending `MovePosition` / `MoveRotation` and drag are applied;
///  3. Bullet steps once by the fixed step;
///  4. dynamic bodies write their transforms (parents before children);
///  5. contacts are computed exactly from the new placement and the events delivered: for each
///     pair, enter when it starts touching, stay every step while it touches, exit when it stops.
///
/// Which pairs raise events:
/// - trigger events (`OnTriggerEnter/Stay/Exit`) when at least one of the two is a trigger and at
///   least one belongs to a body (kinematic is enough): a kinematic body moved onto a static
///   trigger raises them;
/// - collision events (`OnCollisionEnter/Stay/Exit`) when both are solid and at least one
///   belongs to a dynamic body; kinematic against static or kinematic raises nothing;
/// - never for two static colliders, two colliders of one body, a body that does not detect
///   collisions, layers the collision matrix separates, or pairs passed to
///   `Physics::IgnoreCollision`.
/// A pair that stops qualifying (a layer, ignore or detect-collisions change) ends with an exit.
///
/// Delivery: each event goes to every component of the collider's object and, when the collider
/// belongs to a body on another object, of the body's object, enabled or not (as in the mainstream
/// engines), while those objects are active. Events are delivered from a snapshot after the whole
/// pass is computed, never re-entrantly: a callback may destroy, disable or move anything; what it
/// removes is skipped for the rest of the pass, and the exits it causes come at the end of the
/// pass. Exits caused outside a pass (a disable or destroy in a frame hook) are delivered at once,
/// while both colliders still exist; the side being deactivated or destroyed does not receive them.
class PhysicsWorld final : public WorldService {
public:
    /// The physics of `world`, added as a service when it has none yet.
    static PhysicsWorld& Install(World& world);
    /// The physics of the current world, installed when missing.
    static PhysicsWorld& Current();

    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnSimulate(float step) override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& value);
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool value);

    /// Counters for tests and benchmarks.
    struct Stats {
        int64_t steps = 0;
        int bodies = 0;
        int colliders = 0;
        int contactPairs = 0;  ///< touching pairs after the last step
        int64_t syncs = 0;     ///< transform syncs that found something to move
    };
    Stats stats() const;

    struct Impl;
    Impl& impl() { return *_impl; }

private:
    friend struct detail::PhysicsBackend;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
