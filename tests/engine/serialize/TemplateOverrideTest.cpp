/*
 * Builds a scene whose objects are instances of one template and checks how the two sets of values
 * merge. The template and the scene are written as JSON, BuildScene turns them into objects, and
 * the roots are finished before anything is read. The checks then cover an instance with
 * overrides, one without, and a separate object that refers to both the first instance and the
 * template. The template is loaded last to show that building instances did not change it.
 */
#include <gtest/gtest.h>

#include "engine/serialize/Content.h"
#include "tests/engine/serialize/TestTypes.h"
#include "tests/support/ContentWorld.h"

using engine::GameObject;
using engine::Vector3;
using test::AllKinds;
using test::Target;

namespace {

// Values come in component order, so comparing the list checks order and count as well as hits.
std::vector<int> Hits(const GameObject& go) {
    std::vector<int> out;
    for (Target* t : go.GetComponents<Target>()) out.push_back(t->hits);
    return out;
}

TEST(TemplateOverride, SceneValuesGoOnTopOfTheTemplatesMatchedByTypeIndexAndName) {
    test::ContentWorld cw;
    test::RegisterTestTypes(cw.types());
    // Two Targets on the root make matching by index visible. The inner reference is written as a
    // path from the template's own name.
    cw.Write("templates/Turret.json", R"({
        "name": "Turret", "tag": "Player",
        "transform": {"position": {"x": 1, "y": 2, "z": 3}, "rotation": {"x": 0, "y": 90, "z": 0}},
        "components": [{"type": "Target", "hits": 1}, {"type": "Target", "hits": 2},
                       {"type": "AllKinds", "i": 5, "s": "base", "object": {"ref": "Turret/Barrel"}}],
        "children": [{"name": "Barrel", "components": [{"type": "Target", "hits": 3}]}, {"name": "Base"}]})");
    // The index counts within a type, so the AllKinds entry between the Targets shifts nothing:
    // the empty first entry keeps 1, the second turns 2 into 20, and the third has no partner and
    // is added with 99. References into the instance use its new name, T1.
    cw.Write("scenes/Main.scene.json", R"({"objects": [
        {"template": "Turret", "name": "T1", "transform": {"position": {"x": 10}},
         "components": [{"type": "Target"}, {"type": "Target", "hits": 20},
                        {"type": "AllKinds", "s": "over", "component": {"ref": "T1/Barrel"}},
                        {"type": "Target", "hits": 99}],
         "children": [{"name": "Barrel", "components": [{"type": "Target", "hits": 30}]}, {"name": "Extra"}]},
        {"template": "Turret"},
        {"name": "Watcher", "components": [{"type": "AllKinds", "object": {"ref": "T1/Barrel"},
                                            "prefab": {"template": "Turret"}}]}]})");
    int scene = cw.world().CreateScene("Main", -1);
    auto built = cw.content().BuildScene("Main", scene);
    ASSERT_TRUE(built.ok()) << built.error().ToString();
    ASSERT_EQ(built.value().size(), 3u);
    for (GameObject* root : built.value()) cw.world().FinishConstruction(*root);

    GameObject* t1 = built.value()[0];
    EXPECT_EQ(t1->name, "T1");
    EXPECT_EQ(t1->tag, "Player");
    EXPECT_TRUE(t1->activeInHierarchy());
    // The scene gives x alone, so 10 replaces 1 while 2 and 3 stay.
    EXPECT_EQ(t1->transform().localPosition(), Vector3(10, 2, 3))
        << "transform values are overridden key by key";
    EXPECT_NEAR(t1->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(Hits(*t1), (std::vector<int>{1, 20, 99}))
        << "matched by type and index; an unmatched one is added";
    auto* k = t1->GetComponent<AllKinds>();
    // Barrel is matched by name and merged in place, Base is kept, and Extra goes after the
    // template's children.
    ASSERT_EQ(t1->transform().childCount(), 3);
    GameObject* barrel = &t1->transform().GetChild(0)->gameObject();
    EXPECT_EQ(barrel->name, "Barrel");
    EXPECT_EQ(Hits(*barrel), std::vector<int>{30});
    EXPECT_EQ(t1->transform().GetChild(1)->gameObject().name, "Base");
    EXPECT_EQ(t1->transform().GetChild(2)->gameObject().name, "Extra");
    EXPECT_EQ(k->i, 5);
    EXPECT_EQ(k->s, "over");
    EXPECT_EQ(k->object.get(), barrel) << "the template's inner reference points into this copy";
    EXPECT_EQ(k->component.get(), barrel->GetComponent<Target>());

    GameObject* plain = built.value()[1];
    EXPECT_EQ(plain->name, "Turret");
    EXPECT_EQ(Hits(*plain), (std::vector<int>{1, 2}));
    // Each instance's inner reference leads to its own Barrel, so this one must not find T1's.
    EXPECT_EQ(plain->GetComponent<AllKinds>()->object.get(), &plain->transform().GetChild(0)->gameObject());

    auto* watcher = built.value()[2]->GetComponent<AllKinds>();
    EXPECT_EQ(watcher->object.get(), barrel);
    auto turret = cw.content().LoadTemplate("Turret");
    ASSERT_TRUE(turret.ok());
    // A template reference gives the loaded template object itself, not a new instance.
    EXPECT_EQ(watcher->prefab.get(), turret.value());
    EXPECT_EQ(Hits(turret.value()->transform().GetChild(0)->gameObject()), std::vector<int>{3})
        << "the template itself is untouched";
}

}  // namespace
