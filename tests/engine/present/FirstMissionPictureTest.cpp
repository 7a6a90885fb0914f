// The first mission as a person sees it at 1280 x 720, drawn by the presenter in process: the
// ground is textured (not one colour), the planet's sky stands over the horizon, and in the
// gunner view the mouse's click on the fire button makes a muzzle flash, whose added light
// shows at the muzzle in the frame after the shot, and later the shell's blast at the hit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/CameraNavigator.h"
#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/ShippedGamePicture.h"

namespace test {
namespace {

namespace fs = std::filesystem;

struct Picture {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

/// Pixels lit by an added warm flash: bright red and green well above blue, which neither the
/// sky (bluish), the ground (dark soil) nor the interface's white shows; within `radius` pixels
/// of (cx, cy) (from the top left), or anywhere without a radius.
int FlashPixels(const Picture& p, int cx = 0, int cy = 0, int radius = 0) {
    int n = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            if (radius > 0 && (std::abs(x - cx) > radius || std::abs(y - cy) > radius)) continue;
            const uint8_t* c = p.At(x, y);
            if (c[0] >= 235 && c[1] >= 150 && c[0] >= c[2] + 70) ++n;
        }
    return n;
}

/// A live effect whose object's name starts with `name`, or null.
const engine::ParticleSystem* LiveEffect(engine::World& world, const std::string& name) {
    for (const engine::ParticleSystem* p : engine::ParticleSystem::Active(world))
        if (p && p->particleCount() > 0 && p->gameObject().name.rfind(name, 0) == 0) return p;
    return nullptr;
}

class FirstMissionPicture : public test::ShippedGamePicture {
protected:
    Picture Draw(const char* name) {
        Picture p;
        Capture(name, p.rgba, p.w, p.h);
        return p;
    }

    /// The camera drawn first: the one that shows the world under the interface.
    const engine::Camera* WorldCamera() {
        const engine::Camera* first = nullptr;
        for (const engine::Camera* c : engine::RenderSystem::Of(cw.world()).cameras())
            if (c->isActiveAndEnabled() && (!first || c->depth < first->depth)) first = c;
        return first;
    }
};

TEST_F(FirstMissionPicture, TheGroundIsTexturedAndAShotFlashesAfterTheClickOnTheFireButton) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
    auto script = engine::InputScript::Load(fs::path(GUNWARD_SOURCE_DIR) /
                                            "tests/scripts/mission_01_gunner_shot_1280x720.json");
    ASSERT_TRUE(script.ok()) << script.error().ToString();
    auto& player = engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));

    cw.tw().Frames(40);
    const Picture preparation = Draw("mission_01_preparation");
    std::map<uint32_t, int> colours;
    for (int y = 0; y < preparation.h; ++y)
        for (int x = 0; x < preparation.w; ++x) {
            const uint8_t* c = preparation.At(x, y);
            ++colours[(uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2]];
        }
    int most = 0;
    for (const auto& [colour, count] : colours) most = std::max(most, count);
    EXPECT_GE(colours.size(), 200u) << "the ground is not one colour";
    EXPECT_LE(most, preparation.w * preparation.h * 2 / 5) << "no colour over 40 % of the picture";

    cw.tw().Frames(260);  // frame 300: the waves started, the gunner view in place
    game::MissionController* mission = game::MissionController::instance.get();
    ASSERT_TRUE(mission);
    game::CameraNavigator* navigator = game::CameraNavigator::instance.get();
    ASSERT_TRUE(navigator && navigator->currentTower() == mission->playerTower.get()) << "in the gunner view";
    const Picture view = Draw("mission_01_before_shot");
    const int before = FlashPixels(view);
    // The mission's planet sky over the horizon: blue overhead, paler down toward the ground.
    EXPECT_EQ(engine::RenderSettings::sky(), engine::SkyType::Planet);
    const uint8_t* high = view.At(640, 120);
    const uint8_t* low = view.At(640, 300);
    EXPECT_GT(high[2], high[0] + 60) << "blue overhead";
    EXPECT_GT(low[0] + low[1], high[0] + high[1]) << "paler toward the horizon";
    EXPECT_EQ(mission->statistics()->accuracy.shotsFired(), 0);

    cw.tw().Frames(3);  // the fire button pressed at frame 301
    ASSERT_FALSE(player.failed()) << player.error();
    EXPECT_GE(mission->statistics()->accuracy.shotsFired(), 1);
    const engine::ParticleSystem* flash = LiveEffect(cw.world(), "MuzzleFlash");
    ASSERT_TRUE(flash) << "the muzzle flash plays";
    const engine::Camera* camera = WorldCamera();
    ASSERT_TRUE(camera);
    const engine::Vector3 muzzle = camera->WorldToScreenPoint(flash->transform().position());
    ASSERT_GT(muzzle.z, 0.0f) << "the muzzle is in front of the gunner";
    const Picture shot = Draw("mission_01_after_shot");
    const int near =
        FlashPixels(shot, static_cast<int>(muzzle.x), shot.h - 1 - static_cast<int>(muzzle.y), 100);
    EXPECT_GE(near - before, 40) << "the flash's added light near the muzzle";

    // The shell flies on until it strikes: its blast lights the picture where it hit.
    const engine::ParticleSystem* blast = nullptr;
    for (int i = 0; i < 300 && !blast; ++i) {
        cw.tw().Frame();
        blast = LiveEffect(cw.world(), "BlastFx");
    }
    ASSERT_TRUE(blast) << "the shell's blast plays";
    cw.tw().Frames(2);
    ASSERT_GT(blast->particleCount(), 0);
    const engine::Vector3 hit = WorldCamera()->WorldToScreenPoint(blast->transform().position());
    const Picture struck = Draw("mission_01_blast");
    ASSERT_GT(hit.z, 0.0f) << "the hit is in front of the gunner";
    EXPECT_GE(FlashPixels(struck, static_cast<int>(hit.x), struck.h - 1 - static_cast<int>(hit.y), 60), 10)
        << "the blast's added light at the hit (" << hit.x << ", " << hit.y << ")";
}

}  // namespace
}  // namespace test
