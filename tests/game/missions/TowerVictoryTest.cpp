// The first mission's victory script played in-process, as the headless run plays it: the scene
// loaded on its own, the script from its first frame. What the run leaves in the mission's
// statistics: the towers it bought, no build point left, every kill by a shot of a base cannon,
// and not one player shot (the towers and the player's tower under the AI fire as AI).

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/Tower.h"
#include "game/combat/TowerSpawner.h"
#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"
#include "tests/support/ShippedGame.h"

namespace {

TEST(TowerVictory, TheVictoryScriptBuildsThreeTowersSpendsEveryPointAndEveryKillIsACannonShot) {
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
    auto script = engine::InputScript::Load(std::filesystem::path(GUNWARD_SOURCE_DIR) /
                                            "tests/scripts/mission_01_victory.json");
    ASSERT_TRUE(script.ok()) << script.error().ToString();
    auto& player = engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
    game::MissionController* mission = nullptr;
    for (int frame = 0; frame < 5400; ++frame) {
        cw.tw().Frame();
        mission = game::MissionController::instance.get();
        if (mission && mission->missionState == game::MissionState::Victory) break;
    }
    ASSERT_FALSE(player.failed()) << player.error();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->missionState, game::MissionState::Victory);
    game::Statistics& statistics = *mission->statistics();
    EXPECT_EQ(statistics.towersBuilt.towersBuilt(), 3u);
    EXPECT_EQ(statistics.towersBuilt.GetTowersBuiltByTowerType(game::TowerType::Cannon), 3u);
    EXPECT_EQ(mission->remainingEnergyBudget, 0);
    EXPECT_EQ(engine::FindObjectsOfType<game::Tower>().size(), 4u) << "three bought and the player's";
    statistics.RefreshEnemiesKilled();
    const uint64_t kills = statistics.enemiesKilled.GetValueRaw();
    EXPECT_GT(kills, 0u);
    EXPECT_EQ(statistics.gunKills.GetGunKillsByGunType(game::GunType::BasePrimary), kills);
    EXPECT_EQ(statistics.gunKills.gunKillsTotal(), kills);
    EXPECT_EQ(statistics.accuracy.shotsFired(), 0) << "AI shots are not the player's";
}

}  // namespace
