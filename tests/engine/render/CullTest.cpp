/*
 * Holds the fast visibility test, Camera::Sees, to the answers of the slower Camera::SeesCorners,
 * which serves as the reference. For a range of camera set-ups, boxes are moved from inside the
 * view out through its sides, and the two answers are compared along the way. Where the reference
 * changes its answer, the test closes in on that spot and tries boxes a few floats apart, since
 * rounding would show there first. A second test covers odd boxes and cameras for which the view
 * is not marked `quick`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using engine::Bounds;
using engine::Camera;
using engine::GameObject;
using engine::Vector3;

namespace {

// The cameras the box tests run under: each a way the view's sides can lie.
struct CameraCase {
    const char* name;
    // Captureless lambdas convert to this plain function pointer. It runs on a new camera with
    // default settings, so a case sets just what it changes.
    void (*set)(Camera&);
};

const CameraCase kCameras[] = {
    {"looking along +Z from the origin", [](Camera&) {}},
    {"turned and moved away from the origin",
     [](Camera& c) {
         c.transform().SetPosition({130.5f, 42.25f, -870.0f});
         c.transform().SetRotation(engine::Euler(23.0f, 141.0f, 7.0f));
     }},
    {"under a turned, scaled parent",
     [](Camera& c) {
         // Created in whichever world is current, so a TestWorld must be alive when this case is
         // applied.
         GameObject* rig = GameObject::Create("Rig");
         rig->transform().SetPosition({-3.0f, 9.0f, 4.0f});
         rig->transform().SetRotation(engine::Euler(-35.0f, 60.0f, 0.0f));
         rig->transform().SetLocalScale({2.0f, 0.5f, 3.0f});
         // Passing false keeps the camera's local values, so it takes on the rig's pose and uneven
         // scale instead of staying where it was.
         c.transform().SetParent(&rig->transform(), false);
         c.transform().SetLocalRotation(engine::Euler(10.0f, -20.0f, 5.0f));
     }},
    {"wide, with its near plane far out",
     [](Camera& c) {
         c.fieldOfView = 170.0f;
         c.nearClipPlane = 25.0f;
         c.farClipPlane = 60.0f;
     }},
    {"narrow", [](Camera& c) { c.fieldOfView = 0.5f; }},
    {"orthographic and turned",
     [](Camera& c) {
         c.orthographic = true;
         c.orthographicSize = 12.0f;
         // A pitch of 90 degrees looks straight down, from 50 above the origin.
         c.transform().SetRotation(engine::Euler(90.0f, 0.0f, 0.0f));
         c.transform().SetPosition({0.0f, 50.0f, 0.0f});
     }},
    {"with a set aspect and a near plane behind it",
     [](Camera& c) {
         c.SetAspect(0.3f);
         c.nearClipPlane = -5.0f;
     }},
};

// A box moved through a side of the view: the quick answer must be the corner test's wherever
// it is, most of all where the corner test flips.
struct Sweep {
    Vector3 from, to;  // in the camera's own space (x right, y up, z forward)
    Vector3 size;
};

std::vector<Sweep> SweepsFor(const Camera& cam) {
    // 40 ahead, kept at least 1 inside the near and far planes so that sweeps start between them.
    // std::clamp needs its low bound not above its high one, so a camera case must have near and
    // far at least 2 apart.
    const float depth = std::clamp(40.0f, cam.nearClipPlane + 1.0f, cam.farClipPlane - 1.0f);
    const Vector3 in(0.0f, 0.0f, depth);
    // Far enough sideways to leave the view. With a field of view of 60 degrees at depth 40 the
    // half height is 23.1, so `out` is 16 * 23.1 + 10, about 380, against a half width of about 41
    // at 16:9.
    const float out =
        4.0f * (cam.orthographic ? cam.orthographicSize * 2.0f
                                 : depth * std::tan(glm::radians(cam.fieldOfView) * 0.5f) * 4.0f) +
        10.0f;
    std::vector<Sweep> sweeps;
    // From a single point to a box larger than many of the views, as a large box can overlap the
    // view with all its corners outside it. Eight sweeps for each of four sizes make 32.
    for (const Vector3 size : {Vector3(0.0f), Vector3(0.001f), Vector3(2.0f, 0.5f, 3.0f), Vector3(300.0f)}) {
        for (const Vector3 away : {Vector3(out, 0, 0), Vector3(-out, 0, 0), Vector3(0, out, 0),
                                   Vector3(0, -out, 0), Vector3(out, out, 0)})
            sweeps.push_back({in, in + away, size});
        sweeps.push_back({in, Vector3(0.0f, 0.0f, cam.nearClipPlane - 50.0f), size});
        sweeps.push_back({in, Vector3(0.0f, 0.0f, cam.farClipPlane + 50.0f), size});
        sweeps.push_back({in, Vector3(out, -out, -depth), size});  // behind, past a corner
    }
    return sweeps;
}

Bounds BoxAt(const Camera& cam, const Vector3& local, const Vector3& size) {
    // Uses position and rotation but not scale, so sweep distances stay in world units even under
    // the scaled rig. The box itself stays aligned to the world's axes however the camera is
    // turned.
    const engine::Transform& t = cam.transform();
    return Bounds(t.position() + t.rotation() * local, size);
}

TEST(CameraCulling, TheQuickTestAnswersAsTheCornerTestAcrossEverySideOfTheView) {
    for (const CameraCase& cc : kCameras) {
        SCOPED_TRACE(cc.name);
        test::TestWorld tw;
        Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
        cc.set(*cam);
        const Camera::CullView view = cam->cullView();
        // A view that is not quick is answered by the corner test, and comparing that with itself
        // would prove nothing.
        ASSERT_TRUE(view.quick);
        int seen = 0, unseen = 0;
        for (const Sweep& s : SweepsFor(*cam)) {
            auto at = [&](float f) { return BoxAt(*cam, s.from + (s.to - s.from) * f, s.size); };
            constexpr int kSteps = 200;
            // Both ends are included, so a sweep checks 201 boxes, 6432 for a camera.
            for (int i = 0; i <= kSteps; ++i) {
                const Bounds b = at(static_cast<float>(i) / kSteps);
                const bool exact = Camera::SeesCorners(view, b);
                ASSERT_EQ(Camera::Sees(view, b), exact) << "step " << i;
                (exact ? seen : unseen) += 1;
            }
            // Where the corner test flips along the sweep, and the boxes a few floats around it.
            if (Camera::SeesCorners(view, at(0.0f)) == Camera::SeesCorners(view, at(1.0f))) continue;
            // Bisection: `lo` keeps the answer found at the start and `hi` the other one. Sixty
            // halvings go well past the 24 bits of a float's precision; once the two are
            // neighbours the midpoint rounds to one of them and further passes change nothing.
            float lo = 0.0f, hi = 1.0f;
            for (int i = 0; i < 60; ++i) {
                const float mid = 0.5f * (lo + hi);
                (Camera::SeesCorners(view, at(mid)) == Camera::SeesCorners(view, at(0.0f)) ? lo : hi) = mid;
            }
            // `hi` gives a box just past the flip, so small steps back can cross it again.
            const Bounds edge = at(hi);
            for (int axis = 0; axis < 3; ++axis)
                for (float dir : {-1.0f, 1.0f}) {
                    Bounds b = edge;
                    // The steps add up: `b` moves 40 neighbouring floats away from `edge` along
                    // one axis, then the next direction starts from `edge` again. Three axes and
                    // two directions give 240 boxes for a flip.
                    for (int k = 0; k < 40; ++k) {
                        b.center[axis] =
                            std::nextafter(b.center[axis], dir * std::numeric_limits<float>::infinity());
                        ASSERT_EQ(Camera::Sees(view, b), Camera::SeesCorners(view, b))
                            << "axis " << axis << " step " << k * dir;
                    }
                }
        }
        // Agreement means little if all boxes fall on one side, so both answers must turn up often
        // for each camera.
        EXPECT_GT(seen, 100);
        EXPECT_GT(unseen, 100);
    }
}

TEST(CameraCulling, BoxesThatCannotBeJudgedQuicklyGetTheCornerTestsAnswer) {
    test::TestWorld tw;
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Bounds box;
    };
    Bounds negative(Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f));
    // Set on the field directly, after construction, so the box has its minimum and maximum
    // swapped on all three axes.
    negative.extents = Vector3(-3.0f, -1.0f, -2.0f);
    Bounds nanCenter(Vector3(0.0f), Vector3(1.0f));
    // Comparisons with NaN are false, so "not outside" and "inside" stop meaning the same, and two
    // tests phrased differently could disagree.
    nanCenter.center.x = nan;
    Bounds infinite(Vector3(0.0f, 0.0f, 10.0f), Vector3(1.0f));
    infinite.extents.y = inf;
    const Case cases[] = {
        {"a box around the camera", Bounds(Vector3(0.0f), Vector3(4.0f))},
        {"a box wider than the view at its depth", Bounds(Vector3(0.0f, 0.0f, 10.0f), Vector3(1e4f))},
        {"a box with negative extents", negative},
        {"a box with a NaN centre", nanCenter},
        {"an endless box", infinite},
        {"a box far beyond float room", Bounds(Vector3(3e37f, 0.0f, 3e37f), Vector3(1.0f))},
        {"a tiny box at the centre of the view", Bounds(Vector3(0.0f, 0.0f, 1.0f), Vector3(1e-30f))},
    };
    // Taken while the camera still has its default settings; the changes further down do not
    // belong to these cases.
    const Camera::CullView view = cam->cullView();
    for (const Case& c : cases)
        EXPECT_EQ(Camera::Sees(view, c.box), Camera::SeesCorners(view, c.box)) << c.name;

    // A camera the quick test does not trust is tested by the corners alone.
    cam->fieldOfView = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(cam->cullView().quick);
    // Put back to a usable angle so that the next refusal comes from the position alone.
    cam->fieldOfView = 60.0f;
    // Neighbouring floats near 1e25 are about 1e18 apart, so a box of size 1 has no width left
    // there and rounding swamps the result.
    cam->transform().SetPosition({1e25f, 0.0f, 0.0f});
    EXPECT_FALSE(cam->cullView().quick);
    // The two must still agree on such a view, so callers can use Sees without looking at `quick`
    // first.
    EXPECT_EQ(Camera::Sees(cam->cullView(), Bounds(Vector3(1e25f, 0.0f, 1e24f), Vector3(1.0f))),
              Camera::SeesCorners(cam->cullView(), Bounds(Vector3(1e25f, 0.0f, 1e24f), Vector3(1.0f))));
}

}  // namespace
