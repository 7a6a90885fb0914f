/*
 * Checks the geometry that picking relies on: rays cast from a camera, the camera's measured
 * velocity, and where a ray meets a plane. The ray tests compare two routes to the same point, one
 * along the ray and one through the point conversions. Velocity depends on the order of moves and
 * frames, since it is measured from one frame to the next. The camera tests need a live TestWorld
 * before GameObject::Create is called.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/Plane.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

namespace {

// Compares by distance, so the tolerance covers the three axes together, and prints both points on
// failure.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, tolerance)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(CameraRays, RaysThroughViewportAndScreenPointsPassThroughTheWorldPointsSeenThere) {
    test::TestWorld tw;
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->transform().SetPosition({3, 20, -4});
    cam->transform().SetRotation(engine::Euler(40, 25, 0));
    for (const Vector3 v :
         {Vector3(0.5f, 0.5f, 0), Vector3(1, 1, 0), Vector3(0, 0, 0), Vector3(0.2f, 0.9f, 0)}) {
        const engine::Ray ray = cam->ViewportPointToRay(v);
        // In perspective the rays start at the camera itself, not on the near plane.
        ExpectNear(ray.origin, cam->transform().position());
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const Vector3 seen = cam->ViewportToWorldPoint({v.x, v.y, 10.0f});
        // A z of 10 is depth along the camera's forward, not distance along the ray. Off centre
        // the distance is longer, so it is measured here instead of passing 10.
        ExpectNear(ray.GetPoint(glm::length(seen - ray.origin)), seen);
        // The same point in pixels of the 1920 by 1080 screen: (0.2, 0.9) becomes (384, 972).
        const Vector3 screen(v.x * 1920.0f, v.y * 1080.0f, 10.0f);
        ExpectNear(cam->ScreenToWorldPoint(screen), seen);
        ExpectNear(cam->ScreenPointToRay(screen).direction, ray.direction);
    }
    ExpectNear(cam->ViewportPointToRay({0.5f, 0.5f, 0}).direction, cam->transform().forward());

    cam->orthographic = true;
    cam->transform().SetRotation(engine::QuaternionIdentity());
    const engine::Ray ortho = cam->ViewportPointToRay({1, 1, 0});
    ExpectNear(ortho.direction, {0, 0, 1});
    // Orthographic rays are parallel and differ in origin. With a half height of 5 the half width
    // is 5 * 1920 / 1080 = 8.89, so the top right corner starts at about (11.89, 25, -4).
    ExpectNear(ortho.origin, Vector3(3, 20, -4) + Vector3(5.0f * 1920.0f / 1080.0f, 5.0f, 0.0f));
}

TEST(CameraRays, TheVelocityIsTheLastFramesMoveAndZeroOverAFrameOfNoTime) {
    test::TestWorld tw;
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    ExpectNear(cam->velocity(), {0, 0, 0});
    tw.Frame();
    cam->transform().SetPosition({1, 0, 0});
    tw.Frame();
    // One unit in a frame of 1/60 s is 60 units a second.
    ExpectNear(cam->velocity(), {60, 0, 0}, 0.01f);
    tw.Frame();
    ExpectNear(cam->velocity(), {0, 0, 0});

    // With time stopped the frame lasts zero seconds, and dividing the move by it would give
    // infinity or NaN.
    engine::Time::SetTimeScale(0.0f);
    cam->transform().SetPosition({2, 0, 0});
    tw.Frame();
    ExpectNear(cam->velocity(), {0, 0, 0});
    EXPECT_TRUE(std::isfinite(cam->velocity().x));
    engine::Time::SetTimeScale(1.0f);

    // Enabled again: no move is measured across the time it was off.
    cam->SetEnabled(false);
    // Counted as one frame's move, going from x = 2 to x = 50 would read as 2880 units a second.
    cam->transform().SetPosition({50, 0, 0});
    cam->SetEnabled(true);
    tw.Frame();
    ExpectNear(cam->velocity(), {0, 0, 0});
}

TEST(Plane, RaysMeetAPlaneInFrontBehindOrNotAtAll) {
    const engine::Plane ground(Vector3(0, 2, 0), Vector3(0, 5, 0));  // y = 5, normal normalised
    EXPECT_NEAR(ground.GetDistanceToPoint({7, 8, 1}), 3.0f, 1e-5f);
    struct Case {
        Vector3 origin, direction;
        bool hit;
        float enter;
    };
    // The second direction has length 2.83 and must be normalised: falling 5 at 45 degrees takes 5
    // * 1.4142 = 7.071. The last case comes from below and still counts as a hit.
    for (const Case& c :
         {Case{{0, 10, 0}, {0, -1, 0}, true, 5.0f}, Case{{0, 10, 0}, {0, -2, 2}, true, 7.0710678f},
          Case{{0, 10, 0}, {0, 1, 0}, false, -5.0f}, Case{{0, 10, 0}, {1, 0, 0}, false, 0.0f},
          Case{{0, 0, 0}, {0, 1, 0}, true, 5.0f}}) {
        // Starts at a value no case expects, which proves that Raycast writes `enter` on a miss
        // too: -5 for a plane behind the ray, 0 for a parallel one.
        float enter = 123.0f;
        EXPECT_EQ(ground.Raycast(engine::Ray(c.origin, c.direction), enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
    }
}

}  // namespace
