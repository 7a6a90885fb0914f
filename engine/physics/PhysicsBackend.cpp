/*
 * Carries calls on colliders and rigidbodies over to their Bullet counterparts. The link is each
 * component's `_rec` pointer: while it is null the component is out of the world, and calls fall
 * back on values stored in the component or do nothing. With a record, calls act on the Bullet
 * body or flag work for the world to do later. Functions that depend on current poses call `Sync`
 * first, so that pending transform writes count. Kinematic bodies ignore velocities and forces.
 */
#include "engine/physics/PhysicsBackend.h"

#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace detail;

namespace detail {
ColliderRec* RecOf(const Collider& c) {
    return PhysicsBackend::RecOf(c);
}
BodyRec* RecOf(const Rigidbody& rb) {
    return PhysicsBackend::RecOf(rb);
}
}  // namespace detail

ColliderRec* PhysicsBackend::RecOf(const Collider& c) {
    return c._rec;
}
BodyRec* PhysicsBackend::RecOf(const Rigidbody& rb) {
    return rb._rec;
}
void PhysicsBackend::SetRec(Collider& c, ColliderRec* r) {
    c._rec = r;
}
void PhysicsBackend::SetRec(Rigidbody& rb, BodyRec* b) {
    rb._rec = b;
}
// Reads the component's stored value, not the live body: what `SetVelocity` left there without a
// record, or what `RemoveBody` saved.
Vector3 PhysicsBackend::StashedVelocity(const Rigidbody& rb) {
    return rb._velocity;
}
Vector3 PhysicsBackend::StashedAngularVelocity(const Rigidbody& rb) {
    return rb._angularVelocity;
}

void PhysicsBackend::AddCollider(Collider& c) {
    if (c._rec) return;
    // Registration goes to the current world; later calls go through `_rec->world`, so removal
    // reaches the world that holds the record even if another has become current.
    PhysicsWorld::Current().impl().AddCollider(c);
}

void PhysicsBackend::RemoveCollider(Collider& c) {
    if (c._rec) c._rec->world->RemoveCollider(*c._rec);
}

void PhysicsBackend::ColliderDestroyed(Collider& c) {
    if (!World::HasCurrent()) return;
    // Asks for the service directly, since `PhysicsWorld::Current()` installs physics on demand
    // and destroying a collider should not do that. The instance id is passed because the collider
    // may have no record by now, while data kept by id can outlast the record.
    if (auto* physics = World::Current().GetService<PhysicsWorld>())
        physics->impl().ColliderDestroyed(c.GetInstanceID());
}

void PhysicsBackend::ColliderChanged(Collider& c) {
    if (c._rec) c._rec->world->ColliderChanged(*c._rec);
}

Bounds PhysicsBackend::ColliderBounds(const Collider& c) {
    ColliderRec* r = c._rec;
    if (!r || !r->shape) return Bounds();
    r->world->Sync();
    btVector3 lo, hi;
    // The box is aligned to the world axes, so it grows as the shape turns: a unit cube rotated 45
    // degrees about y measures about 1.4 in x and z.
    r->shape->getAabb(r->query.getWorldTransform(), lo, hi);
    return Bounds::FromMinMax(ToVec(lo), ToVec(hi));
}

Rigidbody* PhysicsBackend::AttachedBody(const Collider& c) {
    ColliderRec* r = c._rec;
    if (!r) return nullptr;
    r->world->Sync();
    return r->body ? r->body->rb : nullptr;
}

void PhysicsBackend::AddBody(Rigidbody& rb) {
    if (rb._rec) return;
    // Must come before the centre of mass is passed on, which is copied into the record and would
    // be dropped without one.
    PhysicsWorld::Current().impl().AddBody(rb);
    // A centre of mass set while the body was out of the world (an inactive copy) holds.
    if (rb._centerOfMassSet) BodyChanged(rb, BodyChange::CenterOfMass);
}

void PhysicsBackend::RemoveBody(Rigidbody& rb) {
    BodyRec* b = rb._rec;
    if (!b) return;
    // Saved before the record goes, so `Velocity` still answers while the body is out of the
    // world. A kinematic body leaves the stored values as they were.
    if (!rb._isKinematic) {
        rb._velocity = ToVec(b->body->getLinearVelocity());
        rb._angularVelocity = ToVec(b->body->getAngularVelocity());
    }
    b->world->RemoveBody(*b);
}

// Reads the new values from the component, so its fields must be set before this call.
void PhysicsBackend::BodyChanged(Rigidbody& rb, BodyChange what) {
    BodyRec* b = rb._rec;
    if (what == BodyChange::CenterOfMass) {
        if (b) {
            // An empty optional hands the centre back to the computed one. The flags only mark the
            // work as due; nothing is recomputed here and the body is not woken.
            b->explicitCom = rb._centerOfMassSet ? std::optional<Vector3>(rb._centerOfMass) : std::nullopt;
            b->dirty = true;
            b->world->structureDirty = true;
        }
        return;
    }
    if (!b) return;
    PhysicsWorld::Impl& w = *b->world;
    switch (what) {
        case BodyChange::Mass:
            w.ApplyMass(*b);
            break;
        case BodyChange::Gravity:
            w.ApplyGravity(*b);
            break;
        case BodyChange::Kinematic:
            // Takes in pending transform writes before the mode switches.
            w.Sync();
            w.ApplyKinematic(*b);
            break;
        case BodyChange::FreezeRotation:
            // A factor of 0 stops torques and contacts from adding spin, but spin already present
            // would go on, so it is cleared as well.
            b->body->setAngularFactor(rb._freezeRotation ? 0.0f : 1.0f);
            if (rb._freezeRotation) b->body->setAngularVelocity(btVector3(0, 0, 0));
            break;
        case BodyChange::CollisionDetection:
            w.ApplyCollisionDetection(*b);
            break;
        case BodyChange::DetectCollisions:
            w.filtersChanged = true;
            break;
        case BodyChange::CenterOfMass:
            break;
    }
    // Without this a sleeping body would not respond, for example to gravity being switched on.
    if (!rb._isKinematic) b->body->activate(true);
}

Vector3 PhysicsBackend::Velocity(const Rigidbody& rb) {
    if (rb._isKinematic) return Vector3(0.0f);
    return rb._rec ? ToVec(rb._rec->body->getLinearVelocity()) : rb._velocity;
}

void PhysicsBackend::SetVelocity(Rigidbody& rb, const Vector3& v) {
    if (rb._isKinematic) return;
    if (!rb._rec) {
        rb._velocity = v;
        return;
    }
    rb._rec->body->setLinearVelocity(Bt(v));
    // A zero velocity does not wake the body, so writing zero repeatedly lets it stay asleep.
    if (glm::dot(v, v) > 0.0f) rb._rec->body->activate(true);
}

Vector3 PhysicsBackend::AngularVelocity(const Rigidbody& rb) {
    if (rb._isKinematic) return Vector3(0.0f);
    return rb._rec ? ToVec(rb._rec->body->getAngularVelocity()) : rb._angularVelocity;
}

void PhysicsBackend::SetAngularVelocity(Rigidbody& rb, const Vector3& w) {
    if (rb._isKinematic) return;
    if (!rb._rec) {
        rb._angularVelocity = w;
        return;
    }
    // Bullet's setter does not apply the angular factor itself; without the product a body with
    // frozen rotation would start to spin.
    rb._rec->body->setAngularVelocity(Bt(w) * rb._rec->body->getAngularFactor());
    if (glm::dot(w, w) > 0.0f) rb._rec->body->activate(true);
}

Vector3 PhysicsBackend::CenterOfMass(const Rigidbody& rb) {
    BodyRec* b = rb._rec;
    if (!b) return rb._centerOfMassSet ? rb._centerOfMass : Vector3(0.0f);
    b->world->Sync();
    if (b->explicitCom) return *b->explicitCom;
    const Vector3 s = rb.transform().lossyScale();
    const Vector3 com = ToVec(b->com);
    // The computed centre includes the object's scale, so it is divided out: 1 at scale 2 gives
    // 0.5 locally. An axis with zero scale gives 0 instead of a division by zero.
    return Vector3(s.x != 0.0f ? com.x / s.x : 0.0f, s.y != 0.0f ? com.y / s.y : 0.0f,
                   s.z != 0.0f ? com.z / s.z : 0.0f);
}

void PhysicsBackend::Move(Rigidbody& rb, const Vector3* position, const Quaternion* rotation) {
    BodyRec* b = rb._rec;
    if (!b) {
        if (position) rb.transform().SetPosition(*position);
        if (rotation) rb.transform().SetRotation(*rotation);
        return;
    }
    b->world->Sync();
    // Only notes the target; the transform is not written here. A null pointer leaves that part of
    // an earlier request standing, and a second call replaces the target it names.
    if (position) {
        b->movePos = true;
        b->moveTo = Bt(*position);
    }
    if (rotation) {
        b->moveRot = true;
        b->turnTo = Bt(glm::normalize(*rotation));
    }
}

void PhysicsBackend::AddForce(Rigidbody& rb, const Vector3& force, ForceMode mode) {
    BodyRec* b = rb._rec;
    if (!b || rb._isKinematic) return;
    btRigidBody& body = *b->body;
    const btVector3 f = Bt(force);
    // For mass 2, a value of 10 and a step of 0.02 s, the speed gained is 0.1 with Force and 0.2
    // with Acceleration, both built up over the step, and at once 5 with Impulse and 10 with
    // VelocityChange.
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(f * std::max(rb._mass, 1e-7f));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Sets the velocity directly, so the linear factor has to be applied by hand to keep
            // locked axes still.
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void PhysicsBackend::AddForceAtPosition(Rigidbody& rb, const Vector3& force, const Vector3& point,
                                        ForceMode mode) {
    BodyRec* b = rb._rec;
    if (!b || rb._isKinematic) return;
    b->world->Sync();
    btRigidBody& body = *b->body;
    // Bullet wants a world-space offset from the centre of mass, not from the object's origin:
    // centre (0, 1, 0) and point (0, 3, 0) give (0, 2, 0). Hence the sync before it is read.
    const btVector3 rel = Bt(point) - body.getCenterOfMassPosition();
    const float mass = std::max(rb._mass, 1e-7f);
    const btVector3 f = Bt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body.applyForce(f * mass, rel);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // Scaled by mass because Bullet divides an impulse by it: a change of 3 at mass 2 is
            // an impulse of 6, and 6 / 2 = 3. Going through an impulse also gives the spin of an
            // off-centre push.
            body.applyImpulse(f * mass, rel);
            break;
    }
    body.activate(true);
}

void PhysicsBackend::AddTorque(Rigidbody& rb, const Vector3& torque, ForceMode mode) {
    BodyRec* b = rb._rec;
    if (!b || rb._isKinematic) return;
    btRigidBody& body = *b->body;
    const btVector3 t = Bt(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: the world inertia tensor times it.
            const btMatrix3x3& basis = body.getWorldTransform().getBasis();
            const btVector3 inv = body.getInvInertiaDiagLocal();
            // An inverse of 0 means the axis cannot turn, so it gets no torque. With an inverse of
            // 0.5 the inertia is 2, and an acceleration of 3 about that axis takes a torque of 6.
            const btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                                    inv.z() > 0 ? 1 / inv.z() : 0);
            body.applyTorque(basis * (inertia * (basis.transpose() * t)));
            break;
        }
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void PhysicsBackend::Sleep(Rigidbody& rb) {
    BodyRec* b = rb._rec;
    if (!b || rb._isKinematic) return;
    // Cleared first, so the body does not resume its old motion when it wakes.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
}

void PhysicsBackend::WakeUp(Rigidbody& rb) {
    if (BodyRec* b = rb._rec; b && !rb._isKinematic) b->body->activate(true);
}

bool PhysicsBackend::IsSleeping(const Rigidbody& rb) {
    const BodyRec* b = rb._rec;
    // False for kinematic bodies and for those out of the world.
    return b && !rb._isKinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
