// Orun's boss missions played headless by their scripts, which buy towers and hand the player's
// tower to its AI: bosses refuse every hit, so each boss wave's "WaveCleared" shows that the
// towers brought it down through its modules. The save file is read back with the peer: the
// Moon's win has its second star, the boss-time challenge. The same scripts played in-process
// show how the airborne enemies went: the spaceship comes in a cut scene behind the letterbox,
// falls only once enough propellers are gone, its hull never losing health before its forced
// kill, and the payloads strike the HQ, which still stands; the tanker's damage sound is the
// mission's own, fading by its curve.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CinematicSequence.h"
#include "game/enemies/BomberPropellerModule.h"
#include "game/enemies/SpaceshipBoss.h"
#include "game/enemies/TankerBoss.h"
#include "game/fx/BlackBars.h"
#include "game/missions/Challenges.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/missions/Objective.h"
#include "game/shell/SynchronizeAudioPitchWithTimeScale.h"
#include "tests/engine/integration/GameRun.h"
#include "tests/engine/integration/Screenshot.h"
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
    for (const BossMission m : {BossMission{"mission_03", 2, nullptr}, BossMission{"mission_04", 2, "2"}}) {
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
    game::ObjectiveStatus challengeStatus = game::ObjectiveStatus::Unresolved;
    /// The tanker's damage sound, made by the mission's movement sounds: into their mixer, its
    /// pitch following the time scale, fading by the template's curve.
    bool tankerSoundSeen = false;
    bool tankerSoundAsMade = false;
    int cutSceneStarted = -1;  ///< frames
    int cutSceneEnded = -1;
    int spaceshipActive = -1;
    int barsShownInCutScene = -1;
    int clockStarted = -1;  ///< the boss-time challenge's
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
        const game::MissionController* mission = game::MissionController::instance.get();
        const game::MissionDefinition* definition = mission ? mission->missionDefinition.get() : nullptr;
        auto* challenge =
            definition ? definition->GetObjective<game::DefeatBossInUnderSecondsObjective>() : nullptr;
        auto* waves = definition ? definition->GetObjective<game::ClearAllWavesObjective>() : nullptr;
        const game::ClearAllWavesObjective::Wave* wave = waves ? waves->currentWave() : nullptr;
        if (const game::CinematicSequence* cut = wave ? wave->cinematicSequenceInstance.get() : nullptr) {
            const bool playing = cut->gameObject().activeSelf();
            if (playing && watch.cutSceneStarted < 0) watch.cutSceneStarted = frame;
            if (!playing && watch.cutSceneStarted >= 0 && watch.cutSceneEnded < 0)
                watch.cutSceneEnded = frame;
            if (playing && watch.barsShownInCutScene < 0)
                if (const game::CameraNavigator* navigator = game::CameraNavigator::instance.get())
                    if (const engine::Camera* camera = navigator->navigationCamera())
                        if (const auto* bars = camera->gameObject().GetComponent<game::BlackBars>();
                            bars && bars->enabled() && bars->barHeight() > 0.0f)
                            watch.barsShownInCutScene = frame;
        }
        if (challenge && challenge->bossSpawned() && watch.clockStarted < 0) watch.clockStarted = frame;
        if (!watch.tankerSoundSeen)
            for (const game::TankerBoss* tanker : engine::FindObjectsOfType<game::TankerBoss>(true))
                if (const engine::AudioSource* sound = tanker->damagedSfxAudioSource()) {
                    watch.tankerSoundSeen = true;
                    watch.tankerSoundAsMade =
                        sound->clip && sound->clip->length > 1.0f && sound->outputAudioMixer &&
                        sound->spatialBlend == 1.0f && sound->loop &&
                        tanker->gameObject().GetComponent<game::SynchronizeAudioPitchWithTimeScale>() &&
                        sound->rolloffMode == engine::AudioRolloffMode::Custom &&
                        sound->customRolloffCurve.length() > 1 &&
                        sound->customRolloffCurve == tanker->_damagedSfxVolumeRolloff &&
                        sound->minDistance == 10.0f && sound->maxDistance == 200.0f;
                }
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
            if (watch.spaceshipActive < 0 && boss->gameObject().activeSelf()) watch.spaceshipActive = frame;
            const game::Health* hull = boss->health();
            if (hull && !hull->isAlive()) {
                watch.spaceshipKilled = true;
                for (const auto& propeller : propellers)
                    if (!propeller || !propeller->isAlive()) ++watch.propellersDeadAtKill;
            } else if (hull && hull->currentHealth() != hull->maxHealth) {
                watch.hullChangedBeforeKill = true;
            }
        }
        if (mission && mission->missionState == game::MissionState::Victory) {
            watch.victory = true;
            break;
        }
    }
    EXPECT_FALSE(player.failed()) << player.error();
    if (const game::MissionController* mission = game::MissionController::instance.get())
        if (const game::MissionDefinition* definition = mission->missionDefinition.get())
            if (auto* challenge = definition->GetObjective<game::DefeatBossInUnderSecondsObjective>()) {
                watch.challengeToldBossKilled = challenge->bossKilled();
                watch.challengeStatus = challenge->status();
            }
    if (const game::Health* h = hq.get()) {
        watch.hqHealth = h->currentHealth();
        watch.hqMaxHealth = h->maxHealth;
    }
    return watch;
}

TEST(BossMissionRun, TheSpaceshipComesInACutSceneAndFallsByItsPropellersWithItsHullWholeUntilTheForcedKill) {
    const AirborneWatch watch = PlayVictoryScript("mission_04");
    EXPECT_TRUE(watch.victory);
    // The cut scene, behind the letterbox, brings the spaceship in; the boss clock starts as
    // the scene ends.
    ASSERT_GE(watch.cutSceneStarted, 0) << "the Spaceship's wave played its cut scene";
    ASSERT_GT(watch.cutSceneEnded, watch.cutSceneStarted);
    EXPECT_GT(watch.barsShownInCutScene, watch.cutSceneStarted);
    EXPECT_GT(watch.spaceshipActive, watch.cutSceneStarted) << "started under the black screen";
    EXPECT_LT(watch.spaceshipActive, watch.cutSceneEnded);
    EXPECT_GE(watch.clockStarted, watch.cutSceneEnded);
    EXPECT_LE(watch.clockStarted, watch.cutSceneEnded + 1);

    ASSERT_TRUE(watch.spaceshipSeen);
    EXPECT_TRUE(watch.spaceshipKilled);
    EXPECT_FALSE(watch.hullChangedBeforeKill) << "only the forced kill may touch a boss's health";
    EXPECT_EQ(watch.propellers, 4);
    // It keeps flying while the minimum lives: the propellers that bring it down are all dead
    // to the towers by the kill (the rest die with the hull after it).
    EXPECT_GT(watch.propellersDeadAtKill, watch.propellers - watch.minPropellers)
        << watch.propellersDeadAtKill;
    EXPECT_TRUE(watch.challengeToldBossKilled) << "the final boss's kill tells the boss-time challenge";
    EXPECT_EQ(watch.challengeStatus, game::ObjectiveStatus::Success);
    EXPECT_LT(watch.hqHealth, watch.hqMaxHealth) << "the HQ was hit";
    EXPECT_GT(watch.hqHealth, 0.0f) << "the HQ stands";
}

TEST(BossMissionRun, TheBombersPayloadsStrikeTheHqWhichStillStandsAndTheTankersDamageSoundFadesByItsCurve) {
    const AirborneWatch watch = PlayVictoryScript("mission_03");
    EXPECT_TRUE(watch.victory);
    ASSERT_TRUE(watch.tankerSoundSeen);
    EXPECT_TRUE(watch.tankerSoundAsMade);
    EXPECT_LT(watch.hqHealth, watch.hqMaxHealth) << "the payloads never reached the HQ";
    EXPECT_GT(watch.hqHealth, 0.0f);
}

// What the player sees in the middle of the Spaceship's cut scene (1280x720): the letterbox's
// black bars over the top and bottom (the objectives panel keeps its place below the top one),
// and between them the moon's sky with the pale spaceship coming in toward the shot.
TEST(BossMissionRun, TheSpaceshipsCutSceneShowsItBetweenTheBlackBars) {
    const std::string script =
        (fs::path(GUNWARD_SOURCE_DIR) / "tests/scripts/mission_04_victory.json").string();
    const test::Screenshot shot =
        test::ShootGame({"--headless", "--scene", "mission_04", "--input", script, "--frames", "4700"});
    ASSERT_EQ(shot.w, 1280);
    ASSERT_EQ(shot.h, 720);
    auto sum = [&](int x, int y) {
        const unsigned char* p = shot.At(x, y);
        return p[0] + p[1] + p[2];
    };
    for (int x = 0; x < shot.w; x += 40)
        for (int y : {2, 50, 85, 625, 670, 717}) EXPECT_LE(sum(x, y), 6) << "bar at " << x << "," << y;
    int lit = 0, pale = 0;
    for (int y = 130; y < 600; y += 10)
        for (int x = 0; x < shot.w; x += 10) lit += sum(x, y) > 30;
    for (int y = 370; y < 460; ++y)
        for (int x = 560; x < 880; ++x) pale += sum(x, y) > 3 * 170;
    EXPECT_GT(lit, 2000) << "the picture between the bars";
    EXPECT_GT(pale, 400) << "the spaceship's hull in the shot";
}

}  // namespace
