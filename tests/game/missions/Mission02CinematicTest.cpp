// The second mission's first wave opens with its cut scene: the player's tower, its slots under
// the AI from the scene's start, downs the scout drone before the shot's hold ends, and the
// gunner view follows without an error, its guns still until the player fires.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CinematicSequence.h"
#include "game/camera/GunnerCamera.h"
#include "game/combat/AbilityBase.h"
#include "game/combat/CompoundGun.h"
#include "game/combat/Tower.h"
#include "game/combat/WeaponSelector.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/Drone.h"
#include "game/missions/MissionController.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(GUNWARD_SOURCE_DIR) / "tests/scripts/mission_02_cinematic.json";

// The loop only records the frame at which each event is first seen. The order of the events is
// judged afterwards by comparing those frame numbers, so the test depends on no exact timing.
TEST(Mission02Cinematic, TheTowerDownsTheScoutDroneDuringTheShotAndTheGunnerViewFollows) {
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission_02"));
    auto script = engine::InputScript::Load(kScript);
    ASSERT_TRUE(script.ok()) << script.error().ToString();
    auto& player = engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));

    game::CinematicSequence* playing = nullptr;
    game::Drone* drone = nullptr;
    // Loop indices, with -1 for an event not seen yet. The `< 0` guards below keep the first
    // sighting, so an object switched on or off again later cannot overwrite it.
    int started = -1, droneDown = -1, ended = -1, inGunnerView = -1, firingUnmanned = -1;
    // A script failure ends the loop early, and 900 frames bound the run if an event never comes.
    for (int frame = 0; frame < 900 && !player.failed(); ++frame) {
        cw.tw().Frame();
        game::MissionController* mission = game::MissionController::instance.get();
        ASSERT_NE(mission, nullptr);
        auto* waves = mission->missionDefinition->GetObjective<game::ClearAllWavesObjective>();
        // Without the objective or a current wave this stays null, and the frame goes straight on
        // to the later checks.
        game::ClearAllWavesObjective::Wave* wave = waves ? waves->currentWave() : nullptr;
        // The instance must exist and also be active, so one that is merely created does not count
        // as a start. `!playing` lets the block run once.
        if (!playing && wave && wave->cinematicSequenceInstance &&
            wave->cinematicSequenceInstance->gameObject().activeSelf()) {
            playing = wave->cinematicSequenceInstance.get();
            started = frame;
            drone = playing->gameObject().GetComponentInChildren<game::Drone>(true);
            ASSERT_NE(drone, nullptr);
            for (const auto& slot : mission->playerTower->weaponSelector()->weapons())
                EXPECT_EQ(slot->controllerType(), game::ControllerType::AI)
                    << "the slots under the AI from the start";
        }
        // An inactive object is what counts as downed, and likewise as ended below. Once the frame
        // is recorded, the `< 0` test short-circuits and the pointer is not read again.
        if (playing && droneDown < 0 && drone && !drone->gameObject().activeSelf()) droneDown = frame;
        if (playing && ended < 0 && !playing->gameObject().activeSelf()) ended = frame;
        game::CameraNavigator* navigator = game::CameraNavigator::instance.get();
        game::GunnerCamera* gunner = navigator ? navigator->gunnerCameraInstance() : nullptr;
        // This takes the first frame in the whole run, so a gunner view before or during the scene
        // would be recorded too and fail the comparison with `ended`.
        if (inGunnerView < 0 && gunner && navigator->currentCamera() == gunner->camera())
            inGunnerView = frame;
        // Handed to the player, the guns fire only when the player does: the AI's trigger,
        // held for the drone, is let go.
        if (inGunnerView >= 0 && firingUnmanned < 0)
            for (const auto& slot : mission->playerTower->weaponSelector()->weapons())
                if (auto* fire = dynamic_cast<game::AbilityBase<void>*>(slot->primaryGunFireAbility()))
                    if (fire->isActive()) firingUnmanned = frame;
    }
    // Checked first, because a failed script cuts the loop short and would otherwise show up as a
    // missing event.
    ASSERT_FALSE(player.failed()) << player.error();
    ASSERT_GE(started, 0) << "the wave played its cut scene";
    ASSERT_GE(droneDown, 0) << "the drone was downed";
    ASSERT_GE(ended, 0);
    // Strictly less: if both went inactive in frame 400, say, the check would fail.
    EXPECT_LT(droneDown, ended) << "before the hold ends";
    EXPECT_GT(inGunnerView, ended) << "the gunner view after the scene";
    // The guns are scanned only once the gunner view is reached, so this -1 means something only
    // together with the check above it.
    EXPECT_EQ(firingUnmanned, -1) << "a gun of the player's tower fired on its own in the gunner view";
}

}  // namespace
