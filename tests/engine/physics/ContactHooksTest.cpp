// Deliveries to components that each override only some of the contact hooks: every component
// that overrides a hook hears it when and in the order it would if all of them listened to all.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

using engine::Collider;
using engine::Collision;
using engine::Rigidbody;
using engine::Vector3;
using Records = std::vector<std::string>;

namespace {

/// Every record of the listeners below, in the order heard, as "<object>.<listener> <Hook>:<other>".
Records g_journal;

/// A listener that overrides no contact hook itself; `act` (optional) runs after each record.
class Heard : public engine::Behaviour {
public:
    std::string label;
    std::function<void(const char* hook)> act;
    Collision lastCollision;

protected:
    void Note(const char* hook, Collider& other) {
        g_journal.push_back(gameObject().name + "." + label + " " + hook + ":" + other.gameObject().name);
        if (act) act(hook);
    }
    void Note(const char* hook, const Collision& c) {
        lastCollision = c;
        Note(hook, *c.collider);
    }
};

class Enters : public Heard {
public:
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
};
class Stays : public Heard {
public:
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
};
class Exits : public Heard {
public:
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
};

class ContactHooks : public test::PhysicsTest {
public:
    ContactHooks() { g_journal.clear(); }

    template <typename T>
    T* Listen(engine::Component* on, const char* label = nullptr) {
        T* l = on->gameObject().AddComponent<T>();
        l->label = label                       ? label
                   : std::is_same_v<T, Enters> ? "Enters"
                   : std::is_same_v<T, Stays>  ? "Stays"
                                               : "Exits";
        return l;
    }
    static Records Take() { return std::exchange(g_journal, {}); }
};

TEST_F(ContactHooks, EachSideHearsOnlyTheHooksItsComponentsOverrideInTheirOrder) {
    // A static trigger zone listening for stays then enters; a kinematic probe listening for
    // enters then exits.
    engine::BoxCollider* zone = Box("Zone", Vector3(0, 0, 0), Vector3(2), true);
    Listen<Stays>(zone);
    Listen<Enters>(zone);
    engine::SphereCollider* probe = Sphere("Probe", Vector3(-5, 0, 0), 0.25f);
    Body(probe, true);
    Listen<Enters>(probe);
    Listen<Exits>(probe);
    Steps(1);
    EXPECT_TRUE(Take().empty());

    probe->transform().SetPosition(Vector3(0, 0, 0));
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone.Enters TriggerEnter:Probe", "Probe.Enters TriggerEnter:Zone"}));
    Steps(2);
    EXPECT_EQ(Take(), (Records{"Zone.Stays TriggerStay:Probe", "Zone.Stays TriggerStay:Probe"}));
    probe->transform().SetPosition(Vector3(5, 0, 0));
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Probe.Exits TriggerExit:Zone"}));

    // Nobody listening on either side for a while: back in, the pair's enter is noted all the
    // same, so the exits are owed once listeners come.
    for (auto* go : {&zone->gameObject(), &probe->gameObject()}) {
        std::vector<Heard*> heard;
        for (const auto& comp : go->components())
            if (auto* h = dynamic_cast<Heard*>(comp.get())) heard.push_back(h);
        for (Heard* h : heard) engine::DestroyImmediate(h);
    }
    probe->transform().SetPosition(Vector3(0, 0, 0));
    Steps(2);
    Listen<Exits>(zone);
    Listen<Exits>(probe);
    probe->transform().SetPosition(Vector3(5, 0, 0));
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone.Exits TriggerExit:Probe", "Probe.Exits TriggerExit:Zone"}));
}

TEST_F(ContactHooks, AStayListenerAddedByACallbackHearsTheRestOfThatPass) {
    // Pairs in this order: (Z1, P), (Z2, P). P listens for enters only, Z2 for nothing; Z1's
    // first stay gives P a stay listener, which hears that same stay and the next pair's.
    engine::BoxCollider* z1 = Box("Z1", Vector3(0, 0, 0), Vector3(2), true);
    engine::BoxCollider* z2 = Box("Z2", Vector3(0.5f, 0, 0), Vector3(2), true);
    engine::SphereCollider* p = Sphere("P", Vector3(0.25f, 0, 0), 0.25f);
    Body(p, true);
    Listen<Enters>(p);
    Stays* z1Stays = Listen<Stays>(z1);
    bool added = false;
    z1Stays->act = [&](const char*) {
        if (!std::exchange(added, true)) Listen<Stays>(p);
    };
    Steps(1);
    EXPECT_EQ(Take(), (Records{"P.Enters TriggerEnter:Z1", "P.Enters TriggerEnter:Z2"}));
    Steps(1);
    EXPECT_EQ(Take(),
              (Records{"Z1.Stays TriggerStay:P", "P.Stays TriggerStay:Z1", "P.Stays TriggerStay:Z2"}));
    Steps(1);
    EXPECT_EQ(Take(),
              (Records{"Z1.Stays TriggerStay:P", "P.Stays TriggerStay:Z1", "P.Stays TriggerStay:Z2"}));
    (void)z2;
}

TEST_F(ContactHooks, AListenerDestroyedByAnEarlierOnesCallbackIsNotCalled) {
    // The zone's first stay listener destroys the second at once, then, a step later, itself:
    // the third hears every stay.
    engine::BoxCollider* zone = Box("Zone", Vector3(0, 0, 0), Vector3(2), true);
    Stays* first = Listen<Stays>(zone, "First");
    Stays* second = Listen<Stays>(zone, "Second");
    Listen<Stays>(zone, "Third");
    engine::SphereCollider* probe = Sphere("Probe", Vector3(0, 0, 0), 0.25f);
    Body(probe, true);
    int calls = 0;
    first->act = [&](const char*) {
        if (++calls == 1) engine::DestroyImmediate(second);
        if (calls == 2) engine::DestroyImmediate(first);
    };
    Steps(2);
    EXPECT_EQ(Take(), (Records{"Zone.First TriggerStay:Probe", "Zone.Third TriggerStay:Probe"}));
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone.First TriggerStay:Probe", "Zone.Third TriggerStay:Probe"}));
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Zone.Third TriggerStay:Probe"}));
}

TEST_F(ContactHooks, ACallbackThatRemovesTheOtherColliderEndsWhatItHears) {
    // The zone's first listener acts on the probe's collider inside a stay or an enter; the
    // zone's second listener and the probe's listeners hear what is left of that event.
    struct Case {
        const char* what;
        const char* hook;  // the zone's first listener acts on its first call of this hook
        void (*action)(engine::SphereCollider& probe);
        Records heard;
    } cases[] = {
        {"stay, collider destroyed at once",
         "TriggerStay",
         [](engine::SphereCollider& c) { engine::DestroyImmediate(&c); },
         {"Zone.Stays TriggerStay:Probe", "Zone.Exits TriggerExit:Probe", "Probe.Exits TriggerExit:Zone"}},
        {"stay, object destroyed at once",
         "TriggerStay",
         [](engine::SphereCollider& c) { engine::DestroyImmediate(&c.gameObject()); },
         {"Zone.Stays TriggerStay:Probe", "Zone.Exits TriggerExit:Probe"}},
        // Disabled, it lives on: the rest of the event still reaches both sides, its exit
        // comes at the end of the pass.
        {"stay, collider disabled",
         "TriggerStay",
         [](engine::SphereCollider& c) { c.SetEnabled(false); },
         {"Zone.Stays TriggerStay:Probe", "Zone.Stays2 TriggerStay:Probe", "Probe.Stays TriggerStay:Zone",
          "Zone.Exits TriggerExit:Probe", "Probe.Exits TriggerExit:Zone"}},
        {"stay, destroyed at the frame's end",
         "TriggerStay",
         [](engine::SphereCollider& c) { engine::Destroy(&c.gameObject()); },
         {"Zone.Stays TriggerStay:Probe", "Zone.Stays2 TriggerStay:Probe", "Zone.Exits TriggerExit:Probe"}},
        // Ended inside the enter: the probe never heard it begin, so it is owed no exit.
        {"enter, collider disabled",
         "TriggerEnter",
         [](engine::SphereCollider& c) { c.SetEnabled(false); },
         {"Zone.Enters TriggerEnter:Probe", "Zone.Exits TriggerExit:Probe"}},
        {"enter, collider destroyed at once",
         "TriggerEnter",
         [](engine::SphereCollider& c) { engine::DestroyImmediate(&c); },
         {"Zone.Enters TriggerEnter:Probe", "Zone.Exits TriggerExit:Probe"}},
    };
    for (const Case& c : cases) {
        engine::BoxCollider* zone = Box("Zone", Vector3(0, 0, 0), Vector3(2), true);
        engine::SphereCollider* probe = Sphere("Probe", Vector3(-5, 0, 0), 0.25f);
        Body(probe, true);
        const bool onEnter = std::string(c.hook) == "TriggerEnter";
        Heard* first = onEnter ? static_cast<Heard*>(Listen<Enters>(zone)) : Listen<Stays>(zone);
        Listen<Stays>(zone, "Stays2");
        Listen<Exits>(zone);
        Listen<Stays>(probe);
        Listen<Exits>(probe);
        bool done = false;
        first->act = [&](const char* hook) {
            if (std::string(hook) == c.hook && !std::exchange(done, true)) c.action(*probe);
        };
        probe->transform().SetPosition(Vector3(0, 0, 0));
        Steps(1);
        if (!onEnter) {
            EXPECT_TRUE(Take().empty()) << c.what << ": nobody listens for the enter";
            Steps(1);
        }
        Records heard = Take();
        EXPECT_EQ(heard, c.heard) << c.what;
        Steps(2);
        EXPECT_TRUE(Take().empty()) << c.what << ": the pair is over";
        EXPECT_EQ(physics().stats().contactPairs, 0) << c.what;
        engine::DestroyImmediate(&zone->gameObject());
        if (engine::GameObject* go = engine::GameObject::Find("Probe")) engine::DestroyImmediate(go);
        Steps(1);
        Take();
    }
}

TEST_F(ContactHooks, ACollisionHeardOnlyAsStaysOnOneSideAndEnterAndExitOnTheOtherAsleepAndWoken) {
    engine::BoxCollider* ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    Listen<Enters>(ground);
    Exits* groundExits = Listen<Exits>(ground);
    engine::BoxCollider* box = Box("Box", Vector3(0, 0.5f, 0));
    Rigidbody* body = Body(box);
    Stays* stays = Listen<Stays>(box);
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Ground.Enters CollisionEnter:Box"}));
    Steps(150);
    ASSERT_TRUE(body->IsSleeping());
    Records heard = Take();
    EXPECT_EQ(heard, Records(150, "Box.Stays CollisionStay:Ground"));

    // Asleep and woken, the stays keep coming with their points.
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Box.Stays CollisionStay:Ground"}));
    ASSERT_GE(stays->lastCollision.contactCount, 1);
    EXPECT_TRUE(test::Near3(stays->lastCollision.GetContact(0).normal, Vector3(0, 1, 0), 0.01f));
    EXPECT_EQ(stays->lastCollision.GetContact(0).thisCollider, box);
    EXPECT_EQ(stays->lastCollision.GetContact(0).otherCollider, ground);
    body->WakeUp();
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Box.Stays CollisionStay:Ground"}));
    EXPECT_FALSE(body->IsSleeping());

    // Lifted off: the exit only where it is heard, with no points; put back: the enter.
    box->transform().SetPosition(Vector3(0, 5, 0));
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Ground.Exits CollisionExit:Box"}));
    EXPECT_EQ(groundExits->lastCollision.contactCount, 0);
    EXPECT_EQ(groundExits->lastCollision.rigidbody, body);
    box->transform().SetPosition(Vector3(0, 0.5f, 0));
    body->SetVelocity(Vector3(0.0f));
    Steps(1);
    EXPECT_EQ(Take(), (Records{"Ground.Enters CollisionEnter:Box"}));
}

}  // namespace
