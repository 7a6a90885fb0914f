// The shipped first mission drawn at 1280 x 720 with the wave started by the Return key, read
// back along the first car's health bar: full it is green across; half a second after a hit of
// 5 of its 20 the green has shrunk to three quarters and the white trailing fill shows the rest;
// 2.5 s later the trailing fill has caught up and no white is left. The hit is dealt by the
// test (the cannon's 5 points) rather than aimed by keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/present/Presenter.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/GunnerCamera.h"
#include "game/combat/Health.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/enemies/EnemyBase.h"
#include "game/missions/MissionController.h"
#include "game/shell/TimeController.h"
#include "game/ui/hud/HealthSlider.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r = 0, g = 0, b = 0;
};
bool Green(const Rgb& c) {
    return c.g > 150 && c.r < 130 && c.b < 140;
}
bool White(const Rgb& c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
// The current fill in any colour of its gradient (red, amber, green), not the dark background.
bool Filled(const Rgb& c) {
    return !White(c) && std::max({c.r, c.g, c.b}) > 120;
}

struct Shares {
    double green = 0, white = 0, filled = 0;
};

class HealthBarPicture : public ::testing::Test {
protected:
    HealthBarPicture() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        test::PrepareShippedGame(cw);
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    }
    ~HealthBarPicture() override {
        TimeController::Reset();
        engine::Layers::ResetToDefaults();
    }
    void Open() {
        engine::PresenterOptions options;
        options.width = 1280;
        options.height = 720;
        options.visible = false;
        std::string error;
        presenter = engine::Presenter::Open(options, error);
        ASSERT_TRUE(presenter) << error;
        auto script = engine::InputScript::Load(fs::path(GUNWARD_SOURCE_DIR) /
                                                "tests/scripts/mission_01_health_bars.json");
        ASSERT_TRUE(script.ok()) << script.error().ToString();
        presenter->PumpEvents(cw.world());
        ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
        engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            presenter->PumpEvents(cw.world());
            cw.tw().Frame();
        }
    }
    static bool InGunnerView() {
        CameraNavigator* navigator = CameraNavigator::instance.get();
        GunnerCamera* gunner = navigator ? navigator->gunnerCameraInstance() : nullptr;
        return gunner && gunner->camera() && navigator->currentCamera() == gunner->camera();
    }
    /// The bar of the first enemy, when its on-screen form is shown wholly inside the picture.
    static HealthSlider* ShownBar(engine::Rect& rect) {
        MissionController* mission = MissionController::instance.get();
        if (!mission || mission->allEnemies.empty() || !mission->allEnemies.front()) return nullptr;
        auto* target = mission->allEnemies.front()->gameObject().GetComponent<ScreenIndicatorTarget>();
        ScreenIndicator* marker = target ? target->screenIndicatorInstance() : nullptr;
        if (!marker || !marker->onScreenIndicator() ||
            !marker->onScreenIndicator()->gameObject().activeInHierarchy())
            return nullptr;
        rect = marker->onScreenIndicator()->screenRect();
        if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > 1280 || rect.y + rect.height > 720)
            return nullptr;
        return marker->gameObject().GetComponent<HealthSlider>();
    }
    /// The shares of green and white along the middle row of the bar as drawn.
    Shares Look(const engine::Rect& rect) {
        presenter->Draw(cw.world());
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        presenter->ReadPixels(pixels, w, h);
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 720);
        const int y = static_cast<int>(rect.y + rect.height / 2);
        const int x0 = static_cast<int>(rect.x + 1), x1 = static_cast<int>(rect.x + rect.width - 1);
        int green = 0, white = 0, filled = 0;
        for (int x = x0; x < x1; ++x) {
            const size_t i =
                (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            const Rgb c{pixels[i], pixels[i + 1], pixels[i + 2]};
            green += Green(c);
            white += White(c);
            filled += Filled(c);
        }
        const double n = std::max(1, x1 - x0);
        return {green / n, white / n, filled / n};
    }

    test::ContentWorld cw;
    std::unique_ptr<engine::Presenter> presenter;
};

TEST_F(HealthBarPicture, TheFirstCarsBarIsGreenThenTrailsWhiteAfterAHitThenCatchesUp) {
    Open();
    HealthSlider* bar = nullptr;
    engine::Rect rect;
    for (int i = 0; i < 1200 && !(InGunnerView() && (bar = ShownBar(rect))); ++i) Frames(1);
    ASSERT_NE(bar, nullptr) << "the first car's bar never showed in the gunner view";
    EXPECT_GE(rect.width, 60.0f) << "a 64 x 8 bar at 1280 x 720";
    Frames(20);  // past any fade in
    ASSERT_NE(ShownBar(rect), nullptr);
    const Shares full = Look(rect);
    EXPECT_GE(full.green, 0.9) << "green across the full bar";

    // A direct hit of the cannon's 5 points: the current fill drops at once, the trailing
    // fill waits its second.
    Health* health = bar->health();
    ASSERT_NE(health, nullptr);
    ASSERT_FLOAT_EQ(health->maxHealth, 20.0f);
    health->Decrease({GunType::BasePrimary, nullptr, 5.0f});
    Frames(30);
    ASSERT_NE(ShownBar(rect), nullptr) << "the bar left the picture";
    const Shares hit = Look(rect);
    EXPECT_NEAR(hit.green, 0.75, 0.04);
    EXPECT_NEAR(hit.white, 0.25, 0.05) << "the trailing fill shows the rest";

    Frames(150);
    ASSERT_NE(ShownBar(rect), nullptr) << "the bar left the picture";
    const Shares later = Look(rect);
    EXPECT_EQ(later.white, 0.0) << "the trailing fill has caught up";
    EXPECT_NEAR(later.filled, 0.75, 0.04)
        << "the current fill, now coloured toward amber, still three quarters";
}

}  // namespace
