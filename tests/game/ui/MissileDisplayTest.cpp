// The steerable-missile display: its compass band and pitch ladder follow the missile camera
// that the navigator attaches to a fired missile, and cope with a missing image or camera.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/render/Texture2D.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/hud/HorizontalCompass.h"
#include "game/ui/hud/VerticalAttitudeIndicator.h"
#include "tests/game/camera/NavigatorFixture.h"
#include "tests/support/ShippedGame.h"

using namespace engine;

namespace {

// Turns its object after the display was created, so later in each frame's order than the
// display: what the display shows after the frame is the turn of that frame.
class Turner : public Behaviour {
public:
    float yawPerFrame = 0.0f;
    void OnFrame() override {
        transform().SetRotation(transform().rotation() * Euler(0.0f, yawPerFrame, 0.0f));
    }
};

/// `a` and `b` name the same place on a texture that repeats every 1.
bool SamePlaceOnRepeat(float a, float b) {
    const float d = a - b - std::round(a - b);
    return std::fabs(d) < 1e-4f;
}

GameObject* Indicator(GameObject& parent, const char* name, Rect uvRect) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent.transform());
    go->AddComponent<RectTransform>();
    go->AddComponent<RawImage>()->uvRect = uvRect;
    return go;
}

struct MissileDisplay : test::NavigatorFixture {
    game::HorizontalCompass* compass = nullptr;
    game::VerticalAttitudeIndicator* ladder = nullptr;
    game::TVMissile* missile = nullptr;

    MissileDisplay() {
        GameObject& display = navigator->tvMissileCameraGuiTemplate->gameObject();
        Indicator(display, "Band", {-0.125f, 0.0f, 0.25f, 1.0f})->AddComponent<game::HorizontalCompass>();
        Indicator(display, "Ladder", {0.1f, 0.7f, 0.5f, 0.25f})
            ->AddComponent<game::VerticalAttitudeIndicator>();
        Start();
        Canvas* shown = navigator->tvMissileCameraGuiInstance();
        compass = shown->gameObject().GetComponentInChildren<game::HorizontalCompass>(true);
        ladder = shown->gameObject().GetComponentInChildren<game::VerticalAttitudeIndicator>(true);
        EnterGunnerView();
        missile = test::UnlaunchedMissile("Missile");
        navigator->AttachTvMissileCamera(missile);
        tw.Frame();
    }
    Vector2 offset() const { return compass->rawImage()->ownMaterial()->mainTextureOffset; }
    Rect uv() const { return ladder->rawImage()->uvRect; }
};

TEST(MissileDisplay, TheCompassShowsTheHeadingAndTheLadderThePitchOfTheMissileCamera) {
    MissileDisplay d;
    ASSERT_NE(d.compass, nullptr);
    ASSERT_NE(d.ladder, nullptr);
    ASSERT_EQ(d.compass->target(), &d.navigator->tvMissileCameraInstance()->transform());
    ASSERT_EQ(d.ladder->target(), d.compass->target());
    ASSERT_NE(d.compass->rawImage()->ownMaterial(), nullptr) << "the band shifts a material of its own";

    struct Row {
        Vector3 euler;  // the missile's pitch (down positive), yaw, roll in degrees
        float offsetX;  // the compass band's texture offset
        float uvY;      // the ladder's UV rectangle y
    };
    const std::vector<Row> rows = {
        {{0, 0, 0}, 0.0f, 0.0f},
        {{0, 90, 0}, 0.25f, 0.0f},
        {{0, 180, 0}, 0.5f, 0.0f},
        {{0, -90, 0}, 0.75f, 0.0f},             // a heading to the west, from 0..1
        {{0, 450, 0}, 0.25f, 0.0f},             // more than a turn
        {{10, 0, 0}, 0.0f, -10.0f / 180.0f},    // nose down
        {{-10, 0, 0}, 0.0f, -350.0f / 180.0f},  // nose up: Euler x 350
        {{80, 0, 0}, 0.0f, -80.0f / 180.0f},
        {{-80, 0, 0}, 0.0f, -280.0f / 180.0f},
        {{30, 135, 20}, 0.375f, -30.0f / 180.0f},  // a roll changes neither
        {{-45, 300, -60}, 300.0f / 360.0f, -315.0f / 180.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("pitch " + std::to_string(row.euler.x) + ", yaw " + std::to_string(row.euler.y) +
                     ", roll " + std::to_string(row.euler.z));
        d.missile->transform().SetRotation(Euler(row.euler));
        d.tw.Frame();
        EXPECT_TRUE(SamePlaceOnRepeat(d.offset().x, row.offsetX)) << d.offset().x;
        EXPECT_GE(d.offset().x, 0.0f);
        EXPECT_LT(d.offset().x, 1.0f);
        EXPECT_EQ(d.offset().y, 0.0f);
        EXPECT_TRUE(SamePlaceOnRepeat(d.uv().y, row.uvY)) << d.uv().y;
        EXPECT_GT(d.uv().y, -2.0f);
        EXPECT_LE(d.uv().y, 0.0f);
        EXPECT_EQ(d.uv().x, 0.1f) << "the authored window stays";
        EXPECT_EQ(d.uv().width, 0.5f);
        EXPECT_EQ(d.uv().height, 0.25f);
        EXPECT_EQ(d.compass->rawImage()->uvRect.x, -0.125f) << "the band moves by its material only";
    }
}

TEST(MissileDisplay, WhatIsShownAfterAFrameIsThatFramesTurn) {
    MissileDisplay d;
    d.missile->transform().SetRotation(Euler(0.0f, 0.0f, 0.0f));
    d.missile->gameObject().AddComponent<Turner>()->yawPerFrame = 9.0f;
    for (int frame = 1; frame <= 5; ++frame) {
        d.tw.Frame();
        EXPECT_TRUE(SamePlaceOnRepeat(d.offset().x, 9.0f * static_cast<float>(frame) / 360.0f))
            << "frame " << frame << ": " << d.offset().x;
    }

    // The missile hits: the display goes, the band keeps its last heading; the next missile's
    // flight moves it again.
    d.navigator->ReleaseTvMissileCamera(d.missile);
    d.tw.Frames(3);
    EXPECT_TRUE(SamePlaceOnRepeat(d.offset().x, 45.0f / 360.0f));
    auto* next = test::UnlaunchedMissile("Next");
    next->transform().SetRotation(Euler(0.0f, 180.0f, 0.0f));
    d.navigator->AttachTvMissileCamera(next);
    d.tw.Frame();
    EXPECT_TRUE(SamePlaceOnRepeat(d.offset().x, 0.5f));

    // The missile camera destroyed under a shown display (a scene going away) is not followed.
    DestroyImmediate(&d.navigator->tvMissileCameraInstance()->gameObject());
    d.tw.Frames(2);
    EXPECT_EQ(d.compass->target(), nullptr);
    EXPECT_TRUE(SamePlaceOnRepeat(d.offset().x, 0.5f));
}

TEST(MissileDisplay, AMissingImageOrMissileCameraIsAnErrorAndTheIndicatorStops) {
    test::TestWorld tw;  // no navigator, so no missile camera
    tw.log().ExpectError("Field '_rawImage' is null.");
    tw.log().ExpectError("Field '_target' is null: there is no steerable-missile camera.");
    GameObject* display = GameObject::Create("Display");
    display->AddComponent<RectTransform>();
    auto* bare = GameObject::Create("Bare", &display->transform())->AddComponent<game::HorizontalCompass>();
    GameObject* band = Indicator(*display, "Band", {0, 0, 1, 1});
    auto* compass = band->AddComponent<game::HorizontalCompass>();
    auto* ladder =
        Indicator(*display, "Ladder", {0, 0.5f, 1, 0.25f})->AddComponent<game::VerticalAttitudeIndicator>();
    tw.Frames(3);
    EXPECT_FALSE(bare->enabled());
    EXPECT_EQ(bare->rawImage(), nullptr);
    for (game::MissileDisplayIndicator* indicator : {static_cast<game::MissileDisplayIndicator*>(compass),
                                                     static_cast<game::MissileDisplayIndicator*>(ladder)}) {
        EXPECT_FALSE(indicator->enabled()) << indicator->gameObject().name;
        EXPECT_EQ(indicator->target(), nullptr);
    }
    EXPECT_EQ(compass->rawImage()->ownMaterial()->mainTextureOffset, Vector2(0.0f));
    EXPECT_EQ(ladder->rawImage()->uvRect.y, 0.5f);
    int errors = 0;
    for (const LogRecord& r : tw.log().records()) errors += r.level == LogLevel::Error;
    EXPECT_EQ(errors, 3) << "once each, not every frame";
}

TEST(MissileDisplay, TheShippedDisplayHasTheBandAndTheLadderOverTheirRepeatingTextures) {
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    auto loaded = cw.content().LoadTemplate("TVMissileCameraGui");
    ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
    GameObject* display = Instantiate(loaded.value());
    auto* compass = display->GetComponentInChildren<game::HorizontalCompass>(true);
    auto* ladder = display->GetComponentInChildren<game::VerticalAttitudeIndicator>(true);
    ASSERT_NE(compass, nullptr);
    ASSERT_NE(ladder, nullptr);
    for (game::MissileDisplayIndicator* indicator : {static_cast<game::MissileDisplayIndicator*>(compass),
                                                     static_cast<game::MissileDisplayIndicator*>(ladder)}) {
        RawImage* image = indicator->gameObject().GetComponent<RawImage>();
        ASSERT_NE(image, nullptr) << indicator->gameObject().name;
        auto texture = Texture2D::Load(image->texture);
        EXPECT_TRUE(texture.ok()) << image->texture;
        EXPECT_GT(image->uvRect.width, 0.0f);
        EXPECT_GT(image->uvRect.height, 0.0f);
        EXPECT_FALSE(image->raycastTarget) << "the display never catches a click";
    }
    // The band's window is centred on the heading; the ladder's holds its horizon mid-height
    // at level flight (the ladder texture draws the horizon a sixth up from its bottom).
    const Rect band = compass->gameObject().GetComponent<RawImage>()->uvRect;
    EXPECT_NEAR(band.x + band.width / 2.0f, 0.0f, 1e-6f);
    EXPECT_NEAR(ladder->gameObject().GetComponent<RawImage>()->uvRect.height / 2.0f, 1.0f / 6.0f, 1e-6f);
}

}  // namespace
