#pragma once

#include <filesystem>

#include "engine/RegisterEngine.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/RegisterGame.h"
#include "game/controls/JoystickController.h"
#include "game/shell/GameController.h"
#include "game/shell/Options.h"
#include "game/shell/TimeController.h"
#include "tests/support/ContentWorld.h"

namespace test {

/// Fills a content world with a copy of the shipped assets and the engine's and the game's
/// types, after forgetting the shell's static state of earlier worlds (tests run several in one
/// process); the preferences are read again from the world's data folder, and the layer and tag
/// names are read first, as the game starts (scenes and templates name them).
inline void PrepareShippedGame(ContentWorld& cw) {
    game::GameController::ResetStaticState();
    game::Options::ResetStaticState();
    game::TimeController::Reset();
    game::JoystickController::ResetStaticState();
    namespace fs = std::filesystem;
    fs::copy(fs::path(GUNWARD_SOURCE_DIR) / "assets", cw.assets(), fs::copy_options::recursive);
    cw.content().SetRoot(cw.assets());  // the listing, after the copy
    engine::PlayerPrefs::ReloadForTests();
    engine::RegisterEngine(cw.types());
    game::RegisterGame(cw.types());
    engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
}

}  // namespace test
