// The shipped first mission reached as a player reaches it: booted from "Loading" to the
// campaign map, then loaded by the application controller. The start-wave button is pressed in
// each preparation; a stand-in for the gunner kills every active enemy at once when a wave's
// last appearance has started, so the mission is won with its challenge and the result lands
// in the save file. Its content: every enemy path complete on the navmesh.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/camera/CameraNavigator.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/missions/ScoreManager.h"
#include "game/missions/TutorialController.h"
#include "game/shell/GameController.h"
#include "game/shell/PlayerProfile.h"
#include "game/shell/TimeController.h"
#include "game/ui/hud/EnemyApproachProgressBars.h"
#include "engine/platform/Paths.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"
#include "tests/game/shell/SaveFilePeerRead.h"

using namespace game;
using engine::SceneManager;
using engine::Vector3;
using S = ClearAllWavesObjective::WaveState;

namespace {

class FirstMission : public ::testing::Test {
protected:
    FirstMission() {
        test::PrepareShippedGame(cw);
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    }
    ~FirstMission() override {
        TimeController::Reset();
        engine::Layers::ResetToDefaults();
    }

    void RunUntilLoaded(const std::string& scene) {
        for (int i = 0; i < 120; ++i) {
            cw.tw().Frame();
            if (SceneManager::GetActiveScene().name() == scene && !GameController::instance->isLoadingScene())
                return;
        }
        FAIL() << "'" << scene << "' did not finish loading";
    }
    /// Boots the game and loads the mission through the application controller.
    void Boot() {
        SceneManager::LoadSceneAsync(0);
        RunUntilLoaded("start_scene");
        GameController::instance->LoadScene("mission_01", true, false);
        RunUntilLoaded("mission_01");
        cw.tw().Frame();
        mission = MissionController::instance.get();
        ASSERT_NE(mission, nullptr);
        waves = mission->missionDefinition->GetObjective<ClearAllWavesObjective>();
        ASSERT_NE(waves, nullptr);
    }
    engine::Button* StartWaveButton() {
        engine::GameObject* canvas = engine::GameObject::Find("CanvasStage1");
        engine::Transform* button = canvas ? canvas->transform().Find("StartWaveButton") : nullptr;
        return button ? button->gameObject().GetComponent<engine::Button>() : nullptr;
    }
    /// Presses the start-wave button as soon as it takes the press, within `seconds`.
    bool PressStartWave(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (engine::Button* button = StartWaveButton(); button && button->Press()) return true;
            cw.tw().Frame();
        }
        return false;
    }
    /// Presses until the current wave has been asked for (a warning first when build points
    /// are left); the warnings these presses raised on the centre line.
    int StartCurrentWave() {
        const int before = mission->notificationDisplayCenter->enqueuedCount();
        for (int i = 0; i < 10 && mission->missionStage == MissionStage::Preparation; ++i) {
            EXPECT_TRUE(PressStartWave(3.0));
            cw.tw().Frames(40);  // the canvas's fade of half a second
        }
        EXPECT_EQ(mission->missionStage, MissionStage::Conflict);
        return mission->notificationDisplayCenter->enqueuedCount() - before;
    }
    /// Kills every active enemy in one frame, as shells of the player's cannon would.
    int KillActiveEnemies() {
        int killed = 0;
        for (const engine::Ref<EnemyBase>& ref : mission->allEnemies) {
            EnemyBase* enemy = ref.get();
            if (!enemy || !enemy->gameObject().activeInHierarchy() || !enemy->health()->isAlive()) continue;
            HealthOffsetInfo shot;
            shot.gun = GunType::BasePrimary;
            shot.value = enemy->health()->currentHealth() + 1.0f;
            enemy->health()->Decrease(shot);
            ++killed;
        }
        return killed;
    }
    bool LastAppearanceStarted() {
        ClearAllWavesObjective::Wave* wave = waves->currentWave();
        return wave && wave->state != S::Spawned && wave->groups.back().appearances.back().started;
    }

    test::ContentWorld cw;
    MissionController* mission = nullptr;
    ClearAllWavesObjective* waves = nullptr;
};

TEST_F(FirstMission, PlayedWithEveryEnemyShotItIsWonWithItsChallengeAndRecorded) {
    Boot();
    GameControllerRecurrent* recurrent = GameController::instance->recurrentInstance();
    ASSERT_NE(recurrent, nullptr);
    // Mission number 1 offers the tutorial picture on the first visit.
    EXPECT_TRUE(recurrent->tutorialControllerInstance()->canvas()->enabled());
    auto* banner = waves->waveCompletedAnimation.get();
    ASSERT_NE(banner, nullptr);
    std::vector<std::string> banners;
    std::vector<int> chains;
    int slowMotions = 0;
    bool wasSlow = false;
    double delayedAt = -1.0, victoryAt = -1.0;
    // Runs frames until `done`, noting banners, slow motions and the end lines on the way.
    auto run = [&](double seconds, auto done) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            cw.tw().Frame();
            if (banner->gameObject().activeSelf() && (banners.empty() || banners.back() != banner->text()))
                banners.push_back(banner->text());
            if (TimeController::isSlowMotion() && !wasSlow) ++slowMotions;
            wasSlow = TimeController::isSlowMotion();
            const double now = engine::Time::realtimeSinceStartup();
            if (delayedAt < 0 && cw.log().Contains(engine::LogLevel::Info, "SetVictoryGameStateDelayed"))
                delayedAt = now;
            if (victoryAt < 0 && mission->missionState == MissionState::Victory) victoryAt = now;
        }
    };
    // The view at each stage change, and once the wave is under way.
    CameraNavigator* navigator = CameraNavigator::instance.get();
    ASSERT_NE(navigator, nullptr);
    auto view = [navigator] {
        const engine::Camera* current = navigator->currentCamera();
        if (current == navigator->navigationCamera()) return std::string("strategic");
        if (current == navigator->gunnerCameraInstance()->camera()) return std::string("gunner");
        return std::string("other");
    };
    std::vector<std::string> views;
    mission->OnMissionStageChanged.AddListener([&](MissionStage stage) {
        views.push_back((stage == MissionStage::Conflict ? "conflict from " : "preparation from ") + view());
    });
    for (int wave = 0; wave < 2; ++wave) {
        SCOPED_TRACE("wave " + std::to_string(wave + 1));
        ASSERT_EQ(waves->currentWaveIndex(), wave);
        const int warnings = StartCurrentWave();
        // Nothing is bought: the two build points of the start, and the one wave 1 gives, make
        // each preparation's first press only warn.
        EXPECT_GE(warnings, 1);
        run(30.0, [&] { return LastAppearanceStarted(); });
        ASSERT_TRUE(LastAppearanceStarted());
        views.push_back("then " + view());
        cw.tw().Frame();  // the last one is active now
        chains.push_back(KillActiveEnemies());
        run(20.0, [&] { return waves->currentWaveIndex() > wave || waves->status() != ObjectiveStatus::Unresolved; });
    }
    run(10.0, [&] { return mission->missionState != MissionState::Unresolved && victoryAt > 0; });
    EXPECT_EQ(views, (std::vector<std::string>{"conflict from strategic", "then gunner", "preparation from gunner",
                                               "conflict from strategic", "then gunner"}));
    EXPECT_EQ(chains, (std::vector<int>{3, 5}));
    EXPECT_EQ(banners, (std::vector<std::string>{"WAVE 1 CLEARED", "WAVE 2 CLEARED"}));
    EXPECT_EQ(slowMotions, 2);
    ASSERT_EQ(mission->missionState, MissionState::Victory);
    ASSERT_GT(delayedAt, 0.0);
    EXPECT_NEAR(victoryAt - delayedAt, 3.0, 0.05);
    // 6 basic and 2 fast cars, 2 + 4 multi-kill awards, and the challenge's bonus.
    EXPECT_EQ(mission->playerScore, 6 * 100 + 2 * 150 + 6 * 50 + 500);
    Statistics& statistics = *mission->statistics();
    EXPECT_EQ(statistics.mediumEnemiesKilled.GetValueRaw(), 8u);
    EXPECT_EQ(statistics.gunKills.GetValueRaw(), 8u);
    EXPECT_EQ(statistics.multiKills.GetValueRaw(), 2u);
    EXPECT_EQ(statistics.highestMultiKill.GetValueRaw(), 5u);
    const auto& profile = GameController::instance->playerProfile;
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->missions.Count(), 1);
    EXPECT_EQ(profile->missions.TryGetValue("mission_01")->highestStarCount, 2);
    EXPECT_EQ(profile->missions.TryGetValue("mission_01")->highscore, 1700);
    // The save file, as the independent peer (Mono's BinaryFormatter) reads it.
    const test::SaveFilePeerRead peer = test::ReadWithSaveFilePeer(engine::Paths::persistentDataPath() / "savedGame.pp");
    ASSERT_EQ(peer.run.status, 0) << peer.run.output;
    EXPECT_EQ(peer.missions, "missions 1");
    EXPECT_EQ(peer.firstRecord, "record mission_01 mission_01 1700 2 shared");
}

TEST_F(FirstMission, WithoutTheApproachBarsTheFirstWaveStillEntersAndClears) {
    Boot();
    ASSERT_NE(EnemyApproachProgressBars::instance.get(), nullptr);
    engine::DestroyImmediate(&EnemyApproachProgressBars::instance->gameObject());
    ASSERT_EQ(EnemyApproachProgressBars::instance.get(), nullptr);
    StartCurrentWave();
    for (int i = 0; i < 60 * 15 && !LastAppearanceStarted(); ++i) cw.tw().Frame();
    ASSERT_TRUE(LastAppearanceStarted());
    cw.tw().Frame();
    for (auto& appearance : waves->currentWave()->groups[0].appearances)
        EXPECT_TRUE(appearance.instance->gameObject().activeSelf());
    EXPECT_EQ(KillActiveEnemies(), 3);
    for (int i = 0; i < 60 * 8 && waves->currentWaveIndex() == 0; ++i) cw.tw().Frame();
    EXPECT_EQ(waves->wavesCleared(), 1);
    EXPECT_EQ(waves->currentWaveIndex(), 1);
}

TEST_F(FirstMission, EveryEnemyPathIsCompleteOnTheNavmesh) {
    Boot();
    engine::NavMeshPath path;
    int groups = 0;
    for (size_t w = 0; w < waves->waves.size(); ++w)
        for (size_t g = 0; g < waves->waves[w].groups.size(); ++g) {
            const auto& group = waves->waves[w].groups[g];
            SCOPED_TRACE("wave " + std::to_string(w) + " group " + std::to_string(g));
            ASSERT_FALSE(group.waypoints.empty());
            Vector3 from = group.spawner->transform().position() + group.spawner->spawnPointOffset();
            for (size_t i = 0; i < group.waypoints.size(); ++i) {
                const Vector3 to = group.waypoints[i]->transform().position();
                ASSERT_TRUE(engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path));
                EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << "to waypoint " << i;
                // Units approach all but the last waypoint at a random point 10 units off.
                if (i + 1 < group.waypoints.size())
                    for (int k = 0; k < 16; ++k) {
                        const float angle = static_cast<float>(k) * 6.2831853f / 16.0f;
                        const Vector3 ring = to + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * EnemyBase::WaypointOffset;
                        engine::NavMeshHit hit;
                        EXPECT_TRUE(engine::NavMesh::SamplePosition(ring, 0.5f, engine::NavMesh::AllAreas, hit))
                            << "waypoint " << i << " ring point " << k;
                    }
                from = to;
            }
            ++groups;
        }
    EXPECT_EQ(groups, 3);
}

TEST_F(FirstMission, WithoutAShotFiredTheHeadquartersFallsInTheSecondWave) {
    Boot();
    for (int wave = 0; wave < 2; ++wave) {
        SCOPED_TRACE("wave " + std::to_string(wave + 1));
        for (int i = 0; i < 60 * 60 && mission->missionStage != MissionStage::Preparation; ++i) cw.tw().Frame();
        ASSERT_EQ(waves->currentWaveIndex(), wave);
        StartCurrentWave();
        if (wave == 0)
            for (int i = 0; i < 60 * 60 && waves->currentWaveIndex() == 0; ++i) cw.tw().Frame();
    }
    Health* hq = engine::GameObject::Find("HQ")->GetComponent<Health>();
    EXPECT_EQ(hq->currentHealth(), 2.0f) << "three cars of wave 1 reached it";
    for (int i = 0; i < 60 * 60 && mission->missionState == MissionState::Unresolved; ++i) cw.tw().Frame();
    EXPECT_EQ(mission->missionState, MissionState::Defeat);
    EXPECT_FALSE(hq->isAlive());
    EXPECT_EQ(mission->missionStatePresenter->starCount(), 0);
    EXPECT_EQ(mission->missionStatePresenter->shown(), 1);
    for (const auto& objective : mission->missionDefinition->objectives)
        EXPECT_EQ(objective->status(), ObjectiveStatus::Failure);
    EXPECT_EQ(GameController::instance->playerProfile->missions.Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(engine::Paths::persistentDataPath() / "savedGame.pp"));
    // Back to the campaign map and in again: the tutorial picture, dismissed on the first visit,
    // is offered the first time only.
    GameController::instance->recurrentInstance()->tutorialControllerInstance()->Dismiss();
    GameController::instance->BackToMainMenu(true);
    RunUntilLoaded("start_scene");
    GameController::instance->LoadScene("mission_01", true, false);
    RunUntilLoaded("mission_01");
    cw.tw().Frame();
    TutorialController* tutorial = GameController::instance->recurrentInstance()->tutorialControllerInstance();
    EXPECT_FALSE(tutorial && tutorial->canvas()->enabled() && tutorial->canvas()->gameObject().activeInHierarchy());
}

}  // namespace
