#pragma once

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/Fields.h"
#include "game/combat/CollisionEx.h"
#include "game/shell/foundation/ObjectType.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

/// The collision test of a fast, thin projectile: its rigid body touches nothing (its own
/// collision detection is off); after every physics step this component tests the segment the
/// body travelled during the step and hands what it crossed to the subscribers on its object.
///
/// The test casts a ray along the segment (hits nearest first, one per collider); when that
/// finds nothing, a tiny sphere at the body's position catches what it ended inside. The body
/// is then put just before the nearest solid crossing, which alone is pushed. The queries skip
/// the "Fast Moving" layer, so the projectile never meets its own collider.
class FastNarrowVirtualCollider : public engine::Behaviour, public IObjectPoolInitializable {
public:
    static constexpr int BufferSize = 16;

    static void Describe(engine::Fields<FastNarrowVirtualCollider>& f) {
        f.Base<engine::Behaviour>();
        f.Field("ignoreTriggers", &FastNarrowVirtualCollider::ignoreTriggers);
        f.Field("impactForce", &FastNarrowVirtualCollider::impactForce);
        f.Field("trailRendererTemplate", &FastNarrowVirtualCollider::trailRendererTemplate);
    }

    bool ignoreTriggers = true;                             ///< the queries pass through trigger colliders
    float impactForce = 10.0f;                              ///< impulse given to the crossed body
    engine::Ref<engine::GameObject> trailRendererTemplate;  ///< optional

    /// Every layer but the projectiles' own and the effect layers.
    static int DefaultLayerMask();

    int layerMask() const { return _layerMask; }
    void SetLayerMask(int value) { _layerMask = value; }
    engine::Collider* ignoredCollider() const { return _ignoredCollider.get(); }
    void SetIgnoredCollider(engine::Collider* collider) { _ignoredCollider = collider; }
    const engine::Vector3& previousPosition() const { return _previousPosition; }
    engine::GameObject* trailRendererInstance() const { return _trailRendererInstance.get(); }

    void StartCollisionDetection();
    void StopCollisionDetection();

    /// Pool hand-out: the next test starts where the projectile was placed.
    void Reinitialize() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CollisionDetection();
    /// One step's test; see the numbered steps in the source.
    void Test();
    /// Moves and pushes for the nearest solid crossing and tells the subscribers; true when
    /// the body was moved.
    bool React(int collisionCount, int triggerCount);
    void MoveTrail();

    // Shared by every instance: one test fills and empties them within a call.
    static std::array<engine::Collider*, BufferSize> _colliderBuffer;
    static std::array<engine::RaycastHit, BufferSize> _raycastHitBuffer;
    static std::array<CollisionEx, BufferSize> _collisionBuffer;
    static std::array<CollisionEx, BufferSize> _triggerBuffer;

    int _initialLayerMask = 0;
    int _layerMask = 0;
    std::vector<ICollisionSubscriber*> _collisionSubscribers;
    std::vector<ITriggerSubscriber*> _triggerSubscribers;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::GameObject> _trailRendererInstance;
    engine::Vector3 _previousPosition{0.0f};
    engine::Coroutine _collisionDetection;
    engine::Ref<engine::Collider> _ignoredCollider;
};

}  // namespace game
