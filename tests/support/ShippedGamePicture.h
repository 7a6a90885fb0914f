#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/present/Presenter.h"
#include "engine/render/Screen.h"
#include "game/controls/JoystickController.h"
#include "game/shell/TimeController.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

namespace test {

/// The shipped game in a content world drawn by a hidden 1280 x 720 presenter, as a player's
/// window would draw it; the display's size and the shell's static state are given back after.
class ShippedGamePicture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        PrepareShippedGame(cw);
        width = engine::Display::systemWidth();
        height = engine::Display::systemHeight();
        engine::Display::SetSystemSize(1280, 720);
        engine::PresenterOptions options;
        options.visible = false;  // 1280 x 720
        std::string error;
        presenter = engine::Presenter::Open(options, error);
        ASSERT_TRUE(presenter) << error;
        presenter->PumpEvents(cw.world());
    }
    void TearDown() override {
        presenter.reset();
        engine::Display::SetSystemSize(width, height);
        game::TimeController::Reset();
        game::JoystickController::ResetStaticState();
        engine::Layers::ResetToDefaults();
    }

    /// Draws the world and reads the picture back; kept as `name`.png for a look when
    /// GUNWARD_TEST_PICTURES names a folder.
    void Capture(const char* name, std::vector<uint8_t>& rgba, int& w, int& h) {
        presenter->Draw(cw.world());
        presenter->ReadPixels(rgba, w, h);
        if (const char* folder = std::getenv("GUNWARD_TEST_PICTURES")) {
            std::string error;
            presenter->SaveScreenshot((std::filesystem::path(folder) / (std::string(name) + ".png")).string(),
                                      error);
        }
    }

    ContentWorld cw;
    std::unique_ptr<engine::Presenter> presenter;
    int width = 0, height = 0;  // the display's size before
};

}  // namespace test
