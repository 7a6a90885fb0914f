// Orun's boss missions played headless by their scripts, which buy towers and hand the player's
// tower to its AI: bosses refuse every hit, so each boss wave's "WaveCleared" shows that the
// towers brought it down through its modules. The save file is read back with the peer. The same
// scripts played in-process show how the airborne enemies went: the spaceship falls only once
// enough propellers are gone, its hull never losing health before its forced kill, and the
// bombers' payloads strike the HQ, which still stands.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/BomberPropellerModule.h"
#include "game/enemies/SpaceshipBoss.h"
#include "game/missions/Challenges.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/missions/Objective.h"
#include "tests/engine/integration/GameRun.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/shell/SaveFilePeerRead.h"
#include "tests/support/ShippedGame.h"

namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& line) {
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

/// The stars of a peer's record line: "record <key> <id> <score> <stars> ...".
std::string Stars(const std::string& record) {
    std::istringstream words(record);
    std::string word;
    for (int i = 0; i < 5 && words >> word; ++i) {
    }
    return word;
}

struct BossMission {
    const char* scene;
    int waves;
    const char*
        stars;  ///< null: not checked; mission_04's two are the main objective and the boss-time challenge
};

TEST(BossMissionRun, EachOrunMissionIsWonByTowersThroughTheBossesModules) {
    for (const BossMission m :
         {BossMission{"mission_03", 2, nullptr}, BossMission{"mission_04", 2, nullptr}}) {
        SCOPED_TRACE(m.scene);
        test::TempFolder folder;
        const fs::path source = GUNWARD_SOURCE_DIR;
        const std::string script =
            (source / "tests/scripts" / (std::string(m.scene) + "_victory.json")).string();
        const test::GameRun run =
            test::RunGame(source, {"--headless", "--scene", m.scene, "--frames", "9000", "--data-dir",
                                   folder.data().string(), "--input", script});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
        for (const char* line : {"[info] SpawnWave\n", "[info] StartWave\n", "[info] WaveCleared\n"})
            EXPECT_EQ(Count(run.output, line), m.waves) << line << run.output;
        for (const char* line :
             {"[info] SetVictoryGameState\n", "[Saved Games] Saving to file. There are 1 missions complete."})
            EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;

        const test::SaveFilePeerRead peer = test::ReadWithSaveFilePeer(folder.data() / "savedGame.pp");
        ASSERT_EQ(peer.run.status, 0) << peer.run.output;
        EXPECT_EQ(peer.missions, "missions 1");
        EXPECT_EQ(peer.firstRecord.rfind(std::string("record ") + m.scene + " " + m.scene + " ", 0), 0u)
            << peer.firstRecord;
        if (m.stars) EXPECT_EQ(Stars(peer.firstRecord), m.stars) << peer.firstRecord;
    }
}

/// What one in-process play of a mission's victory script saw of its airborne enemies.
struct AirborneWatch {
    bool victory = false;
    bool spaceshipSeen = false;
    bool spaceshipKilled = false;
    bool hullChangedBeforeKill = false;
    int propellers = 0;
    int propellersDeadAtKill = 0;
    int minPropellers = 0;
    float hqHealth = 0.0f;
    float hqMaxHealth = 0.0f;
    bool challengeToldBossKilled = false;
};

AirborneWatch PlayVictoryScript(const char* scene) {
    AirborneWatch watch;
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    EXPECT_TRUE(engine::SceneManager::LoadScene(scene));
    auto script = engine::InputScript::Load(fs::path(GUNWARD_SOURCE_DIR) / "tests/scripts" /
                                            (std::string(scene) + "_victory.json"));
    EXPECT_TRUE(script.ok()) << script.error().ToString();
    if (!script.ok()) return watch;
    auto& player = engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
    engine::Ref<game::Health> hq;
    engine::Ref<game::SpaceshipBoss> ship;
    std::vector<engine::Ref<game::Health>> propellers;
    for (int frame = 0; frame < 9000; ++frame) {
        cw.tw().Frame();
        if (!hq)
            for (game::Objective* objective : engine::FindObjectsOfType<game::Objective>(true))
                if (objective->gameObject().name == "HQ")
                    hq = objective->gameObject().GetComponent<game::Health>();
        if (!ship) {
            const auto ships = engine::FindObjectsOfType<game::SpaceshipBoss>(true);
            if (!ships.empty()) {
                ship = ships.front();
                watch.spaceshipSeen = true;
                watch.minPropellers = ship->_minBomberPropellerModuleCount;
                for (game::BomberPropellerModule* propeller :
                     ship->gameObject().GetComponentsInChildren<game::BomberPropellerModule>(true))
                    propellers.push_back(propeller->gameObject().GetComponent<game::Health>());
                watch.propellers = static_cast<int>(propellers.size());
            }
        }
        if (game::SpaceshipBoss* boss = ship.get(); boss && !watch.spaceshipKilled) {
            const game::Health* hull = boss->health();
            if (hull && !hull->isAlive()) {
                watch.spaceshipKilled = true;
                for (const auto& propeller : propellers)
                    if (!propeller || !propeller->isAlive()) ++watch.propellersDeadAtKill;
            } else if (hull && hull->currentHealth() != hull->maxHealth) {
                watch.hullChangedBeforeKill = true;
            }
        }
        const game::MissionController* mission = game::MissionController::instance.get();
        if (mission && mission->missionState == game::MissionState::Victory) {
            watch.victory = true;
            break;
        }
    }
    EXPECT_FALSE(player.failed()) << player.error();
    if (const game::MissionController* mission = game::MissionController::instance.get())
        if (const game::MissionDefinition* definition = mission->missionDefinition.get())
            if (auto* challenge = definition->GetObjective<game::DefeatBossInUnderSecondsObjective>())
                watch.challengeToldBossKilled = challenge->bossKilled();
    if (const game::Health* h = hq.get()) {
        watch.hqHealth = h->currentHealth();
        watch.hqMaxHealth = h->maxHealth;
    }
    return watch;
}

TEST(BossMissionRun, TheSpaceshipFallsByItsPropellersWithItsHullWholeUntilTheForcedKill) {
    const AirborneWatch watch = PlayVictoryScript("mission_04");
    EXPECT_TRUE(watch.victory);
    ASSERT_TRUE(watch.spaceshipSeen);
    EXPECT_TRUE(watch.spaceshipKilled);
    EXPECT_FALSE(watch.hullChangedBeforeKill) << "only the forced kill may touch a boss's health";
    EXPECT_EQ(watch.propellers, 4);
    // It keeps flying while the minimum lives: the kill comes after more propellers than that
    // allows are dead, and not before.
    EXPECT_GT(watch.propellersDeadAtKill, watch.propellers - watch.minPropellers)
        << watch.propellersDeadAtKill;
    EXPECT_TRUE(watch.challengeToldBossKilled) << "the final boss's kill tells the boss-time challenge";
    EXPECT_GT(watch.hqHealth, 0.0f) << "the HQ stands";
}

TEST(BossMissionRun, TheBombersPayloadsStrikeTheHqWhichStillStands) {
    const AirborneWatch watch = PlayVictoryScript("mission_03");
    EXPECT_TRUE(watch.victory);
    EXPECT_LT(watch.hqHealth, watch.hqMaxHealth) << "the payloads never reached the HQ";
    EXPECT_GT(watch.hqHealth, 0.0f);
}

}  // namespace
