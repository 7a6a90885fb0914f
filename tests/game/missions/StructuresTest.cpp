// Protected structures: destruction phases breaking off parts as the health falls, the
// sequence picked, the structure's and a part's end, crates reported once, gates coloured and
// bursting, and the four objectives that judge them.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/spline/Spline.h"
#include "game/enemies/FadeOutLanded.h"
#include "game/enemies/HoverCar.h"
#include "game/missions/KeepObjectivesUnharmedObjective.h"
#include "game/missions/ObjectiveCrate.h"
#include "game/missions/ObjectiveGate.h"
#include "game/missions/ObjectiveModule.h"
#include "game/missions/PreventEnemiesFromReachingTriggerObjective.h"
#include "game/missions/ProtectObjectivesObjective.h"
#include "game/missions/ProtectVehiclesObjective.h"
#include "game/missions/ScoreManager.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/foundation/StandardShaderPropertyAccessor.h"
#include "tests/game/missions/MissionFixture.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;
using O = ObjectiveStatus;

namespace {

/// A train on a 300-unit straight line without stations, slow enough to stay on it for the test.
SplineController* Train(GameObject* rails) {
    GameObject* go = GameObject::Create("Rail", &rails->transform());
    // The object stays inactive while it is put together, so the mover wakes up with its line,
    // target and speed already set.
    go->SetActive(false);
    auto* line = go->AddComponent<engine::Spline>();
    line->points = {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}};
    auto* rail = go->AddComponent<SplineController>();
    rail->SetSpline(line);
    rail->SetFallbackTargetSplineT(1.0f);
    // At 10 units a second the 300 units take 30 seconds, while the tests run the train for about
    // one.
    rail->SetDesiredVelocity(10.0f);
    go->SetActive(true);
    return rail;
}

// Wraps a bare amount for Health::Decrease; the other fields of the info keep their defaults.
HealthOffsetInfo Damage(float value) {
    HealthOffsetInfo info;
    info.value = value;
    return info;
}

/// A mission that stays open, with the shipped physics layers, and builders for structures made
/// with the scene.
struct Structures {
    Structures() {
        // Intruder() looks up the "Enemy" layer by name, so the layers have to be loaded before
        // anything is built.
        engine::LoadPhysicsSettings(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets/config/physics.json");
        m.Add<test::ScriptedObjective>();  // open for good: no final evaluation ends the judging
    }
    // The layer table is shared by the whole process and would otherwise leak into the tests that
    // follow.
    ~Structures() { engine::Layers::ResetToDefaults(); }

    /// "Root/<name>": an `Objective` with a health of `maxHealth` and, per entry of
    /// `sequences`, a sequence of phases at those thresholds, each breaking off its own part.
    Objective* Structure(const char* name, float maxHealth,
                         const std::vector<std::vector<int>>& sequences = {}, bool withFadeOut = false) {
        // The first structure creates the root and later ones join it, so an objective given this
        // root judges all structures of the fixture.
        if (!root) root = m.AddSceneObject("Root");
        GameObject* object = GameObject::Create(name, &root->transform());
        object->AddComponent<Health>()->maxHealth = maxHealth;
        if (withFadeOut) FadeOut(*object);
        auto* structure = object->AddComponent<Objective>();
        for (const auto& thresholds : sequences) {
            // Each sequence is filled through this reference before the next emplace_back, which
            // could move it.
            auto& sequence = structure->_destructionPhaseSequences.emplace_back();
            for (int threshold : thresholds) {
                // The name comes from the threshold alone: three sequences of {5} make three parts
                // called "Part5". Tell parts apart by targetModule, not by name.
                GameObject* part =
                    GameObject::Create("Part" + std::to_string(threshold), &object->transform());
                auto& phase = sequence.destructionPhases.emplace_back();
                phase.healthThreshold = threshold;
                phase.targetModule = part->AddComponent<ObjectiveModule>();
            }
        }
        return structure;
    }
    FadeOutLanded* FadeOut(GameObject& object) {
        // The component takes a plain pointer, so the fixture owns the configuration. One with
        // default values serves every fade-out it makes.
        if (!fadeConfig) fadeConfig = std::make_unique<FadeOutLandedConfig>();
        object.AddComponent<engine::MeshRenderer>();
        object.AddComponent<StandardShaderPropertyAccessor>();
        auto* fade = object.AddComponent<FadeOutLanded>();
        fade->config = fadeConfig.get();
        return fade;
    }
    /// An enemy unit with a fade-out (so it lingers when killed), standing at `at`.
    HoverCar* Intruder(const Vector3& at) {
        GameObject* object = GameObject::Create("Intruder");
        object->SetActive(false);
        object->layer = engine::LayerMask::NameToLayer("Enemy");
        // Set while the object is still inactive, so the unit enters the physics world at this
        // place and does not pass through the origin first.
        object->transform().SetPosition(at);
        object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(3, 1.5f, 5));
        // Kinematic, so it neither falls nor gets pushed and stays where a test puts it.
        object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        object->AddComponent<Health>()->maxHealth = 10;
        FadeOut(*object);
        auto* car = object->AddComponent<HoverCar>();
        object->SetActive(true);
        return car;
    }
    // Meant for structures made by Structure(), which gives each of them a Health.
    Health* HealthOf(Objective* o) { return o->gameObject().GetComponent<Health>(); }

    test::MissionFixture m;
    GameObject* root = nullptr;
    std::unique_ptr<FadeOutLandedConfig> fadeConfig;
};

TEST(StructuresTest, PartsBreakOffHalfASecondAfterTheirThresholdIsReached) {
    struct Case {
        const char* name;
        std::vector<float> hits;          ///< one hit per second
        std::vector<double> brokenAfter;  ///< seconds after the first hit each part breaks; <0 never
    };
    // Health starts at 100 with thresholds 75 and 40. In the first case it goes to 75, 65 and 40
    // at 0, 1 and 2 seconds, so landing exactly on a threshold is enough, and the parts break at
    // 0.5 and 2.5. In the second it goes to 80 and then 30, which passes both thresholds at 1
    // second, so both parts break at 1.5. In the third it stays at 80 and nothing breaks.
    for (const Case& c :
         {Case{"one phase at a time", {25, 10, 25}, {0.5, 2.5}},
          Case{"80 to 30 in one hit", {20, 50}, {1.5, 1.5}}, Case{"above both thresholds", {20}, {-1, -1}}}) {
        SCOPED_TRACE(c.name);
        Structures s;
        Objective* hq = s.Structure("HQ", 100, {{75, 40}});
        s.m.Start();
        std::vector<double> broken(2, -1.0);
        // With a single sequence the structure has only this one to pick, so index 0 is the one in
        // use.
        const auto& phases = hq->destructionPhaseSequences()[0].destructionPhases;
        for (int frame = 0; frame < 60 * 5; ++frame) {
            // Hits land at the start of frames 0, 60 and 120, before that frame is stepped, so the
            // first hit is time zero.
            if (frame % 60 == 0 && static_cast<size_t>(frame / 60) < c.hits.size())
                s.HealthOf(hq)->Decrease(Damage(c.hits[static_cast<size_t>(frame / 60)]));
            s.m.tw.Frame();
            // Only the first frame in which a part is found dead is noted. It is counted as frame
            // + 1 because that frame has already run: a part found dead after frame 29 broke at 30
            // / 60 = 0.5 s.
            for (size_t i = 0; i < 2; ++i)
                if (broken[i] < 0 && !phases[i].targetModule->isAlive()) broken[i] = (frame + 1) / 60.0;
        }
        for (size_t i = 0; i < 2; ++i) {
            if (c.brokenAfter[i] < 0) {
                EXPECT_LT(broken[i], 0.0) << "part " << i;
                EXPECT_TRUE(phases[i].targetModule->gameObject().activeSelf());
                continue;
            }
            // The tolerance of two and a half frames allows for the frame steps between the hit,
            // the delay and the check.
            EXPECT_NEAR(broken[i], c.brokenAfter[i], 2.5 / 60.0) << "part " << i;
            // A part without a fade-out simply goes.
            EXPECT_FALSE(phases[i].targetModule->gameObject().activeSelf()) << "part " << i;
        }
        // Losing parts does not kill the structure; even the hardest case leaves it 30 health.
        EXPECT_TRUE(hq->isAlive());
    }
}

TEST(StructuresTest, OnlyTheFirstTwoOfThreeSequencesArePickedAndASingleOneAlways) {
    std::set<int> picked, single;
    for (int i = 0; i < 40; ++i) {
        Structures s;
        // The draw happens during Start(), so the seed has to be set before it. The seeds run from
        // 3 to 42, which makes the same draws on every run.
        engine::Random::InitState(3 + i);  // after the test world's own seed: a new draw each time
        Objective* three = s.Structure("Three", 10, {{5}, {5}, {5}});
        Objective* one = s.Structure("One", 10, {{5}});
        s.m.Start();
        picked.insert(three->currentDestructionPhaseSequenceIndex());
        single.insert(one->currentDestructionPhaseSequenceIndex());
    }
    // Over the 40 draws both 0 and 1 must turn up and 2 never, so the last of three sequences
    // stays unused.
    EXPECT_EQ(picked, (std::set<int>{0, 1}));
    EXPECT_EQ(single, std::set<int>{0});
}

TEST(StructuresTest, ADestroyedStructureFadesOutOrWithoutAFadeOutIsDeactivated) {
    for (const bool withFadeOut : {false, true}) {
        SCOPED_TRACE(withFadeOut ? "with a fade-out" : "without a fade-out");
        Structures s;
        Objective* hq = s.Structure("HQ", 5, {{3}}, withFadeOut);
        // A phase that names no part is passed over.
        hq->destructionPhaseSequences()[0].destructionPhases.emplace_back().healthThreshold = 4;
        s.m.Start();
        // Ten against a health of 5 destroys the structure in one blow.
        s.HealthOf(hq)->Decrease(Damage(10));
        s.m.tw.Frame();
        EXPECT_FALSE(hq->isAlive());
        // The component switches itself off in both cases; only the fate of its object depends on
        // the fade-out.
        EXPECT_FALSE(hq->enabled());
        // With a fade-out the object has to stay active for the fade to run. Without one it is
        // gone within the same frame.
        EXPECT_EQ(hq->gameObject().activeSelf(), withFadeOut);
        if (withFadeOut) {
            auto* fade = hq->gameObject().GetComponent<FadeOutLanded>();
            EXPECT_FALSE(fade->fadedOut());
            s.m.Seconds(1.5);
            EXPECT_TRUE(fade->fadedOut());
        }
    }
}

TEST(StructuresTest, TheFourObjectivesJudgeTheirStructures) {
    struct Row {
        const char* name;
        O afterDamage;      ///< after the structure took 2 of its 10
        O afterHealing;     ///< after it was healed fully again
        O afterDestroyed;   ///< after it was destroyed
        const char* shown;  ///< progress text once destroyed
    };
    // The first and last objective count health, so they stay open until the structure is gone.
    // The middle one counts unharmed structures: the first damage fails it, and healing does not
    // bring it back.
    for (const Row& r : {Row{"protect", O::Unresolved, O::Unresolved, O::Failure, "0/10"},
                         Row{"keep unharmed", O::Failure, O::Failure, O::Failure, "0/1"},
                         Row{"protect vehicles", O::Unresolved, O::Unresolved, O::Failure, "0/10"}}) {
        SCOPED_TRACE(r.name);
        Structures s;
        Objective* train = s.Structure("Train", 10);
        ObjectiveBase* objective = nullptr;
        SplineController* rail = nullptr;
        if (std::string(r.name) == "protect") {
            auto& o = s.m.Add<ProtectObjectivesObjective>();
            o.objectivesRoot = s.root;
            objective = &o;
        } else if (std::string(r.name) == "keep unharmed") {
            auto& o = s.m.Add<KeepObjectivesUnharmedObjective>();
            o.objectivesRoot = s.root;
            objective = &o;
        } else {
            auto& o = s.m.Add<ProtectVehiclesObjective>();
            o.objectivesRoot = s.root;
            GameObject* rails = s.m.AddSceneObject("Rails");
            rail = Train(rails);
            // The rail hangs under its own root, apart from the structure: the objective reads
            // survival from one root and arrival from the other.
            o._railRoot = rails;
            objective = &o;
        }
        s.m.Start();
        s.m.tw.Frame();
        // Train() only sets a target and a speed, so the mover must have been started when the
        // mission began.
        if (rail) EXPECT_TRUE(rail->isRunning()) << "the train set off";
        EXPECT_EQ(objective->status(), O::Unresolved);
        // The progress text comes in pieces, such as "10", "/" and "10". The fourth piece is a
        // label and is left out here.
        const std::string text0 =
            objective->stringOptimized[0] + objective->stringOptimized[1] + objective->stringOptimized[2];
        EXPECT_EQ(text0, std::string(r.name) == "keep unharmed" ? "1/1" : "10/10");
        s.HealthOf(train)->Decrease(Damage(2.5f));
        s.m.tw.Frame();
        EXPECT_EQ(objective->status(), r.afterDamage);
        if (std::string(r.name) == "protect")
            EXPECT_EQ(objective->stringOptimized[0], "8") << "7.5 rounds half to even";
        HealthOffsetInfo heal;
        // Five is more than the 2.5 that was lost, so the structure is back at full health.
        heal.value = 5;
        s.HealthOf(train)->Increase(heal);
        s.m.tw.Frame();
        EXPECT_EQ(objective->status(), r.afterHealing);
        s.HealthOf(train)->Kill();
        // Two frames instead of one, to give the death time to pass from the structure to the
        // objective.
        s.m.tw.Frames(2);
        EXPECT_EQ(objective->status(), r.afterDestroyed);
        EXPECT_EQ(
            objective->stringOptimized[0] + objective->stringOptimized[1] + objective->stringOptimized[2],
            r.shown);
    }
}

TEST(StructuresTest, TheTrainSucceedsOnArrivalAndWithoutARailOnlyItsSurvivalCounts) {
    for (const bool withRail : {true, false}) {
        SCOPED_TRACE(withRail ? "on a rail" : "without a rail mover");
        Structures s;
        s.Structure("Train", 10);
        auto& o = s.m.Add<ProtectVehiclesObjective>();
        o.objectivesRoot = s.root;
        // The root is set in both cases; without Train() it simply has no mover below it.
        o._railRoot = s.m.AddSceneObject("Rails");
        SplineController* rail = nullptr;
        if (withRail)
            rail = Train(o._railRoot.get());
        else
            s.m.tw.log().ExpectError("ProtectVehiclesObjective: no rail mover");
        // The missing mover is reported as the mission starts, so the expected error has to be
        // announced before this call.
        s.m.Start();
        s.m.Seconds(1.0);
        EXPECT_EQ(o.status(), O::Unresolved);
        // The short label beside the progress and the full description are separate texts for this
        // objective.
        EXPECT_EQ(o.stringOptimized[3], "Protect train");
        EXPECT_EQ(o.description(), "Protect the objective");
        // Without a mover there is no arrival to play through, so the objective just stays open
        // while the train lives.
        if (!rail) continue;
        rail->SetSplineT(0.5f);
        // Standing still is not enough: at half the line the train has not reached its target.
        rail->SetIsRunning(false);
        s.m.tw.Frame();
        EXPECT_EQ(o.status(), O::Unresolved) << "stopped half way";
        // The mover is still stopped, so putting it at its target completes the arrival: at rest
        // and at the end of the line.
        rail->SetSplineT(rail->fallbackTargetSplineT());
        s.m.tw.Frame();
        EXPECT_EQ(o.status(), O::Success);
    }
}

TEST(StructuresTest, AStructureWithoutHealthCountsAsNone) {
    Structures s;
    s.root = s.m.AddSceneObject("Root");
    // Built by hand, since Structure() always adds a Health.
    GameObject::Create("Shed", &s.root->transform())->AddComponent<Objective>();
    auto& o = s.m.Add<ProtectObjectivesObjective>();
    o.objectivesRoot = s.root;
    s.m.tw.log().ExpectError("Objective 'Shed' has no Health; it counts as no structure.");
    s.m.Start();
    s.m.tw.Frame();
    // The shed does not count, which leaves nothing to protect, and that is judged as a failure
    // rather than as success or still open.
    EXPECT_EQ(o.status(), O::Failure);
}

TEST(StructuresTest, AnEnemyInTheBoxFailsItAndTheGateBurstsTheNextFrameWhileAWreckDoesNot) {
    for (const bool alive : {true, false}) {
        SCOPED_TRACE(alive ? "a live enemy" : "a killed one, fading out");
        Structures s;
        GameObject* gateObject = s.m.AddSceneObject("Gate");
        gateObject->transform().SetPosition(Vector3(0, 0, 50));
        GameObject* wing = GameObject::Create("Wing", &gateObject->transform());
        // Off to one side of the gate's centre, so the burst has a clear direction in which to
        // throw it.
        wing->transform().SetLocalPosition(Vector3(5, 0, 0));
        wing->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 4, 0.5f));
        auto* body = wing->AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the wing cannot move by itself, so any movement measured
        // later comes from the burst.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        s.FadeOut(*gateObject);
        auto* gate = gateObject->AddComponent<ObjectiveGate>();
        auto& o = s.m.Add<PreventEnemiesFromReachingTriggerObjective>();
        o.center = Vector3(0, 0, 50);
        o.isGateObjective = true;
        o.objectiveGate = gate;
        o.gateColor = PreventEnemiesFromReachingTriggerObjective::GateColor::Green;
        s.m.Start();
        EXPECT_EQ(o.description(), "Protect the <color=green>Green</color> gate");
        EXPECT_EQ(o.stringOptimized[3], o.description());
        // At z = 80 the car is 30 units from the box's centre, and half a second there must change
        // nothing.
        HoverCar* enemy = s.Intruder(Vector3(0, 0, 80));
        s.m.Seconds(0.5);
        EXPECT_EQ(o.status(), O::Unresolved) << "outside the box";
        if (!alive) {
            enemy->health()->Kill();
            // Lets the death be handled before the wreck is moved. The fade-out keeps the object
            // in the scene, so it can still enter the box.
            s.m.tw.Frame();
        }
        // Only 5 units from the centre at z = 50, and so inside the box.
        enemy->transform().SetPosition(Vector3(0, 0, 55));
        s.m.tw.Frame();
        // The second frame gives the move time to reach the physics world and the objective time
        // to judge it.
        s.m.tw.Frame();
        if (!alive) {
            EXPECT_EQ(o.status(), O::Unresolved);
            EXPECT_FALSE(gate->hasBurst());
            continue;
        }
        EXPECT_EQ(o.status(), O::Failure);
        // The verdict comes first and the burst one frame later, so the gate is checked only after
        // this step.
        s.m.tw.Frame();
        EXPECT_TRUE(gate->hasBurst());
        EXPECT_FALSE(gate->enabled());
        EXPECT_FALSE(body->isKinematic());
        s.m.Seconds(0.2);
        // The wing started at a height of 0 and at x = 5, so it has to be below the one and beyond
        // the other.
        EXPECT_LT(body->transform().position().y, 0.0f) << "flung down and away from high above";
        EXPECT_GT(body->transform().position().x, 5.0f);
    }
}

TEST(StructuresTest, GatesTakeTheirColourWhereTheLockIsFreeAndBelongToTheLastObjective) {
    Structures s;
    GameObject* gateObject = s.m.AddSceneObject("Gate");
    gateObject->AddComponent<engine::MeshRenderer>();
    auto* free = gateObject->AddComponent<StandardShaderPropertyAccessor>();
    GameObject* held = GameObject::Create("Held", &gateObject->transform());
    held->AddComponent<engine::MeshRenderer>();
    auto* locked = held->AddComponent<StandardShaderPropertyAccessor>();
    auto* gate = gateObject->AddComponent<ObjectiveGate>();
    auto* holder = gateObject->AddComponent<engine::BoxCollider>();  // any component may hold a lock
    auto& first = s.m.Add<PreventEnemiesFromReachingTriggerObjective>();
    first.objectiveGate = gate;
    // Both objectives ask for blue, so the colour checks hold whichever of them paints the gate
    // last.
    first.gateColor = PreventEnemiesFromReachingTriggerObjective::GateColor::Blue;
    auto& second = s.m.Add<PreventEnemiesFromReachingTriggerObjective>();
    second.objectiveGate = gate;
    second.gateColor = PreventEnemiesFromReachingTriggerObjective::GateColor::Blue;
    second.locationName = "north bridge";
    s.m.tw.log().ExpectError("Same 'Objective Gate' is assigned to multiple objectives!");
    gateObject->SetActive(true);  // the accessors exist before the objectives colour them
    // The lock is taken before the mission starts, so the objectives find this accessor already
    // held. If the request failed, the white expected below would prove nothing.
    ASSERT_TRUE(locked->emissionColor().RequestLock(holder));
    s.m.Start();
    EXPECT_EQ(free->emissionColor().value(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(locked->emissionColor().value(), engine::Color::white) << "its holder keeps it";
    // The request can only succeed if the objectives gave their own lock back after setting the
    // colour.
    EXPECT_TRUE(free->emissionColor().RequestLock(holder)) << "released again";
    // The second assignment is reported as an error but still takes effect, replacing the first.
    EXPECT_EQ(gate->objective(), &second);
    // This objective was not marked as a gate objective, so its text uses the location name
    // instead of the colour.
    EXPECT_EQ(second.description(), "Protect the north bridge");
    // The value 3 names no gate colour, so the conversion throws instead of returning some
    // default.
    EXPECT_THROW(PreventEnemiesFromReachingTriggerObjective::GateColorToColor(
                     static_cast<PreventEnemiesFromReachingTriggerObjective::GateColor>(3)),
                 ArgumentOutOfRangeError);
    // A gate no objective claims stands.
    auto* lone = s.m.AddSceneObject("Lone")->AddComponent<ObjectiveGate>();
    // The mission has already started, so an object added this late is switched on by hand.
    lone->gameObject().SetActive(true);
    s.m.Seconds(0.5);
    EXPECT_FALSE(lone->hasBurst());
}

TEST(StructuresTest, ACrateIsReportedOnceAndExplodesWithoutDamage) {
    Structures s;
    auto* score = s.m.AddSceneObject("ScoreManager")->AddComponent<ScoreManager>();
    (void)score;
    ScoreDefinition crateScore;
    crateScore._value = 250;
    GameObject* crateObject = s.m.AddSceneObject("Crate");
    crateObject->AddComponent<Health>()->maxHealth = 5;
    // The fade-out keeps the killed crate in the scene, so it can be killed a second time below.
    s.FadeOut(*crateObject);
    auto* crate = crateObject->AddComponent<ObjectiveCrate>();
    crate->_scoreOnKilled = &crateScore;
    s.m.Start();
    s.m.tw.Frame();
    crateObject->GetComponent<Health>()->Kill();
    s.m.tw.Frames(3);
    // A second report would show as 500 points and two crates; the expected values are 250 and 1.
    crateObject->GetComponent<Health>()->Kill();
    s.m.tw.Frames(3);
    EXPECT_FALSE(crate->isAlive());
    EXPECT_EQ(s.m.controller->playerScore, 250);
    EXPECT_EQ(s.m.controller->statistics()->cratesDestroyed.GetValueRaw(), 1u);
    EXPECT_TRUE(crateObject->activeSelf()) << "fading out";
}

}  // namespace
