// Ray casts and sphere overlaps through our physics layer, side by side with the same calls made
// on Bullet directly over the same shapes; and the cost of a fixed step with falling bodies.
// The side-by-side benchmarks report "ours_ns", "bullet_ns" (per query) and their "ratio", and
// the hits each found ("hits_ours", "hits_bullet": they should agree). Our queries and steps also
// report the heap allocations they make ("allocs_per_query", "allocs_per_step": C++ new and
// Bullet's own allocator together), which should read 0 once warm. Nothing here asserts a time.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include "bench/support/AllocationCounter.h"

using bench::CountedAlloc;
using bench::CountedFree;

namespace {

/// Counts Bullet's allocations too (it allocates through its own hook, not through new).
struct CountBulletAllocations {
    CountBulletAllocations() { btAlignedAllocSetCustom(&CountedAlloc, &CountedFree); }
} g_countBullet;

double PerIteration(long long made, const benchmark::State& state) {
    return static_cast<double>(made) / static_cast<double>(state.iterations());
}

using engine::Vector3;
using Clock = std::chrono::steady_clock;

constexpr int kGrid = 24;  // kGrid x kGrid static shapes on a 4 m grid
constexpr float kSpacing = 4.0f;
constexpr int kQueries = 1024;  // distinct rays and overlap centres, cycled

/// A deterministic little random sequence (the bench must not depend on the engine's).
struct Lcg {
    uint32_t s = 12345;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

struct Shape {
    Vector3 position;
    bool sphere;
    float size;  // box edge or sphere radius
    int layer;
};

std::vector<Shape> MakeShapes() {
    std::vector<Shape> shapes;
    Lcg r;
    for (int x = 0; x < kGrid; ++x)
        for (int z = 0; z < kGrid; ++z) {
            Shape s;
            s.position = Vector3(x * kSpacing, r.Next() * 2.0f, z * kSpacing);
            s.sphere = r.Next() < 0.3f;
            s.size = s.sphere ? 0.5f + r.Next() : 1.0f + r.Next() * 1.5f;
            s.layer = r.Next() < 0.8f ? 0 : 9;
            shapes.push_back(s);
        }
    return shapes;
}

struct Query {
    Vector3 origin, direction, center;
};

std::vector<Query> MakeQueries() {
    std::vector<Query> queries;
    Lcg r;
    r.s = 999;
    const float extent = kGrid * kSpacing;
    for (int i = 0; i < kQueries; ++i) {
        Query q;
        q.origin = Vector3(r.Next() * extent, 1.0f, -5.0f);
        q.direction = glm::normalize(Vector3(r.Next() - 0.5f, 0.0f, 1.0f));
        q.center = Vector3(r.Next() * extent, r.Next() * 2.0f, r.Next() * extent);
        queries.push_back(q);
    }
    return queries;
}

constexpr float kRayLength = 60.0f;
constexpr float kOverlapRadius = 3.0f;
constexpr int kMask = 1 << 0;  // layer 9 is left out, as game masks leave layers out

/// The scene through our layer.
struct OurScene {
    OurScene() {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        engine::PhysicsWorld::Install(world);
        for (const Shape& s : MakeShapes()) {
            engine::GameObject* go = engine::GameObject::Create("Shape");
            go->layer = s.layer;
            go->transform().SetPosition(s.position);
            if (s.sphere)
                go->AddComponent<engine::SphereCollider>()->SetRadius(s.size);
            else
                go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(s.size));
        }
        engine::Physics::SyncTransforms();
    }
    bool Ray(const Query& q) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(q.origin, q.direction, hit, kRayLength, kMask,
                                        engine::QueryTriggerInteraction::Ignore);
    }
    int Overlap(const Query& q) {
        return engine::Physics::OverlapSphereNonAlloc(q.center, kOverlapRadius, buffer, kMask,
                                                      engine::QueryTriggerInteraction::Ignore);
    }
    engine::World world;
    std::array<engine::Collider*, 16> buffer{};
};

/// The same shapes in a plain Bullet collision world, queried the usual Bullet way.
struct BulletScene {
    BulletScene() : dispatcher(&config), world(&dispatcher, &broadphase, &config) {
        for (const Shape& s : MakeShapes()) {
            std::unique_ptr<btCollisionShape> shape;
            if (s.sphere)
                shape = std::make_unique<btSphereShape>(s.size);
            else
                shape = std::make_unique<btBoxShape>(btVector3(s.size, s.size, s.size) * 0.5f);
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                  btVector3(s.position.x, s.position.y, s.position.z)));
            // Layers as collision groups: the two-way filter is the Bullet way of masking.
            world.addCollisionObject(object.get(), 1 << s.layer, -1);
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        world.updateAabbs();
        probe.setCollisionShape(&probeShape);
    }
    bool Ray(const Query& q) {
        const btVector3 from(q.origin.x, q.origin.y, q.origin.z);
        const Vector3 end = q.origin + q.direction * kRayLength;
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_collisionFilterGroup = -1;
        cb.m_collisionFilterMask = kMask;
        world.rayTest(from, to, cb);
        return cb.hasHit();
    }
    struct Collect : btCollisionWorld::ContactResultCallback {
        std::array<const btCollisionObject*, 16>* out = nullptr;
        int count = 0;
        btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper* other, int, int) override {
            if (p.getDistance() > 0.0f) return 0;
            const btCollisionObject* o = other->getCollisionObject();
            for (int i = 0; i < count; ++i)
                if ((*out)[static_cast<size_t>(i)] == o) return 0;
            if (count < static_cast<int>(out->size())) (*out)[static_cast<size_t>(count++)] = o;
            return 0;
        }
    };
    int Overlap(const Query& q) {
        probe.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(q.center.x, q.center.y, q.center.z)));
        Collect cb;
        cb.out = &buffer;
        cb.m_collisionFilterGroup = -1;
        cb.m_collisionFilterMask = kMask;
        world.contactTest(&probe, cb);
        return cb.count;
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btSphereShape probeShape{kOverlapRadius};
    btCollisionObject probe;
    std::array<const btCollisionObject*, 16> buffer{};
};

const std::vector<Query>& Queries() {
    static const std::vector<Query> queries = MakeQueries();
    return queries;
}

template <typename Scene, bool kRay>
void BM_Query(benchmark::State& state) {
    Scene scene;
    const auto& queries = Queries();
    size_t i = 0;
    int64_t hits = 0;
    for (const Query& q : queries)
        benchmark::DoNotOptimize(kRay ? scene.Ray(q) : scene.Overlap(q) > 0);  // warm
    const long long before = bench::Allocations();
    for (auto _ : state) {
        const Query& q = queries[i++ % queries.size()];
        const int n = kRay ? (scene.Ray(q) ? 1 : 0) : scene.Overlap(q);
        hits += n;
        benchmark::DoNotOptimize(n);
    }
    state.counters["allocs_per_query"] = PerIteration(bench::Allocations() - before, state);
    state.counters["hits_per_query"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

/// Both in one loop, timed per batch, so that one run gives the ratio.
template <bool kRay>
void BM_SideBySide(benchmark::State& state) {
    OurScene ours;
    BulletScene bullet;
    const auto& queries = Queries();
    int64_t hitsOurs = 0, hitsBullet = 0, count = 0;
    Clock::duration timeOurs{}, timeBullet{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const Query& q : queries) hitsOurs += kRay ? (ours.Ray(q) ? 1 : 0) : ours.Overlap(q);
        auto t1 = Clock::now();
        for (const Query& q : queries) hitsBullet += kRay ? (bullet.Ray(q) ? 1 : 0) : bullet.Overlap(q);
        auto t2 = Clock::now();
        timeOurs += t1 - t0;
        timeBullet += t2 - t1;
        count += static_cast<int64_t>(queries.size());
    }
    const double ns = 1e9 / static_cast<double>(count);
    const double oursNs = std::chrono::duration<double>(timeOurs).count() * ns;
    const double bulletNs = std::chrono::duration<double>(timeBullet).count() * ns;
    state.counters["ours_ns"] = oursNs;
    state.counters["bullet_ns"] = bulletNs;
    state.counters["ratio"] = bulletNs > 0 ? oursNs / bulletNs : 0.0;
    state.counters["hits_ours"] = static_cast<double>(hitsOurs) / static_cast<double>(count);
    state.counters["hits_bullet"] = static_cast<double>(hitsBullet) / static_cast<double>(count);
}

/// Queries right after a transform write pay for bringing the colliders up to date.
void BM_RaycastAfterTransformWrite(benchmark::State& state) {
    OurScene scene;
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    mover->AddComponent<engine::SphereCollider>();
    const auto& queries = Queries();
    size_t i = 0;
    for (auto _ : state) {
        const Query& q = queries[i++ % queries.size()];
        mover->transform().SetPosition(q.center);
        benchmark::DoNotOptimize(scene.Ray(q));
    }
}

/// One fixed step with bodies falling onto the static grid (contacts computed and delivered).
void BM_Step(benchmark::State& state) {
    OurScene scene;
    Lcg r;
    const int bodies = static_cast<int>(state.range(0));
    for (int b = 0; b < bodies; ++b) {
        engine::GameObject* go = engine::GameObject::Create("Body");
        go->transform().SetPosition(
            Vector3(r.Next() * kGrid * kSpacing, 5.0f + r.Next() * 20.0f, r.Next() * kGrid * kSpacing));
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        go->AddComponent<engine::Rigidbody>();
    }
    auto& physics = *scene.world.GetService<engine::PhysicsWorld>();
    for (int warm = 0; warm < 250; ++warm) physics.OnSimulate(0.02f);  // 5 s: bodies come to rest
    const long long before = bench::Allocations();
    for (auto _ : state) physics.OnSimulate(0.02f);
    state.counters["allocs_per_step"] = PerIteration(bench::Allocations() - before, state);
    state.counters["contact_pairs"] = physics.stats().contactPairs;
    state.SetItemsProcessed(state.iterations() * bodies);
}

BENCHMARK(BM_Query<OurScene, true>)->Name("Raycast/Ours");
BENCHMARK(BM_Query<BulletScene, true>)->Name("Raycast/Bullet");
BENCHMARK(BM_SideBySide<true>)->Name("Raycast/SideBySide");
BENCHMARK(BM_Query<OurScene, false>)->Name("OverlapSphere/Ours");
BENCHMARK(BM_Query<BulletScene, false>)->Name("OverlapSphere/Bullet");
BENCHMARK(BM_SideBySide<false>)->Name("OverlapSphere/SideBySide");
BENCHMARK(BM_RaycastAfterTransformWrite)->Name("Raycast/AfterTransformWrite");
BENCHMARK(BM_Step)->Name("Step/FallingBodies")->Arg(100)->Arg(1000);

}  // namespace
