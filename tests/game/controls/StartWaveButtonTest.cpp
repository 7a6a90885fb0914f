// The preparation's start-wave button as a person meets it: drawn at the bottom right, clear of
// everything else shown then, at 1280 x 720 and 1920 x 1080; clicked with the mouse where it is
// drawn (the first click warns of the unspent build points, the second starts the wave); and its
// colour and label in the picture the built game draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/missions/MissionController.h"
#include "game/ui/hud/NotificationDisplay.h"
#include "tests/engine/integration/Screenshot.h"
#include "tests/support/ShippedGame.h"

namespace {

struct Size {
    int w, h;
    engine::Vector2 centre;  // where the button is drawn, pixels from the bottom left
};
// 300 x 110 reference pixels, 60 in from the right and the bottom edge, scaled by the height.
constexpr Size kSizes[] = {{1280, 720, {1280 - 40 - 100, 40 + 37}}, {1920, 1080, {1920 - 60 - 150, 60 + 55}}};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class StartWaveButton : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        test::PrepareShippedGame(cw);
        engine::Display::SetSystemSize(GetParam().w, GetParam().h);
        engine::Screen::SetResolution(GetParam().w, GetParam().h);
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
        ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
        cw.tw().Frames(45);
        mission = game::MissionController::instance.get();
        ASSERT_TRUE(mission);
        engine::Transform* t = mission->canvasStage1->transform().Find("StartWaveButton");
        ASSERT_TRUE(t);
        button = &t->gameObject();
    }
    void ClickAt(engine::Vector2 at) {
        cw.tw().Click(at);
    }
    test::ContentWorld cw;
    game::MissionController* mission = nullptr;
    engine::GameObject* button = nullptr;
};

TEST_P(StartWaveButton, IsDrawnAtTheBottomRightClearOfTheRestAndAClickWhereItIsStartsTheWave) {
    const Size size = GetParam();
    const engine::Rect rect = button->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_NEAR(rect.center().x, size.centre.x, 2.0f);
    EXPECT_NEAR(rect.center().y, size.centre.y, 2.0f);
    EXPECT_GE(rect.height, 0.09f * size.h) << "large enough to see and hit";
    // Nothing else drawn in the preparation covers it or lies under it.
    for (engine::Graphic* g : engine::FindObjectsOfType<engine::Graphic>(false)) {
        if (!g->isActiveAndEnabled() || g->color.a <= 0.0f) continue;
        const engine::GameObject& go = g->gameObject();
        if (&go == button || go.transform().parent() == &button->transform()) continue;
        const auto* r = go.GetComponent<engine::RectTransform>();
        if (!r) continue;
        const engine::Rect other = r->screenRect();
        if (other.width >= size.w && other.height >= size.h) continue;  // a full-screen layer
        EXPECT_FALSE(Overlap(rect, other)) << go.name << " overlaps the button";
    }

    const int warnings = mission->notificationDisplayCenter->enqueuedCount();
    ClickAt(size.centre);
    cw.tw().Frames(40);
    EXPECT_EQ(mission->notificationDisplayCenter->enqueuedCount(), warnings + 1)
        << "two build points unspent";
    EXPECT_EQ(mission->missionStage, game::MissionStage::Preparation);
    ClickAt(size.centre);
    cw.tw().Frames(40);
    EXPECT_EQ(mission->missionStage, game::MissionStage::Conflict);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartWaveButton, ::testing::ValuesIn(kSizes), [](const auto& info) {
    return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
});

// The built game's picture of the preparation: the button's blue all round its label, the
// label's white ink inside it, and the ground's own colour beside it.
TEST(StartWaveButtonPicture, TheButtonsColourAndLabelStandWhereItIsDrawn) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        const test::Screenshot shot =
            test::ShootGame({"--headless", "--scene", "mission_01", "--size",
                             std::to_string(size.w) + "x" + std::to_string(size.h), "--frames", "60"});
        ASSERT_EQ(shot.w, size.w);
        auto up = [&](float x, float y) {
            return shot.At(static_cast<int>(x), shot.h - 1 - static_cast<int>(y));
        };
        auto blue = [](const unsigned char* c) { return c[2] > 180 && c[2] > c[0] + 120 && c[1] > 90; };
        const float halfW = 150.0f * size.h / 1080.0f, halfH = 55.0f * size.h / 1080.0f;
        const engine::Vector2 c = size.centre;
        // The button's rim, a few pixels inside each edge.
        for (const engine::Vector2 at :
             {c + engine::Vector2(-halfW + 4, 0), c + engine::Vector2(halfW - 4, 0),
              c + engine::Vector2(0, -halfH + 3), c + engine::Vector2(0, halfH - 3),
              c + engine::Vector2(-halfW + 4, -halfH + 3)})
            EXPECT_TRUE(blue(up(at.x, at.y))) << "blue at (" << at.x << ", " << at.y << ")";
        int ink = 0;
        for (float y = c.y - halfH * 0.4f; y <= c.y + halfH * 0.4f; ++y)
            for (float x = c.x - halfW * 0.7f; x <= c.x + halfW * 0.7f; ++x) {
                const unsigned char* p = up(x, y);
                ink += p[0] > 215 && p[1] > 215 && p[2] > 215;
            }
        EXPECT_GT(ink, 40) << "the label's white letters";
        EXPECT_FALSE(blue(up(c.x - halfW - 12, c.y))) << "the ground left of the button";
        EXPECT_FALSE(blue(up(c.x, c.y + halfH + 12))) << "the ground above the button";
    }
}

}  // namespace
