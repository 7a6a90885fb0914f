// The second mission's animated scenery where a player sees it, at 1280 x 720 on the software
// rasterizer: in the strategic view the hazard band on the headquarters' plinth scrolls; in the
// wave's cut scene the clouds of the sky dome drift and the build pads brighten with their glow
// while the ground stays as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "game/controls/JoystickController.h"
#include "game/fx/MaterialAnimators.h"
#include "game/shell/TimeController.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/ShippedGamePicture.h"

namespace test {
namespace {

namespace fs = std::filesystem;

struct Picture {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    int At(int x, int y, int c) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + c]; }
    /// The mean of channel `c` over the block (x, y, bw, bh), rows from the top.
    double Mean(int x, int y, int bw, int bh, int c) const {
        double sum = 0.0;
        for (int j = y; j < y + bh; ++j)
            for (int i = x; i < x + bw; ++i) sum += At(i, j, c);
        return sum / (bw * bh);
    }
};

/// The mean per-pixel grey difference of two pictures over a block.
double Change(const Picture& a, const Picture& b, int x, int y, int bw, int bh) {
    double sum = 0.0;
    for (int j = y; j < y + bh; ++j)
        for (int i = x; i < x + bw; ++i)
            for (int c = 0; c < 3; ++c) sum += std::abs(a.At(i, j, c) - b.At(i, j, c)) / 3.0;
    return sum / (bw * bh);
}

class MissionTwoSceneryPicture : public test::ShippedGamePicture {
protected:
    void Load(bool cinematic) {
        ASSERT_TRUE(engine::SceneManager::LoadScene("mission_02"));
        if (!cinematic) return;
        auto script = engine::InputScript::Load(fs::path(GUNWARD_SOURCE_DIR) /
                                                "tests/scripts/mission_02_cinematic.json");
        ASSERT_TRUE(script.ok()) << script.error().ToString();
        engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
    }
    /// `frames` more frames, then the picture.
    Picture After(int frames, const char* name) {
        for (int i = 0; i < frames; ++i) {
            presenter->PumpEvents(cw.world());
            cw.tw().Frame();
        }
        Picture p;
        Capture(name, p.rgba, p.w, p.h);
        return p;
    }
    /// Where `object` is on the picture (pixels, rows from the top), as the first world camera
    /// shows it.
    engine::Vector2 OnPicture(const engine::GameObject& object) {
        const engine::Camera* first = nullptr;
        for (const engine::Camera* c : engine::RenderSystem::Of(cw.world()).cameras())
            if (c->isActiveAndEnabled() && (!first || c->depth < first->depth)) first = c;
        EXPECT_TRUE(first);
        if (!first) return {};
        const engine::Vector3 s = first->WorldToScreenPoint(object.transform().position());
        EXPECT_GT(s.z, 0.0f) << object.name << " is in front of the camera";
        return {s.x, 720.0f - s.y};
    }

    /// The glow over the pad of a build point.
    static engine::GameObject* Glow(const std::string& point) {
        engine::GameObject* spawner = engine::GameObject::Find("TowerSpawner");
        engine::Transform* t =
            spawner ? spawner->transform().Find("BuildPoints/" + point + "/Glow") : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(MissionTwoSceneryPicture, TheHazardBandScrollsInTheStrategicView) {
    Load(false);
    const Picture early = After(40, "mission_02_band_early");  // the view settled
    engine::GameObject* band = engine::GameObject::Find("HazardBand");
    ASSERT_TRUE(band);
    const engine::Vector2 bandEarly = OnPicture(*band);
    const Picture late = After(20, "mission_02_band_late");
    const engine::Vector2 b = OnPicture(*band);
    ASSERT_LT(engine::Magnitude(b - bandEarly), 0.5f) << "the camera stood still";
    // The band's middle: a strip across the plinth's near edge.
    ASSERT_TRUE(b.x > 200 && b.x < 1080 && b.y > 200 && b.y < 700) << b.x << ", " << b.y;
    EXPECT_GT(Change(early, late, static_cast<int>(b.x) - 40, static_cast<int>(b.y) - 2, 80, 4), 12.0)
        << "the stripes moved along the band";
    // The headquarters' roof above it on the picture stays.
    EXPECT_LT(Change(early, late, static_cast<int>(b.x) - 40, static_cast<int>(b.y) - 60, 80, 10), 2.0);
}

// In the hold the camera stands still and no marker covers the pads.
TEST_F(MissionTwoSceneryPicture, TheCloudsDriftAndThePadsGlowThroughTheCutScenesHold) {
    Load(true);
    const char* points[] = {"BuildPoint1", "BuildPoint2", "BuildPoint3"};
    float alpha[2][3] = {};
    auto pulses = [&](int k) {
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* glow = Glow(points[i]);
            ASSERT_TRUE(glow);
            alpha[k][i] = glow->GetComponent<game::GlowingAnimation>()->currentAlpha();
        }
    };
    const Picture early = After(200, "mission_02_hold_early");
    pulses(0);
    const Picture late = After(140, "mission_02_hold_late");
    pulses(1);
    // Clouds over the left half of the shot, clear of the headquarters' mast and the aurora.
    EXPECT_GT(Change(early, late, 420, 130, 240, 100), 3.0) << "the clouds moved";
    // The ground in front of the headquarters stays as it was.
    EXPECT_LT(Change(early, late, 620, 540, 300, 50), 1.5);

    // Each pad in the shot (a thin sliver, seen from low down) is brighter in the picture where
    // its glow is up; red and green, as the pad's blue is near full already.
    int seen = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(points[i]);
        const engine::Vector2 g = OnPicture(*Glow(points[i]));
        const int x = static_cast<int>(g.x) - 4, y = static_cast<int>(g.y) - 1;
        if (x < 0 || x > 1270 || y < 0 || y > 715) continue;
        ++seen;
        ASSERT_GT(std::fabs(alpha[1][i] - alpha[0][i]), 0.3f) << "the pictures catch the pulse apart";
        const Picture& up = alpha[1][i] > alpha[0][i] ? late : early;
        const Picture& down = alpha[1][i] > alpha[0][i] ? early : late;
        EXPECT_GT(up.Mean(x, y, 8, 3, 0), down.Mean(x, y, 8, 3, 0) + 12.0)
            << "redder at " << g.x << ", " << g.y;
        EXPECT_GT(up.Mean(x, y, 8, 3, 1), down.Mean(x, y, 8, 3, 1) + 15.0) << "greener";
    }
    EXPECT_GE(seen, 2) << "pads in the shot";
}

}  // namespace
}  // namespace test
