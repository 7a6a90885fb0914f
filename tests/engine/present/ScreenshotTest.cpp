// The presenter's pictures, read back by pixel probes under SDL's offscreen driver.

#include "tests/engine/present/PresentFixture.h"

#include "engine/render/RenderSettings.h"

namespace test {
namespace {

using engine::Color;

bool Reddish(const Color& c) {
    return c.r > 0.4f && c.g < 0.05f && c.b < 0.05f;
}

TEST_F(PresentTest, RedCubeInFrontReadsRedAtTheCentreAndClearColourAtTheCorners) {
    AddCamera({0, 0, -3}, Color::blue);
    AddCube({0, 0, 0}, Color::red);
    Draw();
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    EXPECT_TRUE(Reddish(AtFraction(0.5f, 0.5f))) << AtFraction(0.5f, 0.5f).r;
    for (auto [fx, fy] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}})
        EXPECT_TRUE(Near(AtFraction(fx, fy), Color::blue)) << fx << ", " << fy;
}

TEST_F(PresentTest, CullingMaskHidesALayer) {
    engine::Camera* cam = AddCamera({0, 0, -3}, Color::blue);
    AddCube({0, 0, 0}, Color::red, 9);
    cam->cullingMask = ~(1 << 9);
    Draw();
    EXPECT_TRUE(Near(AtFraction(0.5f, 0.5f), Color::blue));
    cam->cullingMask = 1 << 9;
    Draw();
    EXPECT_TRUE(Reddish(AtFraction(0.5f, 0.5f)));
}

TEST_F(PresentTest, TwoCamerasWithViewportsSplitThePicture) {
    engine::Camera* left = AddCamera({0, 0, -3}, Color::green);
    left->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    engine::Camera* right = AddCamera({0, 100, -3}, Color::blue);
    right->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    right->depth = 1;
    AddCube({0, 0, 0}, Color::red);
    Draw();
    // The left camera sees the cube in the middle of its half; the right one sees nothing.
    EXPECT_TRUE(Reddish(AtFraction(0.25f, 0.5f)));
    EXPECT_TRUE(Near(AtFraction(0.02f, 0.5f), Color::green));
    EXPECT_TRUE(Near(AtFraction(0.75f, 0.5f), Color::blue));
    EXPECT_TRUE(Near(AtFraction(0.98f, 0.02f), Color::blue));
}

TEST_F(PresentTest, DepthOnlyCameraDrawsOverTheOneBefore) {
    AddCamera({0, 0, -3}, Color::blue);
    engine::Camera* over = AddCamera({0, 0, -3}, Color::green);
    over->depth = 1;
    over->clearFlags = engine::CameraClearFlags::Depth;
    over->cullingMask = 1 << 9;
    AddCube({0, 0, 0}, Color::red, 9);
    Draw();
    EXPECT_TRUE(Near(AtFraction(0.05f, 0.05f), Color::blue)) << "the first camera's clear colour stays";
}

TEST_F(PresentTest, FogDarkensAFarObjectTowardTheFogColour) {
    AddCamera({0, 0, -3}, Color::white);
    // Black and glowing: the same colour at any distance and under any light.
    engine::MeshRenderer* cube = AddCube({0, 0, 0}, Color::black);
    cube->sharedMaterial()->SetColor("_EmissionColor", Color(0.8f, 0.8f, 0.8f));
    Draw();
    const Color near = AtFraction(0.5f, 0.5f);
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogColor(Color::black);
    engine::RenderSettings::SetFogDensity(0.05f);
    cube->transform().SetPosition({0, 0, 32});  // front face 30 m away
    cube->transform().SetLocalScale({10, 10, 10});
    Draw();
    const Color far = AtFraction(0.5f, 0.5f);
    // exp(-(0.05 * 30)^2) of the colour is left at 30 m.
    EXPECT_NEAR(far.r, near.r * std::exp(-2.25f), 0.03f);
    EXPECT_LT(far.r, 0.2f);
}

}  // namespace
}  // namespace test
