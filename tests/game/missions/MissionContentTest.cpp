// Mission settings as content: flag masks by name or number, and settings outside their
// valid ranges refused at load with the field named.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "game/RegisterGame.h"
#include "game/missions/Challenges.h"
#include "game/missions/MissionDefinition.h"
#include "tests/support/ContentWorld.h"

using namespace game;

namespace {

// Each test writes small JSON templates into its own content world and loads them through the real
// content loader, so the field parsing and range checks run as they do for game content. `Load`
// turns the outcome into text, which lets a test compare success with "" and search a failure for
// the field's name.
class MissionContentTest : public ::testing::Test {
protected:
    MissionContentTest() {
        // Both sets of types go into the one registry of this world before a test body runs, so
        // the templates can name game components.
        engine::RegisterEngine(cw.types());
        RegisterGame(cw.types());
    }
    /// Loads a template of one object with `components`; the error text, or "" when it loads.
    std::string Load(const std::string& components, engine::GameObject** loaded = nullptr) {
        // A fresh name each time: templates are read once.
        const std::string name = "Mission" + std::to_string(++_count);
        // `components` is pasted in as raw JSON between the brackets, so the caller supplies whole
        // objects, with commas between them if there are several.
        cw.Write("templates/" + name + ".json",
                 R"({"name": ")" + name + R"(", "active": false, "components": [)" + components + "]}");
        auto r = cw.content().LoadTemplate(name);
        if (!r.ok()) return r.error().ToString();
        // Written only on success; after an error the caller's pointer keeps its old value.
        if (loaded) *loaded = r.value();
        return "";
    }
    test::ContentWorld cw;

private:
    // Raised before use, so the first template is Mission1. Googletest builds a new fixture for
    // each test, so the count restarts along with a new content world.
    int _count = 0;
};

TEST_F(MissionContentTest, FlagMasksReadFromNamesJoinedOrNumbers) {
    struct Case {
        // Raw JSON placed after the colon: names bring their own quotes, while a number such as 6
        // stands bare.
        const char* value;
        TowerType towers;
    };
    // The number 6 has to give the same mask as Freeze and Mortar joined, and "None" is accepted
    // as a name of its own.
    for (const Case c : {Case{R"("Cannon|Gauss")", TowerType::Cannon | TowerType::Gauss},
                         Case{"6", TowerType::Freeze | TowerType::Mortar}, Case{R"("None")", TowerType::None},
                         Case{R"("Freeze")", TowerType::Freeze}}) {
        engine::GameObject* object = nullptr;
        // An assertion rather than an expectation, because `object` stays null when the load fails
        // and is dereferenced next.
        ASSERT_EQ(Load(std::string(R"({"type": "MissionDefinition", "allowedTowers": )") + c.value +
                           R"(, "allowedGuns": "BasePrimary|LaserSecondary"})",
                       &object),
                  "")
            << c.value;
        const auto* definition = object->GetComponent<MissionDefinition>();
        EXPECT_EQ(definition->allowedTowers, c.towers) << c.value;
        EXPECT_EQ(definition->allowedGuns, GunType::BasePrimary | GunType::LaserSecondary);
    }
}

TEST_F(MissionContentTest, SettingsOutsideTheirRangesAreLoadErrorsNamingTheField) {
    struct Case {
        const char* component;
        const char* field;
    };
    // Each case sets one bad value. "Cannon|Laser" joins a name that the test above accepts with
    // one that must be refused, so a single unknown name spoils the whole mask. The interval sits
    // inside a wave's group, so the error has to name the innermost field.
    const std::vector<Case> cases = {
        {R"({"type": "MissionDefinition", "environmentType": 2})", "environmentType"},
        {R"({"type": "MissionDefinition", "environmentType": "Mars"})", "environmentType"},
        {R"({"type": "MissionDefinition", "allowedTowers": 16})", "allowedTowers"},
        {R"({"type": "MissionDefinition", "allowedTowers": "Cannon|Laser"})", "allowedTowers"},
        {R"({"type": "MissionDefinition", "energyBudget": -1})", "energyBudget"},
        {R"({"type": "MaxMovesObjective", "maxMoves": -1})", "maxMoves"},
        {R"({"type": "KillEnemiesObjective", "targetAmount": 1000})", "targetAmount"},
        {R"({"type": "ReachAccuracyObjective", "targetAccuracy": 101})", "targetAccuracy"},
        {R"({"type": "ScoreMultikillSizeObjective", "multikillSize": 8})", "multikillSize"},
        {R"({"type": "KillWithSpecificGunObjective", "gunType": 64})", "gunType"},
        {R"({"type": "DefeatBossInUnderSecondsObjective", "seconds": 5000})", "seconds"},
        {R"({"type": "ClearAllWavesObjective", "waves": [{"groups": [{"interval": -3}]}]})", "interval"},
    };
    for (const Case& c : cases) {
        const std::string error = Load(c.component);
        // A load that succeeds returns "", which contains no field name, so a value wrongly
        // accepted fails here too.
        EXPECT_NE(error.find(c.field), std::string::npos) << c.component << "\n" << error;
        // Every generated template name starts with this word; the number after it depends on the
        // order of the cases and is left out.
        EXPECT_NE(error.find("Mission"), std::string::npos) << error;
    }
}

}  // namespace
