#pragma once

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/shell/PlayerProfile.h"

namespace game {

/// A leftover title-menu component: shows the new-game button when there is no save file and
/// the continue button when there is one.
class MainMenuController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MainMenuController>& f) {
        f.Base<engine::Behaviour>();
        f.Field("newGameButton", &MainMenuController::newGameButton);
        f.Field("continueButton", &MainMenuController::continueButton);
    }
    engine::Ref<engine::GameObject> newGameButton;
    engine::Ref<engine::GameObject> continueButton;

    void OnCreate() override {
        std::error_code ec;
        const bool saved = std::filesystem::exists(PlayerProfile::GetSaveFilePath(), ec);
        if (newGameButton) newGameButton->SetActive(!saved);
        if (continueButton) continueButton->SetActive(saved);
    }
};

}  // namespace game
