/*
 * Checks the order in which an object's hooks run from creation to destruction, and what happens
 * when hooks themselves create, disable, move or destroy objects, or throw. Probes and scripted
 * behaviours write "<object>.<hook>" lines to a journal; a test runs frames by hand and compares
 * the lines since the last clearing, so both order and absence are checked. Some tests hand the
 * probes a journal through a static pointer, set before the probes are added and reset to null
 * afterwards. Journals are declared so that they outlive the world, whose teardown can still run
 * hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/support/TestWorld.h"

using engine::GameObject;
using test::LifecycleProbe;

namespace {

using test::Journal;

TEST(Lifecycle, ParentAndTwoChildrenThroughCreationFrameDisableEnableDestroy) {
    Journal j;
    test::TestWorld tw;
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<LifecycleProbe>();
    GameObject* a = GameObject::Create("A", &parent->transform());
    a->AddComponent<LifecycleProbe>();
    GameObject* b = GameObject::Create("B", &parent->transform());
    b->AddComponent<LifecycleProbe>();
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"P.OnCreate", "P.OnEnable", "A.OnCreate", "A.OnEnable",
                                                  "B.OnCreate", "B.OnEnable"}));

    tw.Frame();
    // Each phase goes through all objects before the next begins, parent first: no OnFrame runs
    // until every OnStart has.
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"P.OnStart", "A.OnStart", "B.OnStart", "P.OnFrame", "A.OnFrame",
                                                  "B.OnFrame", "P.OnAfterFrame", "A.OnAfterFrame", "B.OnAfterFrame"}));

    parent->SetActive(false);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"P.OnDisable", "A.OnDisable", "B.OnDisable"}));
    tw.Frame();
    EXPECT_TRUE(j.Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"P.OnEnable", "A.OnEnable", "B.OnEnable"}));

    engine::Destroy(parent);
    EXPECT_TRUE(j.Take().empty()) << "destruction waits for the end of the frame";
    tw.Frame();
    // The waiting objects take part in one more whole frame, and every OnDisable comes before the
    // first OnDestroy, so none of them is destroyed while another is still enabled.
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"P.OnFrame", "A.OnFrame", "B.OnFrame", "P.OnAfterFrame",
                                                  "A.OnAfterFrame", "B.OnAfterFrame", "P.OnDisable", "A.OnDisable",
                                                  "B.OnDisable", "P.OnDestroy", "A.OnDestroy", "B.OnDestroy"}));
    EXPECT_EQ(tw.world().objectCount(), 0u);
}

}  // namespace

namespace {

using engine::Behaviour;
using engine::Ref;

// A behaviour whose OnFrame runs a scripted action once.
class Actor : public Behaviour {
public:
    std::function<void(Actor&)> onFrame;
    std::vector<std::string>* journal = nullptr;
    void OnStart() override { Note("OnStart"); }
    void OnFrame() override {
        Note("OnFrame");
        // Emptied before the call, so the action runs once. It runs from the local `f`, because an
        // action that destroys this actor takes the member with it.
        if (auto f = std::exchange(onFrame, nullptr)) f(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        // The journal is null until the maker sets it, after AddComponent, so an actor's first
        // OnEnable is not noted.
        if (journal) journal->push_back(gameObject().name + "." + hook);
    }
};

struct PassFixture {
    std::vector<std::string> lines;  // outlives the world: teardown hooks still write to it
    test::TestWorld tw;
    Actor* Make(const char* name) {
        auto* a = GameObject::Create(name)->AddComponent<Actor>();
        a->journal = &lines;
        return a;
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

TEST(Lifecycle, ChangesDuringAPassTakeEffectFromTheNextPass) {
    PassFixture f;
    Actor* a = f.Make("A");
    Actor* b = f.Make("B");
    Actor* c = f.Make("C");
    f.tw.Frame();
    f.Take();

    // A adds D and disables C; C is skipped for the rest of the pass, D waits for the next frame.
    Actor* d = nullptr;
    a->onFrame = [&](Actor&) {
        d = GameObject::Create("D")->AddComponent<Actor>();
        d->journal = &f.lines;
        c->SetEnabled(false);
    };
    f.tw.Frame();
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"A.OnFrame", "C.OnDisable", "B.OnFrame"}));

    // Re-enabled during the pass: it joins from the next one.
    b->onFrame = [&](Actor&) { c->SetEnabled(true); };
    f.tw.Frame();
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"D.OnStart", "A.OnFrame", "B.OnFrame", "C.OnEnable", "D.OnFrame"}));

    // B destroys itself and A (already run) immediately; C and D still run, nothing dangles.
    b->onFrame = [&](Actor& self) {
        // What follows in this lambda reads only the test's own variables, as `self` is gone after
        // this line.
        engine::DestroyImmediate(&self.gameObject());
        engine::DestroyImmediate(&a->gameObject());
    };
    f.tw.Frame();
    // C lost its place when it was disabled and rejoined behind D, so D now runs first.
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"A.OnFrame", "B.OnFrame", "B.OnDisable", "B.OnDestroy", "A.OnDisable",
                                                  "A.OnDestroy", "D.OnFrame", "C.OnFrame"}));
    f.tw.Frame();
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"D.OnFrame", "C.OnFrame"}));
}

TEST(Lifecycle, DisabledComponentIsCreatedButNeitherEnabledNorStarted) {
    std::vector<std::string> lines;
    test::TestWorld tw;
    // Set before the probe is added and cleared at the end, as it points to a local.
    LifecycleProbe::NextJournal() = &lines;
    GameObject* go = GameObject::Create("G");
    go->SetActive(false);
    auto* p = go->AddComponent<LifecycleProbe>();
    EXPECT_TRUE(lines.empty()) << "nothing runs on an inactive object";
    p->SetEnabled(false);
    go->SetActive(true);
    tw.Frames(2);
    // Activation runs OnCreate even with the component disabled, while OnEnable and OnStart hold
    // back until it is enabled below.
    EXPECT_EQ(lines, (std::vector<std::string>{"G.OnCreate"}));
    lines.clear();
    p->SetEnabled(true);
    tw.Frame();
    EXPECT_EQ(lines, (std::vector<std::string>{"G.OnEnable", "G.OnStart", "G.OnFrame", "G.OnAfterFrame"}));
    LifecycleProbe::NextJournal() = nullptr;
}

TEST(Lifecycle, RefIsEmptyAfterDestructionAndThrowsOnDereference) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("G");
    auto* probe = go->AddComponent<LifecycleProbe>();
    Ref<GameObject> goRef(go);
    Ref<LifecycleProbe> probeRef(probe);
    // Made from a Ref to the derived class; it must empty along with that one when the component
    // is destroyed.
    Ref<Behaviour> asBase(probeRef);
    engine::Destroy(go);
    EXPECT_TRUE(goRef) << "a pending destruction still reads until the end of the frame";
    EXPECT_TRUE(go->IsDestroyPending());
    tw.Frame();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(probeRef.get(), nullptr);
    EXPECT_TRUE(probeRef == nullptr);
    try {
        probeRef->SetEnabled(false);
        ADD_FAILURE() << "dereferencing an empty Ref must throw";
    } catch (const engine::MissingReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("LifecycleProbe"), std::string::npos) << e.what();
    }
    // A Ref that never pointed at anything throws in the same way as one whose object is gone.
    EXPECT_THROW(*Ref<GameObject>(), engine::MissingReferenceError);
}

// Runs a scripted action when it is disabled.
class OnDisableHook : public Behaviour {
public:
    std::function<void()> action;
    void OnDisable() override {
        if (auto f = std::exchange(action, nullptr)) f();
    }
};

TEST(Lifecycle, DeactivationCopesWithHooksThatDestroyOrMoveLaterSiblings) {
    test::TestWorld tw;
    GameObject* p = GameObject::Create("P");
    GameObject* a = GameObject::Create("A", &p->transform());
    GameObject* b = GameObject::Create("B", &p->transform());
    GameObject* c = GameObject::Create("C", &p->transform());
    b->AddComponent<LifecycleProbe>();
    Ref<GameObject> bRef(b);
    // A is the first child to be switched off, so this runs while the parent still has B and C
    // ahead of it in its walk. A walk that trusted the list it began with would meet a destroyed B
    // and switch off a C that is no longer a child.
    a->AddComponent<OnDisableHook>()->action = [&] {
        engine::DestroyImmediate(b);
        c->transform().SetParent(nullptr);
    };
    p->SetActive(false);
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_FALSE(bRef);
    EXPECT_TRUE(c->activeInHierarchy()) << "moved to the root by the hook, it stays active";
    // A alone is left: B is destroyed and C has moved away.
    EXPECT_EQ(p->transform().childCount(), 1);
}

struct Targetable {
    virtual ~Targetable() = default;
};
struct PlainTarget : Targetable {};  // implements the interface without being an engine object

TEST(LifecycleDeathTest, RefToSomethingThatIsNoEngineObjectIsAsserted) {
    // The threadsafe style starts a fresh process for the death test instead of merely forking,
    // which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PlainTarget plain;
    // Debug builds stop at the assertion; the Ref would otherwise read as empty at once.
    EXPECT_DEBUG_DEATH(
        {
            Ref<Targetable> ref(&plain);
            EXPECT_FALSE(ref);
        },
        "not an engine object");
}

class Thrower : public Behaviour {
public:
    int frames = 0;
    void OnFrame() override {
        // Counted before the throw, so the test can tell that the hook is called again in the
        // second frame.
        ++frames;
        throw std::runtime_error("boom in OnFrame");
    }
};

TEST(Lifecycle, AnExceptionInAHookIsLoggedWithItsObjectAndTheFrameGoesOn) {
    test::TestWorld tw;
    tw.log().ExpectError("boom in OnFrame");
    auto* t = GameObject::Create("Bad")->AddComponent<Thrower>();
    // Static, so it is still there while the world is torn down; cleared because a repeated run
    // finds the old lines.
    static std::vector<std::string> lines;
    lines.clear();
    LifecycleProbe::NextJournal() = &lines;
    GameObject::Create("Good")->AddComponent<LifecycleProbe>();
    tw.Frames(2);
    LifecycleProbe::NextJournal() = nullptr;
    EXPECT_EQ(t->frames, 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Good.OnFrame"), 2);
    ASSERT_TRUE(tw.log().Contains(engine::LogLevel::Exception, "boom in OnFrame"));
    EXPECT_EQ(tw.log().records().back().context, "Bad");
}

TEST(Lifecycle, DestroyWithDelayWaitsForGameTime) {
    test::TestWorld tw;
    Ref<GameObject> go(GameObject::Create("Timed"));
    engine::Destroy(go.get(), 0.5f);
    tw.Frames(29);  // 29/60 s < 0.5 s
    EXPECT_TRUE(go);
    // 31 frames in all, 31/60 or about 0.517 s, are past the delay; the exact boundary at 30
    // frames is left out, where rounding would decide.
    tw.Frames(2);
    EXPECT_FALSE(go);
}

TEST(Lifecycle, ComponentLookupAcrossTheHierarchy) {
    test::TestWorld tw;
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", &root->transform());
    GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
    auto* a = root->AddComponent<LifecycleProbe>();
    auto* c = leaf->AddComponent<LifecycleProbe>();
    mid->SetActive(false);
    // Mid is inactive, which hides Leaf below it although Leaf itself was never switched off.
    EXPECT_EQ(root->GetComponentsInChildren<LifecycleProbe>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<LifecycleProbe>(true), (std::vector<LifecycleProbe*>{a, c}));
    EXPECT_EQ(root->GetComponentInChildren<Behaviour>(), a) << "interfaces and bases are found by cast";
    // The search begins at the object itself, so Leaf finds its own probe, not Root's.
    EXPECT_EQ(leaf->GetComponentInParent<LifecycleProbe>(true), c);
    EXPECT_EQ(root->transform().Find("Mid/Leaf"), &leaf->transform());
    EXPECT_EQ(root->transform().Find("Mid/None"), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<LifecycleProbe>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<LifecycleProbe>(true).size(), 2u);
}

}  // namespace

namespace {

class Spawner : public engine::Behaviour {
public:
    void OnStart() override {
        // Creates and enables Late in the middle of the start pass, so its OnStart joins a queue
        // that is being worked through.
        auto* late = engine::GameObject::Create("Late")->AddComponent<LifecycleProbe>();
        (void)late;
    }
};

TEST(Lifecycle, StartQueueSurvivesDestructionBeforeTheFirstFrameAndAdditionsDuringStarts) {
    std::vector<std::string> lines;
    test::TestWorld tw;
    LifecycleProbe::NextJournal() = &lines;
    GameObject::Create("A")->AddComponent<LifecycleProbe>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<LifecycleProbe>();
    GameObject::Create("S")->AddComponent<Spawner>();
    GameObject::Create("C")->AddComponent<LifecycleProbe>();
    // B is still waiting for its OnStart; the start pass must get past it without calling it.
    engine::DestroyImmediate(b);
    // Drops the creation lines and those of B's removal.
    lines.clear();
    tw.Frame();
    tw.Frame();
    // Late was created during the start pass: it starts at the next start phase of the same
    // frame (the one before OnFrame), so it runs in that frame already.
    EXPECT_EQ(lines, (std::vector<std::string>{"A.OnStart", "Late.OnCreate", "Late.OnEnable", "C.OnStart",
                                               "Late.OnStart", "A.OnFrame", "C.OnFrame", "Late.OnFrame",
                                               "A.OnAfterFrame", "C.OnAfterFrame", "Late.OnAfterFrame",
                                               "A.OnFrame", "C.OnFrame", "Late.OnFrame", "A.OnAfterFrame",
                                               "C.OnAfterFrame", "Late.OnAfterFrame"}));
    LifecycleProbe::NextJournal() = nullptr;
}

}  // namespace
