// A spot light drawn by the presenter: a wall facing the camera is lit inside the cone around
// the light's axis and left to the ambient light outside it (where a point light at the same
// place still reaches), and nothing of it is lit once the spot turns away.

#include "tests/engine/present/PresentFixture.h"

#include "engine/math/Rotation.h"
#include "engine/render/Light.h"

namespace {

using engine::Color;
using engine::Vector3;

class SpotLight : public test::PresentTest {
protected:
    static float Luminance(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }
};

TEST_F(SpotLight, LightsItsConeAndNothingBesideIt) {
    AddCamera({0, 0, -5}, Color::black);
    engine::MeshRenderer* wall = AddCube({0, 0, 0}, Color::white);
    wall->transform().SetLocalScale({12, 12, 0.1f});
    auto* lamp = tw.world().CreateGameObject("Lamp", nullptr);
    lamp->transform().SetPosition({0, 0, -4});  // 4 in front of the wall, along +z onto it
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::LightType::Spot;
    light->range = 20.0f;
    light->spotAngle = 30.0f;  // a cone of about 1.07 across at the wall
    light->SetIntensity(2.0f);

    Draw();
    const float centre = Luminance(AtFraction(0.5f, 0.5f));
    const float beside = Luminance(AtFraction(0.85f, 0.5f));  // about 2.7 off the axis
    EXPECT_GT(centre, beside + 0.3f) << "the cone is lit";

    light->type = engine::LightType::Point;
    Draw();
    EXPECT_GT(Luminance(AtFraction(0.85f, 0.5f)), beside + 0.1f)
        << "a point light there reaches beside the cone";
    EXPECT_NEAR(Luminance(AtFraction(0.5f, 0.5f)), centre, 0.02f) << "and lights the axis alike";

    // Turned away from the wall, the spot lights nothing of it.
    light->type = engine::LightType::Spot;
    lamp->transform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    Draw();
    EXPECT_NEAR(Luminance(AtFraction(0.5f, 0.5f)), beside, 0.02f) << "only the ambient light on the axis";
}

}  // namespace
