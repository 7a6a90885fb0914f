/*
 * Checks Bezier splines and the component that moves an object along them. Two helpers build
 * shapes with known answers, a straight line and a near-perfect circle, so expected positions,
 * directions and speeds can be worked out by hand. The spline tests sample by t and load splines
 * from JSON to see wrong counts refused. The follower tests step a test world frame by frame and
 * read the rider's transform after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/math/Rotation.h"
#include "engine/serialize/Content.h"
#include "engine/spline/RegisterSpline.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Spline;
using engine::SplineFollower;
using engine::Vector3;

namespace {

// Measures the distance between the points, so the tolerance bounds the whole error and not each
// axis.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, tolerance)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// Two straight curves from (0, 0, 0) to (20, 0, 0), handles at thirds: evenly parameterised.
Spline* Line(GameObject* go) {
    auto* s = go->AddComponent<Spline>();
    // An open spline of n curves has 3n + 1 points, here 7 for two curves; the knots are every
    // third point, at x = 0, 10 and 20.
    s->points = {{0, 0, 0},         {10.0f / 3, 0, 0}, {20.0f / 3, 0, 0}, {10, 0, 0},
                 {40.0f / 3, 0, 0}, {50.0f / 3, 0, 0}, {20, 0, 0}};
    // One twist per knot, at t = 0, 0.5 and 1. Halfway through the second curve, t = 0.75 gives
    // (30 + 90) / 2 = 60.
    s->twists = {0.0f, 30.0f, 90.0f};
    return s;
}

// A looping circle of radius r about the origin in the xz plane, four curves.
Spline* Circle(GameObject* go, float r) {
    auto* s = go->AddComponent<Spline>();
    const float k = 0.5522847f * r;  // the usual quarter-circle handle length
    // A loop has 3n points, 12 for four curves: the start is not repeated, and the last curve ends
    // on the first point.
    s->points = {{r, 0, 0},  {r, 0, k},   {k, 0, r},   {0, 0, r},  {-k, 0, r}, {-r, 0, k},
                 {-r, 0, 0}, {-r, 0, -k}, {-k, 0, -r}, {0, 0, -r}, {k, 0, -r}, {r, 0, -k}};
    s->loop = true;
    return s;
}

TEST(Spline, PointsDirectionsAndTwistsAlongAnOpenLineClampOutsideZeroToOne) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Rail");
    go->transform().SetPosition({5, 1, 0});  // the points are in the object's space
    Spline* s = Line(go);
    EXPECT_EQ(s->curveCount(), 2);
    EXPECT_FALSE(s->loop);
    struct Case {
        float t;
        Vector3 point;
        float twist;
    };
    // With the object at x = 5, t = 0.25 is halfway along the first 10-unit curve: 5 + 5 = 10. The
    // cases at -0.5 and 1.5 must give the values of the two ends.
    for (const Case& c :
         {Case{0.0f, {5, 1, 0}, 0.0f}, Case{0.25f, {10, 1, 0}, 15.0f}, Case{0.5f, {15, 1, 0}, 30.0f},
          Case{0.75f, {20, 1, 0}, 60.0f}, Case{1.0f, {25, 1, 0}, 90.0f}, Case{-0.5f, {5, 1, 0}, 0.0f},
          Case{1.5f, {25, 1, 0}, 90.0f}}) {
        SCOPED_TRACE(c.t);
        ExpectNear(s->GetPoint(c.t), c.point);
        EXPECT_NEAR(s->GetTwist(c.t), c.twist, 1e-4f);
        ExpectNear(s->GetDirection(c.t), {1, 0, 0});
        // Derivative by the curve's own parameter: each curve spans 10 units.
        ExpectNear(s->GetVelocity(c.t), {10, 0, 0});
    }
}

TEST(Spline, VelocityIsTheDerivativeByTheCurvesOwnParameterAndALoopWraps) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Loop");
    go->transform().SetRotation(engine::Euler(0, 90, 0));  // turned: velocity is a world vector
    Spline* s = Circle(go, 10.0f);
    ASSERT_EQ(s->curveCount(), 4);
    const float h = 1e-3f;
    // No sample lies within h of a knot (multiples of 0.25), so both points of the central
    // difference fall on the same curve.
    for (float t : {0.05f, 0.2f, 0.4f, 0.63f, 0.9f}) {
        SCOPED_TRACE(t);
        // d/du of one curve = d/dt × (1 / curveCount)
        const Vector3 numeric = (s->GetPoint(t + h) - s->GetPoint(t - h)) / (2.0f * h) / 4.0f;
        ExpectNear(s->GetVelocity(t), numeric, 0.05f);
        // The object is turned but not moved, so the distance from the world origin is still the
        // radius. Four cubic curves only approximate a circle, hence the wider tolerance.
        EXPECT_NEAR(glm::length(s->GetPoint(t)), 10.0f, 0.03f);
        EXPECT_NEAR(glm::length(s->GetDirection(t)), 1.0f, 1e-4f);
    }
    // Wrapping is never negative: -0.25 is 0.75, 1.25 is 0.25.
    ExpectNear(s->GetPoint(-0.25f), s->GetPoint(0.75f));
    ExpectNear(s->GetPoint(1.25f), s->GetPoint(0.25f));
    // On a loop t = 1 is the start again, whereas on an open line it is the far end.
    ExpectNear(s->GetPoint(1.0f), s->GetPoint(0.0f));
}

TEST(Spline, WrongCountsAreLoadErrorsNamingTheField) {
    struct Case {
        const char* fields;
        const char* field;
        const char* message;
    };
    // Three points don't fit 3n + 1, and four don't fit the 3n of a loop. In the last case four
    // points are one valid open curve, but its two knots need two twists.
    for (const Case& c : {
             Case{R"("points": [[0,0,0],[1,0,0],[2,0,0]])", "Spline.points",
                  "3 points do not make an open spline"},
             Case{R"("points": [[0,0,0],[1,0,0],[2,0,0],[3,0,0]], "loop": true)", "Spline.points",
                  "4 points do not make a looping spline"},
             Case{R"("points": [[0,0,0],[1,0,0],[2,0,0],[3,0,0]], "twists": [1])", "Spline.twists",
                  "1 twists for 2 knots"},
         }) {
        SCOPED_TRACE(c.fields);
        // A new world for each case keeps the scenes and errors of one out of the next.
        test::ContentWorld cw;
        // The type must be registered before the scene is built, or "Spline" would mean nothing to
        // the loader.
        engine::RegisterSpline(cw.types());
        cw.Write("scenes/Bad.scene.json",
                 std::string(R"({"objects": [{"name": "Rail", "components": [{"type": "Spline", )") +
                     c.fields + "}]}]}");
        const int scene = cw.world().CreateScene("Bad", -1);
        auto r = cw.content().BuildScene("Bad", scene);
        // Stops the test here on an unexpected success, since the lines below read the error.
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().object, "Rail");
        EXPECT_EQ(r.error().field, c.field);
        // Looks for a part of the message, so the text around it may change freely.
        EXPECT_NE(r.error().message.find(c.message), std::string::npos) << r.error().ToString();
    }
    // A right count loads.
    test::ContentWorld cw;
    engine::RegisterSpline(cw.types());
    // The smallest loop: three points make one curve that returns to its own single knot, so one
    // twist is right.
    cw.Write("scenes/Good.scene.json",
             R"({"objects": [{"name": "Rail", "components": [{"type": "Spline", "loop": true, "twists": [0],
                 "points": [[0,0,0],[1,0,0],[2,0,0]]}]}]})");
    const int scene = cw.world().CreateScene("Good", -1);
    auto r = cw.content().BuildScene("Good", scene);
    EXPECT_TRUE(r) << r.error().ToString();
}

TEST(SplineFollower, RidesAtItsSpeedInGameTimeStopsAtTheEndAndGoesBackToTheStart) {
    test::TestWorld tw;
    Spline* s = Line(GameObject::Create("Rail"));
    // An empty twist list is valid; the ride must work without one.
    s->twists.clear();
    GameObject* rider = GameObject::Create("Rider");
    auto* f = rider->AddComponent<SplineFollower>();
    f->spline = s;
    f->speed = 6.0f;
    tw.Frames(60);  // 1 s at 6 units a second along a 20-unit line
    EXPECT_NEAR(rider->transform().position().x, 6.0f, 0.05f);
    ExpectNear(rider->transform().forward(), {1, 0, 0});
    engine::Time::SetTimeScale(0.5f);
    // A second of frames at half speed is 0.5 s of game time: 6 + 0.5 * 6 = 9.
    tw.Frames(60);
    EXPECT_NEAR(rider->transform().position().x, 9.0f, 0.05f);
    engine::Time::SetTimeScale(1.0f);
    // Four seconds at 6 units a second is 24 units, more than the 11 left, so the rider reaches
    // the end and must stop there without overshooting.
    tw.Frames(240);
    EXPECT_FALSE(f->isRunning);
    EXPECT_FLOAT_EQ(f->splineT(), 1.0f);
    EXPECT_NEAR(rider->transform().position().x, 20.0f, 1e-4f);
    // Moves the rider at once, with no frame in between, and leaves isRunning false.
    f->ResetToStart();
    EXPECT_NEAR(rider->transform().position().x, 0.0f, 1e-4f);
    tw.Frames(10);
    EXPECT_NEAR(rider->transform().position().x, 0.0f, 1e-4f) << "stopped until set running";
}

TEST(SplineFollower, GoesRoundALoopAndKeepsItsRotationWhereTheDirectionIsVertical) {
    test::TestWorld tw;
    Spline* s = Circle(GameObject::Create("Loop"), 10.0f);
    GameObject* rider = GameObject::Create("Rider");
    auto* f = rider->AddComponent<SplineFollower>();
    f->spline = s;
    f->speed = 2.0f * std::numbers::pi_v<float> * 10.0f;  // about one lap a second
    // 1.5 s at about a lap a second is a lap and a half, which wraps to t = 0.5 and keeps running.
    tw.Frames(90);
    EXPECT_TRUE(f->isRunning);
    EXPECT_NEAR(f->splineT(), 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(rider->transform().position()), 10.0f, 0.05f);

    const engine::Quaternion before = engine::Euler(0, 45, 0);
    // A vertical or zero direction gives no heading, so the rotation passed in must come back
    // unchanged, even with a twist; that is why the comparison is exact.
    EXPECT_TRUE(engine::SplineRotation({0, 1, 0}, 0.0f, before) == before);
    EXPECT_TRUE(engine::SplineRotation({0, 0, 0}, 10.0f, before) == before);
    // A twist rolls about the direction: right turns toward down for a positive roll about +z.
    const engine::Quaternion rolled = engine::SplineRotation({0, 0, 1}, 90.0f, before);
    ExpectNear(rolled * Vector3(0, 0, 1), {0, 0, 1});
    // After a quarter turn about z the right vector lies along the y axis.
    EXPECT_NEAR(std::fabs((rolled * Vector3(1, 0, 0)).y), 1.0f, 1e-4f);
}

}  // namespace
