/*
 * Checks two kinds of pool: pools of scene objects reached through the static ObjectPoolManager,
 * and a pool of plain C++ objects with Pop and Push. A scene pool holds inactive copies of a
 * template; Get places and activates one, and it is free again once it is deactivated, by its
 * owner or by a PooledObject recycler that watches a timer, sound, particles or trail. The fixture
 * writes small JSON templates and scenes, and tests step the clock to just before and just after
 * the expected return. The plain pool has no such watcher, so its objects come back through Push.
 */
#include <gtest/gtest.h>

#include "engine/RegisterEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGame.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "game/shell/foundation/ObjectPooling.h"
#include "game/shell/foundation/PooledObjectRecyclers.h"
#include "tests/support/ContentWorld.h"

using namespace game;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

const Quaternion kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Two owner classes, as the contexts that ask for pools.
struct Gun : engine::Behaviour {};
struct Mortar : engine::Behaviour {};

/// Counts its resets by the pool.
class Fuse : public engine::Behaviour, public IObjectPoolInitializable {
public:
    static void Describe(engine::Fields<Fuse>& f) { f.Base<engine::Behaviour>(); }
    void Reinitialize() override { ++reinitialized; }
    int reinitialized = 0;
};

/// Pools the object its field names when it is made, as a projectile pools its explosion.
class Pooler : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Pooler>& f) {
        f.Base<engine::Behaviour>();
        f.Field("pooled", &Pooler::pooled);
    }
    void OnCreate() override {
        // The field may still be unset, as when the component is added in code and assigned
        // afterwards. On a copy made by a pool it is set, so the request comes from inside that
        // pool's filling.
        if (pooled)
            ObjectPoolManager::CreateObjectPool(typeid(Gun), pooled.get(), ObjectType::PlainObject, 2, true);
    }
    engine::Ref<GameObject> pooled;
};

// Holds a content folder with the templates and scenes that the tests share. Pools themselves are
// made in the tests, since the asking class, the object type, the size and growth are what they
// vary.
class Pools : public ::testing::Test {
protected:
    Pools() {
        engine::RegisterEngine(cw.types());
        RegisterGame(cw.types());
        // The two test components need a registered name before a template that mentions them is
        // loaded; "Shell" names Fuse.
        cw.types().Register<Fuse>("Fuse");
        cw.types().Register<Pooler>("Pooler");
        cw.Write("scenes/build.json", R"({"scenes": ["Loading", "Level"]})");
        cw.Write("scenes/Loading.scene.json", R"({"objects": []})");
        cw.Write("scenes/Level.scene.json", R"({"objects": [{"name": "Ground"}]})");
        // Scale 2, a body without gravity and an inactive child with a Fuse: each is something
        // that the reuse test changes or counts and expects to be reset.
        cw.Write("templates/Shell.json",
                 R"({"name": "Shell", "transform": {"scale": {"x": 2, "y": 2, "z": 2}},
            "components": [{"type": "Rigidbody", "useGravity": false}],
            "children": [{"name": "Core", "active": false, "components": [{"type": "Fuse"}]}]})");
        // This template brings its own recycler, unlike the others, which get one from their pool.
        cw.Write("templates/Casing.json", R"({"name": "Casing", "components": [{"type": "TimedDisable"}]})");
        cw.Write("templates/Marker.json",
                 R"({"name": "Marker", "transform": {"position": {"x": 3, "y": 4, "z": 0}}})");
        // A clip of 0.5 s, which is 30 frames; the sound test looks after 20 and after 40.
        cw.Write("config/Boom.json", R"({"type": "AudioClip", "fields": {"length": 0.5}})");
        cw.Write("templates/Sound.json",
                 R"({"name": "Sound", "components": [{"type": "AudioSource", "clip": {"asset": "Boom"}}]})");
        // One burst of four particles at time 0, each living 0.3 s, so the effect is over after 18
        // frames.
        cw.Write("templates/Spark.json", R"({"name": "Spark", "components": [{"type": "ParticleSystem",
            "main": {"loop": false, "duration": 0.2, "startLifetime": 0.3},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 4}]}}]})");
        cw.Write("templates/Trail.json",
                 R"({"name": "Trail", "components": [{"type": "TrailRenderer", "time": 0.5,
            "autodestruct": true}]})");
        cw.Write("templates/Bare.json", R"({"name": "Bare"})");
        cw.Write("templates/Shaker.json", R"({"name": "Shaker"})");
    }
    GameObject* Template(const char* name) {
        auto r = cw.content().LoadTemplate(name);
        EXPECT_TRUE(r.ok()) << r.error().ToString();
        // A failed load is recorded and null is returned, so the test goes on and the caller gets
        // no template.
        return r.ok() ? r.value() : nullptr;
    }
    void LoadScene(const char* name) {
        auto op = engine::SceneManager::LoadSceneAsync(name);
        cw.tw().Frame();
        ASSERT_TRUE(op->isDone() && !op->failed()) << op->error();
    }
    test::ContentWorld cw;
};

TEST_F(Pools, AreKeyedByTheAskingClassAndTheTemplate) {
    GameObject* shell = Template("Shell");
    ObjectPool& gunPool =
        ObjectPoolManager::CreateObjectPool(typeid(Gun), shell, ObjectType::PlainObject, 2, true);
    ObjectPool& mortarPool =
        ObjectPoolManager::CreateObjectPool(typeid(Mortar), shell, ObjectType::PlainObject, 1, true);
    EXPECT_NE(&gunPool, &mortarPool);
    // The class and template match, so the other arguments are ignored: the pool stays one of two
    // plain objects, as the next lines check.
    EXPECT_EQ(&ObjectPoolManager::CreateObjectPool(typeid(Gun), shell, ObjectType::AudioSource, 9, false),
              &gunPool)
        << "a live pool is returned whatever else is asked";
    EXPECT_EQ(gunPool.objectType(), ObjectType::PlainObject);
    EXPECT_EQ(gunPool.pooledObjects().size(), 2u);
    for (const auto& instance : gunPool.pooledObjects()) {
        EXPECT_FALSE(instance->activeSelf());
        EXPECT_EQ(instance->transform().parent(), &gunPool.transform());
        // Positions are compared by squared distance with a small tolerance, because they pass
        // through the parent's transform as floats.
        EXPECT_TRUE(engine::SqrMagnitude(instance->transform().position() - ObjectPool::DefaultPosition) <
                    1e-6f);
        // The template carries no recycler, so the pool itself added one to the copy.
        EXPECT_NE(instance->GetComponent<PooledObject>(), nullptr);
    }
    // The manager and its pools live across scene loads, under one object.
    GameObject& managerObject = ObjectPoolManager::instance().gameObject();
    EXPECT_EQ(managerObject.name, "ObjectPools");
    EXPECT_EQ(gunPool.transform().parent(), &managerObject.transform());
    // -1 means that the object is in no scene of the build list, which is why a scene load does
    // not take it along.
    EXPECT_EQ(managerObject.scene().buildIndex(), -1);
    // Two pools, so the repeated request above made no third one.
    EXPECT_EQ(ObjectPoolManager::instance().poolCount(), 2u);

    EXPECT_THROW(ObjectPoolManager::CreateObjectPool(typeid(Gun), nullptr, ObjectType::PlainObject, 1, true),
                 ArgumentNullError);
    // typeid(void) stands for a missing class and is refused like a null template.
    EXPECT_THROW(ObjectPoolManager::CreateObjectPool(typeid(void), shell, ObjectType::PlainObject, 1, true),
                 ArgumentNullError);
    // A template without a pool is needed here: for "Shell" the live pool would be returned, and
    // its type argument ignored as above.
    EXPECT_THROW(ObjectPoolManager::CreateObjectPool(typeid(Gun), Template("Bare"),
                                                     static_cast<ObjectType>(6), 1, true),
                 ArgumentOutOfRangeError);
}

// Copies that pool their own template would fill pools without end: each pool is filled once,
// and a request from inside its own filling is refused, logged.
TEST_F(Pools, APoolIsNeverFilledFromInsideItsOwnFilling) {
    // A copy refers to itself (the reference to its root is redirected to the copy).
    GameObject* echo = GameObject::Create("Echo");
    echo->AddComponent<Pooler>()->pooled = echo;
    // A copy asks for a pool of itself, not of the original, so the name in the message has the
    // clone suffix. The pool it asks for is made but left empty, which stops the chain after one
    // level.
    cw.log().ExpectError(
        "Object pool for template object name 'Echo(Clone)' is not filled: it was made while "
        "pools were being filled");
    ObjectPool& echoes =
        ObjectPoolManager::CreateObjectPool(typeid(Gun), echo, ObjectType::PlainObject, 2, true);
    EXPECT_EQ(echoes.pooledObjects().size(), 2u);
    EXPECT_EQ(ObjectPoolManager::instance().poolCount(), 3u);  // the echo's and an empty one per copy
    EXPECT_EQ(cw.log().Count(engine::LogLevel::Error), 2);

    // Two objects each pooling the other.
    GameObject* ping = GameObject::Create("Ping");
    GameObject* pong = GameObject::Create("Pong");
    ping->AddComponent<Pooler>()->pooled = pong;
    pong->AddComponent<Pooler>()->pooled = ping;
    // The second half counts its errors from zero.
    cw.log().Clear();
    cw.log().ExpectError(
        "Object pool for template object name 'Ping' is not filled: its copies ask for it again");
    // Filling this pool makes a copy of Ping, which asks for Pong's pool. That one is filled with
    // two copies, and both ask for Ping's pool, still being filled, so each logs a refusal. The
    // second copy of Ping finds Pong's pool ready and adds no error.
    ObjectPool& pings =
        ObjectPoolManager::CreateObjectPool(typeid(Gun), ping, ObjectType::PlainObject, 2, true);
    EXPECT_EQ(pings.pooledObjects().size(), 2u);
    ASSERT_NE(ObjectPoolManager::instance().Find(typeid(Gun), pong), nullptr);
    // Being asked for from inside another filling does not keep a pool empty; Pong's has its full
    // two copies.
    EXPECT_EQ(ObjectPoolManager::instance().Find(typeid(Gun), pong)->pooledObjects().size(), 2u);
    EXPECT_EQ(cw.log().Count(engine::LogLevel::Error), 2);  // each copy of Pong asked once
}

TEST_F(Pools, TakingWithoutAPoolMakesAGrowingPlainPoolAndWarnsOnce) {
    GameObject* marker = Template("Marker");
    // No pool exists yet, so this call makes one and logs the warning. The next call finds it and
    // adds an instance, since the first one is still in use.
    GameObject* a = ObjectPoolManager::Get(typeid(Gun), marker, Vector3(1, 2, 3), kIdentity);
    GameObject* b = ObjectPoolManager::Get(typeid(Gun), marker, Vector3(4, 5, 6), kIdentity);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    EXPECT_TRUE(engine::SqrMagnitude(b->transform().position() - Vector3(4, 5, 6)) < 1e-6f);
    EXPECT_EQ(cw.log().Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(cw.log().Contains(
        engine::LogLevel::Warning,
        "Ineffective way of creating object pool for template object name 'Marker' detected."));
    ObjectPool* pool = ObjectPoolManager::instance().Find(typeid(Gun), marker);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->objectType(), ObjectType::PlainObject);
    EXPECT_EQ(pool->pooledObjects().size(), 2u) << "none up front, one per request";

    // A disposed pool counts as none: the next request builds a fresh one (and warns again).
    pool->Dispose();
    GameObject* c = ObjectPoolManager::Get(typeid(Gun), marker, Vector3(0), kIdentity);
    ASSERT_NE(c, nullptr);
    // Find skips the disposed pool and gives the new one, though both were asked for with the same
    // class and template.
    EXPECT_NE(ObjectPoolManager::instance().Find(typeid(Gun), marker), pool);
    EXPECT_EQ(cw.log().Count(engine::LogLevel::Warning), 2);
}

TEST_F(Pools, ReuseInactiveInstancesGrowAndReplaceDestroyedOnes) {
    GameObject* shell = Template("Shell");
    ObjectPool& pool =
        ObjectPoolManager::CreateObjectPool(typeid(Gun), shell, ObjectType::PlainObject, 1, false);
    GameObject* first = pool.Get(Vector3(1, 0, 0), kIdentity);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.Get(Vector3(0), kIdentity), nullptr) << "may not grow, all in use";

    // Returned by its owner while under a foreign parent, shrunk and moving.
    GameObject* holder = GameObject::Create("Holder");
    first->transform().SetParent(&holder->transform());
    first->transform().SetLocalScale(Vector3(0.5f));
    first->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 0, 9));
    first->SetActive(false);
    // No frame has run since the deactivation, so the return to the parking position happens
    // within SetActive itself.
    EXPECT_TRUE(engine::SqrMagnitude(first->transform().position() - ObjectPool::DefaultPosition) < 1e-6f)
        << "parked when its own flag goes off";
    auto* fuse = first->transform().Find("Core")->gameObject().GetComponent<Fuse>();
    // Read after parking, because making and handing out the instance may already have reset the
    // fuse; the check below looks at the difference.
    const int resets = fuse->reinitialized;
    // Get undoes what the user did: the instance leaves the foreign parent, gets scale 2 back
    // instead of 0.5 and loses its speed of 9.
    GameObject* again = pool.Get(Vector3(5, 0, 0), kIdentity);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->transform().parent(), &pool.transform());
    EXPECT_EQ(again->transform().localScale(), Vector3(2.0f)) << "the template's scale is restored";
    EXPECT_EQ(again->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0.0f));
    EXPECT_EQ(fuse->reinitialized, resets + 1) << "inactive initializables are reset too";

    // Placed under a parent and destroyed with it: the slot gets a new instance.
    again->transform().SetParent(&holder->transform());
    // Destroying the parent takes the instance with it while it is handed out, so the pool is left
    // with a reference to nothing.
    engine::DestroyImmediate(holder);
    // This pool may not grow, yet it makes a new instance here, because the dead slot is refilled
    // and the size stays 1.
    GameObject* replaced = pool.Get(Vector3(7, 0, 0), kIdentity);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(pool.pooledObjects().size(), 1u);
    EXPECT_EQ(pool.pooledObjects()[0].get(), replaced);
    EXPECT_TRUE(engine::SqrMagnitude(replaced->transform().position() - Vector3(7, 0, 0)) < 1e-6f);

    // A second owner class gives a separate pool for the same template, this time one that may
    // grow.
    ObjectPool& growing =
        ObjectPoolManager::CreateObjectPool(typeid(Mortar), shell, ObjectType::PlainObject, 1, true);
    growing.Get(Vector3(0), kIdentity);
    growing.Get(Vector3(0), kIdentity);
    EXPECT_EQ(growing.pooledObjects().size(), 2u);
}

TEST_F(Pools, InterfaceInstancesKeepTheirLocalPlacementWhenReparented) {
    GameObject* marker = Template("Marker");
    ObjectPool& markers =
        ObjectPoolManager::CreateObjectPool(typeid(Gun), marker, ObjectType::InterfaceObject, 1, true);
    ObjectPool& plain =
        ObjectPoolManager::CreateObjectPool(typeid(Mortar), marker, ObjectType::PlainObject, 1, true);
    GameObject* panel = GameObject::Create("Panel");
    // The panel's scale of 2 makes the two ways of reparenting differ: keeping the local scale
    // leaves 1, keeping the world scale needs 1 / 2 = 0.5.
    panel->transform().SetLocalScale(Vector3(2.0f));
    GameObject* m = markers.Get(Vector3(1, 0, 0), kIdentity, &panel->transform());
    GameObject* p = plain.Get(Vector3(1, 0, 0), kIdentity, &panel->transform());
    EXPECT_EQ(m->transform().parent(), &panel->transform());
    EXPECT_EQ(m->transform().localScale(), Vector3(1.0f)) << "local placement kept";
    EXPECT_EQ(p->transform().localScale(), Vector3(0.5f)) << "world placement kept";
    // The position passed to Get is a world position even under a scaled panel; taken as local, it
    // would end up at 2.
    EXPECT_TRUE(engine::SqrMagnitude(m->transform().position() - Vector3(1, 0, 0)) < 1e-6f);
    // Returns the instance through its recycler. It leaves the panel for its pool again with its
    // local scale unchanged, so repeated use does not make it grow or shrink.
    m->GetComponent<PooledObject>()->Disable();
    EXPECT_EQ(m->transform().parent(), &markers.transform());
    EXPECT_EQ(m->transform().localScale(), Vector3(1.0f));
    EXPECT_FALSE(m->activeSelf());
}

TEST_F(Pools, UnloadingABuildListSceneDisposesEveryPool) {
    // A scene of the build list has to be loaded first, since unloading it is what disposes the
    // pools.
    LoadScene("Level");
    GameObject* shell = Template("Shell");
    ObjectPool* pool =
        &ObjectPoolManager::CreateObjectPool(typeid(Gun), shell, ObjectType::PlainObject, 2, true);
    // These references turn empty when their object is destroyed, which plain pointers would not
    // show.
    engine::Ref<GameObject> parked = pool->pooledObjects()[0].get();
    // This instance is placed under an object of the scene, the other one stays parked in the
    // pool. Both must be gone after the scene change.
    engine::Ref<GameObject> out = pool->Get(Vector3(0), kIdentity, &GameObject::Find("Ground")->transform());
    engine::Ref<ObjectPool> old = pool;

    LoadScene("Loading");
    cw.tw().Frame();  // destructions are flushed at the end of a frame
    EXPECT_FALSE(old) << "the pool destroyed its own object";
    EXPECT_FALSE(parked);
    EXPECT_FALSE(out);
    EXPECT_EQ(ObjectPoolManager::instance().poolCount(), 0u);
    // The same class and template can be asked for again; the key does not stay tied to the
    // disposed pool.
    ObjectPool& fresh =
        ObjectPoolManager::CreateObjectPool(typeid(Gun), shell, ObjectType::PlainObject, 1, true);
    EXPECT_FALSE(fresh.isDisposed());
    EXPECT_EQ(fresh.pooledObjects().size(), 1u);
}

TEST_F(Pools, TimedInstancesReturnAfterTheirGameTimeAndNeverWhilePaused) {
    GameObject* casing = Template("Casing");
    // The pool asks for a particle recycler although "Casing" has no particles; the template's
    // timer takes its place.
    ObjectPool& pool =
        ObjectPoolManager::CreateObjectPool(typeid(Gun), casing, ObjectType::ParticleSystem, 1, true);
    EXPECT_EQ(pool.pooledObjects()[0]->GetComponents<PooledObject>().size(), 1u)
        << "the template's own recycler serves, no second one";
    GameObject* c = pool.Get(Vector3(0), kIdentity);
    // 59 frames are about 0.98 s, just short of the timer's 1 s.
    cw.tw().Frames(59);
    EXPECT_TRUE(c->activeSelf());
    engine::Time::SetTimeScale(0.0f);
    // Two seconds of real time, enough for the timer to run out if it did not follow game time.
    cw.tw().Frames(120);
    EXPECT_TRUE(c->activeSelf()) << "paused game time holds it";
    engine::Time::SetTimeScale(1.0f);
    cw.tw().Frames(2);  // past 1 s of game time
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(pool.Get(Vector3(0), kIdentity), c);
    // Half a second into the second use. A timer that kept its old count would already be past 1 s
    // and take the instance back.
    cw.tw().Frames(30);
    EXPECT_TRUE(c->activeSelf()) << "the timer starts again on reuse";
}

TEST_F(Pools, SelfEndingRecyclersReturnWhenTheirEffectEnds) {
    // Sound: back once the clip has played.
    ObjectPool& sounds =
        ObjectPoolManager::CreateObjectPool(typeid(Gun), Template("Sound"), ObjectType::AudioSource, 1, true);
    GameObject* sound = sounds.Get(Vector3(0), kIdentity);
    // Get alone starts the sound, because activating the instance lets the source play; the
    // particles below need an explicit Play.
    EXPECT_TRUE(sound->GetComponent<engine::AudioSource>()->isPlaying());
    // 20 frames are 0.33 s of the 0.5 s clip, and the next 20 bring it to 0.67 s.
    cw.tw().Frames(20);
    EXPECT_TRUE(sound->activeSelf());
    cw.tw().Frames(20);
    EXPECT_FALSE(sound->activeSelf());

    // Particles: the recycler switched play-on-creation off, so the owner plays the effect.
    ObjectPool& sparks = ObjectPoolManager::CreateObjectPool(typeid(Gun), Template("Spark"),
                                                             ObjectType::ParticleSystem, 1, true);
    GameObject* spark = sparks.Get(Vector3(0), kIdentity);
    auto* particles = spark->GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(particles->main.playOnAwake);
    particles->Play();
    // After 10 frames, about 0.17 s, the particles are still alive; 12 more make 0.37 s.
    cw.tw().Frames(10);
    EXPECT_TRUE(spark->activeSelf());
    cw.tw().Frames(12);  // past the last particle's 0.3 s
    EXPECT_FALSE(spark->activeSelf());

    // Trail: a carrier that keeps moving stays out; once it stops, the trail's time passes first.
    ObjectPool& trails = ObjectPoolManager::CreateObjectPool(typeid(Gun), Template("Trail"),
                                                             ObjectType::TrailRenderer, 1, true);
    GameObject* trail = trails.Get(Vector3(0), kIdentity);
    auto* renderer = trail->GetComponent<engine::TrailRenderer>();
    // The template turns autodestruct on, and the recycler turns it off, so that the object comes
    // back to the pool instead of being destroyed.
    EXPECT_FALSE(renderer->autodestruct);
    // Two seconds of steady movement, four times the trail's 0.5 s, so the recycler counts from
    // the last movement and not from the start.
    for (int i = 0; i < 120; ++i) {
        trail->transform().SetPosition(Vector3(0, 0, static_cast<float>(i)));
        cw.tw().Frame();
    }
    EXPECT_TRUE(trail->activeSelf());
    cw.tw().Frames(29);  // standing still, not yet the trail's 0.5 s
    EXPECT_TRUE(trail->activeSelf());
    cw.tw().Frames(3);
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_EQ(renderer->clearCount(), 2) << "cleared when parked (also after its making)";
    // Handed out where it stopped: it is not returned in its first frames.
    EXPECT_EQ(trails.Get(Vector3(0, 0, 119), kIdentity), trail);
    cw.tw().Frames(5);
    EXPECT_TRUE(trail->activeSelf());

    // Camera-shake source: back as soon as it plays nothing.
    cw.Write("templates/ShakeSource.json",
             R"({"name": "ShakeSource", "components": [{"type": "CameraShakeSource"}]})");
    // The fixture does not register this component, so it is done here, before the template that
    // names it is loaded.
    cw.types().Register<CameraShakeSource>("CameraShakeSource");
    ObjectPool& shakes = ObjectPoolManager::CreateObjectPool(typeid(Gun), Template("ShakeSource"),
                                                             ObjectType::CameraShakeSource, 1, true);
    GameObject* shake = shakes.Get(Vector3(0), kIdentity);
    // The source was given no shake to play, so the first frame already finds it idle.
    cw.tw().Frame();
    EXPECT_FALSE(shake->activeSelf());
}

TEST_F(Pools, ARecyclerWithNothingToWatchSaysSoEachTimeItIsReused) {
    // "Bare" has no components, so the sound recycler added by the pool finds no source.
    cw.log().ExpectError("AudioSourceDisable Bare(Clone) could not find any audio source!");
    ObjectPool& pool =
        ObjectPoolManager::CreateObjectPool(typeid(Gun), Template("Bare"), ObjectType::AudioSource, 1, true);
    EXPECT_EQ(cw.log().Count(engine::LogLevel::Error), 0) << "a new recycler is not recycled";
    // Switching the instance off returns it, so the next Get reuses it instead of growing the
    // pool. Each of the two Gets resets the recycler and logs one error.
    pool.Get(Vector3(0), kIdentity)->SetActive(false);
    pool.Get(Vector3(0), kIdentity);
    EXPECT_EQ(cw.log().Count(engine::LogLevel::Error), 2);
}

TEST_F(Pools, AnInactiveTemplatesInstancesFindWhatTheirRecyclerWatches) {
    cw.Write("templates/Ember.json",
             R"({"name": "Ember", "active": false, "components": [{"type": "ParticleSystem",
        "main": {"loop": false, "duration": 0.1, "startLifetime": 0.1},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}}]})");
    // Copies of an inactive template start out inactive, so their creation hooks have not run when
    // Get first resets the recycler. It must find the particle system without them.
    ObjectPool& pool = ObjectPoolManager::CreateObjectPool(typeid(Gun), Template("Ember"),
                                                           ObjectType::ParticleSystem, 1, true);
    GameObject* ember = pool.Get(Vector3(0), kIdentity);  // recycled before its creation hook ran
    EXPECT_EQ(cw.log().Count(engine::LogLevel::Error), 0);
    ember->GetComponent<engine::ParticleSystem>()->Play();
    // 20 frames are 0.33 s, well past the 0.1 s of emission and the 0.1 s a particle lives.
    cw.tw().Frames(20);
    EXPECT_FALSE(ember->activeSelf()) << "returned once its effect ended";
}

// The pool of plain objects.
struct Record : ObjectPooling::IPooledObject<Record> {
    void SetObjectPool(ObjectPooling::ObjectPool<Record>* p) override { pool = p; }
    void Restart() override { ++restarts; }
    ObjectPooling::ObjectPool<Record>* pool = nullptr;
    int restarts = 0;
};
struct Listener : ObjectPooling::IObjectPoolSubscriber<Record> {
    // Keeps the object last reported, so a test can see both that a release was announced and that
    // a later Push announced none.
    void OnPooledObjectReleased(Record* r) override { released = r; }
    Record* released = nullptr;
};

TEST(PlainObjectPool, PopsIdleInstancesFirstAndMakesMoreWhenEmpty) {
    // The constructor makes one object and pushes it, so its restart counter is already 1 when it
    // is first popped.
    ObjectPooling::ObjectPool<Record> pool(1);
    Record* a = pool.Pop();
    EXPECT_EQ(a->pool, &pool);
    EXPECT_EQ(a->restarts, 1) << "restarted when pushed by the constructor";
    // The single object is out, so this Pop makes another one instead of returning null.
    Record* b = pool.Pop();
    EXPECT_NE(a, b);
    Listener listener;
    // Push restarts the object and tells the subscriber passed with it; the second restart comes
    // from this call.
    pool.Push(a, &listener);
    EXPECT_EQ(listener.released, a);
    EXPECT_EQ(a->restarts, 2);
    // Pushing null does nothing: the subscriber is not called, which would have overwritten
    // `released`, and the idle count stays at 1.
    pool.Push(nullptr, &listener);
    EXPECT_EQ(listener.released, a);
    EXPECT_EQ(pool.idleCount(), 1u);
    // The idle object is handed out again before a new one is made.
    EXPECT_EQ(pool.Pop(), a);
}

}  // namespace
