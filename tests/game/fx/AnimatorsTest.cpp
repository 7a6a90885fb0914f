/*
 * Checks the animators for sprites, glowing materials, lights and the sky by stepping a test world
 * with chosen frame lengths and reading what they wrote. Each test makes its own world before any
 * object, sets the animator's fields, runs frames and then looks at the sprite name, the
 * material's tint or the skybox. The flip-book tests share a small rig that does this setup.
 * Expected values follow from elapsed time multiplied by a rate, so changing a frame length
 * changes the result that must be expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/fx/LightAnimation.h"
#include "game/fx/MaterialAnimators.h"
#include "game/fx/SpriteAnimation.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using game::SpriteAnimation;

namespace {

// Members are initialised in the order they are declared, so the world must stay above the object
// created in it. The object is inactive while its frames and loop flag are set, which lets the
// animation start with both in place.
struct FlipBook {
    test::TestWorld tw;
    GameObject* go = engine::GameObject::Create("Spinner");
    engine::SpriteRenderer* sprite = nullptr;
    SpriteAnimation* anim = nullptr;
    FlipBook(int frames, bool loop) {
        go->SetActive(false);
        sprite = go->AddComponent<engine::SpriteRenderer>();
        anim = go->AddComponent<SpriteAnimation>();
        for (int i = 0; i < frames; ++i) anim->animationSprites.push_back("frame" + std::to_string(i));
        anim->loop = loop;
        go->SetActive(true);
        tw.Frame(0.01);  // started here
    }
};

TEST(SpriteAnimation, PlaysAtItsRateAndHoldsOrHidesAtTheEnd) {
    {
        // Ten frames at 25 a second last 0.4 s. After 0.361 s the index is 9.025, cut to the last
        // frame; 0.04 s more makes 0.401 s, just past the end.
        FlipBook book(10, false);
        book.tw.Frame(0.361);  // away from 0.36, where 0.36 * 25 may truncate to 8
        EXPECT_EQ(book.sprite->sprite, "frame9");
        EXPECT_TRUE(book.go->activeSelf());
        book.tw.Frame(0.04);
        EXPECT_FALSE(book.go->activeSelf()) << "finished from 0.4 s and hidden";
        book.anim->Restart();
        EXPECT_TRUE(book.go->activeSelf());
        // 0.1 * 25 = 2.5 gives frame 2, which shows that the restart also set the clock back to
        // zero.
        book.tw.Frame(0.1);
        EXPECT_EQ(book.sprite->sprite, "frame2");
    }
    {
        FlipBook book(10, true);
        // 0.501 * 25 = 12.525 gives 12, and wrapping at ten frames leaves 2.
        book.tw.Frame(0.501);
        EXPECT_EQ(book.sprite->sprite, "frame2");
        book.tw.Frame(1.0);
        EXPECT_TRUE(book.go->activeSelf()) << "a looping book never finishes";
    }
}

TEST(SpriteAnimation, PlaysOnWhileTheGameIsPaused) {
    FlipBook book(10, true);
    engine::Time::SetTimeScale(0.0f);
    // With a time scale of 0 game time stands still, so reaching frame 3 (0.121 * 25 = 3.025)
    // takes unscaled time.
    book.tw.Frame(0.121);
    EXPECT_EQ(book.sprite->sprite, "frame3");
    // The scale is static and would outlast this test. The check above does not abort on failure,
    // so this line is reached either way.
    engine::Time::SetTimeScale(1.0f);
}

TEST(SpriteAnimation, AnEmptyBookIsReportedOnceAndShowsNothing) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Empty");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    go->AddComponent<SpriteAnimation>();
    tw.log().ExpectError("The flip-book on 'Empty' has no frames");
    // Several frames run so that an error logged on each of them would show up in the count.
    tw.Frames(4);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(sprite->sprite, "");
}

TEST(GlowingAnimation, PingPongsTheTintAlphaKeepingTheColour) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Pad");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    engine::Material shared("Pad");
    shared.SetColor("_TintColor", engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    renderer->SetSharedMaterial(&shared);
    auto* glow = go->AddComponent<game::GlowingAnimation>();
    glow->from = 0.2f;
    glow->to = 0.6f;
    glow->speed = 0.5f;
    tw.Frames(60, 1.0 / 60.0);  // game time 1 s: PingPong(0.5, 1) = 0.5
    const engine::Color c = renderer->material()->GetColor("_TintColor");
    // Halfway between the two ends: 0.2 + 0.5 * (0.6 - 0.2) = 0.4.
    EXPECT_NEAR(c.a, 0.4f, 0.01f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(shared.GetColor("_TintColor").a, 1.0f) << "the shared material is untouched";
    tw.Frames(60, 1.0 / 60.0);  // 2 s: PingPong(1, 1) = 1
    EXPECT_NEAR(renderer->material()->GetColor("_TintColor").a, 0.6f, 0.01f);

    // A material without a tint glows white rather than black.
    GameObject* plain = GameObject::Create("PlainPad");
    auto* plainRenderer = plain->AddComponent<engine::MeshRenderer>();
    engine::Material untinted("PlainPad");
    plainRenderer->SetSharedMaterial(&untinted);
    plain->AddComponent<game::GlowingAnimation>();
    tw.Frame();
    const engine::Color w = plainRenderer->material()->GetColor("_TintColor");
    // The alpha pulses, so it is replaced by 1 and only the colour channels are compared.
    EXPECT_EQ(engine::Color(w.r, w.g, w.b, 1.0f), engine::Color::white);
}

TEST(LightAnimation, AShaftWithoutATintShinesWhiteAtAnEighthOfTheIntensity) {
    test::TestWorld tw;
    GameObject* shaft = GameObject::Create("Shaft");
    auto* plane = shaft->AddComponent<engine::MeshRenderer>();
    engine::Material untinted("Shaft");
    plane->SetSharedMaterial(&untinted);
    GameObject* go = GameObject::Create("Spot");
    go->SetActive(false);
    go->AddComponent<engine::Light>()->SetIntensity(2.0f);
    auto* wave = go->AddComponent<game::LightAnimation>();
    wave->waveFunction = game::LightAnimation::WaveFunctions::Square;
    wave->volumetricPlane = plane;
    go->SetActive(true);
    tw.Frame();
    const engine::Color c = plane->material()->GetColor("_TintColor");
    // The intensity is read back after the frame instead of using the 2 set above, so the alpha is
    // compared with what the light has now; an intensity of 2 would mean 0.25.
    const float intensity = go->GetComponent<engine::Light>()->intensity();
    EXPECT_EQ(engine::Color(c.r, c.g, c.b, 1.0f), engine::Color::white);
    EXPECT_NEAR(c.a, intensity * 0.125f, 1e-5f);
    // If both values were 0 the comparison above would pass without showing anything.
    EXPECT_GT(c.a, 0.0f);
}

TEST(SkyboxRotation, TurnsTheSkyAndItsObjectWrappingAt360) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Sky");
    auto* sky = go->AddComponent<game::SkyboxRotation>();
    sky->speed = 100.0f;
    // 16 frames of 0.25 s make 4 s, and 400 - 360 leaves 40.
    tw.Frames(16, 0.25);  // 400 degrees
    EXPECT_NEAR(sky->angle(), 40.0f, 1e-3f);
    EXPECT_NEAR(engine::RenderSettings::skybox()->GetFloat("_Rotation"), 40.0f, 1e-3f);
    EXPECT_NEAR(go->transform().eulerAngles().y, 40.0f, 1e-2f);
    sky->speed = -100.0f;
    // One second at -100 takes the angle from 40 to -60, which is not lifted to 300.
    tw.Frames(4, 0.25);
    EXPECT_NEAR(sky->angle(), -60.0f, 1e-3f) << "the remainder keeps the sign";
}

}  // namespace
