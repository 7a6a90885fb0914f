// The spline samples: a split curve's halves trace the original, and the arc-length position
// puts a follower at the distance asked.

#include <gtest/gtest.h>

#include "engine/math/VectorMath.h"
#include "game/fx/samples/SplineSamples.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;

namespace {

engine::Spline* MakeSpline(std::vector<Vector3> points) {
    GameObject* o = GameObject::Create("Spline");
    o->transform().SetPosition({1.0f, 2.0f, 3.0f});
    auto* s = o->AddComponent<engine::Spline>();
    s->points = std::move(points);
    return s;
}

TEST(SplineSamples, TheSplitHalvesTraceTheOriginalCurve) {
    test::TestWorld w;
    const std::vector<Vector3> points{{0, 0, 0}, {2, 5, 0}, {6, -3, 1}, {8, 0, 4}};
    engine::Spline* spline = MakeSpline(points);
    const engine::Spline* original = MakeSpline(points);  // left whole, to compare with
    auto* test = spline->gameObject().AddComponent<game::Test>();
    test->spline = spline;
    w.Frame();
    ASSERT_NE(test->copy(), nullptr);
    for (float s : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 0.9f, 1.0f}) {
        SCOPED_TRACE(s);
        // The first half is the original over 0..0.5, the second over 0.5..1.
        EXPECT_LT(engine::Magnitude(spline->GetPoint(s) - original->GetPoint(s / 2)), 1e-4f);
        EXPECT_LT(engine::Magnitude(test->copy()->GetPoint(s) - original->GetPoint(0.5f + s / 2)), 1e-4f);
    }
}

TEST(SplineSamples, TheFollowerIsPlacedAtTheDistanceMeasuredAlongTheSpline) {
    test::TestWorld w;
    // Handles on the knots: t runs unevenly along this straight line.
    engine::Spline* spline = MakeSpline({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}});
    GameObject* mover = GameObject::Create("Mover");
    auto* follower = mover->AddComponent<engine::SplineFollower>();
    follower->spline = spline;
    follower->speed = 1.0f;
    follower->isRunning = false;
    auto* test = mover->AddComponent<game::Test2>();
    test->spline = spline;
    test->follower = follower;
    w.Frame();
    EXPECT_NEAR(mover->transform().position().x - 1.0f, 3.4f, 0.02f);
    EXPECT_NE(test->offset, 0.34f) << "not the plain position: the line is not walked evenly";
    EXPECT_NEAR(spline->GetPoint(test->offset).x - 1.0f, 3.4f, 0.02f);
}

}  // namespace
