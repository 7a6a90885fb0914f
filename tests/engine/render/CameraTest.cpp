/*
 * Pins down the conventions of the camera and its matrices: pixels counted from the bottom left,
 * depth in world units, view space looking down -Z, and rotation in the order Z, X, Y. Points are
 * sent through the projection and compared with hand-worked positions, or sent back and compared
 * with where they began. Aspect and view matrix share one pattern, following the screen or the
 * transform until set by hand and again after a reset. The camera tests need a TestWorld first, as
 * their objects are created through static calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "tests/support/TestWorld.h"

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

namespace {

// The looser 1e-2 on x and y suits pixel values in the hundreds; z is a depth and is held more
// tightly.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Camera, WorldToScreenPointMapsTheFrustumOntoPixelsFromTheBottomLeft) {
    test::TestWorld tw;
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    // The pixel positions below are worked out for a 1920 by 1080 screen, so another size stops
    // the test here.
    ASSERT_EQ(engine::Screen::width(), 1920);
    // 10 * tan(30 degrees) = 5.77, and 5.77 * 16 / 9 = 10.26 for the half width: the edges of the
    // view at that depth.
    const float halfHeight = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);  // fov 60 at depth 10
    const float halfWidth = halfHeight * 1920.0f / 1080.0f;

    // The z that comes back is the depth of 10 itself, not a 0..1 depth-buffer value.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {960, 540, 10});
    ExpectNear(cam->WorldToScreenPoint({halfWidth, halfHeight, 10}), {1920, 1080, 10});
    ExpectNear(cam->WorldToScreenPoint({-halfWidth, -halfHeight, 10}), {0, 0, 10});
    ExpectNear(cam->WorldToViewportPoint({0, halfHeight, 10}), {0.5f, 1.0f, 10});

    // Turned to look along +X from (5, 0, 0): depth is measured along the camera's forward.
    cam->transform().SetPosition({5, 0, 0});
    cam->transform().SetRotation(engine::Euler(0, 90, 0));
    // The point is 12 - 5 = 7 ahead of the camera on its axis, so it falls on the centre of the
    // screen.
    ExpectNear(cam->WorldToScreenPoint({12, 0, 0}), {960, 540, 7});

    engine::Screen::SetResolution(800, 600);
    // No aspect has been set, so it follows the new resolution at once.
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
    // All three points lie in front of the camera, at depths of about 7.7, 4.5 and 48.5, so the
    // perspective divide can be undone.
    for (const Vector3 world : {Vector3(3, 2, 6), Vector3(-7, 9, 12), Vector3(40, -5, 30)}) {
        const Vector3 screen = cam->WorldToScreenPoint(world);
        const Vector3 viewport = cam->ScreenToViewportPoint(screen);
        ExpectNear(viewport, cam->WorldToViewportPoint(world));
        // The depth kept in z is what makes the way back possible; x and y alone give a direction,
        // not a point.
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
    // The untagged camera made before this one is enabled, yet it must not be picked: the tag
    // decides before the order does.
    Camera* first = a->AddComponent<Camera>();
    GameObject* b = GameObject::Create("B");
    b->tag = "MainCamera";
    Camera* second = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    engine::Destroy(b);
    // The frame lets the destruction of B take effect before the cameras are looked up again.
    tw.Frame();
    EXPECT_EQ(Camera::main(), nullptr);
    // The untagged camera is the one counted: the first is disabled and the second is gone.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

// glm stores matrices by column, so the first index is the column; a failure prints column, then
// row.
void ExpectMatrixNear(const engine::Matrix4x4& actual, const engine::Matrix4x4& expected) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << c << "," << r;
}

TEST(Camera, ViewMatrixFollowsTheTransformUntilOverriddenAndAgainAfterReset) {
    test::TestWorld tw;
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->transform().SetPosition({1, 2, 3});
    cam->transform().SetRotation(engine::Euler(10, 20, 30));

    // The default looks down -Z in view space: a point ahead of the camera has negative z.
    const engine::Matrix4x4 flip = glm::scale(engine::Matrix4x4(1.0f), Vector3(1, 1, -1));
    // The flip stands on the left, so it negates z after the point is in the camera's space, where
    // +Z is ahead.
    ExpectMatrixNear(cam->worldToCameraMatrix(), flip * cam->transform().worldToLocalMatrix());
    const Vector3 ahead = cam->transform().position() + cam->transform().forward() * 5.0f;
    EXPECT_NEAR((cam->worldToCameraMatrix() * engine::Vector4(ahead, 1.0f)).z, -5.0f, 1e-4f);

    // Multiplied on the left, the translation acts in view space: the picture shifts by 1 along
    // the camera's own up, however the camera is turned.
    const engine::Matrix4x4 shaken =
        glm::translate(engine::Matrix4x4(1.0f), Vector3(0, 1, 0)) * cam->defaultWorldToCameraMatrix();
    cam->SetWorldToCameraMatrix(shaken);
    cam->transform().SetPosition({-7, 0, 0});  // the override ignores the transform
    EXPECT_TRUE(cam->isWorldToCameraMatrixSet());
    ExpectMatrixNear(cam->worldToCameraMatrix(), shaken);

    cam->ResetWorldToCameraMatrix();
    EXPECT_FALSE(cam->isWorldToCameraMatrixSet());
    // The transform now stands at (-7, 0, 0), so this also shows that the reset uses the current
    // pose, not the one from before the override.
    ExpectMatrixNear(cam->worldToCameraMatrix(), flip * cam->transform().worldToLocalMatrix());
}

TEST(Matrix, TrsScalesThenTurnsInTheEulerOrderThenMoves) {
    const engine::Quaternion q = engine::Euler(30, 45, 60);
    const engine::Matrix4x4 m = engine::TRS({1, 2, 3}, q, {2, 2, 2});
    const Vector3 p(1, -1, 0.5f);
    // The same steps by hand: (1, -1, 0.5) doubles to (2, -2, 1), is turned by q, then moved.
    // Moving before turning would swing the offset around the origin too.
    const Vector3 expected = Vector3(1, 2, 3) + q * (p * 2.0f);
    EXPECT_NEAR(glm::length(Vector3(m * engine::Vector4(p, 1.0f)) - expected), 0.0f, 1e-5f);
    // Z first, then X, then Y.
    const engine::Matrix4x4 r = engine::TRS(Vector3(0.0f), engine::Euler(90, 90, 0), {1, 1, 1});
    const Vector3 turned = Vector3(r * engine::Vector4(0, 0, 1, 0));  // X turns +Z to -Y; Y keeps it
    // The order matters here: with Y first, +Z would go to +X, which the turn about X leaves
    // alone, and the result would be (1, 0, 0).
    EXPECT_NEAR(glm::length(turned - Vector3(0, -1, 0)), 0.0f, 1e-5f);
    // A child's local-to-world is its parent's TRS times its own.
    test::TestWorld tw;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&parent->transform(), false);
    parent->transform().SetLocalPosition({4, 0, 0});
    parent->transform().SetLocalRotation(q);
    child->transform().SetLocalPosition({0, 1, 0});
    child->transform().SetLocalScale({3, 1, 1});
    // The parent's matrix stands on the left, so the child's own scale and offset apply first and
    // the parent's turn and move after them.
    ExpectMatrixNear(
        child->transform().localToWorldMatrix(),
        engine::TRS({4, 0, 0}, q, {1, 1, 1}) * engine::TRS({0, 1, 0}, engine::Euler(0, 0, 0), {3, 1, 1}));
}

TEST(Shader, PropertyIdsAreStableAndDistinct) {
    const int color = engine::Shader::PropertyToID("_Color");
    // Asking again gives the same number, so code may look an id up once and keep it.
    EXPECT_EQ(engine::Shader::PropertyToID("_Color"), color);
    EXPECT_NE(engine::Shader::PropertyToID("_EmissionColor"), color);
    EXPECT_EQ(engine::Shader::IDToName(color), "_Color");
    EXPECT_EQ(engine::Shader::IDToName(-1), "");
}

}  // namespace
