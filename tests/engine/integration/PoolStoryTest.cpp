// Copies of a template with a body, colliders and a routine: made with Instantiate, ended in
// a trigger callback or in their own routine, made again; and kept in a pool (deactivated,
// moved, activated) the way the game recycles its shells.

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/serialize/Content.h"
#include "tests/engine/integration/StoryTypes.h"
#include "tests/support/ContentWorld.h"

using engine::GameObject;
using engine::Vector3;
using story::Act;

namespace {

const engine::Quaternion kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

/// The shell: a body with a sphere and, on a child, a trigger sensor; the fused shells add a
/// routine that acts on the shell after 0.2 s.
void WriteShellTemplates(test::ContentWorld& cw) {
    story::RegisterStoryTypes(cw.types());
    cw.Write("templates/Shell.json", R"({"name": "Shell", "components": [
        {"type": "Rigidbody", "useGravity": false},
        {"type": "SphereCollider", "radius": 0.25},
        {"type": "Recorder"}],
      "children": [{"name": "Sensor", "transform": {"position": {"x": 0, "y": 0, "z": 1}},
        "components": [{"type": "BoxCollider", "isTrigger": true, "size": {"x": 0.5, "y": 0.5, "z": 0.5}}]}]})");
    for (const char* act : {"Destroy", "DestroyImmediate", "Recycle"})
        cw.Write(std::string("templates/Fused") + act + ".json",
                 std::string(
                     R"({"template": "Shell", "components": [{"type": "Fuse", "lifetime": 0.2, "act": ")") +
                     act + R"(", "recyclePosition": {"x": 0, "y": 0, "z": -20}}]})");
}

/// A static trigger box of size 2 at `at`, recording what it hears.
GameObject* Trigger(const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(2));
    box->SetIsTrigger(true);
    go->AddComponent<story::Recorder>();
    return go;
}

engine::PhysicsWorld::Stats Stats() {
    return engine::PhysicsWorld::Current().stats();
}

/// Every enter this object heard is followed by the exit from the same other object.
void ExpectEntersMatchedByExits(const std::vector<std::string>& lines) {
    std::map<std::string, int> open;
    for (const std::string& l : lines) {
        if (auto at = l.find(".TriggerEnter:"); at != std::string::npos) ++open[l.substr(at + 14)];
        if (auto at = l.find(".TriggerExit:"); at != std::string::npos) --open[l.substr(at + 13)];
    }
    for (auto& [other, n] : open) EXPECT_EQ(n, 0) << "enters minus exits of " << other;
}

class PoolStory : public ::testing::Test {
protected:
    PoolStory() { WriteShellTemplates(cw); }

    GameObject* Template(const char* name) {
        auto t = cw.content().LoadTemplate(name);
        EXPECT_TRUE(t) << (t ? "" : t.error().ToString());
        return t ? t.value() : nullptr;
    }
    story::Journal journal;
    test::ContentWorld cw;
};

TEST(PoolStoryEnds, CopiesEndedInATriggerCallbackOrInTheirOwnRoutineLeaveNothingBehindAndCanBeMadeAgain) {
    struct Case {
        const char* name;
        const char* templateName;
        Act hazardAct;
        bool flies;  // flies into the hazard; else its fuse ends it where it was made
    };
    const Case cases[] = {
        {"Destroy in a trigger callback", "Shell", Act::Destroy, true},
        {"DestroyImmediate in a trigger callback", "Shell", Act::DestroyImmediate, true},
        {"Destroy in its routine", "FusedDestroy", Act::Destroy, false},
        {"DestroyImmediate in its routine", "FusedDestroyImmediate", Act::Destroy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        story::Journal journal;
        test::ContentWorld cw;
        WriteShellTemplates(cw);
        GameObject* hazard = Trigger("Hazard", Vector3(5, 0, 0));
        hazard->AddComponent<story::Hazard>()->act = c.hazardAct;
        auto tmpl = cw.content().LoadTemplate(c.templateName);
        ASSERT_TRUE(tmpl);

        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            journal.Take();
            const Vector3 start = c.flies ? Vector3(0) : Vector3(0, 0, -10);
            const size_t objectsBefore = cw.world().objectCount();
            engine::Ref<GameObject> copy(engine::Instantiate(tmpl.value(), start, kNoTurn));
            ASSERT_TRUE(copy);
            // Live at once: its body and both colliders are in the physics world where it was put.
            EXPECT_EQ(Stats().bodies, 1);
            EXPECT_EQ(Stats().colliders, 3);
            std::array<engine::Collider*, 4> found{};
            ASSERT_EQ(engine::Physics::OverlapSphereNonAlloc(start, 0.1f, found), 1);
            EXPECT_EQ(&found[0]->gameObject(), copy.get());
            if (c.flies) copy->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(10, 0, 0));

            cw.tw().Frames(60);
            EXPECT_FALSE(copy) << "the copy was destroyed";
            EXPECT_EQ(Stats().bodies, 0);
            EXPECT_EQ(Stats().colliders, 1);
            EXPECT_EQ(Stats().contactPairs, 0);
            EXPECT_EQ(cw.world().routines().runningCount(), 0u);
            EXPECT_EQ(cw.world().objectCount(), objectsBefore) << "the copy's two objects are gone";
            const auto lines = journal.Of("Shell(Clone)");
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back(), "Shell(Clone).OnDestroy") << "nothing reached it after";
            for (const auto& l : lines) EXPECT_EQ(l.find("!dying"), std::string::npos) << l;
            EXPECT_FALSE(journal.Has("Shell(Clone).AfterBurn"));
            if (c.flies) {
                EXPECT_TRUE(journal.Has("Hazard.TriggerEnter:Shell(Clone)"));
                ExpectEntersMatchedByExits(journal.Of("Hazard"));
            } else {
                EXPECT_TRUE(journal.Has("Shell(Clone).Burnt"));
            }
        }
    }
}

TEST_F(PoolStory, ARecycledCopyIsFoundAtItsNewPlaceByTheFirstQueryAfterItIsActivated) {
    GameObject* tmpl = Template("Shell");
    ASSERT_NE(tmpl, nullptr);
    GameObject* shell = engine::Instantiate(tmpl, Vector3(0), kNoTurn);
    auto* sphere = shell->GetComponent<engine::SphereCollider>();
    cw.tw().Frames(3);

    std::array<engine::Collider*, 4> found{};
    shell->SetActive(false);
    shell->transform().SetPosition(Vector3(10, 0, 0));
    EXPECT_EQ(engine::Physics::OverlapSphereNonAlloc(Vector3(10, 0, 0), 0.1f, found), 0) << "inactive";
    EXPECT_FALSE(engine::Physics::CheckSphere(Vector3(0), 0.1f)) << "gone from the old place";
    shell->SetActive(true);

    // The very first queries after activation see it at the new place, nothing at the old one.
    ASSERT_EQ(engine::Physics::OverlapSphereNonAlloc(Vector3(10, 0, 0), 0.1f, found), 1);
    EXPECT_EQ(found[0], sphere);
    EXPECT_FALSE(engine::Physics::CheckSphere(Vector3(0), 0.1f));
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::SphereCast(Vector3(10, 0, -5), 0.1f, Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.distance, 5.0f - 0.25f - 0.1f, 1e-3f);
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(10, 5, 1), Vector3(0, -1, 0), hit,
                                         engine::Physics::kInfinity, engine::Physics::kDefaultRaycastLayers,
                                         engine::QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject().name, "Sensor") << "its child's trigger came along";
    EXPECT_EQ(hit.rigidbody, shell->GetComponent<engine::Rigidbody>());
    cw.tw().Frames(3);
    EXPECT_LT(glm::distance(shell->transform().position(), Vector3(10, 0, 0)), 1e-4f)
        << "the body starts there";
}

TEST_F(PoolStory, ACopyRecycledInsideAContactCallbackHearsNothingMoreFromItsOldPlaceInThatPass) {
    // Two triggers over the spawn point; the first sends the shell back to the pool on its first
    // stay, before the second trigger's stays of the same step are delivered.
    GameObject* first = Trigger("First", Vector3(0));
    auto* recycler = first->AddComponent<story::Hazard>();
    recycler->act = Act::Recycle;
    recycler->onStay = true;
    recycler->recyclePosition = Vector3(0, 0, 20);
    Trigger("Second", Vector3(0));
    GameObject* shell = engine::Instantiate(Template("Shell"), Vector3(0), kNoTurn);

    for (int i = 0; i < 10 && recycler->hits == 0; ++i) cw.tw().Frame();
    ASSERT_EQ(recycler->hits, 1) << "one stay: the sensor's stay of that pass came after the recycle";
    EXPECT_EQ(GameObject::Find("Second")->GetComponent<story::Recorder>()->stays, 0)
        << "the second trigger's stays of that pass came after the shell had left";
    EXPECT_EQ(journal.Of("Second"),
              (std::vector<std::string>{"Second.TriggerEnter:Shell(Clone)", "Second.TriggerEnter:Sensor",
                                        "Second.TriggerExit:Shell(Clone)", "Second.TriggerExit:Sensor"}));
    ExpectEntersMatchedByExits(journal.Of("First"));
    EXPECT_LT(glm::distance(shell->transform().position(), Vector3(0, 0, 20)), 1e-4f);
    cw.tw().Frames(10);
    EXPECT_EQ(recycler->hits, 1);
}

TEST_F(PoolStory, ACopyThatRecyclesItselfInItsRoutineStartsAFreshRoutineEachTime) {
    GameObject* shell = engine::Instantiate(Template("FusedRecycle"), Vector3(0), kNoTurn);
    cw.tw().Frames(63);  // a little over 1 s: five burns of 0.2 s
    int lit = 0, burnt = 0;
    for (const auto& l : journal.Of("Shell(Clone)")) {
        lit += l == "Shell(Clone).Lit";
        burnt += l == "Shell(Clone).Burnt";
    }
    EXPECT_EQ(burnt, 5);
    EXPECT_EQ(lit, burnt + 1);
    EXPECT_FALSE(journal.Has("Shell(Clone).AfterBurn")) << "the old routine stopped with the deactivation";
    EXPECT_EQ(cw.world().routines().runningCount(), 1u);
    EXPECT_LT(glm::distance(shell->transform().position(), Vector3(0, 0, -20)), 1e-4f);
    EXPECT_TRUE(engine::Physics::CheckSphere(Vector3(0, 0, -20), 0.1f));
}

}  // namespace
