#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Paths.h"
#include "engine/scene/SceneManager.h"
#include "game/controls/JoystickController.h"
#include "game/shell/GameController.h"
#include "game/shell/TimeController.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

namespace test {

/// The shipped game in a test world, booted from "Loading" to the campaign map; with a
/// script, the script plays from the boot's first frame, as the runner plays it. `prefsJson`,
/// when given, is the preferences file the data folder holds before the boot (a restart).
struct ShippedGameRun {
    ContentWorld cw;
    engine::InputScriptPlayer* script = nullptr;

    /// `controllerMapsJson`, when given, is the stored controller maps the data folder holds.
    explicit ShippedGameRun(const std::filesystem::path& inputScript = {}, const std::string& prefsJson = {},
                            const std::string& controllerMapsJson = {}) {
        game::JoystickController::ResetStaticState();
        if (!prefsJson.empty())
            TempFolder::Write(engine::Paths::persistentDataPath() / "prefs.json", prefsJson);
        if (!controllerMapsJson.empty())
            TempFolder::Write(engine::Paths::persistentDataPath() / "controllerMaps.json",
                              controllerMapsJson);
        PrepareShippedGame(cw);
        // The layer and tag names first, as the game starts.
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
        if (!inputScript.empty()) {
            auto loaded = engine::InputScript::Load(inputScript);
            if (!loaded.ok()) ADD_FAILURE() << loaded.error().ToString();
            else script = &engine::InputScriptPlayer::Play(cw.world(), std::move(loaded.value()));
        }
        engine::SceneManager::LoadSceneAsync(0);
        RunUntilLoaded("start_scene");
    }
    ~ShippedGameRun() {
        game::TimeController::Reset();
        game::JoystickController::ResetStaticState();
        engine::Layers::ResetToDefaults();
    }

    /// Frames until `scene` is active and no load runs.
    void RunUntilLoaded(const std::string& scene) {
        for (int i = 0; i < 600; ++i) {
            cw.tw().Frame();
            if (engine::SceneManager::GetActiveScene().name() == scene && game::GameController::instance &&
                !game::GameController::instance->isLoadingScene())
                return;
        }
        FAIL() << "'" << scene << "' did not finish loading";
    }
    void Load(const std::string& scene) {
        game::GameController::instance->LoadScene(scene, true, false);
        RunUntilLoaded(scene);
    }
};

}  // namespace test
