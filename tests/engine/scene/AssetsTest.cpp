/*
 * Writes small JSON files into a test world and checks that assets load once per name, with the
 * right type, and that unused ones are dropped. The second test builds a web of references from
 * templates, settings and one scene, asks for an unload, runs a frame and looks at what survived.
 * It watches through weak handles, because a Ref held by the test would itself keep its target
 * loaded.
 */
#include "engine/scene/Assets.h"

#include <gtest/gtest.h>

#include "tests/engine/serialize/TestTypes.h"
#include "tests/support/ContentWorld.h"

using engine::GameObject;

namespace {

// True while the object a weak handle names is alive (a weak_ptr is not a use).
bool Alive(const std::weak_ptr<engine::ObjectHandle>& h) {
    // Dead means either that the handle itself is gone, so lock gives null, or that the handle
    // remains but its object pointer was cleared.
    auto locked = h.lock();
    return locked && locked->object;
}

TEST(Assets, LoadsOnceByNameAndChecksTheType) {
    test::ContentWorld cw;
    test::RegisterTestTypes(cw.types());
    cw.Write("config/Rules.json", R"({"type": "Settings", "fields": {"level": 2}})");
    auto a = engine::Assets::Load<test::Settings>("Rules");
    ASSERT_TRUE(a.ok()) << a.error().ToString();
    auto b = engine::Assets::Load<test::Settings>("Rules");
    ASSERT_TRUE(b.ok());
    // The same pointer and a single loaded call show that the second load was answered with the
    // first object.
    EXPECT_EQ(a.value(), b.value());
    EXPECT_EQ(a.value()->loadedCalls, 1);
    EXPECT_EQ(a.value()->name, "Rules");
    auto wrong = engine::Assets::Load<test::AllKinds>("Rules");
    EXPECT_FALSE(wrong.ok());
}

TEST(Assets, UnloadUnusedDropsWhatNothingRefersToOnTheNextFrame) {
    test::ContentWorld cw;
    test::RegisterTestTypes(cw.types());
    cw.Write("templates/Used.json", R"({"name": "Used", "components": [{"type": "Target"}]})");
    // Unused and OnlyUnused each refer to themselves too, so a plain count of references would
    // never reach zero; they can go only if use is judged from outside the cycle.
    cw.Write("templates/Unused.json", R"({"name": "Unused", "components": [{"type": "AllKinds",
        "settings": {"asset": "OnlyUnused"}, "object": {"ref": "Unused"}}]})");
    cw.Write("config/OnlyUnused.json",
             R"({"type": "Settings", "fields": {"other": {"asset": "OnlyUnused"}}})");
    // No file refers to this asset, so only the Ref taken below keeps it, and through its prefab
    // field the Chained template.
    cw.Write("config/HeldInCode.json",
             R"({"type": "Settings", "fields": {"prefab": {"template": "Chained"}}})");
    cw.Write("templates/Chained.json", R"({"name": "Chained"})");
    cw.Write("scenes/S.scene.json", R"({"objects": [{"name": "User", "components": [{"type": "AllKinds",
        "prefab": {"template": "Used"}}]}]})");
    int scene = cw.world().CreateScene("S", -1);
    auto built = cw.content().BuildScene("S", scene);
    ASSERT_TRUE(built.ok()) << built.error().ToString();
    cw.world().FinishConstruction(*built.value()[0]);

    auto used = cw.content().LoadTemplate("Used");
    auto unused = cw.content().LoadTemplate("Unused");
    auto onlyUnused = cw.content().LoadAsset("OnlyUnused");
    auto held = cw.content().LoadAsset<test::Settings>("HeldInCode");
    ASSERT_TRUE(used.ok() && unused.ok() && onlyUnused.ok() && held.ok());
    std::weak_ptr<engine::ObjectHandle> wUsed = used.value()->Handle(), wUnused = unused.value()->Handle(),
                                        wOnly = onlyUnused.value()->Handle(),
                                        wChained = held.value()->prefab->Handle();
    engine::Ref<test::Settings> keep(held.value());  // a run-time reference, not a field

    auto op = engine::Assets::UnloadUnusedAssets();
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(Alive(wUnused));
    cw.tw().Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(Alive(wUsed)) << "a scene object's field refers to it";
    EXPECT_FALSE(Alive(wUnused));
    EXPECT_FALSE(Alive(wOnly)) << "only an unused template (and itself) refer to it";
    EXPECT_TRUE(keep) << "any Ref is a use";
    EXPECT_TRUE(Alive(wChained)) << "what a used asset refers to stays";

    auto again = cw.content().LoadTemplate("Unused");
    ASSERT_TRUE(again.ok()) << "a dropped template loads again on demand";
    // OnlyUnused was dropped as well, so a filled field shows that the reload brought it back with
    // the template.
    EXPECT_TRUE(again.value()->GetComponent<test::AllKinds>()->settings);
}

}  // namespace
