#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "tests/support/TestWorld.h"

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Camera, WorldToScreenPointMapsTheFrustumOntoPixelsFromTheBottomLeft) {
    test::TestWorld tw;
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    ASSERT_EQ(engine::Screen::width(), 1920);
    const float halfHeight = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);  // fov 60 at depth 10
    const float halfWidth = halfHeight * 1920.0f / 1080.0f;

    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {960, 540, 10});
    ExpectNear(cam->WorldToScreenPoint({halfWidth, halfHeight, 10}), {1920, 1080, 10});
    ExpectNear(cam->WorldToScreenPoint({-halfWidth, -halfHeight, 10}), {0, 0, 10});
    ExpectNear(cam->WorldToViewportPoint({0, halfHeight, 10}), {0.5f, 1.0f, 10});

    // Turned to look along +X from (5, 0, 0): depth is measured along the camera's forward.
    cam->transform().SetPosition({5, 0, 0});
    cam->transform().SetRotation(engine::Euler(0, 90, 0));
    ExpectNear(cam->WorldToScreenPoint({12, 0, 0}), {960, 540, 7});

    engine::Screen::SetResolution(800, 600);
    EXPECT_NEAR(cam->aspect(), 800.0f / 600.0f, 1e-6f);
    cam->SetAspect(2.0f);
    EXPECT_EQ(cam->aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_NEAR(cam->aspect(), 800.0f / 600.0f, 1e-6f);
}

TEST(Camera, ViewportAndScreenPointsGoBackToTheWorldPointsTheyCameFrom) {
    test::TestWorld tw;
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->transform().SetPosition({3, 2, -4});
    cam->transform().SetRotation(engine::Euler(20, 35, 0));
    for (const Vector3 world : {Vector3(3, 2, 6), Vector3(-7, 9, 12), Vector3(40, -5, 30)}) {
        const Vector3 screen = cam->WorldToScreenPoint(world);
        const Vector3 viewport = cam->ScreenToViewportPoint(screen);
        ExpectNear(viewport, cam->WorldToViewportPoint(world));
        const Vector3 back = cam->ViewportToWorldPoint(viewport);
        EXPECT_NEAR(glm::length(back - world), 0.0f, 1e-3f);
    }
    // At depth 0 every viewport point is the camera's position.
    const Vector3 origin = cam->ViewportToWorldPoint({0.25f, 0.8f, 0.0f});
    EXPECT_NEAR(glm::length(origin - Vector3(3, 2, -4)), 0.0f, 1e-5f);
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    test::TestWorld tw;
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject::Create("Untagged")->AddComponent<Camera>();
    GameObject* a = GameObject::Create("A");
    a->tag = "MainCamera";
    Camera* first = a->AddComponent<Camera>();
    GameObject* b = GameObject::Create("B");
    b->tag = "MainCamera";
    Camera* second = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    engine::Destroy(b);
    tw.Frame();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST(Shader, PropertyIdsAreStableAndDistinct) {
    const int color = engine::Shader::PropertyToID("_Color");
    EXPECT_EQ(engine::Shader::PropertyToID("_Color"), color);
    EXPECT_NE(engine::Shader::PropertyToID("_EmissionColor"), color);
    EXPECT_EQ(engine::Shader::IDToName(color), "_Color");
    EXPECT_EQ(engine::Shader::IDToName(-1), "");
}

}  // namespace
