// Ray casts, sphere casts and sphere overlaps through our physics layer, side by side with the
// same calls made on Bullet directly over the same shapes; the cost of a query right after a
// transform write; and fixed steps with falling bodies and with bodies at rest, the latter side by
// side with Bullet stepping the same bodies alone.
// The side-by-side benchmarks report "ours_ns", "bullet_ns" (per query or step) and their
// "ratio", and the hits each found ("hits_ours", "hits_bullet": they should agree). Both sides
// are built the same way before timing starts, and timed alternately in one loop. Our queries
// and steps also report the heap allocations they make ("allocs_per_query", "allocs_per_step":
// C++ new, which Bullet's allocations reach through the engine's Bullet heap), which should read
// 0 once warm. Nothing here
// asserts a time.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include "bench/support/AllocationCounter.h"

namespace {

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
constexpr float kSweepRadius = 0.5f;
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
        // A few steps, as in play: the broadphase settles its trees (the other side's too).
        for (int i = 0; i < 4; ++i) engine::PhysicsWorld::Current().OnSimulate(0.02f);
    }
    bool Ray(const Query& q) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(q.origin, q.direction, hit, kRayLength, kMask,
                                        engine::QueryTriggerInteraction::Ignore);
    }
    int Sweep(const Query& q) {
        return engine::Physics::SphereCastNonAlloc(q.origin, kSweepRadius, q.direction, hits, kRayLength,
                                                   kMask, engine::QueryTriggerInteraction::Ignore) > 0
                   ? 1
                   : 0;
    }
    int Overlap(const Query& q) {
        return engine::Physics::OverlapSphereNonAlloc(q.center, kOverlapRadius, buffer, kMask,
                                                      engine::QueryTriggerInteraction::Ignore);
    }
    engine::World world;
    std::array<engine::Collider*, 16> buffer{};
    std::array<engine::RaycastHit, 1> hits{};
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
        for (int i = 0; i < 4; ++i) world.performDiscreteCollisionDetection();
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
    int Sweep(const Query& q) {
        const btVector3 from(q.origin.x, q.origin.y, q.origin.z);
        const Vector3 end = q.origin + q.direction * kRayLength;
        btCollisionWorld::ClosestConvexResultCallback cb(from, btVector3(end.x, end.y, end.z));
        cb.m_collisionFilterGroup = -1;
        cb.m_collisionFilterMask = kMask;
        world.convexSweepTest(&sweepShape, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), btVector3(end.x, end.y, end.z)), cb);
        return cb.hasHit() ? 1 : 0;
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
    btSphereShape sweepShape{kSweepRadius};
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

/// The two sides' times per item as "<a>_ns" and "<b>_ns", and "ratio" a over b.
void ReportSides(benchmark::State& state, const char* a, Clock::duration timeA, const char* b,
                 Clock::duration timeB, double items) {
    const double aNs = std::chrono::duration<double>(timeA).count() * 1e9 / items;
    const double bNs = std::chrono::duration<double>(timeB).count() * 1e9 / items;
    state.counters[std::string(a) + "_ns"] = aNs;
    state.counters[std::string(b) + "_ns"] = bNs;
    state.counters["ratio"] = bNs > 0 ? aNs / bNs : 0.0;
}

enum class Kind { Ray, Overlap, Sweep };

template <Kind kKind, typename Scene>
int Run(Scene& scene, const Query& q) {
    if constexpr (kKind == Kind::Ray) return scene.Ray(q) ? 1 : 0;
    if constexpr (kKind == Kind::Overlap) return scene.Overlap(q);
    return scene.Sweep(q);
}

/// Both in one loop, timed per batch, so that one run gives the ratio.
template <Kind kKind>
void BM_SideBySide(benchmark::State& state) {
    OurScene ours;
    BulletScene bullet;
    const auto& queries = Queries();
    int64_t hitsOurs = 0, hitsBullet = 0, count = 0;
    Clock::duration timeOurs{}, timeBullet{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const Query& q : queries) hitsOurs += Run<kKind>(ours, q);
        auto t1 = Clock::now();
        for (const Query& q : queries) hitsBullet += Run<kKind>(bullet, q);
        auto t2 = Clock::now();
        timeOurs += t1 - t0;
        timeBullet += t2 - t1;
        count += static_cast<int64_t>(queries.size());
    }
    ReportSides(state, "ours", timeOurs, "bullet", timeBullet, static_cast<double>(count));
    state.counters["hits_ours"] = static_cast<double>(hitsOurs) / static_cast<double>(count);
    state.counters["hits_bullet"] = static_cast<double>(hitsBullet) / static_cast<double>(count);
}

/// Queries right after a transform write pay for bringing the colliders up to date: each ray
/// follows a write to an object with a collider, timed in batches alternated with the same rays
/// without writes ("ratio" is the one over the other).
void BM_RaycastAfterTransformWrite(benchmark::State& state) {
    OurScene scene;
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    mover->AddComponent<engine::SphereCollider>();
    const auto& queries = Queries();
    for (const Query& q : queries) {  // warm, writes and all
        mover->transform().SetPosition(q.center);
        benchmark::DoNotOptimize(scene.Ray(q));
    }
    const long long before = bench::Allocations();
    Clock::duration written{}, plain{};
    int64_t count = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const Query& q : queries) {
            mover->transform().SetPosition(q.center);
            benchmark::DoNotOptimize(scene.Ray(q));
        }
        auto t1 = Clock::now();
        for (const Query& q : queries) benchmark::DoNotOptimize(scene.Ray(q));
        auto t2 = Clock::now();
        written += t1 - t0;
        plain += t2 - t1;
        count += static_cast<int64_t>(queries.size());
    }
    const long long made = bench::Allocations() - before;  // before the counters' own strings
    ReportSides(state, "after_write", written, "plain", plain, static_cast<double>(count));
    state.counters["allocs_per_query"] = static_cast<double>(made) / static_cast<double>(count);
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

// ------------------------------------------------------------------ bodies at rest

constexpr float kRestSpacing = 2.0f;  // bodies 0.8 m wide on a grid: each touches only the ground
constexpr float kRestHalf = 0.4f;
constexpr int kSettleSteps = 250;  // 5 s: Bullet puts them to sleep after 2 s at rest

int RestSide(int bodies) {
    int side = 1;
    while (side * side < bodies) ++side;
    return side;
}
Vector3 RestPosition(int i, int side) {
    return Vector3(static_cast<float>(i % side) * kRestSpacing, kRestHalf,
                   static_cast<float>(i / side) * kRestSpacing);
}
float GroundSize(int side) {
    return static_cast<float>(side) * kRestSpacing + 4.0f;
}

/// Boxes resting on a ground box through our layer.
struct OurRest {
    explicit OurRest(int count) {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        physics = &engine::PhysicsWorld::Install(world);
        const int side = RestSide(count);
        const float size = GroundSize(side);
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->transform().SetPosition(Vector3(size * 0.5f - 2.0f, -0.5f, size * 0.5f - 2.0f));
        ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(size, 1.0f, size));
        for (int i = 0; i < count; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Body");
            go->transform().SetPosition(RestPosition(i, side));
            go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.0f * kRestHalf));
            bodies.push_back(go->AddComponent<engine::Rigidbody>());
        }
        for (int s = 0; s < kSettleSteps; ++s) Step();
    }
    void Step() { physics->OnSimulate(0.02f); }
    engine::World world;
    engine::PhysicsWorld* physics = nullptr;
    std::vector<engine::Rigidbody*> bodies;
};

/// The same boxes on the same ground in a plain Bullet dynamics world, with the settings our
/// layer gives its bodies (friction, sleeping thresholds).
struct BulletRest {
    explicit BulletRest(int bodies)
        : dispatcher(&config),
          world(&dispatcher, &broadphase, &solver, &config),
          groundShape(btVector3(1, 1, 1)),
          boxShape(btVector3(kRestHalf, kRestHalf, kRestHalf)) {
        // Configured as our layer configures its dynamics world, so that the two sides do the
        // same Bullet work and the ratio reads our layer's own: boxes of sleeping objects are
        // left alone, and moved objects find their new pairs once per step.
        world.setForceUpdateAllAabbs(false);
        broadphase.m_deferedcollide = true;
        const int side = RestSide(bodies);
        const float size = GroundSize(side);
        groundShape = btBoxShape(btVector3(size * 0.5f, 0.5f, size * 0.5f));
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                             btVector3(size * 0.5f - 2.0f, -0.5f, size * 0.5f - 2.0f)));
        ground.setFriction(0.6f);
        world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        world.setGravity(btVector3(0, -9.81f, 0));
        btVector3 inertia;
        boxShape.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < bodies; ++i) {
            const Vector3 p = RestPosition(i, side);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
            info.m_friction = 0.6f;
            info.m_linearSleepingThreshold = 0.1f;
            info.m_angularSleepingThreshold = 0.1f;
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(info);
            world.addRigidBody(body.get());
            bodiesOwned.push_back(std::move(body));
        }
        for (int s = 0; s < kSettleSteps; ++s) Step();
    }
    ~BulletRest() {
        for (auto& b : bodiesOwned) world.removeRigidBody(b.get());
        world.removeCollisionObject(&ground);
    }
    void Step() { world.stepSimulation(0.02f, 0, 0.02f); }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape groundShape;
    btBoxShape boxShape;
    btCollisionObject ground;
    std::vector<std::unique_ptr<btRigidBody>> bodiesOwned;
};

/// One fixed step of bodies at rest on a ground box, ours and Bullet's alone, alternated.
void BM_StepResting(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    OurRest ours(bodies);
    BulletRest bullet(bodies);
    Clock::duration timeOurs{}, timeBullet{};
    long long allocsOurs = 0;
    for (auto _ : state) {
        const long long a0 = bench::Allocations();
        auto t0 = Clock::now();
        ours.Step();
        auto t1 = Clock::now();
        allocsOurs += bench::Allocations() - a0;
        bullet.Step();
        auto t2 = Clock::now();
        timeOurs += t1 - t0;
        timeBullet += t2 - t1;
    }
    ReportSides(state, "ours", timeOurs, "bullet", timeBullet, static_cast<double>(state.iterations()));
    state.counters["allocs_per_step"] = PerIteration(allocsOurs, state);
    state.counters["contact_pairs"] = ours.physics->stats().contactPairs;
    // Both sides at rest, as the name says.
    int awakeOurs = 0, awakeBullet = 0;
    for (engine::Rigidbody* rb : ours.bodies) awakeOurs += rb->IsSleeping() ? 0 : 1;
    for (auto& b : bullet.bodiesOwned) awakeBullet += b->isActive() ? 1 : 0;
    state.counters["awake_ours"] = awakeOurs;
    state.counters["awake_bullet"] = awakeBullet;
}

/// Bodies entering play for the first time, as cars leave their spawner: each iteration makes
/// 100 inactive objects with a box and a body (not counted), activates them (counted: their
/// records, shapes and Bullet objects), steps once and destroys them. Once warm, the records
/// and Bullet's blocks of the destroyed ones serve the next ("allocs_per_body", 0).
void BM_FirstRegistration(benchmark::State& state) {
    engine::World world;
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    auto& physics = engine::PhysicsWorld::Install(world);
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(200.0f, 1.0f, 200.0f));
    constexpr int kBodies = 100;
    std::vector<engine::GameObject*> made, first;
    auto make = [&] {
        for (int i = 0; i < kBodies; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Body");
            go->SetActive(false);
            go->transform().SetPosition(
                Vector3(static_cast<float>(i % 10) * 2.0f, 1.0f, static_cast<float>(i / 10) * 2.0f));
            go->AddComponent<engine::BoxCollider>();
            go->AddComponent<engine::Rigidbody>();
            made.push_back(go);
        }
    };
    auto destroy = [&] {
        for (engine::GameObject* go : made) engine::DestroyImmediate(go);
        made.clear();
    };
    long long counted = 0;
    int64_t registered = 0;
    // The first rounds grow the world past its most bodies so far ("allocs_per_body_growing":
    // 100 bodies, then 200 alive together).
    long long growing = 0;
    for (int warm = 0; warm < 2; ++warm) {
        make();
        const long long before = bench::Allocations();
        for (engine::GameObject* go : made) go->SetActive(true);
        growing += bench::Allocations() - before;
        physics.OnSimulate(0.02f);
        if (warm == 0) made.swap(first);  // kept alive: the next round adds 100 more
    }
    destroy();
    made.swap(first);
    destroy();
    for (auto _ : state) {
        state.PauseTiming();
        make();
        state.ResumeTiming();
        const long long before = bench::Allocations();
        for (engine::GameObject* go : made) go->SetActive(true);
        counted += bench::Allocations() - before;
        registered += kBodies;
        state.PauseTiming();
        physics.OnSimulate(0.02f);
        destroy();
        state.ResumeTiming();
    }
    state.counters["allocs_per_body"] = static_cast<double>(counted) / static_cast<double>(registered);
    state.counters["allocs_per_body_growing"] = static_cast<double>(growing) / (2.0 * kBodies);
}

BENCHMARK(BM_Query<OurScene, true>)->Name("Raycast/Ours");
BENCHMARK(BM_Query<BulletScene, true>)->Name("Raycast/Bullet");
BENCHMARK(BM_SideBySide<Kind::Ray>)->Name("Raycast/SideBySide");
BENCHMARK(BM_Query<OurScene, false>)->Name("OverlapSphere/Ours");
BENCHMARK(BM_Query<BulletScene, false>)->Name("OverlapSphere/Bullet");
BENCHMARK(BM_SideBySide<Kind::Overlap>)->Name("OverlapSphere/SideBySide");
BENCHMARK(BM_SideBySide<Kind::Sweep>)->Name("SphereCast/SideBySide");
BENCHMARK(BM_RaycastAfterTransformWrite)->Name("Raycast/AfterTransformWrite");
BENCHMARK(BM_Step)->Name("Step/FallingBodies")->Arg(100)->Arg(1000);
BENCHMARK(BM_StepResting)->Name("Step/RestingBodies")->Arg(100)->Arg(400)->Arg(1000);
BENCHMARK(BM_FirstRegistration)->Name("Register/FirstActivation")->Iterations(200);

}  // namespace
