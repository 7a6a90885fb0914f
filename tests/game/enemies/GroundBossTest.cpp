// Ground bosses on units built in code: the tanker that stops once only armour is left, its
// damage sound, the wheeler stopped by its modules' permanent slows and its tipped wreck, the
// crush zones, the destruction chain on the game clock with its replay, wheels and treads, and
// the light animation's waves.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/combat/StatusEffect.h"
#include "game/enemies/ArmorModule.h"
#include "game/enemies/DestructionDirector.h"
#include "game/enemies/SphericalArmorModule.h"
#include "game/enemies/TankWheelsAndTreads.h"
#include "game/enemies/TankerBoss.h"
#include "game/enemies/WheelerBoss.h"
#include "game/fx/LightAnimation.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "tests/game/enemies/ModuleRig.h"

using engine::GameObject;
using engine::Vector3;
using namespace game;
using test::RecordingFade;
using test::RigEnemy;

namespace {

// Puts bosses, destruction chains, running gear and lights together in code, steps them frame by
// frame and checks the state they reach. Boss makes the unit and its chain, the test hangs modules
// on it, and the boss is activated once its set-up is complete. From there a test acts on the
// modules' health, not the boss's own, and gives the boss frames to take the loss in. Director
// reuses the same world to run a chain with no boss, counting explosions through the object pools.
// The wheel and light tests set their own objects up and compare them with values worked out by
// hand.
class GroundBosses : public test::ModuleWorld {
protected:
    /// A boss without a fade-out (ground bosses carry none) and a destruction chain of `events`
    /// events 0.1 s apart, each with its own explosion template.
    template <typename TBoss>
    TBoss* Boss(const char* name, int events) {
        TBoss* boss = Unit<TBoss>(name, Vector3(0.0f), 100.0f, false);
        // The type of boss depends on TBoss, so the template keyword is needed for the angle
        // brackets to be read as template arguments.
        auto* director = boss->gameObject().template AddComponent<DestructionDirector>();
        for (int i = 0; i < events; ++i) {
            DestructionDirector::DestructionEvent e;
            // Delays count from the start of the chain: five events are due at 0, 0.1, 0.2, 0.3
            // and 0.4 s, so the first is due at once.
            e._delay = 0.1f * static_cast<float>(i);
            e._transform = &boss->transform();
            e._explosionTemplate = ExplosionTemplate(0.0f);
            director->_destructionEvents.push_back(e);
        }
        return boss;
    }
    // Takes the base component, so modules of different types can go through one call; it is the
    // component's whole object that is switched on.
    static void Activate(engine::Component* c) { c->gameObject().SetActive(true); }

    /// A tanker (still inactive) with a module and a left crush zone 20 to its left, and 33 small
    /// cars (inactive) standing in the zone in a row.
    struct CrushRig {
        TankerBoss* tanker = nullptr;
        GameObject* zone = nullptr;
        // Plain pointers in order of z, from -16 to 16; the rig does not own the cars.
        std::vector<RigEnemy*> cars;
    };
    // The tanker stands at the origin, so the box covers x from -25 to -15 and z from -20 to 20.
    // The cars, at x -20 and z from -16 to 16, all lie well inside it.
    CrushRig TankerWithCarsInItsCrushZone() {
        CrushRig rig;
        rig.tanker = Boss<TankerBoss>("Tanker", 0);
        GameObject& o = rig.tanker->gameObject();
        // A tanker whose modules are all armour is refused and disabled, so even a test about the
        // zone needs this ordinary module.
        Activate(Part<EnemyModule>(o, "Core", 10.0f, Vector3(0, 0, 0)));
        rig.zone = GameObject::Create("ZoneLeft", &o.transform());
        rig.zone->transform().SetLocalPosition(Vector3(-20, 0, 0));
        auto* box = rig.zone->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(10, 10, 40));
        rig.tanker->_deadlyZoneRegularEnemyLeft = box;
        // One car more than the 32 a zone takes in a frame, so exactly one is left over for the
        // next.
        for (int i = 0; i < 33; ++i) {
            RigEnemy* car =
                Unit("Car" + std::to_string(i), Vector3(-20.0f, 0.0f, -16.0f + static_cast<float>(i)), 10.0f);
            // Cars stand 1 apart and are 0.5 wide, which leaves a gap of 0.5 so that neighbours do
            // not touch.
            car->gameObject().GetComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f));
            rig.cars.push_back(car);
        }
        return rig;
    }
};

// The plate is the only armour here. It stays alive until the end, so the tanker's death must come
// from losing the sphere and the shield, and the plate's own death from the tanker's.
TEST_F(GroundBosses, ATankerWithOnlyArmourLeftDiesAtRestAndItsDamageSoundGrowsWithTheLoss) {
    TankerBoss* tanker = Boss<TankerBoss>("Tanker", 5);
    GameObject& o = tanker->gameObject();
    auto* plate = Part<ArmorModule>(o, "Plate", 10.0f, Vector3(-3, 0, 0));
    auto* sphere = Part<SphericalArmorModule>(o, "Sphere", 10.0f, Vector3(0, 3, 0));
    auto* shield = Part<EnemyModule>(o, "Shield", 10.0f, Vector3(0, 0, 3));
    o.SetActive(true);
    for (engine::Component* c :
         {static_cast<engine::Component*>(plate), static_cast<engine::Component*>(sphere),
          static_cast<engine::Component*>(shield)})
        Activate(c);
    Frame();
    ASSERT_TRUE(tanker->enabled());
    engine::AudioSource* sound = tanker->damagedSfxAudioSource();
    ASSERT_NE(sound, nullptr);

    // Every health change is refused; the chain is not yet playing.
    HealthOffsetInfo hit;
    // Half of the boss's 100 health, followed by an outright kill: both must leave the full 100,
    // since only lost modules may bring the tanker down.
    hit.value = 50.0f;
    tanker->health()->Decrease(hit);
    tanker->health()->Kill();
    EXPECT_EQ(tanker->health()->currentHealth(), 100.0f);

    // Two modules that are not armour (the sphere counts as one): half lost, then all.
    shield->health()->Kill();
    // The loss shows in the tanker's values after it has had a frame. One of the two counted
    // modules is gone, so the share is 1/2 and the volume follows it.
    Frame();
    EXPECT_TRUE(tanker->anyImportantModulesAlive());
    EXPECT_FLOAT_EQ(tanker->lastImportantModulesT(), 0.5f);
    EXPECT_FLOAT_EQ(sound->volume, 0.5f);
    sphere->health()->Kill();
    Frame();
    EXPECT_FALSE(tanker->anyImportantModulesAlive());
    // Two of two are lost, which gives full volume although the plate is alive: armour is left out
    // of the total as well as of the losses.
    EXPECT_FLOAT_EQ(sound->volume, 1.0f);
    EXPECT_TRUE(plate->isAlive()) << "the armour lives on";

    // At rest (no stepper moves it), it dies; its wreck stays and its chain keeps it dangerous
    // until the first event has fired.
    Frames(2);
    EXPECT_FALSE(tanker->isAlive());
    EXPECT_TRUE(o.activeSelf()) << "the wreck stays in place";
    DestructionDirector* director = tanker->destructionDirector();
    ASSERT_TRUE(director->hasStarted());
    // Rules out one combination: a chain that is playing with all five events left while the
    // tanker is not dangerous. It holds trivially if the first event has already started.
    EXPECT_FALSE(director->isPlaying() && director->destructionEventRemainingCount() > 4 &&
                 !tanker->isDangerous());
    // Danger is checked before each step, so the frame that takes the count from five to four ends
    // the loop and is judged by the check below.
    while (director->destructionEventRemainingCount() == 5) {
        EXPECT_TRUE(tanker->isDangerous());
        Frame();
    }
    EXPECT_FALSE(tanker->isDangerous()) << "four left to start";
    EXPECT_TRUE(plate->isAlive() == false) << "its modules die with it";
}

// The volume is modules lost divided by modules counted. With three ordinary parts each kill adds
// a third: 1/3, 2/3, then 1.
TEST_F(GroundBosses, DamageSoundVolumeFollowsTheShareOfImportantModulesLost) {
    TankerBoss* tanker = Boss<TankerBoss>("Tanker", 0);
    GameObject& o = tanker->gameObject();
    EnemyModule* parts[3];
    for (int i = 0; i < 3; ++i) parts[i] = Part<EnemyModule>(o, "Part" + std::to_string(i), 10.0f);
    o.SetActive(true);
    for (EnemyModule* p : parts) Activate(p);
    Frame();
    // Outside a mission too it fades by its own curve between its own distances.
    const engine::AudioSource* sound = tanker->damagedSfxAudioSource();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->rolloffMode, engine::AudioRolloffMode::Custom);
    EXPECT_EQ(sound->customRolloffCurve, tanker->_damagedSfxVolumeRolloff);
    EXPECT_EQ(sound->minDistance, tanker->_damagedSfxMinDistance);
    EXPECT_EQ(sound->maxDistance, tanker->_damagedSfxMaxDistance);
    const float expected[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        parts[i]->health()->Kill();
        Frame();
        // Thirds have no exact float value, hence the small tolerance.
        EXPECT_NEAR(tanker->damagedSfxAudioSource()->volume, expected[i], 1e-5f) << i;
    }
}

// Each case breaks one rule of the set-up and must end with its own error in the log and the boss
// component switched off.
TEST_F(GroundBosses, BrokenBossSetUpsAreLoggedAndDisabled) {
    // Declared outside the loop because the modules hold references that do not own. Left in the
    // branch that makes them, the effects would be gone before the wheeler is activated.
    std::vector<std::unique_ptr<StatusEffectSlowMovement>> slows;  // the modules refer to them
    struct Case {
        const char* name;
        const char* error;
    };
    for (const Case c : {Case{"tanker with only armour", "it has no module other than armour"},
                         Case{"tanker with a fade-out", "a ground boss carries no fade-out"},
                         Case{"wheeler slowed by 0.9999 only", "add up to less than 1"}}) {
        SCOPED_TRACE(c.name);
        // Announced before anything is activated, so that the message is already expected when the
        // boss reports it.
        cw.log().ExpectError(c.error);
        const std::string name = c.name;
        game::Boss* boss = nullptr;
        // A search limited to position 0 is a test for a prefix: both tanker cases take this
        // branch and the wheeler case the other.
        if (name.rfind("tanker", 0) == 0) {
            boss = Boss<TankerBoss>("Tanker", 0);
            Activate(Part<ArmorModule>(boss->gameObject(), "Plate", 10.0f));
            // The ordinary module satisfies the rule of the first case, which leaves the fade-out
            // as the one thing wrong.
            if (name == "tanker with a fade-out") {
                Activate(Part<EnemyModule>(boss->gameObject(), "Core", 10.0f));
                boss->gameObject().AddComponent<RecordingFade>();
            }
        } else {
            boss = Boss<WheelerBoss>("Wheeler", 0);
            auto half = std::make_unique<StatusEffectSlowMovement>();
            half->_percentage = 0.5f;
            auto most = std::make_unique<StatusEffectSlowMovement>();
            // 0.5 + 0.4999 = 0.9999, so with both modules lost a ten-thousandth of the speed would
            // remain and the wheeler would never quite stop.
            most->_percentage = 0.4999f;
            auto* left = Part<EnemyModule>(boss->gameObject(), "Left", 10.0f);
            auto* right = Part<EnemyModule>(boss->gameObject(), "Right", 10.0f);
            left->ownerStatusEffectsOnKilled = {engine::Ref<StatusEffect>(half.get())};
            right->ownerStatusEffectsOnKilled = {engine::Ref<StatusEffect>(most.get())};
            slows.push_back(std::move(half));
            slows.push_back(std::move(most));
            Activate(left);
            Activate(right);
        }
        boss->gameObject().SetActive(true);
        Frame();
        EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Error, c.error));
        EXPECT_FALSE(boss->enabled());
        // Removed, with a frame to finish the removal, before the next case builds its boss in the
        // same world.
        engine::Destroy(&boss->gameObject());
        Frame();
    }
}

// Two slows of 0.5 add up to the whole speed. After the first kill half is left and the wheeler
// must live; after the second nothing is left and it must die.
TEST_F(GroundBosses, TheWheelerStoppedByWholePermanentSlowsDiesAndItsWreckTipsOver) {
    WheelerBoss* wheeler = Boss<WheelerBoss>("Wheeler", 4);
    GameObject& o = wheeler->gameObject();
    auto* agent = o.AddComponent<engine::NavMeshAgent>();
    (void)agent;
    // The array owns the effects and the modules only refer to them, so it has to last as long as
    // the wheeler is being stepped.
    std::unique_ptr<StatusEffectSlowMovement> halves[2];
    EnemyModule* parts[2];
    for (int i = 0; i < 2; ++i) {
        halves[i] = std::make_unique<StatusEffectSlowMovement>();
        halves[i]->_percentage = 0.5f;
        parts[i] = Part<EnemyModule>(o, "Wheel" + std::to_string(i), 10.0f);
        // The effect lands on the module's owner, not on the module: killing a wheel slows the
        // wheeler for good.
        parts[i]->ownerStatusEffectsOnKilled = {engine::Ref<StatusEffect>(halves[i].get())};
    }
    GameObject* blades = GameObject::Create("Blades", &o.transform());
    wheeler->_bladesCollider = blades->AddComponent<engine::BoxCollider>();
    auto* hull = o.AddComponent<engine::MeshCollider>();
    // Registered before the boss wakes; the hull has to be convex by the time the wreck is handed
    // to physics.
    wheeler->_collidersToMakeConvexOnKilled = {engine::Ref<engine::MeshCollider>(hull)};
    auto* push = o.AddComponent<AddForceAtPosition>();
    o.SetActive(true);
    for (EnemyModule* p : parts) Activate(p);
    Frame();
    ASSERT_TRUE(wheeler->enabled());
    EXPECT_FALSE(push->enabled()) << "the push waits for the wreck";

    parts[0]->health()->Kill();
    // A few frames, so that a death wrongly caused by the first slow would have time to show.
    Frames(3);
    EXPECT_TRUE(wheeler->isAlive()) << "half its speed is left";
    parts[1]->health()->Kill();
    Frames(3);
    ASSERT_FALSE(wheeler->isAlive()) << "the whole speed is gone and it stands";
    // The wreck changes hands here: the agent lets go of the body, the blades stop colliding, and
    // the body turns from kinematic to simulated so that the push can move it.
    EXPECT_FALSE(wheeler->navigationAgent()->enabled());
    EXPECT_FALSE(wheeler->_bladesCollider->enabled());
    EXPECT_TRUE(hull->convex());
    EXPECT_FALSE(wheeler->rigidbody()->isKinematic());
    EXPECT_TRUE(push->enabled());
    // Danger needs more than four events still to start. The tanker with five was dangerous until
    // its first had fired; a chain of four never reaches that limit.
    EXPECT_FALSE(wheeler->isDangerous()) << "a chain of four keeps nothing open";
}

// Runs the push alone, without a boss, until the component switches itself off, then measures how
// far and to which side the body leans.
TEST_F(GroundBosses, TheWreckIsPushedOverUntilItLeansByTheConstraintAngle) {
    GameObject* wreck = GameObject::Create("Wreck");
    wreck->SetActive(false);
    auto* body = wreck->AddComponent<engine::Rigidbody>();
    // Without gravity the push is the only thing acting on the body, so the lean measured below is
    // its work alone.
    body->SetUseGravity(false);
    wreck->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4, 2, 6));
    GameObject* top = GameObject::Create("Top", &wreck->transform());
    // The force acts 2 above the wreck's origin. Applied off the centre it turns the body instead
    // of merely shifting it.
    top->transform().SetLocalPosition(Vector3(0, 2, 0));
    auto* push = wreck->AddComponent<AddForceAtPosition>();
    push->_positionTransform = &top->transform();
    push->_accelerationForce = 20.0f;
    wreck->SetActive(true);
    int steps = 0;
    // The limit of 600 frames, ten seconds at 60 a second, ends the loop if the push never lets
    // go; the check after it then fails.
    while (push->enabled() && steps < 600) {
        Frame();
        ++steps;
    }
    EXPECT_FALSE(push->enabled()) << "it lets go once tipped";
    const float lean = engine::Angle(wreck->transform().up(), Vector3(0, 1, 0));
    EXPECT_GE(lean, 10.0f);
    // A positive dot product with -x means the top has moved towards -x; the angle alone would not
    // tell left from right.
    EXPECT_GT(engine::Dot(wreck->transform().up(), Vector3(-1, 0, 0)), 0.0f) << "over to its left";
}

// The second boss stands inside the same box as the cars, so it is spared for what it is and not
// for where it stands.
TEST_F(GroundBosses, CrushZonesKillOrdinaryEnemiesAndSpareBossesAndTheirModules) {
    // 33 cars in the zone, another boss and its module.
    auto [tanker, zone, cars] = TankerWithCarsInItsCrushZone();
    GameObject& o = tanker->gameObject();
    TankerBoss* other = Boss<TankerBoss>("OtherTanker", 0);
    // x = -22 lies between the box's sides at -25 and -15, and z = 0 is in the middle of its
    // length; the module 1 above it is inside too.
    other->transform().SetPosition(Vector3(-22, 0, 0));
    auto* otherCore = Part<EnemyModule>(other->gameObject(), "OtherCore", 10.0f, Vector3(0, 1, 0));
    o.SetActive(true);
    for (RigEnemy* car : cars) car->gameObject().SetActive(true);
    other->gameObject().SetActive(true);
    Activate(otherCore);
    EXPECT_FALSE(zone->activeSelf()) << "only its box is used";

    Frame();  // the zone's first pass: 32 of the 33
    Frame();
    int dead = 0;
    // Adds one for each car whose health is gone. This looks at the health, which the zone takes,
    // and not yet at the car's own state.
    for (RigEnemy* car : cars) dead += car->health()->isAlive() ? 0 : 1;
    EXPECT_EQ(dead, 33) << "the first 32 in one frame, the last in the next";
    EXPECT_TRUE(other->health()->isAlive());
    EXPECT_TRUE(otherCore->health()->isAlive());
    // One more frame lets the cars notice their lost health; their own alive state is checked only
    // after it.
    Frame();
    for (RigEnemy* car : cars) EXPECT_FALSE(car->isAlive()) << "they die the ordinary way";
}

// The tanker runs for a frame before the cars appear, so the first pass that can find them is a
// known frame and the split of 32 and 1 can be checked exactly.
TEST_F(GroundBosses, TheCrushZoneTakesAtMostThirtyTwoAFrame) {
    auto [tanker, zone, cars] = TankerWithCarsInItsCrushZone();
    tanker->gameObject().SetActive(true);
    Frame();
    for (RigEnemy* car : cars) car->gameObject().SetActive(true);
    Frame();
    int dead = 0;
    for (RigEnemy* car : cars) dead += car->health()->isAlive() ? 0 : 1;
    EXPECT_EQ(dead, 32);
    Frame();
    // Counts afresh over all the cars; adding to the old 32 would count the dead twice.
    dead = 0;
    for (RigEnemy* car : cars) dead += car->health()->isAlive() ? 0 : 1;
    EXPECT_EQ(dead, 33);
}

// Runs destruction chains on a bare object and remembers their explosion templates, through which
// Ignitions finds the pools afterwards.
class Director : public GroundBosses {
protected:
    // Event i is due 0.5 * (i + 1) seconds after the start, so a chain of five fires at 0.5, 1.0,
    // 1.5, 2.0 and 2.5. The object stays inactive until the list is filled.
    DestructionDirector* Chain(int events) {
        GameObject* o = GameObject::Create("Chain");
        o->SetActive(false);
        auto* d = o->AddComponent<DestructionDirector>();
        for (int i = 0; i < events; ++i) {
            DestructionDirector::DestructionEvent e;
            e._delay = 0.5f * static_cast<float>(i + 1);
            e._transform = &o->transform();
            GameObject* tmpl = ExplosionTemplate(0.0f);
            templates.push_back(tmpl);
            e._explosionTemplate = tmpl;
            d->_destructionEvents.push_back(e);
        }
        o->SetActive(true);
        return d;
    }
    // Pools are looked up by event type and template. A template without a pool adds nothing, and
    // the explosions' own counters are summed, so a pooled explosion that is used again counts
    // again.
    int Ignitions() {
        int n = 0;
        for (GameObject* t : templates)
            if (ObjectPool* pool =
                    ObjectPoolManager::instance().Find(typeid(DestructionDirector::DestructionEvent), t))
                for (const auto& p : pool->pooledObjects()) n += p->GetComponent<Explosion>()->ignitions();
        return n;
    }
    std::vector<GameObject*> templates;
};

TEST_F(Director, EventsFireByDelayOnTheGameClockAndAReplayFiresNothingAgain) {
    DestructionDirector* d = Chain(5);
    Frame();
    // The director switches itself off when it has nothing to play, and Play switches it back on.
    EXPECT_FALSE(d->enabled()) << "idle until played";
    EXPECT_EQ(d->destructionEventRemainingCount(), 5);
    d->Play();
    const float start = engine::Time::time();
    struct Step {
        float at;  // seconds after the start
        int started;
    };
    // Read just before and after the due times: nothing by 0.45, the event of 0.5 by 0.55, those
    // of 0.5 and 1.0 by 1.45, and all five by 2.6, as the last is due at 2.5.
    for (const Step s : {Step{0.45f, 0}, Step{0.55f, 1}, Step{1.45f, 2}, Step{2.6f, 5}}) {
        while (engine::Time::time() - start < s.at) Frame();
        EXPECT_EQ(d->destructionEventStartedCount(), s.started) << s.at;
        EXPECT_EQ(d->destructionEventRemainingCount(), 5 - s.started);
    }
    EXPECT_EQ(Ignitions(), 5);
    Frame();
    EXPECT_FALSE(d->isPlaying());
    EXPECT_FALSE(d->enabled());
    EXPECT_TRUE(d->hasStarted());

    d->Play();
    EXPECT_EQ(d->destructionEventRemainingCount(), 0) << "a replay keeps what is left: nothing";
    EXPECT_EQ(d->destructionEventStartedCount(), 5);
    // 200 frames are about 3.3 s, longer than the last delay of 2.5 s, so an event that started
    // over would have shown.
    Frames(200);
    EXPECT_EQ(Ignitions(), 5) << "no event fires twice";
    EXPECT_FALSE(d->isPlaying());
}

TEST_F(Director, APauseStretchesTheChain) {
    DestructionDirector* d = Chain(1);
    Frame();
    d->Play();
    // At scale 0 the game clock stands still: 120 frames would otherwise be 2 s, four times the
    // event's delay of 0.5 s.
    engine::Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_EQ(d->destructionEventStartedCount(), 0);
    engine::Time::SetTimeScale(1.0f);
    // 40 frames at 60 a second are about 0.67 s, enough for the 0.5 s delay now that the clock
    // runs again.
    Frames(40);
    EXPECT_EQ(d->destructionEventStartedCount(), 1);
}

TEST(TankWheelsAndTreads, OffsetsAndTurnsFollowTheDistanceDrivenWithoutDividingByZero) {
    using W = game::TankWheelsAndTreads;
    struct Case {
        float treadLength, offsetMax, radius, d;
        float offset, degrees;
    };
    const float pi = 3.14159265f;
    // The offset is distance * offsetMax / treadLength and the turn is distance * 360 / (2 * pi *
    // radius). One metre gives 9 / 194.8 = 0.046 and 57.3 degrees; -3 m at radius 2 gives -85.9
    // degrees. A length or radius of 0 must give 0.
    for (const Case c : {Case{194.8f, 9.0f, 1.0f, 1.0f, 9.0f / 194.8f, 360.0f / (2 * pi)},
                         Case{194.8f, 9.0f, 2.0f, -3.0f, -27.0f / 194.8f, -3.0f * 360.0f / (4 * pi)},
                         Case{0.0f, 9.0f, 0.0f, 5.0f, 0.0f, 0.0f}}) {
        W::Tread tread;
        tread.treadLength = c.treadLength;
        tread.offsetMaxValue = c.offsetMax;
        W::Wheel wheel;
        wheel.radius = c.radius;
        EXPECT_NEAR(W::TreadOffsetFor(tread, c.d), c.offset, 1e-5f);
        EXPECT_NEAR(W::WheelDegreesFor(wheel, c.d), c.degrees, 1e-3f);
        EXPECT_TRUE(std::isfinite(W::TreadOffsetFor(tread, c.d)));
    }
}

// Each part comes in two kinds, one with a renderer and one bare. The bare ones are logged but
// must not stop the others from moving.
TEST_F(GroundBosses, ReversingTurnsTheWheelsAndScrollsTheTreadsBackwards) {
    cw.log().ExpectError("Wheel 'Bare' renderer not found.");
    cw.log().ExpectError("Tread 'BareTread' renderer not found.");
    GameObject* tank = GameObject::Create("Tank");
    tank->SetActive(false);
    GameObject* wheel = GameObject::Create("Wheel", &tank->transform());
    // Held by the test for its whole length, since the filter is only given a pointer to it.
    std::unique_ptr<engine::Mesh> cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    wheel->AddComponent<engine::MeshFilter>()->sharedMesh = cube.get();
    wheel->AddComponent<engine::MeshRenderer>();
    GameObject* bare = GameObject::Create("Bare", &tank->transform());
    GameObject* tread = GameObject::Create("Tread", &tank->transform());
    tread->AddComponent<engine::MeshRenderer>();
    GameObject* bareTread = GameObject::Create("BareTread", &tank->transform());
    auto* drive = tank->AddComponent<game::TankWheelsAndTreads>();
    drive->wheels.resize(2);
    drive->wheels[0].transform = &wheel->transform();
    drive->wheels[1].transform = &bare->transform();
    drive->treads.resize(2);
    drive->treads[0].transform = &tread->transform();
    drive->treads[1].transform = &bareTread->transform();
    tank->SetActive(true);
    Frame();
    EXPECT_NEAR(drive->wheels[0].radius, 0.5f, 1e-4f) << "half the cube's extent";
    EXPECT_EQ(drive->wheels[1].radius, 0.0f);

    // One metre backwards over a few steps.
    for (int i = 0; i < 10; ++i) {
        // Positions run from -0.1 to -1.0, so the distance has to be gathered over ten frames and
        // keep its sign.
        tank->transform().SetPosition(Vector3(0, 0, -0.1f * static_cast<float>(i + 1)));
        Frame();
    }
    // One metre back is -0.046, which wraps round to 9 - 0.046 = 8.954.
    const float expected = 9.0f - 9.0f / 194.8f;  // wrapped into 0..9
    EXPECT_NEAR(drive->treads[0].mainTextureOffsetX, expected, 1e-3f);
    EXPECT_NEAR(drive->treads[0].bumpTextureOffsetX, expected, 1e-3f);
    EXPECT_NEAR(drive->treads[1].mainTextureOffsetX, expected, 1e-3f)
        << "no renderer, no texture: still finite";
    // At radius 0.5 the circumference is 3.14 m, so one metre back is about -114.6 degrees around
    // the x axis.
    const engine::Quaternion back =
        engine::AngleAxis(-360.0f / (2.0f * 3.14159265f * 0.5f), Vector3(1, 0, 0));
    EXPECT_LT(engine::Angle(wheel->transform().localRotation(), back), 0.5f)
        << "backwards, 1 m at radius 0.5";
    EXPECT_EQ(bare->transform().localRotation(), engine::Quaternion(1, 0, 0, 0)) << "radius 0 does not turn";
}

struct WaveCase {
    LightAnimation::WaveFunctions wave;
    float x;  // the wave's phase, 0..1
    float amplitude, offset;
    // Includes amplitude and offset: the raw wave is multiplied by the first, then the second is
    // added.
    float expected;  // the result of EvalWave
};

TEST_F(GroundBosses, LightWavesAtKnownPhases) {
    using W = LightAnimation::WaveFunctions;
    GameObject* o = GameObject::Create("Lamp");
    o->SetActive(false);
    auto* light = o->AddComponent<engine::Light>();
    light->SetIntensity(2.0f);
    light->color = engine::Color(0.5f, 0.6f, 0.8f, 1.0f);
    auto* a = o->AddComponent<LightAnimation>();
    o->SetActive(true);
    Frames(3);
    // The raw triangle runs from -1 at 0 to 1 at 0.5, and the square is 1 in the first half and -1
    // in the second. The inverted saw at 0.3 is 0.7, so 0.7 * 2 + 1 = 2.4.
    const WaveCase cases[] = {
        {W::Triangle, 0.25f, 1.0f, 0.0f, 0.0f}, {W::Triangle, 0.0f, 1.0f, 0.0f, -1.0f},
        {W::Triangle, 0.5f, 1.0f, 0.0f, 1.0f},  {W::Square, 0.25f, 0.5f, 0.5f, 1.0f},
        {W::Square, 0.75f, 0.5f, 0.5f, 0.0f},   {W::Sinus, 0.25f, 1.0f, 0.0f, 1.0f},
        {W::Sawtooth, 0.3f, 1.0f, 0.0f, 0.3f},  {W::InvertedSaw, 0.3f, 2.0f, 1.0f, 2.4f},
    };
    for (const WaveCase& c : cases) {
        a->waveFunction = c.wave;
        a->amplitude = c.amplitude;
        a->offset = c.offset;
        a->frequency = 0.5f;
        // Solves (time + phase) * frequency = x, so the wave stands at x whatever the clock says.
        // For x = 0.25 and frequency 0.5 the sum of time and phase is 0.5.
        a->phase = c.x / a->frequency - engine::Time::time();
        EXPECT_NEAR(a->EvalWave(), c.expected, 1e-3f) << static_cast<int>(c.wave) << " at " << c.x;
    }

    // Square of amplitude 0.5 and offset 0.5: full intensity and dark by turns, each half period.
    a->waveFunction = W::Square;
    a->animateProperties = static_cast<int>(LightAnimation::LightProperties::Intensity);
    a->amplitude = 0.5f;
    a->offset = 0.5f;
    // Starts 0.01 s into the period, clear of the edge where rounding could tip the square over.
    // At frequency 0.5 a period is 2 s, so the 60 frames below are half of one.
    a->phase = -engine::Time::time() + 0.01f;
    Frame();
    EXPECT_NEAR(light->intensity(), 2.0f, 1e-4f);
    Frames(60);
    EXPECT_NEAR(light->intensity(), 0.0f, 1e-4f);
    Frames(60);
    EXPECT_NEAR(light->intensity(), 2.0f, 1e-4f);

    // One colour channel: the others keep the light's current values.
    a->animateProperties = static_cast<int>(LightAnimation::LightProperties::Color);
    a->colorChannel = LightAnimation::ColorChannels::Red;
    a->waveFunction = W::Sawtooth;
    // With amplitude 0 the wave is 0.5 at any phase, so red must be 0.5 * 0.5 = 0.25.
    a->amplitude = 0.0f;
    a->offset = 0.5f;
    const engine::Color before = light->color;
    Frame();
    EXPECT_NEAR(light->color.r, 0.25f, 1e-4f) << "half the original red";
    EXPECT_EQ(light->color.g, before.g);
    EXPECT_EQ(light->color.b, before.b);
}

}  // namespace
