// The mission definition: towers allowed, stars, the boss test, the objectives' order and the
// world's gravity.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "game/enemies/Boss.h"
#include "game/enemies/HoverCar.h"
#include "tests/game/missions/MissionFixture.h"

using namespace game;
using test::MissionFixture;

namespace {

// Builds small missions and checks what the definition works out from them. Apart from the unlock
// test, which uses a bare MissionDefinition, and the last test, which has a world but no
// controller, the tests fill in a MissionFixture first. The definition object is inactive until
// Start, which wakes the controller, then the scene objects, then the definition, and runs one
// frame, so flags and objectives go in before that call. Results are read from the definition, the
// controller, or global engine state such as gravity, fog and shader textures.
TEST(MissionDefinitionTest, TowerTypesAreUnlockedOnlyWhenEveryFlagIsAllowed) {
    struct Case {
        TowerType allowed, asked;
        bool unlocked;
    };
    using T = TowerType;
    // The allowed set has to contain all the flags asked for: Cannon | Gauss against Cannon |
    // Freeze is refused because Gauss is missing, although Cannon matches. Asking for None is
    // granted even when nothing is allowed, since an empty set has no missing flag.
    for (const Case c :
         {Case{T::None, T::None, true}, Case{T::None, T::Cannon, false},
          Case{T::Cannon | T::Freeze, T::None, true}, Case{T::Cannon | T::Freeze, T::Freeze, true},
          Case{T::Cannon | T::Freeze, T::Cannon | T::Freeze, true},
          Case{T::Cannon | T::Freeze, T::Cannon | T::Gauss, false},
          Case{T::Cannon | T::Freeze | T::Mortar | T::Gauss, T::Mortar | T::Gauss, true}}) {
        MissionDefinition definition;
        definition.allowedTowers = c.allowed;
        EXPECT_EQ(definition.IsTowerUnlocked(c.asked), c.unlocked)
            << static_cast<int>(c.allowed) << " " << static_cast<int>(c.asked);
    }
}

TEST(MissionDefinitionTest, TheBossTestLooksAtTheLastGroupOfTheLastWave) {
    struct Case {
        const char* name;
        // As an example, {{{true}}, {}} is a first wave with one group holding one boss, followed
        // by a second wave without groups.
        std::vector<std::vector<std::vector<bool>>> waves;  ///< waves, groups, appearances (boss or not)
        bool withWaveObjective;
        bool boss;
    };
    const std::vector<Case> cases = {
        {"no wave objective", {}, false, false},
        {"no waves", {}, true, false},
        {"a last wave without groups", {{{true}}, {}}, true, false},
        {"a boss in the last group", {{{false}}, {{false}, {false, true}}}, true, true},
        {"a boss in an earlier group of the last wave", {{{true}, {false}}}, true, false},
        {"a boss in an earlier wave", {{{true}}, {{false}}}, true, false},
        {"an empty last group", {{{true}, {}}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionFixture m;
        // Declared before Start, when the missions come alive. The table includes missions without
        // waves and waves without groups, and no group here is given a spawner.
        m.tw.log().ExpectError("No waves defined.");
        m.tw.log().ExpectError("Empty wave.");
        m.tw.log().ExpectError("has no spawner.");
        auto* bossTemplate = engine::GameObject::Create("Bomber");
        // Inactive before the component goes on, so the template is something for appearances to
        // point at and not an enemy playing in the world.
        bossTemplate->SetActive(false);
        Boss* boss = bossTemplate->AddComponent<Boss>();
        auto* gruntTemplate = engine::GameObject::Create("Grunt");
        gruntTemplate->SetActive(false);
        EnemyBase* grunt = gruntTemplate->AddComponent<HoverCar>();
        // When this is false the mission has no objective at all, which differs from the "no
        // waves" row, where the objective exists with an empty list.
        if (c.withWaveObjective) {
            auto& waves = m.Add<ClearAllWavesObjective>();
            for (const auto& wave : c.waves) {
                // The references w and g stay valid because the vector that holds them does not
                // grow again until the loop inside is finished.
                auto& w = waves.waves.emplace_back();
                for (const auto& group : wave) {
                    auto& g = w.groups.emplace_back();
                    for (const bool isBoss : group)
                        g.appearances.emplace_back().enemyTemplate = isBoss ? boss : grunt;
                }
            }
        }
        m.Start();
        EXPECT_EQ(m.definition->GetIsBossMission(), c.boss);
    }
}

TEST(MissionDefinitionTest, ObjectivesKeepTheirComponentOrderAndSortStablyByPriority) {
    MissionFixture m;
    auto& first = m.Add<test::ScriptedObjective>();
    auto& optional = m.Add<test::ScriptedObjective>();
    optional.optional = true;
    auto& indeterminate = m.Add<test::ScriptedIndeterminate>();
    auto& second = m.Add<test::ScriptedObjective>();
    auto& optionalIndeterminate = m.Add<test::ScriptedIndeterminate>();
    optionalIndeterminate.optional = true;
    m.Start();
    std::vector<ObjectiveBase*> order, sorted;
    // Compared by address, so two objectives of the same class still count as different.
    for (const auto& o : m.definition->objectives) order.push_back(o.get());
    for (const auto& o : m.definition->objectivesSorted) sorted.push_back(o.get());
    EXPECT_EQ(order, (std::vector<ObjectiveBase*>{&first, &optional, &indeterminate, &second,
                                                  &optionalIndeterminate}));
    // The sort goes Primary, Secondary, Optional: `first` and `second` move ahead of
    // `indeterminate`, and the two optional ones come last. Within one priority the order of
    // adding is kept, which a sort that is not stable could break.
    EXPECT_EQ(sorted, (std::vector<ObjectiveBase*>{&first, &second, &indeterminate, &optional,
                                                   &optionalIndeterminate}));
    // The lookup returns the first match in component order, accepts a base class as the type
    // asked for, and gives null when nothing matches.
    EXPECT_EQ(m.definition->GetObjective<test::ScriptedObjective>(), &first);
    EXPECT_EQ(m.definition->GetObjective<IndeterminateObjectiveBase>(), &indeterminate);
    EXPECT_EQ(m.definition->GetObjective<ClearAllWavesObjective>(), nullptr);
    EXPECT_EQ(first.priority(), ObjectivePriority::Primary);
    EXPECT_EQ(indeterminate.priority(), ObjectivePriority::Secondary);
    // The optional flag outweighs the class: an indeterminate objective is Secondary only while it
    // is mandatory.
    EXPECT_EQ(optionalIndeterminate.priority(), ObjectivePriority::Optional);
    EXPECT_EQ(first.objectivePreviewColor(), m.controller->objectivesOverviewPrimaryObjectiveColor);
    EXPECT_EQ(indeterminate.objectivePreviewColor(), m.controller->objectivesOverviewSecondaryObjectiveColor);
    // Stars: 1 plus the optional objectives that succeeded; mandatory ones do not count.
    first.TryFinish(ObjectiveStatus::Success);
    optional.TryFinish(ObjectiveStatus::Success);
    optionalIndeterminate.TryFinish(ObjectiveStatus::Failure);
    // One star to begin with plus one for `optional`. The optional indeterminate objective failed,
    // and `second` and `indeterminate` are still open.
    EXPECT_EQ(m.definition->GetStarCount(), 2);
}

TEST(MissionDefinitionTest, AMoonHasHalfTheGravityUntilTheMissionEnds) {
    for (const EnvironmentType environment : {EnvironmentType::Planet, EnvironmentType::Moon}) {
        MissionFixture m;
        m.definition->environmentType = environment;
        // A value unlike either expected result shows that the mission sets gravity from the full
        // 9.81 and does not scale what it finds; half of this value would be -0.5.
        engine::Physics::SetGravity(engine::Vector3(0.0f, -1.0f, 0.0f));
        m.Add<test::ScriptedObjective>();
        m.Start();
        const float y = environment == EnvironmentType::Moon ? -4.905f : -9.81f;
        EXPECT_FLOAT_EQ(engine::Physics::gravity().y, y);
        // Destroying the controller ends the mission. After the next frame gravity is back at
        // -9.81, not at the -1 set before Start.
        engine::Destroy(m.controllerObject);
        m.tw.Frame();
        EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -9.81f);
    }
}

TEST(MissionDefinitionTest, FogOfThePreparationViewAndTheReflectionTexture) {
    for (const bool dynamicFog : {false, true}) {
        MissionFixture m;
        // Differs from the preparation density of 0.02, so the check can tell a density left alone
        // from one that was applied.
        engine::RenderSettings::SetFogDensity(0.5f);
        m.definition->dynamicFogDensityDuringNavigation = dynamicFog;
        m.definition->fogDensityPreparationView = 0.02f;
        m.definition->reflectionProbeTexture = "sky/missing";
        // The fixture writes no such texture into its folder, so loading fails. The error has to
        // name the field, the log has to hold the path, and the global texture stays null.
        m.tw.log().ExpectError("'reflectionProbeTexture'");
        m.Add<test::ScriptedObjective>();
        m.Start();
        EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), dynamicFog ? 0.02f : 0.5f);
        EXPECT_TRUE(m.tw.log().Contains(engine::LogLevel::Error, "sky/missing"));
        EXPECT_EQ(engine::Shader::GetGlobalTexture("_Cube"), nullptr);
    }
}

TEST(MissionDefinitionTest, WithoutAMissionControllerObjectivesOnlyDescribeThemselves) {
    test::TempFolder tmp;
    test::TestWorld tw;
    auto* object = engine::GameObject::Create("Template");
    auto* objective = object->AddComponent<test::ScriptedObjective>();
    // The outcome is ready to be taken, yet after three frames the status is still Unresolved,
    // because without a controller the objective switches itself off.
    objective->outcome = ObjectiveStatus::Success;
    tw.Frames(3);
    EXPECT_FALSE(objective->enabled());
    EXPECT_EQ(objective->status(), ObjectiveStatus::Unresolved);
    EXPECT_EQ(objective->description(), "Scripted");
    // Preview colours come from the controller, so without one the result is fully transparent
    // black.
    EXPECT_EQ(objective->objectivePreviewColor(), engine::Color(0, 0, 0, 0));
}

}  // namespace
