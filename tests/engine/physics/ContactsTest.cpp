#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

using engine::Physics;
using engine::Rigidbody;
using engine::Vector3;
using Records = std::vector<std::string>;

namespace {

class Contacts : public test::PhysicsTest {
public:
    /// A static trigger box at the origin, 2 m wide, and a kinematic probe ball well outside it.
    void SetUpZone() {
        zone = Box("Zone", Vector3(0, 0, 0), Vector3(2), true);
        zoneLog = Log(zone);
        probe = Sphere("Probe", Vector3(-5, 0, 0), 0.25f);
        probeBody = Body(probe, true);
        probeLog = Log(probe);
    }
    void MoveProbe(float x) { probe->transform().SetPosition(Vector3(x, 0, 0)); }

    engine::BoxCollider* zone = nullptr;
    test::ContactLog* zoneLog = nullptr;
    engine::SphereCollider* probe = nullptr;
    Rigidbody* probeBody = nullptr;
    test::ContactLog* probeLog = nullptr;
};

TEST_F(Contacts, TriggerEnterStayAndExitAsAKinematicBodyPassesThrough) {
    SetUpZone();
    Steps(2);
    EXPECT_TRUE(zoneLog->events.empty());

    MoveProbe(-1.2f);  // touching the face from outside: 1.2 - 0.25 < 1
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), (Records{"TriggerEnter:Probe"}));
    EXPECT_EQ(probeLog->Take(), (Records{"TriggerEnter:Zone"}));
    Steps(3);
    EXPECT_EQ(zoneLog->Take(), (Records{"TriggerStay:Probe", "TriggerStay:Probe", "TriggerStay:Probe"}));
    MoveProbe(0.0f);
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), (Records{"TriggerStay:Probe"}));
    MoveProbe(1.3f);
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), (Records{"TriggerExit:Probe"}));
    EXPECT_EQ(probeLog->TakeChanges(), (Records{"TriggerExit:Zone"}));
    Steps(3);
    EXPECT_TRUE(zoneLog->events.empty());
    EXPECT_EQ(physics().stats().contactPairs, 0);
}

TEST_F(Contacts, ATriggerBallMeetsBoxesCapsulesAndBallsWhereTheirSurfacesAre) {
    // A trigger ball of 0.25 m on a kinematic body, 2 cm inside or outside the surface of a
    // static shape; 5 cm at a box's edge, which Bullet rounds by the box's 4 cm margin.
    enum class Target { TurnedBox, UprightCapsule, SidewaysCapsule, Ball, TriggerBallAroundABox };
    struct Case {
        Target target;
        Vector3 offset;  // of the probe from the target
        bool touches;
    };
    const float diagonal = std::sqrt(2.0f);  // a 2 m box turned 45 degrees reaches this far along x
    const Case cases[] = {
        {Target::TurnedBox, Vector3(diagonal + 0.20f, 0, 0), true},
        {Target::TurnedBox, Vector3(diagonal + 0.30f, 0, 0), false},
        {Target::TurnedBox, Vector3(1.23f, 0, 1.23f) / diagonal, true},  // towards a face
        {Target::TurnedBox, Vector3(1.27f, 0, 1.27f) / diagonal, false},
        {Target::TurnedBox, Vector3(0, 1.23f, 0), true},
        {Target::TurnedBox, Vector3(0, 1.27f, 0), false},
        {Target::UprightCapsule, Vector3(0.73f, 0.5f, 0), true},  // its side
        {Target::UprightCapsule, Vector3(0.77f, 0.5f, 0), false},
        {Target::UprightCapsule, Vector3(0, 1.73f, 0), true},  // its cap
        {Target::UprightCapsule, Vector3(0, 1.77f, 0), false},
        {Target::SidewaysCapsule, Vector3(1.73f, 0, 0), true},
        {Target::SidewaysCapsule, Vector3(0, 0.77f, 0), false},
        {Target::Ball, Vector3(0, 0, 1.23f), true},
        {Target::Ball, Vector3(0, 0, 1.27f), false},
        {Target::TriggerBallAroundABox, Vector3(1.48f, 0, 0), true},  // the 1 m box probe's face
        {Target::TriggerBallAroundABox, Vector3(1.52f, 0, 0), false},
    };
    std::vector<test::ContactLog*> logs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Vector3 at(20.0f * static_cast<float>(i), 0, 0);
        engine::Collider* probe = nullptr;
        switch (c.target) {
            case Target::TurnedBox:
                Box("Target", at, Vector3(2))
                    ->transform()
                    .SetRotation(engine::AngleAxis(45, Vector3(0, 1, 0)));
                break;
            case Target::UprightCapsule:
            case Target::SidewaysCapsule: {
                auto* capsule = Object("Target", at)->AddComponent<engine::CapsuleCollider>();
                capsule->SetRadius(0.5f);
                capsule->SetHeight(3.0f);
                if (c.target == Target::SidewaysCapsule) capsule->SetDirection(0);
                break;
            }
            case Target::Ball:
                Sphere("Target", at, 1.0f);
                break;
            case Target::TriggerBallAroundABox:
                Sphere("Target", at, 1.0f, true);
                probe = Box("Probe", at + c.offset, Vector3(1.0f));
                break;
        }
        if (!probe) probe = Sphere("Probe", at + c.offset, 0.25f, true);
        Body(probe, true);
        logs.push_back(Log(probe));
    }
    Steps(1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(logs[i]->Count("TriggerEnter:Target"), cases[i].touches ? 1 : 0) << "case " << i;
}

TEST_F(Contacts, AKinematicBodyMovedOntoAStaticTriggerRaisesEnter) {
    SetUpZone();
    // The enemy walks by MovePosition each physics step until it reaches the objective.
    int steps = 0;
    while (zoneLog->Count("TriggerEnter:Probe") == 0 && steps < 100) {
        probeBody->MovePosition(probe->transform().position() + Vector3(0.1f, 0, 0));
        Steps(1);
        ++steps;
    }
    EXPECT_EQ(probeLog->Count("TriggerEnter:Zone"), 1);
    EXPECT_NEAR(probe->transform().position().x, -1.2f, 0.11f);
}

TEST_F(Contacts, ExitsComeWhenAColliderIsDisabledDeactivatedOrDestroyed) {
    SetUpZone();
    MoveProbe(0.0f);
    Steps(1);
    zoneLog->Take();
    probeLog->Take();

    // Disabled: both sides hear the exit at once, and nothing more while it is off.
    probe->SetEnabled(false);
    EXPECT_EQ(zoneLog->Take(), (Records{"TriggerExit:Probe"}));
    EXPECT_EQ(probeLog->Take(), (Records{"TriggerExit:Zone"}));
    Steps(2);
    EXPECT_TRUE(zoneLog->events.empty());
    probe->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), (Records{"TriggerEnter:Probe"}));

    // Deactivated: the zone hears it; the inactive side does not.
    probe->gameObject().SetActive(false);
    EXPECT_EQ(zoneLog->Take(), (Records{"TriggerExit:Probe"}));
    EXPECT_EQ(probeLog->TakeChanges(), (Records{"TriggerEnter:Zone"})) << "the enter before, no exit";
    probe->gameObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), (Records{"TriggerEnter:Probe"}));

    // Destroyed: the exit comes when the destruction happens, at the end of the frame.
    engine::Destroy(&probe->gameObject());
    EXPECT_TRUE(zoneLog->events.empty());
    Steps(1);
    EXPECT_EQ(zoneLog->TakeChanges(), (Records{"TriggerExit:Probe"}));
    Steps(2);
    EXPECT_TRUE(zoneLog->events.empty());
}

TEST_F(Contacts, ABodyThatStopsDetectingCollisionsEndsItsContacts) {
    SetUpZone();
    MoveProbe(0.0f);
    Steps(1);
    zoneLog->Take();
    probeBody->SetDetectCollisions(false);
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), (Records{"TriggerExit:Probe"}));
    Steps(2);
    EXPECT_TRUE(zoneLog->events.empty());
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0, 0), 0.1f, Physics::kAllLayers,
                                     engine::QueryTriggerInteraction::Ignore))
        << "queries still find it";
    probeBody->SetDetectCollisions(true);
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), (Records{"TriggerEnter:Probe"}));
}

TEST_F(Contacts, PairsThatMayNotTouchRaiseNothing) {
    struct Case {
        const char* what;
        void (*setup)(Contacts&);
    } cases[] = {
        {"ignored pair", [](Contacts& t) { Physics::IgnoreCollision(*t.zone, *t.probe); }},
        {"layer matrix",
         [](Contacts& t) {
             t.probe->gameObject().layer = 9;
             engine::Layers::IgnoreLayerCollision(9, 0);
         }},
        {"both static", [](Contacts& t) { engine::DestroyImmediate(t.probeBody); }},
        {"kinematic against static, both solid", [](Contacts& t) { t.zone->SetIsTrigger(false); }},
    };
    for (const Case& c : cases) {
        engine::Layers::ResetToDefaults();
        SetUpZone();
        c.setup(*this);
        MoveProbe(0.0f);
        Steps(3);
        EXPECT_TRUE(zoneLog->events.empty()) << c.what;
        EXPECT_TRUE(probeLog->events.empty()) << c.what;
        engine::DestroyImmediate(&zone->gameObject());
        engine::DestroyImmediate(&probe->gameObject());
    }
}

TEST_F(Contacts, IgnoringAPairThatTouchesEndsItAndUnignoringStartsIt) {
    SetUpZone();
    MoveProbe(0.0f);
    Steps(1);
    zoneLog->Take();
    Physics::IgnoreCollision(*zone, *probe);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*probe, *zone));
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), (Records{"TriggerExit:Probe"}));
    Physics::IgnoreCollision(*zone, *probe, false);
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), (Records{"TriggerEnter:Probe"}));
}

TEST_F(Contacts, EventsOfAChildColliderGoToItsObjectAndToTheBodysObject) {
    auto* ground = Box("Ground", Vector3(0, 0, 0), Vector3(10, 1, 10));
    auto* root = Object("Tank", Vector3(0, 3, 0));
    root->AddComponent<Rigidbody>();
    auto* rootLog = root->AddComponent<test::ContactLog>();
    auto* hull = Object("Hull", Vector3(0, 3, 0), &root->transform())->AddComponent<engine::BoxCollider>();
    auto* hullLog = Log(hull);
    auto* groundLog = Log(ground);
    Steps(100);
    EXPECT_EQ(rootLog->Count("CollisionEnter:Ground"), 1);
    EXPECT_EQ(hullLog->Count("CollisionEnter:Ground"), 1);
    // The ground hears of the body's object.
    ASSERT_EQ(groundLog->Count("CollisionEnter:Hull"), 1);
    EXPECT_EQ(groundLog->lastCollision.gameObject, root);
    EXPECT_EQ(groundLog->lastCollision.collider, hull);
}

TEST_F(Contacts, TwoDynamicBodiesCollide) {
    auto* a = Sphere("A", Vector3(-3, 0, 0), 0.5f);
    auto* b = Sphere("B", Vector3(3, 0, 0), 0.5f);
    Rigidbody* ra = Body(a);
    Rigidbody* rb = Body(b);
    ra->SetUseGravity(false);
    rb->SetUseGravity(false);
    ra->SetVelocity(Vector3(5, 0, 0));
    rb->SetVelocity(Vector3(-5, 0, 0));
    auto* logA = Log(a);
    engine::Collision enter;
    logA->onEvent = [&](const std::string& hook, engine::Collider&) {
        if (hook == "CollisionEnter") enter = logA->lastCollision;
    };
    Steps(50);
    ASSERT_EQ(logA->Count("CollisionEnter:B"), 1);
    EXPECT_EQ(logA->Count("CollisionExit:B"), 1);
    EXPECT_EQ(enter.rigidbody, rb);
    EXPECT_NEAR(enter.relativeVelocity.x, -10.0f, 0.5f);
    ASSERT_GE(enter.contactCount, 1);
    EXPECT_TRUE(test::Near3(enter.GetContact(0).normal, Vector3(-1, 0, 0), 0.05f));
    EXPECT_LT(ra->velocity().x, 0.0f) << "bounced back";
}

TEST_F(Contacts, CallbacksMayDestroyAndDisableAnythingDuringThePass) {
    SetUpZone();
    // Three more probes enter the zone in the same step as the first.
    test::ContactLog* logs[3];
    engine::SphereCollider* others[3];
    for (int i = 0; i < 3; ++i) {
        others[i] = Sphere("Other", Vector3(0, 0, 0.3f * static_cast<float>(i)), 0.2f);
        Body(others[i], true);
        logs[i] = Log(others[i]);
    }
    MoveProbe(0.0f);
    // The zone's first callback tears down the probe at once, destroys one other at the end of
    // the frame, disables a second, and destroys its own log's neighbour component.
    int calls = 0;
    zoneLog->onEvent = [&](const std::string& hook, engine::Collider& other) {
        ++calls;
        if (calls != 1) return;
        engine::DestroyImmediate(&probe->gameObject());
        engine::Destroy(&others[0]->gameObject());
        others[1]->SetEnabled(false);
        engine::DestroyImmediate(&others[2]->gameObject());
        (void)hook;
        (void)other;
    };
    Steps(1);
    // The probe's exit came at once (it was leaving for good); the one disabled and the one
    // destroyed before their enters were delivered hear nothing and are not heard of; the one
    // destroyed at the end of the frame entered and left.
    EXPECT_EQ(zoneLog->TakeChanges(), (Records{"TriggerEnter:Probe", "TriggerExit:Probe",
                                               "TriggerEnter:Other", "TriggerExit:Other"}));
    EXPECT_TRUE(logs[1]->events.empty()) << "the one disabled (the other two are gone)";
    Steps(3);
    EXPECT_TRUE(zoneLog->events.empty());
    EXPECT_EQ(physics().stats().contactPairs, 0);

    // A trigger that destroys itself on enter.
    auto* mine = Sphere("Mine", Vector3(20, 0, 0), 0.5f, true);
    auto* mineLog = Log(mine);
    mineLog->onEvent = [&](const std::string&, engine::Collider&) {
        engine::DestroyImmediate(&mine->gameObject());
    };
    auto* walker = Sphere("Walker", Vector3(20, 0, 0.5f), 0.5f);
    auto* walkerLog = Log(walker);
    Body(walker, true);
    Steps(2);
    EXPECT_TRUE(walkerLog->events.empty()) << "the mine went before the walker heard of it";
    EXPECT_EQ(engine::GameObject::Find("Mine"), nullptr);
}

TEST_F(Contacts, EveryComponentOfAnObjectHearsAnEventThoughACallbackReshapesTheList) {
    SetUpZone();
    // The zone's second log removes the first (already called) and adds a newcomer: the third
    // still hears the enter; the newcomer hears only what comes after.
    auto* second = Log(zone);
    auto* third = Log(zone);
    test::ContactLog* newcomer = nullptr;
    second->onEvent = [&](const std::string&, engine::Collider&) {
        if (newcomer) return;
        engine::DestroyImmediate(zoneLog);
        newcomer = Log(zone);
    };
    MoveProbe(0.0f);
    Steps(1);
    EXPECT_EQ(third->Take(), (Records{"TriggerEnter:Probe"}));
    ASSERT_NE(newcomer, nullptr);
    EXPECT_TRUE(newcomer->events.empty());
    Steps(1);
    EXPECT_EQ(third->Take(), (Records{"TriggerStay:Probe"}));
    EXPECT_EQ(newcomer->Take(), (Records{"TriggerStay:Probe"}));
}

TEST_F(Contacts, AGrowingTriggerSphereFindsWhatItReaches) {
    auto* ring = Sphere("Ring", Vector3(0, 0, 0), 0.5f, true);
    Body(ring, true);
    auto* ringLog = Log(ring);
    Box("Target", Vector3(5, 0, 0));
    for (int i = 0; i < 30 && ringLog->events.empty(); ++i) {
        ring->SetRadius(ring->radius() + 0.25f);
        Steps(1);
    }
    EXPECT_EQ(ringLog->TakeChanges(), (Records{"TriggerEnter:Target"}));
    EXPECT_NEAR(ring->radius(), 4.5f, 0.01f);
}

// ---------------------------------------------------------------- many pairs at once

/// Every contact record of the logged objects, in the order delivered, as
/// "<object> <hook>:<other>".
class ContactOrder : public test::PhysicsTest {
public:
    void Journal(engine::Collider* c) {
        test::ContactLog* log = Log(c);
        const std::string self = c->gameObject().name;
        log->onEvent = [this, self](const std::string& hook, engine::Collider& other) {
            journal.push_back(self + " " + hook + ":" + other.gameObject().name);
        };
    }
    Records Take() { return std::exchange(journal, {}); }
    Records journal;
};

TEST_F(ContactOrder, ATriggerHearsItsPairsInOneOrderAsTheyMoveEnterLeaveAndSwitchOff) {
    // A static trigger zone made first, then four kinematic probes; only the zone listens, so
    // the journal reads the pairs in the order they are delivered.
    engine::BoxCollider* zone = Box("Zone", Vector3(0, 0, 0), Vector3(4), true);
    Journal(zone);
    engine::SphereCollider* probes[4];
    const char* names[4] = {"P1", "P2", "P3", "P4"};
    for (int i = 0; i < 4; ++i) {
        probes[i] = Sphere(names[i], Vector3(i < 3 ? -1.0f + static_cast<float>(i) : 10.0f, 0, 0), 0.25f);
        Body(probes[i], true);
    }
    auto move = [&](int i, float x) { probes[i]->transform().SetPosition(Vector3(x, 0, 0)); };

    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone TriggerEnter:P1", "Zone TriggerEnter:P2", "Zone TriggerEnter:P3"}));
    Steps(1);  // nothing moved
    EXPECT_EQ(Take(), (Records{"Zone TriggerStay:P1", "Zone TriggerStay:P2", "Zone TriggerStay:P3"}));
    move(1, 0.5f);  // moved by hand, still inside
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone TriggerStay:P1", "Zone TriggerStay:P2", "Zone TriggerStay:P3"}));

    // One leaves and one comes in the same step: each in its place among the stays.
    move(1, 10.0f);
    move(3, 1.5f);
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone TriggerStay:P1", "Zone TriggerExit:P2", "Zone TriggerStay:P3",
                               "Zone TriggerEnter:P4"}));

    // In and out again between two steps: no contact; out and in again: a stay.
    move(1, 0.0f);
    move(1, 10.0f);
    move(2, 10.0f);
    move(2, 1.0f);
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone TriggerStay:P1", "Zone TriggerStay:P3", "Zone TriggerStay:P4"}));

    // Switched off in contact: the exit at once; back on: an enter in its place.
    probes[0]->SetEnabled(false);
    EXPECT_EQ(Take(), (Records{"Zone TriggerExit:P1"}));
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone TriggerStay:P3", "Zone TriggerStay:P4"}));
    probes[0]->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone TriggerEnter:P1", "Zone TriggerStay:P3", "Zone TriggerStay:P4"}));

    // All leave at once; a probe that re-enters after a step outside is new again.
    for (int i = 0; i < 4; ++i) move(i, 10.0f);
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone TriggerExit:P1", "Zone TriggerExit:P3", "Zone TriggerExit:P4"}));
    Steps(1);
    EXPECT_TRUE(Take().empty());
    move(2, 0.0f);
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone TriggerEnter:P3"}));
    EXPECT_EQ(physics().stats().contactPairs, 1);
}

TEST_F(ContactOrder, BodiesAtRestHearTheirPairsInOneOrderAsleepWokenMovedAndTurnedToTriggers) {
    // Three boxes resting apart on a ground, each and the ground listening.
    engine::BoxCollider* ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    Journal(ground);
    engine::BoxCollider* boxes[3];
    Rigidbody* bodies[3];
    const char* names[3] = {"B1", "B2", "B3"};
    for (int i = 0; i < 3; ++i) {
        boxes[i] = Box(names[i], Vector3(-3.0f + 3.0f * static_cast<float>(i), 0.5f, 0));
        bodies[i] = Body(boxes[i]);
        Journal(boxes[i]);
    }
    const Records stays = {"Ground CollisionStay:B1", "B1 CollisionStay:Ground", "Ground CollisionStay:B2",
                           "B2 CollisionStay:Ground", "Ground CollisionStay:B3", "B3 CollisionStay:Ground"};
    Steps(1);
    EXPECT_EQ(Take(),
              (Records{"Ground CollisionEnter:B1", "B1 CollisionEnter:Ground", "Ground CollisionEnter:B2",
                       "B2 CollisionEnter:Ground", "Ground CollisionEnter:B3", "B3 CollisionEnter:Ground"}));
    Steps(150);
    for (Rigidbody* rb : bodies) ASSERT_TRUE(rb->IsSleeping());
    Take();
    Steps(1);  // asleep: their contacts are kept as they were found
    EXPECT_EQ(Take(), stays);

    bodies[1]->WakeUp();
    Steps(1);
    EXPECT_EQ(Take(), stays);
    EXPECT_FALSE(bodies[1]->IsSleeping());

    // A sleeping body lifted off by hand leaves; put back, it comes again in its place.
    boxes[0]->transform().SetPosition(Vector3(-3, 5, 0));
    Steps(1);
    EXPECT_EQ(Take(),
              (Records{"Ground CollisionExit:B1", "B1 CollisionExit:Ground", "Ground CollisionStay:B2",
                       "B2 CollisionStay:Ground", "Ground CollisionStay:B3", "B3 CollisionStay:Ground"}));
    boxes[0]->transform().SetPosition(Vector3(-3, 0.5f, 0));
    Steps(1);
    EXPECT_EQ(Take(),
              (Records{"Ground CollisionEnter:B1", "B1 CollisionEnter:Ground", "Ground CollisionStay:B2",
                       "B2 CollisionStay:Ground", "Ground CollisionStay:B3", "B3 CollisionStay:Ground"}));

    // A box turned into a trigger while it rests: its collision ends and its trigger contact
    // begins in the same step, the exit first.
    boxes[2]->SetIsTrigger(true);
    Steps(1);
    EXPECT_EQ(Take(),
              (Records{"Ground CollisionStay:B1", "B1 CollisionStay:Ground", "Ground CollisionStay:B2",
                       "B2 CollisionStay:Ground", "Ground CollisionExit:B3", "B3 CollisionExit:Ground",
                       "Ground TriggerEnter:B3", "B3 TriggerEnter:Ground"}));
}

TEST_F(ContactOrder, ALayerWrittenBetweenStepsEndsAndStartsContactsInBothWorlds) {
    // A probe in a trigger zone, and a ball resting on a ground: each pair's filter reads the
    // objects' layers as they stand at every step.
    engine::BoxCollider* zone = Box("Zone", Vector3(0, 0, 0), Vector3(2), true);
    Journal(zone);
    engine::SphereCollider* probe = Sphere("Probe", Vector3(0, 0, 0), 0.25f);
    Body(probe, true);
    engine::BoxCollider* ground = Box("Ground", Vector3(20, -0.5f, 0), Vector3(10, 1, 10));
    Journal(ground);
    engine::SphereCollider* ball = Sphere("Ball", Vector3(20, 0.5f, 0), 0.5f);
    Body(ball);
    Steps(5);
    EXPECT_EQ(Take(),
              (Records{"Zone TriggerEnter:Probe", "Ground CollisionEnter:Ball", "Zone TriggerStay:Probe",
                       "Ground CollisionStay:Ball", "Zone TriggerStay:Probe", "Ground CollisionStay:Ball",
                       "Zone TriggerStay:Probe", "Ground CollisionStay:Ball", "Zone TriggerStay:Probe",
                       "Ground CollisionStay:Ball"}));

    engine::Layers::IgnoreLayerCollision(9, 0);
    probe->gameObject().layer = 9;  // written as game code writes it, with no call
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone TriggerExit:Probe", "Ground CollisionStay:Ball"}));
    probe->gameObject().layer = 0;
    ground->gameObject().layer = 9;
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone TriggerEnter:Probe", "Ground CollisionExit:Ball"}));
    Steps(25);
    EXPECT_LT(ball->transform().position().y, 0.0f) << "nothing holds the ball up any more";
}

TEST_F(ContactOrder, WhatThePairFiltersReadIsFollowedFromStepToStepWhileBodiesSleep) {
    // Balls asleep on grounds of their own, each pair changed in one way between two steps
    // (no change in the first), then woken: a pair that may no longer touch ends at the next
    // step in the collider world and lets its ball fall through in the dynamics world. The
    // filters keep their answers from step to step, so each change must reach them.
    struct Case {
        const char* name;
        int ballLayer;
        std::function<void(engine::Collider& ball, engine::Collider& ground)> change;
    };
    const Case cases[] = {
        {"unchanged", 0, [](engine::Collider&, engine::Collider&) {}},
        {"ball's layer written", 0,
         [](engine::Collider& ball, engine::Collider&) { ball.gameObject().layer = 9; }},
        {"ground's layer written", 0,
         [](engine::Collider&, engine::Collider& ground) { ground.gameObject().layer = 9; }},
        {"layer matrix changed", 10,
         [](engine::Collider&, engine::Collider&) { Physics::IgnoreLayerCollision(10, 0); }},
        {"pair ignored", 0,
         [](engine::Collider& ball, engine::Collider& ground) { Physics::IgnoreCollision(ball, ground); }},
        {"re-registered from its recycled record on an ignored layer", 0,
         [](engine::Collider& ball, engine::Collider&) {
             ball.SetEnabled(false);
             ball.gameObject().layer = 9;
             ball.SetEnabled(true);
         }},
        {"detection off", 0,
         [](engine::Collider& ball, engine::Collider&) {
             ball.attachedRigidbody()->SetDetectCollisions(false);
         }},
    };
    Physics::IgnoreLayerCollision(9, 0);
    std::vector<engine::SphereCollider*> balls;
    std::vector<engine::BoxCollider*> grounds;
    std::vector<test::ContactLog*> logs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float x = 10.0f * static_cast<float>(i);
        grounds.push_back(Box("Ground", Vector3(x, -0.5f, 0), Vector3(4, 1, 4)));
        logs.push_back(Log(grounds.back()));
        balls.push_back(Sphere("Ball", Vector3(x, 0.5f, 0), 0.5f));
        balls.back()->gameObject().layer = cases[i].ballLayer;
        Body(balls.back());
    }
    Steps(150);
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(balls[i]->attachedRigidbody()->IsSleeping()) << cases[i].name;
        EXPECT_EQ(logs[i]->TakeChanges(), (Records{"CollisionEnter:Ball"})) << cases[i].name;
    }
    for (size_t i = 0; i < std::size(cases); ++i) cases[i].change(*balls[i], *grounds[i]);
    Steps(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Records expected = i == 0 ? Records{"CollisionStay:Ball"} : Records{"CollisionExit:Ball"};
        EXPECT_EQ(logs[i]->Take(), expected) << cases[i].name;
        balls[i]->attachedRigidbody()->WakeUp();
    }
    Steps(25);
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (i == 0)
            EXPECT_NEAR(balls[i]->transform().position().y, 0.5f, 0.01f) << cases[i].name;
        else
            EXPECT_LT(balls[i]->transform().position().y, 0.0f) << cases[i].name << ": nothing holds it up";
    }
}

TEST_F(ContactOrder, AListenerAddedOrRemovedBetweenStepsIsHeardFromTheNextStep) {
    // A ball asleep on a ground that nobody hears: a listener added to the ball hears the next
    // step's stay, one added to the ground's object too; removed, it hears no more.
    engine::BoxCollider* ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(4, 1, 4));
    engine::SphereCollider* ball = Sphere("Ball", Vector3(0, 0.5f, 0), 0.5f);
    Body(ball);
    Steps(150);
    ASSERT_TRUE(ball->attachedRigidbody()->IsSleeping());
    test::ContactLog* ballLog = Log(ball);
    Steps(1);
    EXPECT_EQ(ballLog->Take(), (Records{"CollisionStay:Ground"}));
    test::ContactLog* groundLog = Log(ground);
    Steps(1);
    EXPECT_EQ(ballLog->Take(), (Records{"CollisionStay:Ground"}));
    EXPECT_EQ(groundLog->Take(), (Records{"CollisionStay:Ball"}));
    engine::DestroyImmediate(ballLog);
    Steps(1);
    EXPECT_EQ(groundLog->Take(), (Records{"CollisionStay:Ball"}));
    engine::DestroyImmediate(groundLog);
    Steps(1);
    EXPECT_EQ(physics().stats().contactPairs, 1);
}

TEST_F(ContactOrder, AListenerAddedByACallbackHearsTheRestOfThatPass) {
    // Pairs in this order: (Z2, B), (Z1, A), (Z4, B). Only Z1 listens at first; its enter adds
    // a listener to B, which hears its second pair in the same pass.
    engine::BoxCollider* z2 = Box("Z2", Vector3(0, 0, 0), Vector3(2), true);
    engine::BoxCollider* z1 = Box("Z1", Vector3(10, 0, 0), Vector3(2), true);
    Box("Z4", Vector3(1, 0, 0), Vector3(2), true);
    Body(Sphere("A", Vector3(10, 0, 0), 0.25f), true);
    engine::SphereCollider* b = Sphere("B", Vector3(0.5f, 0, 0), 0.25f);
    Body(b, true);
    test::ContactLog* z1Log = Log(z1);
    test::ContactLog* bLog = nullptr;
    z1Log->onEvent = [&](const std::string&, engine::Collider&) {
        if (!bLog) bLog = Log(b);
    };
    Steps(1);
    ASSERT_NE(bLog, nullptr);
    EXPECT_EQ(bLog->Take(), (Records{"TriggerEnter:Z4"}));
    Steps(1);
    EXPECT_EQ(bLog->Take(), (Records{"TriggerStay:Z2", "TriggerStay:Z4"}));
    (void)z2;
}

}  // namespace
