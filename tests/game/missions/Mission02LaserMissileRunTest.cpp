// The second mission's laser and camera missile played as a person plays them, at full HD with
// every probed frame drawn as the window draws it: the start-wave button clicked twice, the
// tower's aim set by keys and its zoom by its button, the glass pane that follows the camera
// broken by a cannon shot, the laser slot picked in the weapon list and its fire button held
// from frame 900 to 1080 on the first hover car, then the camera missile fired by its button at
// 1500 and steered by the aim keys into that car. The laser overheats on the game clock, its
// damage and the missile's kill are booked to their guns, the missile rides the camera until
// its hit, the gauge shows the overheat by its length, and the gauge and the missile display
// show exactly while they should.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/present/Presenter.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/GunnerCamera.h"
#include "game/combat/Health.h"
#include "game/combat/Laser.h"
#include "game/combat/TVMissile.h"
#include "game/combat/TVMissileCamera.h"
#include "game/combat/Tower.h"
#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(GUNWARD_SOURCE_DIR) / "tests/scripts/mission_02_laser_missile.json";

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Within a few steps of 255 of the colour (r, g, b) given in 0..1.
bool Near(const Rgb& c, float r, float g, float b, int tolerance) {
    return std::abs(c.r - static_cast<int>(r * 255.0f + 0.5f)) <= tolerance &&
           std::abs(c.g - static_cast<int>(g * 255.0f + 0.5f)) <= tolerance &&
           std::abs(c.b - static_cast<int>(b * 255.0f + 0.5f)) <= tolerance;
}

/// The run as the headless game plays it with this script and size: the screen at 1920 x 1080,
/// the seed fixed, the scene loaded as the command line's `--scene` loads it; pictures drawn by
/// a presenter in a hidden window of that size on the frames asked for.
class LaserMissileRun {
public:
    LaserMissileRun() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        test::PrepareShippedGame(cw);
        engine::Screen::SetResolution(1920, 1080);
        engine::PresenterOptions options;
        options.width = 1920;
        options.height = 1080;
        options.visible = false;
        std::string error;
        presenter = engine::Presenter::Open(options, error);
        EXPECT_TRUE(presenter) << error;
        engine::Random::InitState(0);
        auto script = engine::InputScript::Load(kScript);
        EXPECT_TRUE(script.ok()) << script.error().ToString();
        if (script.ok()) player = &engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
        engine::SceneManager::LoadSceneAsync("mission_02");
    }
    bool playing() const { return presenter && player && !player->failed(); }
    void Frame() {
        presenter->TakeScreenSize(cw.world());
        cw.tw().Frame();
    }
    void Draw() {
        presenter->Draw(cw.world());
        presenter->ReadPixels(rgba, w, h);
    }
    /// The pixel at (x, y) from the bottom left.
    Rgb At(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    test::ContentWorld cw;
    std::unique_ptr<engine::Presenter> presenter;
    engine::InputScriptPlayer* player = nullptr;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
};

// The gauge's centre under the crosshair and its right end, 10 px in from its edge (the gauge
// is 160 px wide), and the missile display's wing marks.
constexpr int kGaugeX = 960, kGaugeEndX = 1030, kGaugeY = 460, kWingLeftX = 790, kWingRightX = 1130,
              kWingY = 540;

TEST(Mission02LaserMissileRun, TheLaserOverheatsOnACarAndTheSteeredMissileKillsIt) {
    LaserMissileRun run;
    ASSERT_TRUE(run.playing());

    int overheated = -1, attached = -1, released = -1;
    bool releasedBySelfDestruction = false;
    float laserDamage = 0.0f;
    std::vector<engine::Ref<game::EnemyBase>> heard;
    game::TVMissile* flying = nullptr;
    struct Probe {
        bool gauge = false, gaugeEnd = false, wingLeft = false, wingRight = false;
        Rgb gaugeColour;
    };
    Probe at899, at1050, at1260, at1400, at1530, at1800;
    for (int frame = 0; frame < 1800 && run.playing(); ++frame) {
        run.Frame();
        const int64_t now = engine::Time::frameCount();
        game::MissionController* mission = game::MissionController::instance.get();
        game::CameraNavigator* navigator = game::CameraNavigator::instance.get();
        if (!mission || !navigator) continue;
        // Every change to a car's health, by the gun that made it.
        for (const auto& enemy : mission->allEnemies) {
            if (!enemy || std::find(heard.begin(), heard.end(), enemy) != heard.end()) continue;
            heard.push_back(enemy);
            enemy->health()->onCurrentHealthChanged().AddListener([&](const game::HealthOffsetInfo& info) {
                // Damage comes as a negative change.
                if (info.gun == game::GunType::LaserPrimary) laserDamage -= info.value;
            });
        }
        auto* laser = mission->playerTower->gameObject().GetComponentInChildren<game::Laser>(true);
        ASSERT_NE(laser, nullptr);
        if (overheated < 0 && laser->isOverheated()) overheated = static_cast<int>(now);
        game::TVMissile* missile = navigator->activeTVMissile();
        game::TVMissileCamera* missileCamera = navigator->tvMissileCameraInstance();
        if (missile && attached < 0 && missileCamera && navigator->currentCamera() == missileCamera->camera())
            attached = static_cast<int>(now);
        if (missile) flying = missile;
        if (flying && !missile && released < 0) {
            released = static_cast<int>(now);
            releasedBySelfDestruction = flying->isSelfDestructing();
        }
        Probe* probe = now == 899    ? &at899
                       : now == 1050 ? &at1050
                       : now == 1260 ? &at1260
                       : now == 1400 ? &at1400
                       : now == 1530 ? &at1530
                       : now == 1800 ? &at1800
                                     : nullptr;
        if (probe) {
            run.Draw();
            const Rgb gauge = run.At(kGaugeX, kGaugeY);
            probe->gaugeColour = gauge;
            probe->gauge = Near(gauge, 1.0f, 0.45f, 0.2f, 12);
            probe->gaugeEnd = Near(run.At(kGaugeEndX, kGaugeY), 1.0f, 0.45f, 0.2f, 12);
            probe->wingLeft = Near(run.At(kWingLeftX, kWingY), 1.0f, 0.6f, 0.15f, 12);
            probe->wingRight = Near(run.At(kWingRightX, kWingY), 1.0f, 0.6f, 0.15f, 12);
        }
    }
    ASSERT_TRUE(run.playing()) << (run.player ? run.player->error() : "no script");
    game::MissionController* mission = game::MissionController::instance.get();
    ASSERT_NE(mission, nullptr);

    // Held from 900, the spin reaches the threshold after 0.8 s and the charged beam overheats
    // the laser one second later.
    EXPECT_NEAR(overheated, 1008, 1);
    EXPECT_GT(laserDamage, 1.0f) << "the beam burned the car, booked to the laser";
    EXPECT_EQ(attached, 1500) << "the missile camera from the launch";
    ASSERT_GT(released, 1500) << "the missile was still flying at the end";
    EXPECT_LT(released, 1800);
    EXPECT_FALSE(releasedBySelfDestruction) << "the camera went back by the hit, not by leaving the box";
    const game::StatisticsItemGunKills& kills = mission->statistics()->gunKills;
    EXPECT_EQ(kills.GetGunKillsByGunType(game::GunType::LaserSecondary), 1u) << "the missile's kill";
    EXPECT_EQ(kills.GetGunKillsByGunType(game::GunType::LaserPrimary), 0u);

    // The gauge: empty before the fire; in the lockout, once the overheated blink has run out,
    // orange over the part of its length the overheat fills; empty again after the lockout.
    EXPECT_FALSE(at899.gauge);
    EXPECT_TRUE(at1050.gauge) << at1050.gaugeColour.r << ", " << at1050.gaugeColour.g << ", "
                              << at1050.gaugeColour.b;
    EXPECT_FALSE(at1050.gaugeEnd) << "42 frames into the lockout the gauge has run down from its right end";
    EXPECT_FALSE(at1260.gauge);
    // The missile display only while its camera renders.
    EXPECT_FALSE(at1400.wingLeft || at1400.wingRight);
    EXPECT_TRUE(at1530.wingLeft && at1530.wingRight);
    EXPECT_FALSE(at1800.wingLeft || at1800.wingRight);
}

}  // namespace
