#include "engine/physics/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>

#include "engine/core/ComponentLists.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace detail;

// ===================================================================== the dynamics filter

void DynamicsDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    auto& self = static_cast<DynamicsDispatcher&>(dispatcher);
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // The answer is kept in the pair (which Bullet leaves to us here) while nothing the filter
    // reads has changed: its step's filter count, shifted, and the answer in the low bit.
    const uint64_t now = self.impl->filterNow;
    const auto kept = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
    bool allowed;
    if (now != 0 && (kept >> 1) == now) {
        allowed = (kept & 1) != 0;
    } else {
        allowed = self.impl->DynamicsPairAllowed(a, b);
        pair.m_internalInfo1 = reinterpret_cast<void*>(static_cast<uintptr_t>(now << 1 | (allowed ? 1 : 0)));
    }
    if (!allowed) {
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// ===================================================================== filters and exact tests

const ColliderRec& PhysicsWorld::Impl::Filtered(const ColliderRec& r) const {
    if (filterNow == 0 || r.filterAt != filterNow) {
        r.filterAt = filterNow;
        r.layer = r.object->layer;
        r.trigger = r.collider->isTrigger();
    }
    return r;
}

const BodyRec& PhysicsWorld::Impl::Filtered(const BodyRec& b) const {
    if (filterNow == 0 || b.filterAt != filterNow) {
        b.filterAt = filterNow;
        b.detects = b.rb->detectCollisions();
        b.kinematic = b.rb->isKinematic();
    }
    return b;
}

PhysicsWorld::Impl::PairKind PhysicsWorld::Impl::Classify(const ColliderRec& a, const ColliderRec& b) const {
    const BodyRec* ba = a.body;
    const BodyRec* bb = b.body;
    if ((!ba && !bb) || ba == bb) return PairKind::None;
    if ((ba && !Filtered(*ba).detects) || (bb && !Filtered(*bb).detects)) return PairKind::None;
    const bool triggerA = Filtered(a).trigger, triggerB = Filtered(b).trigger;  // both read: layers below
    const bool trigger = triggerA || triggerB;
    if (!trigger) {
        const bool dynamicA = ba && !ba->kinematic;
        const bool dynamicB = bb && !bb->kinematic;
        if (!dynamicA && !dynamicB) return PairKind::None;
    }
    if (Layers::GetIgnoreLayerCollision(a.layer, b.layer)) return PairKind::None;
    if (Ignored(a.id, b.id)) return PairKind::None;
    return trigger ? PairKind::Trigger : PairKind::Collision;
}

bool PhysicsWorld::Impl::DynamicsPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    // The solid colliders behind a dynamics-world object.
    auto solids = [this](const btCollisionObject* o, const ColliderRec* const*& begin,
                         const ColliderRec* const*& end, const ColliderRec*& single) -> bool {
        if (o->getUserIndex() == kStaticSolid) {
            single = static_cast<const ColliderRec*>(o->getUserPointer());
            begin = &single;
            end = begin + 1;
            return true;
        }
        if (o->getUserIndex() == kBodyObject) {
            const auto* body = static_cast<const BodyRec*>(o->getUserPointer());
            if (!Filtered(*body).detects) return false;
            begin = body->colliders.data();
            end = begin + body->colliders.size();
            return true;
        }
        return false;
    };
    const ColliderRec* const* a0;
    const ColliderRec* const* a1;
    const ColliderRec* const* b0;
    const ColliderRec* const* b1;
    const ColliderRec* sa = nullptr;
    const ColliderRec* sb = nullptr;
    if (!solids(a, a0, a1, sa) || !solids(b, b0, b1, sb)) return false;
    for (auto i = a0; i != a1; ++i) {
        if ((*i)->child < 0 && (*i)->solid == nullptr) continue;  // triggers and detached
        const int layerA = Filtered(**i).layer;
        for (auto j = b0; j != b1; ++j) {
            if ((*j)->child < 0 && (*j)->solid == nullptr) continue;
            if (Layers::GetIgnoreLayerCollision(layerA, Filtered(**j).layer)) continue;
            if (Ignored((*i)->id, (*j)->id)) continue;
            return true;
        }
    }
    return false;
}

int PhysicsWorld::Impl::Touch(const btCollisionObject& a, const btCollisionObject& b, btScalar threshold,
                              ContactPoints* points) {
    btCollisionObjectWrapper wa(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
    btCollisionAlgorithm* algorithm =
        queryDispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!algorithm) return 0;
    ContactCollector result(&wa, &wb, threshold);
    algorithm->processCollision(&wa, &wb, colliders.getDispatchInfo(), &result);
    algorithm->~btCollisionAlgorithm();
    queryDispatcher.freeCollisionAlgorithm(algorithm);
    if (points) *points = result.points;
    return result.count;
}

std::optional<bool> PhysicsWorld::Impl::SphereOverlap(const btCollisionObject& a,
                                                      const btCollisionObject& b) {
    const bool aSphere = a.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    if (!aSphere && b.getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return std::nullopt;
    const btCollisionObject& sphere = aSphere ? a : b;
    const btCollisionObject& other = aSphere ? b : a;
    const btVector3 center = sphere.getWorldTransform().getOrigin();
    const btScalar radius = static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius();
    // Bullet's convex shapes are a core grown by their margin: the distance to the core decides.
    const btCollisionShape* shape = other.getCollisionShape();
    const btTransform& pose = other.getWorldTransform();
    btVector3 offset;
    btScalar reach;
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            offset = center - pose.getOrigin();
            reach = radius + static_cast<const btSphereShape*>(shape)->getRadius();
            break;
        case BOX_SHAPE_PROXYTYPE: {
            const auto* box = static_cast<const btBoxShape*>(shape);
            const btVector3 p = pose.invXform(center);
            const btVector3 h = box->getHalfExtentsWithoutMargin();
            const btVector3 nearest(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                                    std::clamp(p.z(), -h.z(), h.z()));
            offset = p - nearest;
            reach = radius + box->getMargin();
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            const int axis = capsule->getUpAxis();
            offset = pose.invXform(center);
            offset[axis] -= std::clamp(offset[axis], -capsule->getHalfHeight(), capsule->getHalfHeight());
            reach = radius + capsule->getRadius();
            break;
        }
        default:
            return std::nullopt;
    }
    return offset.length2() <= reach * reach;
}

// ===================================================================== contacts

PhysicsWorld::Impl::Event PhysicsWorld::Impl::MakeEvent(EventKind kind, const PairState& p) const {
    Event e;
    e.kind = kind;
    e.trigger = p.trigger;
    e.idA = p.idA;
    e.idB = p.idB;
    e.a = p.a->collider;
    e.b = p.b->collider;
    // A trigger's side reads its body only to reach the body's object: one on the collider's
    // own object is not kept.
    if (const BodyRec* body = p.a->body) {
        if (!p.trigger || body->object != p.a->object) e.bodyA = body->rb;
        e.velocityA = body->contactVelocity;
    }
    if (const BodyRec* body = p.b->body) {
        if (!p.trigger || body->object != p.b->object) e.bodyB = body->rb;
        e.velocityB = body->contactVelocity;
    }
    if (kind != EventKind::Exit && !p.trigger) {
        e.count = p.count;
        e.points = p.points;
    }
    e.shownA = p.shownA;
    e.shownB = p.shownB;
    return e;
}

void PhysicsWorld::Impl::UpdateContacts() {
    // 1. Exact tests over the candidate pairs of the collider world. A touching pair neither of
    //    whose colliders moved since the last pass began (bodies at rest, asleep) touches as it
    //    did: its state is kept, not computed again. Each broadphase pair remembers where its
    //    state was put (its index + 1, 0 when it has none), so that it is found again without a
    //    search, and each old state learns what became of it.
    const uint64_t previousPass = passStart;
    passStart = moves;
    queryBroadphase.calculateOverlappingPairs(&queryDispatcher);
    btBroadphasePairArray& candidates = colliders.getPairCache()->getOverlappingPairArray();
    const size_t oldCount = pairs.size();
    // `assign` takes only the room asked for: grown by doubling, a rising pair count reallocates
    // a few times, not at each new high.
    if (status.capacity() < oldCount) status.reserve(std::max(oldCount, 2 * status.capacity()));
    status.assign(oldCount, kPairGone);
    sources.resize(oldCount);
    fresh.clear();
    added.clear();
    for (int i = 0; i < candidates.size(); ++i) {
        btBroadphasePair& pair = candidates[i];
        auto* oa = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        auto* ra = static_cast<ColliderRec*>(oa->getUserPointer());
        auto* rb = static_cast<ColliderRec*>(ob->getUserPointer());
        if (ra->id > rb->id) std::swap(ra, rb);
        const PairKind kind = Classify(*ra, *rb);
        if (kind == PairKind::None) {
            pair.m_internalInfo1 = nullptr;
            continue;
        }
        const bool trigger = kind == PairKind::Trigger;
        const bool still = ra->movedAt <= previousPass && rb->movedAt <= previousPass;
        // A broadphase pair made anew (its objects re-inserted) knows no state; the merge below
        // still meets its old one by its colliders.
        const size_t info = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
        PairState* old = info    ? FindPair(ra->id, rb->id, info - 1)
                         : still ? FindPair(ra->id, rb->id)
                                 : nullptr;
        const size_t oldIndex = old ? static_cast<size_t>(old - pairs.data()) : 0;
        if (old && still && old->trigger == trigger) {
            status[oldIndex] = kPairKept;
            sources[oldIndex] = &pair;
            continue;
        }
        PairState& p = fresh.emplace_back();
        if (const std::optional<bool> quick = trigger ? SphereOverlap(ra->query, rb->query) : std::nullopt)
            p.count = *quick ? 1 : 0;  // a trigger's points are never read
        else
            p.count =
                Touch(ra->query, rb->query, trigger ? 0.0f : kContactOffset, trigger ? nullptr : &p.points);
        if (p.count == 0) {
            fresh.pop_back();
            pair.m_internalInfo1 = nullptr;
            continue;
        }
        p.idA = ra->id;
        p.idB = rb->id;
        p.a = ra;
        p.b = rb;
        p.source = &pair;
        p.trigger = trigger;
        const auto at = static_cast<uint32_t>(fresh.size() - 1);
        if (old) {
            status[oldIndex] = at;
            sources[oldIndex] = &pair;
        } else {
            added.push_back(at);
        }
    }

    // 2. Compare with the last step, in the order of the pairs: enter, stay, exit (an exit
    //    before the enter of the same two colliders when the pair changed kind).
    events.clear();
    exits.clear();
    auto exit = [this](const PairState& p) {
        exits.push_back(MakeEvent(EventKind::Exit, p));
        events.push_back({EventKind::Exit, static_cast<uint32_t>(exits.size() - 1), p.idA, p.idB});
    };
    auto keep = [this](EventKind kind, size_t at, const PairState& p) {
        events.push_back({kind, static_cast<uint32_t>(at), p.idA, p.idB});
    };
    // An old pair's successor `now` (same colliders): a stay that keeps what each side heard,
    // or, when it changed kind, the old one's exit and the new one's enter.
    auto follow = [&](const PairState& was, PairState& now, size_t at) {
        if (was.trigger == now.trigger) {
            now.shownA = was.shownA;
            now.shownB = was.shownB;
            keep(EventKind::Stay, at, now);
        } else {
            exit(was);
            keep(EventKind::Enter, at, now);
        }
    };
    const bool sameSet = added.empty() && std::find(status.begin(), status.end(), kPairGone) == status.end();
    if (sameSet) {
        // The steady case: the same pairs as before, brought up to date where they are.
        for (size_t i = 0; i < oldCount; ++i) {
            PairState& p = pairs[i];
            if (status[i] == kPairKept) {
                keep(EventKind::Stay, i, p);
            } else {
                PairState& now = fresh[status[i]];
                follow(p, now, i);
                p = now;
            }
            p.source = nullptr;
            sources[i]->m_internalInfo1 = reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1));
        }
    } else {
        std::sort(added.begin(), added.end(), [this](uint32_t x, uint32_t y) {
            const PairState& px = fresh[x];
            const PairState& py = fresh[y];
            return px.idA != py.idA ? px.idA < py.idA : px.idB < py.idB;
        });
        next.clear();
        auto place = [this](const PairState& p, btBroadphasePair* source) -> PairState& {
            PairState& q = next.emplace_back(p);
            q.source = nullptr;  // the array may change before the next pass
            source->m_internalInfo1 = reinterpret_cast<void*>(static_cast<uintptr_t>(next.size()));
            return q;
        };
        size_t i = 0, j = 0;
        while (i < oldCount || j < added.size()) {
            const PairState* o = i < oldCount ? &pairs[i] : nullptr;
            const PairState* n = j < added.size() ? &fresh[added[j]] : nullptr;
            const bool oldFirst = !n || (o && (o->idA != n->idA ? o->idA < n->idA : o->idB < n->idB));
            const bool same = o && n && o->idA == n->idA && o->idB == n->idB;
            if (same) {
                PairState& q = place(*n, n->source);
                follow(*o, q, next.size() - 1);
                ++i;
                ++j;
            } else if (oldFirst) {
                const uint32_t s = status[i];
                if (s == kPairGone) {
                    exit(*o);
                } else if (s == kPairKept) {
                    PairState& q = place(*o, sources[i]);
                    keep(EventKind::Stay, next.size() - 1, q);
                } else {
                    PairState& q = place(fresh[s], sources[i]);
                    follow(*o, q, next.size() - 1);
                }
                ++i;
            } else {
                PairState& q = place(*n, n->source);
                keep(EventKind::Enter, next.size() - 1, q);
                ++j;
            }
        }
        pairs.swap(next);
    }
    stats.contactPairs = static_cast<int>(pairs.size());

    // 3. Deliver from the snapshot; exits caused by callbacks come after it.
    filterNow = 0;
    dispatching = true;
    for (size_t k = 0; k < events.size(); ++k) Deliver(events[k]);
    FlushExits();
    dispatching = false;
}

void PhysicsWorld::Impl::EndContacts(int64_t id) {
    auto involved = [id](const PairState& p) { return p.idA == id || p.idB == id; };
    for (const PairState& p : pairs)
        if (involved(p)) exitQueue.push_back(MakeEvent(EventKind::Exit, p));
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), involved), pairs.end());
}

void PhysicsWorld::Impl::FlushExits() {
    for (int round = 0; round < 16 && !exitQueue.empty(); ++round) {
        exitBatch.swap(exitQueue);
        for (const Event& e : exitBatch) Deliver(e);
        exitBatch.clear();
    }
    exitQueue.clear();
}

void PhysicsWorld::Impl::ColliderDestroyed(int64_t id) {
    // Exits queued during a pass that name this collider must go out before it is freed.
    if (dispatching && !exitQueue.empty()) {
        std::vector<Event> now;
        for (auto it = exitQueue.begin(); it != exitQueue.end();) {
            if (it->idA == id || it->idB == id) {
                now.push_back(std::move(*it));
                it = exitQueue.erase(it);
            } else {
                ++it;
            }
        }
        for (const Event& e : now) Deliver(e);
    }
    if (!ignored.empty()) ignored.EraseWith(id);
}

namespace {

uint32_t HookOf(PhysicsWorld::Impl::EventKind kind, bool trigger) {
    switch (kind) {
        case PhysicsWorld::Impl::EventKind::Enter:
            return trigger ? kHookTriggerEnter : kHookCollisionEnter;
        case PhysicsWorld::Impl::EventKind::Stay:
            return trigger ? kHookTriggerStay : kHookCollisionStay;
        case PhysicsWorld::Impl::EventKind::Exit:
            return trigger ? kHookTriggerExit : kHookCollisionExit;
    }
    return 0;
}

}  // namespace

uint32_t PhysicsWorld::Impl::HeardHooks(const ColliderRec& r) const {
    // A type's hooks are fixed, so the set changes only with a component list: it is taken again
    // once any list changed anywhere, or the record stands for another body (a component lost
    // between can only leave it too large, and the deliveries look again before any call). At
    // rest, no list is read.
    const uint64_t lists = ComponentLists::changes();
    if (lists == r.hearsChecked && r.body == r.hearsFor) return r.hears;
    r.hearsChecked = lists;
    r.hearsFor = r.body;
    auto hooks = [](const GameObject& go) {
        uint32_t mask = 0;
        for (const auto& comp : go.components()) mask |= comp->hookMask();
        return mask & kHookContacts;
    };
    const GameObject& own = *r.object;
    const GameObject* body = r.body && r.body->object != &own ? r.body->object : nullptr;
    r.hears = hooks(own) | (body ? hooks(*body) : 0u);
    return r.hears;
}

bool PhysicsWorld::Impl::MayHear(const Event& e, bool sideA, uint32_t hook) const {
    const Collider* self = (sideA ? e.a : e.b).get();
    if (!self) return false;  // gone: the side hears nothing
    // The record's hooks cover the side's listeners while it stands for the event's collider
    // and for the event's body, if the event keeps one.
    const ColliderRec* r = detail::RecOf(*self);
    const Rigidbody* body = (sideA ? e.bodyA : e.bodyB).get();
    if (!r || (body && (!r->body || r->body->rb != body))) return true;
    return (HeardHooks(*r) & hook) != 0;
}

void PhysicsWorld::Impl::Deliver(const Snapshot& s) {
    if (s.kind == EventKind::Exit) {
        Deliver(exits[s.index]);
        return;
    }
    // A collider removed during the pass gets its exit instead of the rest of its events. Its
    // pair is what tells: a collider removed and added again in the same pass (a pooled object
    // recycled by a callback) is registered anew, but its old contacts ended with the removal.
    PairState* p = FindPair(s.idA, s.idB, s.index);
    if (!p) return;
    const uint32_t hook = HookOf(s.kind, p->trigger);
    const bool hearsA = (HeardHooks(*p->a) & hook) != 0;
    if (!hearsA && !(HeardHooks(*p->b) & hook)) {
        // Nobody overrides its hook, so no callback runs that could change that: only the
        // enter is noted.
        if (s.kind == EventKind::Enter) p->shownA = p->shownB = true;
        return;
    }
    const Event e = MakeEvent(s.kind, *p);
    DeliverSide(e, true, hearsA);
    // Side B is looked at after side A's callbacks, which may give it listeners; without
    // them it was looked at above.
    DeliverSide(e, false, hearsA ? MayHear(e, false, hook) : true);
}

void PhysicsWorld::Impl::Deliver(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    if (e.kind != EventKind::Exit && !FindPair(e.idA, e.idB)) return;
    DeliverSide(e, true, true);
    DeliverSide(e, false, true);
}

PhysicsWorld::Impl::PairState* PhysicsWorld::Impl::FindPair(int64_t idA, int64_t idB) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), std::make_pair(idA, idB),
                               [](const PairState& p, const std::pair<int64_t, int64_t>& key) {
                                   return p.idA != key.first ? p.idA < key.first : p.idB < key.second;
                               });
    return it != pairs.end() && it->idA == idA && it->idB == idB ? &*it : nullptr;
}

void PhysicsWorld::Impl::DeliverSide(const Event& e, bool sideA, bool mayHear) {
    if (e.kind == EventKind::Exit && !(sideA ? e.shownA : e.shownB)) return;
    if (e.kind == EventKind::Enter) {
        // Marked before the call: a callback that ends the contact owes this side its exit.
        PairState* p = FindPair(e.idA, e.idB);
        if (!p) return;  // ended by an earlier callback of this pass
        (sideA ? p->shownA : p->shownB) = true;
    }
    if (!mayHear) return;
    const Ref<Collider>& self = sideA ? e.a : e.b;
    const Ref<Collider>& other = sideA ? e.b : e.a;
    const Ref<Rigidbody>& selfBody = sideA ? e.bodyA : e.bodyB;
    const Ref<Rigidbody>& otherBody = sideA ? e.bodyB : e.bodyA;
    Collider* me = self.get();
    if (!me || !other.get()) return;
    GameObject* targets[2] = {&me->gameObject(), nullptr};
    if (Rigidbody* rb = selfBody.get(); rb && &rb->gameObject() != &me->gameObject())
        targets[1] = &rb->gameObject();

    // The receivers (the components that override the event's hook) are taken before the
    // first call: a callback may add, remove or reorder the components. The snapshot is a
    // slice of one reused buffer, since an exit delivered while a callback destroys a collider
    // nests one delivery inside another.
    const uint32_t hook = HookOf(e.kind, e.trigger);
    const size_t begin = receivers.size();
    for (GameObject* go : targets)
        if (go)
            for (const auto& comp : go->components())
                if (comp->hookMask() & hook) {
                    if (receivers.size() == begin)
                        receivers.push_back({comp.get(), nullptr});
                    else
                        receivers.push_back({nullptr, comp.get()});
                }
    const size_t end = receivers.size();

    Collision collision;
    for (size_t i = begin; i < end; ++i) {
        Component* c = i == begin ? receivers[i].first : receivers[i].later.get();
        Collider* o = other.get();
        if (!c || !o) continue;
        const GameObject& go = c->gameObject();
        if (!go.activeInHierarchy() || go.IsDestroyPending() || c->IsDestroyPending()) continue;
        if (!e.trigger) {
            // Rebuilt per call: a callback may have destroyed the other body.
            Rigidbody* ob = otherBody.get();
            collision.collider = o;
            collision.rigidbody = ob;
            collision.gameObject = ob ? &ob->gameObject() : &o->gameObject();
            collision.transform = &collision.gameObject->transform();
            collision.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
            collision.contactCount = e.count;
            for (int k = 0; k < e.count; ++k) {
                const auto& p = e.points[static_cast<size_t>(k)];
                ContactPoint& cp = collision.contactPoints[static_cast<size_t>(k)];
                cp.point = ToVec(p.pointOnB + p.normalOnB * (p.depth * 0.5f));
                cp.normal = ToVec(sideA ? p.normalOnB : -p.normalOnB);
                cp.separation = p.depth;
                cp.thisCollider = self.get();
                cp.otherCollider = o;
            }
        }
        World::Guard(*c, [&] {
            switch (e.kind) {
                case EventKind::Enter:
                    e.trigger ? c->OnTriggerEnter(*o) : c->OnCollisionEnter(collision);
                    break;
                case EventKind::Stay:
                    e.trigger ? c->OnTriggerStay(*o) : c->OnCollisionStay(collision);
                    break;
                case EventKind::Exit:
                    e.trigger ? c->OnTriggerExit(*o) : c->OnCollisionExit(collision);
                    break;
            }
        });
    }
    receivers.resize(begin);
}

}  // namespace engine
