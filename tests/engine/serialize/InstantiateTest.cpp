/*
 * Checks what engine::Instantiate copies, what it leaves behind and when the copy's hooks run. The
 * tests build an original in code or load it as a template, copy it, and compare fields,
 * references and placement on both sides. LifecycleProbe components report their hooks to the
 * fixture's journal; Take() hands over the entries since the previous call, so it is also used to
 * drop those of the set-up. Pointer comparisons tell references moved into the copy from those
 * kept.
 */
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/Instantiate.h"
#include "tests/engine/serialize/TestTypes.h"
#include "tests/support/ContentWorld.h"

using engine::GameObject;
using engine::Vector3;
using test::AllKinds;
using test::LifecycleProbe;
using test::Target;

namespace {

using test::Journal;

// Gives each test its own world with the test types registered. Instantiate refuses a component
// type that is not registered, so this has to happen before the first copy.
class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest() { test::RegisterTestTypes(cw.types()); }
    Journal journal;  // first: the world's teardown hooks still write to it
    test::ContentWorld cw;
};

// A live tree: Root (AllKinds, probe) > Inner (Target, probe) > Deep (inactive, probe); and
// Outside, a separate object the root refers to.
TEST_F(InstantiateTest, CopiesTheTreeRemapsInnerReferencesKeepsOuterOnesAndRunsTheHooks) {
    GameObject* outside = GameObject::Create("Outside");
    auto* outsideTarget = outside->AddComponent<Target>();
    GameObject* root = GameObject::Create("Root");
    root->tag = "Enemy";
    root->layer = 3;
    root->transform().SetLocalPosition(Vector3(1, 2, 3));
    auto* kinds = root->AddComponent<AllKinds>();
    root->AddComponent<LifecycleProbe>();
    GameObject* inner = GameObject::Create("Inner", &root->transform());
    inner->transform().SetLocalPosition(Vector3(0, 5, 0));
    auto* innerTarget = inner->AddComponent<Target>();
    inner->AddComponent<LifecycleProbe>();
    GameObject* deep = GameObject::Create("Deep", &inner->transform());
    // Disabled component and inactive object are two separate flags. Both are set so that the copy
    // can be checked for each.
    deep->AddComponent<LifecycleProbe>()->SetEnabled(false);
    deep->SetActive(false);
    innerTarget->hits = 9;
    // said and runtime are not registered fields. They get values here so that the copy, which
    // must start from the initializers, differs visibly from the original.
    innerTarget->said = "run-time state";
    kinds->i = 42;
    kinds->runtime = 7;
    kinds->object = inner;
    kinds->component = innerTarget;
    // Points at the root itself, which must become the root of the copy just as a child becomes
    // its counterpart.
    kinds->wave.spawn = root;
    // One list with a target inside the tree and one outside it: the first entry has to change in
    // the copy, the second has to stay.
    kinds->targets = {innerTarget, outsideTarget};
    kinds->prefab = outside;
    // Builds a persistent call by hand. No loader runs here to look up the method name, so
    // resolved is filled from Target's method list; typeid(void()) asks for the form of Hit
    // without arguments.
    kinds->onFire.calls.push_back({});
    kinds->onFire.calls.back().target = innerTarget;
    kinds->onFire.calls.back().method = "Hit";
    kinds->onFire.calls.back().resolved = engine::MethodListOf<Target>().Find("Hit", typeid(void()));
    // Drops the hooks of the originals, so that the next Take() holds only what Instantiate
    // caused.
    journal.Take();

    GameObject* copy = engine::Instantiate(root);
    ASSERT_TRUE(copy);
    // A parent's hooks come before its child's, and only the root's name gets "(Clone)". Deep has
    // a probe too but is inactive, so it reports nothing.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Root(Clone).OnCreate", "Root(Clone).OnEnable",
                                                        "Inner.OnCreate", "Inner.OnEnable"}))
        << "creation hooks ran before Instantiate returned; the inactive child got none";
    EXPECT_EQ(copy->name, "Root(Clone)");
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copy->layer, 3);
    EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->scene(), root->scene());
    ASSERT_EQ(copy->transform().childCount(), 1);
    GameObject* innerCopy = &copy->transform().GetChild(0)->gameObject();
    // The root's (1, 2, 3) plus the local (0, 5, 0). It shows that the child's position is copied
    // as local and follows the copied parent.
    EXPECT_EQ(innerCopy->transform().position(), Vector3(1, 7, 3));
    GameObject* deepCopy = &innerCopy->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(deepCopy->activeSelf());
    EXPECT_FALSE(deepCopy->GetComponent<LifecycleProbe>()->enabled());

    auto* k = copy->GetComponent<AllKinds>();
    auto* t = innerCopy->GetComponent<Target>();
    EXPECT_EQ(k->i, 42);
    EXPECT_EQ(k->runtime, 0) << "run-time state starts from its initializer";
    EXPECT_EQ(t->hits, 9);
    EXPECT_EQ(t->said, "") << "not a field";
    EXPECT_EQ(k->object.get(), innerCopy);
    EXPECT_EQ(k->component.get(), t);
    EXPECT_EQ(k->wave.spawn.get(), copy);
    ASSERT_EQ(k->targets.size(), 2u);
    EXPECT_EQ(k->targets[0].get(), t);
    EXPECT_EQ(k->targets[1].get(), outsideTarget) << "references out of the tree are kept";
    EXPECT_EQ(k->prefab.get(), outside);
    // Raises the copy's hits from 9 to 10. If the event still pointed at the original target, the
    // two checks below would fail together.
    k->onFire.Invoke();
    EXPECT_EQ(t->hits, 10);
    EXPECT_EQ(innerTarget->hits, 9) << "the copied event calls the copy";
    EXPECT_EQ(kinds->object.get(), inner) << "the original is untouched";

    // The originals have not seen a frame either, so this one starts both trees, with the original
    // root first.
    cw.tw().Frame();
    auto started = journal.Take();
    EXPECT_EQ(started[0], "Root.OnStart");
    EXPECT_NE(std::find(started.begin(), started.end(), "Root(Clone).OnStart"), started.end())
        << "OnStart waits for the next frame";
}

// The parent is moved and turned by 90 degrees, so world and local values differ: a position or
// rotation taken as local would miss both checks below.
TEST_F(InstantiateTest, PlacesTheCopyInWorldSpaceUnderAParentAndReturnsTheMatchingComponent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition(Vector3(10, 0, 0));
    parent->transform().SetRotation(engine::Euler(0, 90, 0));
    GameObject* original = GameObject::Create("Original");
    original->AddComponent<LifecycleProbe>();
    auto* target = original->AddComponent<Target>();
    target->hits = 3;

    GameObject* placed =
        engine::Instantiate(original, Vector3(1, 2, 3), engine::Euler(0, 45, 0), &parent->transform());
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->transform().parent(), &parent->transform());
    EXPECT_NEAR(glm::distance(placed->transform().position(), Vector3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(placed->transform().eulerAngles().y, 45.0f, 1e-3f);

    // Given a component, Instantiate copies the whole object and returns the component that
    // corresponds to it. The original still stands apart from parent, so the earlier placed copy
    // plays no part.
    Target* copy = engine::Instantiate(target);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, target);
    EXPECT_EQ(copy->hits, 3);
    EXPECT_EQ(copy->gameObject().name, "Original(Clone)");
    // One more than the probe and the Target added above, which shows that the copy has the
    // complete object and not just the component passed in.
    EXPECT_EQ(copy->gameObject().components().size(), 3u);
}

TEST_F(InstantiateTest, AnUnregisteredComponentTypeIsAnErrorAndNothingIsCreated) {
    class Unregistered : public engine::Behaviour {};
    GameObject* original = GameObject::Create("Original");
    // The unregistered type sits on the child, so a copy that checked types only while creating
    // objects could already have made the root.
    GameObject::Create("Child", &original->transform())->AddComponent<Unregistered>();
    // Counted after the original and its child exist, so any object left over from the refused
    // copy raises the number.
    const size_t before = cw.world().objectCount();
    // The expected log entry is announced before the call that produces it.
    cw.log().ExpectError("is not registered");
    EXPECT_EQ(engine::Instantiate(original), nullptr);
    EXPECT_EQ(cw.world().objectCount(), before);
    cw.log().ExpectError("null");
    // An empty reference is reported in the log and answered with null instead of being followed.
    EXPECT_EQ(engine::Instantiate(engine::Ref<GameObject>()), nullptr);
}

TEST_F(InstantiateTest, TemplateObjectsAreCopiedLiveAndTheTemplateStaysOutOfTheScene) {
    cw.Write("templates/Turret.json", R"({"name": "Turret", "components": [{"type": "LifecycleProbe"}],
        "children": [{"name": "Barrel", "components": [{"type": "Target", "hits": 1}]}]})");
    auto t = cw.content().LoadTemplate("Turret");
    ASSERT_TRUE(t.ok()) << t.error().ToString();
    // Loading builds real objects with a probe on them, yet they stay outside the scene: no hooks,
    // not found by name and not among the root objects.
    EXPECT_TRUE(journal.Take().empty()) << "a template object never runs a hook";
    EXPECT_EQ(GameObject::Find("Turret"), nullptr);
    EXPECT_TRUE(engine::Scene(cw.world().activeScene()).GetRootGameObjects().empty());

    // Two copies of one template must be independent live objects. Each one runs its own hooks and
    // becomes a root of the active scene, which gives the count of 2 below.
    GameObject* a = engine::Instantiate(t.value());
    GameObject* b = engine::Instantiate(t.value());
    ASSERT_TRUE(a && b);
    // Only Turret carries a probe; Barrel is copied as well but has nothing that reports.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Turret(Clone).OnCreate", "Turret(Clone).OnEnable",
                                                        "Turret(Clone).OnCreate", "Turret(Clone).OnEnable"}));
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->scene().handle(), cw.world().activeScene());
    EXPECT_EQ(engine::Scene(cw.world().activeScene()).GetRootGameObjects().size(), 2u);
    EXPECT_FALSE(cw.content().IsTemplateObject(*a));
}

}  // namespace
