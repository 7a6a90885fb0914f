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

}  // namespace
