/*
 * Checks how component and asset fields are filled from JSON, how they are written back, and how
 * events stored in such fields call their targets. The fixture registers the test types and writes
 * a small set of linked files, and its tests load from them; the one for other value forms writes
 * a template of its own. The round trip loads a written template under a second name and compares
 * the two written texts. The last test needs no content and changes a plain event while it is
 * being invoked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Rotation.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/Instantiate.h"
#include "tests/engine/serialize/TestTypes.h"
#include "tests/support/ContentWorld.h"

using engine::GameObject;
using test::AllKinds;
using test::Settings;
using test::Target;

namespace {

// Template that the reading, writing and event tests share. The i64 value is 2^53 + 1, which a
// double cannot hold, so a reader that went through double would give ...992. The curve keys stand
// out of time order, which makes the sorting visible. A component's own "type" key names its
// class, so the field that is also called type can only be given inside "fields".
const char* kKinds = R"({
  "name": "Kinds", "tag": "Player", "layer": "Water",
  "transform": {"position": {"x": 1, "y": 2, "z": 3}, "rotation": {"x": 0, "y": 90, "z": 0}, "scale": [2, 2, 2]},
  "components": [{
    "type": "AllKinds", "enabled": false,
    "b": true, "i": -7, "u8": 255, "i64": 9007199254740993, "f": 0.1, "speed": 10, "d": 0.125,
    "s": "h\u00e9llo \"q\"", "mode": "Jump", "unnamed": 2,
    "v2": {"x": 1, "y": 2}, "v3": [1, 2, 3], "v4": {"x": 1, "y": 2, "z": 3, "w": 4},
    "v2i": {"x": -1, "y": 2}, "v3i": [1, 2, 3],
    "q": {"x": 0, "y": 0, "z": 0.70710678, "w": 0.70710678},
    "color": {"r": 1, "g": 0.5, "b": 0.25},
    "curve": {"keys": [{"time": 1, "value": 2, "inTangent": 0.5, "outTangent": "Infinity"}, {"time": 0, "value": 0}]},
    "gradient": {"colorKeys": [{"color": {"r": 1, "g": 0, "b": 0, "a": 1}, "time": 0},
                               {"color": {"r": 0, "g": 0, "b": 1, "a": 1}, "time": 1}],
                 "alphaKeys": [{"alpha": 0.5, "time": 0.5}], "mode": "Fixed"},
    "mask": ["Default", "Water"],
    "object": {"ref": "Kinds/Child"},
    "component": {"ref": "Kinds/Child"},
    "prefab": {"template": "Bullet"},
    "settings": {"asset": "Main"},
    "wave": {"count": 3, "spawn": {"ref": "Kinds"}},
    "ints": [-5, 0, 5],
    "waves": [{"count": 2}, {"delay": 1.5, "spawn": {"template": "Bullet"}}],
    "targets": [{"ref": "Kinds/Child"}, null],
    "onFire": [{"target": {"ref": "Kinds/Child"}, "method": "Hit"},
               {"target": {"ref": "Kinds/Child"}, "component": "Target", "method": "Add", "argument": 5},
               {"target": {"ref": "Kinds/Child"}, "method": "Say", "argument": "hi"},
               {"target": {"ref": "Kinds/Child"}, "method": "Scale", "argument": 3},
               {"target": {"ref": "Kinds/Child"}, "method": "SetActive", "argument": false}],
    "onValue": [{"target": {"ref": "Kinds/Child"}, "method": "Scale"}],
    "fields": {"type": "special"}
  }],
  "children": [{"name": "Child", "components": [{"type": "Target", "hits": 4}]}]
})";

// Holds the content world with its files for one test; gtest builds a new fixture for each test,
// so loaded templates and assets do not carry over.
class FieldsTest : public ::testing::Test {
protected:
    // Types are registered and files written before any test body loads something, because Kinds
    // refers to Bullet and Main, and Main refers to Bullet and to itself.
    FieldsTest() {
        test::RegisterTestTypes(cw.types());
        cw.Write("templates/Kinds.json", kKinds);
        cw.Write("templates/Bullet.json", R"({"name": "Bullet", "components": [{"type": "Target"}]})");
        cw.Write("config/Main.json",
                 R"({"type": "Settings", "fields": {"level": 3, "other": {"asset": "Main"},
                                        "prefab": {"template": "Bullet"}, "names": ["a", "b"]}})");
    }
    // A failed load is recorded here with its error text and comes back as null, so callers assert
    // on the pointer before they use it.
    GameObject* Load(const std::string& name) {
        auto r = cw.content().LoadTemplate(name);
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().ToString());
        return r.ok() ? r.value() : nullptr;
    }
    test::ContentWorld cw;
};

TEST_F(FieldsTest, EveryFieldKindIsReadFromItsJsonForm) {
    GameObject* root = Load("Kinds");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->tag, "Player");
    // The JSON gives the layer by name; "Water" is layer 4, which also decides the mask bit
    // checked below.
    EXPECT_EQ(root->layer, 4);
    EXPECT_EQ(root->transform().localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_NEAR(root->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(root->transform().localScale(), engine::Vector3(2));
    EXPECT_FALSE(root->activeInHierarchy()) << "template objects are never live";
    EXPECT_TRUE(cw.content().IsTemplateObject(*root));

    auto* k = root->GetComponent<AllKinds>();
    ASSERT_TRUE(k);
    GameObject* child = &root->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(k->enabled());
    EXPECT_TRUE(k->b);
    EXPECT_EQ(k->i, -7);
    EXPECT_EQ(k->u8, 255);
    // Needs all 64 bits: as a double this number would come out one lower.
    EXPECT_EQ(k->i64, 9007199254740993LL);
    EXPECT_EQ(k->f, 0.1f);
    EXPECT_EQ(k->speed, 10.0f);
    EXPECT_EQ(k->d, 0.125);
    EXPECT_EQ(k->s, "h\xc3\xa9llo \"q\"");
    EXPECT_EQ(k->mode, test::Mode::Jump);
    EXPECT_EQ(k->unnamed, test::Unnamed::B);
    EXPECT_EQ(k->v2, engine::Vector2(1, 2));
    EXPECT_EQ(k->v3, engine::Vector3(1, 2, 3));
    EXPECT_EQ(k->v4, engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(k->v2i, engine::Vector2Int(-1, 2));
    EXPECT_EQ(k->v3i, engine::Vector3Int(1, 2, 3));
    EXPECT_NEAR(k->q.z, 0.70710678f, 1e-6f);
    EXPECT_NEAR(k->q.w, 0.70710678f, 1e-6f);
    // The JSON leaves out "a", and alpha comes out as 1.
    EXPECT_EQ(k->color, engine::Color(1, 0.5f, 0.25f, 1));
    ASSERT_EQ(k->curve.keys.size(), 2u);
    EXPECT_EQ(k->curve.keys[0].time, 0.0f) << "keys are sorted by time";
    // The key at time 1 stood first in the JSON and is second after sorting; its tangents must
    // have moved with it.
    EXPECT_EQ(k->curve.keys[1].inTangent, 0.5f);
    EXPECT_TRUE(std::isinf(k->curve.keys[1].outTangent));
    EXPECT_EQ(k->gradient.mode, engine::GradientMode::Fixed);
    ASSERT_EQ(k->gradient.colorKeys.size(), 2u);
    EXPECT_EQ(k->gradient.colorKeys[1].color, engine::Color::blue);
    ASSERT_EQ(k->gradient.alphaKeys.size(), 1u);
    EXPECT_EQ(k->gradient.alphaKeys[0].alpha, 0.5f);
    // Layer names turn into bits: Default is bit 0 and Water bit 4, so the mask is 1 + 16 = 17.
    EXPECT_EQ(k->mask.value, (1 << 0) | (1 << 4));

    GameObject* bullet = Load("Bullet");
    // Main was already loaded as a dependency of Kinds. This call must hand back the same object,
    // since the settings reference is compared with it by pointer and loadedCalls is expected to
    // stay at 1.
    auto main = cw.content().LoadAsset<Settings>("Main");
    ASSERT_TRUE(main.ok());
    // The same {"ref": "Kinds/Child"} is read by the type of the field: here it gives the object
    // itself, and in the component field below the Target found on that object.
    EXPECT_EQ(k->object.get(), child);
    EXPECT_EQ(k->component.get(), child->GetComponent<Target>());
    EXPECT_EQ(k->prefab.get(), bullet);
    EXPECT_EQ(k->settings.get(), main.value());
    EXPECT_EQ(main.value()->other.get(), main.value()) << "an asset may refer to itself";
    EXPECT_EQ(main.value()->prefab.get(), bullet);
    EXPECT_EQ(main.value()->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(main.value()->loadedCalls, 1);
    EXPECT_EQ(k->wave.count, 3);
    EXPECT_EQ(k->wave.delay, 0.5f) << "a key left out keeps its default";
    EXPECT_EQ(k->wave.spawn.get(), root);
    EXPECT_EQ(k->ints, (std::vector<int>{-5, 0, 5}));
    ASSERT_EQ(k->waves.size(), 2u);
    EXPECT_EQ(k->waves[0].count, 2);
    EXPECT_EQ(k->waves[1].delay, 1.5f);
    EXPECT_EQ(k->waves[1].spawn.get(), bullet);
    ASSERT_EQ(k->targets.size(), 2u);
    EXPECT_EQ(k->targets[0].get(), child->GetComponent<Target>());
    // A null entry keeps its slot as an empty reference, so the list has two elements and later
    // indexes would not shift.
    EXPECT_FALSE(k->targets[1]);
    EXPECT_EQ(k->onFire.GetPersistentEventCount(), 5);
    EXPECT_EQ(k->type, "special");
    EXPECT_EQ(child->GetComponent<Target>()->hits, 4);
}

TEST_F(FieldsTest, WrittenTemplateReadsBackToTheSameValues) {
    GameObject* root = Load("Kinds");
    ASSERT_TRUE(root);
    auto first = cw.content().WriteTemplate(*root);
    ASSERT_TRUE(first.ok()) << first.error().ToString();
    // References are written back as paths and names in the forms the reader takes, which is what
    // lets the text be loaded again.
    EXPECT_NE(first.value().find("\"ref\": \"Kinds/Child\""), std::string::npos);
    EXPECT_NE(first.value().find("\"template\": \"Bullet\""), std::string::npos);
    EXPECT_NE(first.value().find("\"asset\": \"Main\""), std::string::npos);
    EXPECT_NE(first.value().find("\"mode\": \"Jump\""), std::string::npos) << "enums are written by name";
    // The comma belongs to the search: it shows that the number ends after 0.1 and does not go on
    // as 0.100000001.
    EXPECT_NE(first.value().find("\"f\": 0.1,"), std::string::npos) << "floats are written short";

    // The template's name comes from the file, while the text still calls its root "Kinds". The
    // path Kinds/Child therefore has to resolve inside the tree being read and not in the Kinds
    // template loaded earlier.
    cw.Write("templates/Copy.json", first.value());
    GameObject* copy = Load("Copy");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, root);
    auto second = cw.content().WriteTemplate(*copy);
    ASSERT_TRUE(second.ok()) << second.error().ToString();
    // Comparing the texts covers all written fields at once: a value that changed on the way
    // through the reader would show up as a difference.
    EXPECT_EQ(second.value(), first.value());
    EXPECT_EQ(copy->GetComponent<AllKinds>()->object.get(), &copy->transform().GetChild(0)->gameObject())
        << "inner references point into the copy's own tree";

    auto main = cw.content().LoadAsset("Main");
    ASSERT_TRUE(main.ok());
    auto asset = cw.content().WriteAsset(*main.value());
    ASSERT_TRUE(asset.ok()) << asset.error().ToString();
    cw.Write("config/Main2.json", asset.value());
    auto again = cw.content().LoadAsset<Settings>("Main2");
    ASSERT_TRUE(again.ok()) << again.error().ToString();
    EXPECT_EQ(again.value()->level, 3);
    // The written text still says {"asset": "Main"}, so Main2 points to Main and not to itself,
    // unlike the asset it was written from.
    EXPECT_EQ(again.value()->other.get(), main.value());
    EXPECT_EQ(again.value()->names, (std::vector<std::string>{"a", "b"}));
}

TEST_F(FieldsTest, ValuesOfOtherFormsAreReadToo) {
    // A rotation with "w" is taken as a quaternion, and (0, 0, 0, 2) is scaled to length 1, the
    // identity. The field q has no "w" here, so its three numbers are read as Euler degrees.
    cw.Write("templates/Forms.json",
             R"({"name": "F", "transform": {"rotation": {"x": 0, "y": 0, "z": 0, "w": 2}},
        "components": [{"type": "AllKinds", "mode": 1, "color": [0.5, 0.5, 0.5], "mask": 5,
                        "curve": {"keys": [{"time": 0, "value": 1, "inTangent": "-Infinity"}]},
                        "q": {"x": 90, "y": 0, "z": 0}}]})");
    GameObject* f = Load("Forms");
    ASSERT_TRUE(f);
    auto* k = f->GetComponent<AllKinds>();
    EXPECT_EQ(f->transform().localRotation(), engine::QuaternionIdentity()) << "a quaternion is normalized";
    EXPECT_EQ(k->mode, test::Mode::Run) << "an enum by number";
    EXPECT_EQ(k->color, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // A plain number is taken as the bits themselves: 5 is layers 0 and 2.
    EXPECT_EQ(k->mask.value, 5);
    // isinf holds for both signs, hence the extra test that the value is negative.
    EXPECT_TRUE(std::isinf(k->curve.keys[0].inTangent) && k->curve.keys[0].inTangent < 0);
    EXPECT_NEAR(engine::EulerAngles(k->q).x, 90.0f, 1e-3f) << "Euler degrees";
}

TEST_F(FieldsTest, EventsCallPersistentTargetsThenRuntimeListeners) {
    GameObject* root = Load("Kinds");
    ASSERT_TRUE(root);
    // The events are invoked on a live copy, so what they do to hits, said and scale lands on the
    // copy's child and can be told apart from the template.
    GameObject* copy = engine::Instantiate(root);
    ASSERT_TRUE(copy);
    auto* k = copy->GetComponent<AllKinds>();
    GameObject& child = copy->transform().GetChild(0)->gameObject();
    auto* t = child.GetComponent<Target>();
    std::vector<std::string> order;
    // Reads the target when it is called. The entry "hi10" can only appear if Hit, Add and Say
    // have already run, which proves that persistent calls come before runtime listeners.
    k->onFire.AddListener([&] { order.push_back(t->said + std::to_string(t->hits)); });
    k->onFire.Invoke();
    // 4 from the JSON, 1 from Hit and 5 from Add with its constant argument.
    EXPECT_EQ(t->hits, 4 + 1 + 5);
    EXPECT_EQ(t->said, "hi");
    EXPECT_EQ(t->scale, 3.0f) << "an integer constant for a float parameter";
    EXPECT_FALSE(child.activeSelf()) << "a built-in method of the object";
    EXPECT_EQ(order, std::vector<std::string>{"hi10"});
    EXPECT_EQ(root->transform().GetChild(0)->gameObject().GetComponent<Target>()->hits, 4)
        << "the template is untouched";

    // This call has no "argument" in the JSON, so the value given to Invoke is passed on. The
    // target is still reached although onFire has just made its object inactive.
    k->onValue.Invoke(2.5f);
    EXPECT_EQ(t->scale, 2.5f) << "the event's own argument";

    engine::Destroy(copy);
    cw.tw().Frame();
    // k pointed into the destroyed copy and has to be set again, here to the template's component.
    k = root->GetComponent<AllKinds>();
    EXPECT_NO_THROW(k->onFire.Invoke());  // targets on the template are never live, but still there
}

TEST(Event, ListenersAddedOrRemovedDuringInvokeTakeEffectSafely) {
    engine::Event<int> e;
    std::vector<std::string> calls;
    engine::ListenerId second = 0;
    // The listener captures its own id by reference. That works because the body reads it only
    // during Invoke, after AddListener has returned and first is set; second is declared earlier
    // for the same reason.
    engine::ListenerId first = e.AddListener([&](int v) {
        calls.push_back("first" + std::to_string(v));
        e.RemoveListener(first);  // removes itself while running
        e.AddListener([&](int w) { calls.push_back("late" + std::to_string(w)); });
        e.RemoveListener(second);
    });
    second = e.AddListener([&](int v) { calls.push_back("second" + std::to_string(v)); });
    // The first listener removes second before its turn comes and adds late, which has to wait, so
    // this call records only first1. With first and second gone, the next call reaches late alone.
    e.Invoke(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first1"});
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "late2"}));
    EXPECT_EQ(e.listenerCount(), 1u);
    EXPECT_FALSE(e.RemoveListener(first));
}

}  // namespace
