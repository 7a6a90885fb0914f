#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/math/Rotation.h"
#include "engine/spline/Spline.h"
#include "game/camera/SplineController.h"
#include "game/camera/SplineStop.h"
#include "game/shell/foundation/Errors.h"
#include "tests/game/missions/MissionFixture.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;
using game::SplineController;
using game::SplineStop;

namespace {

// A rail object with a spline, a stations root with stations at the given positions, and a
// mover (inactive until `Go`, so the test sets it up first).
struct Rail {
    engine::Spline* spline = nullptr;
    GameObject* stationsRoot = nullptr;
    std::vector<SplineStop*> stops;
    GameObject* moverObject = nullptr;
    SplineController* mover = nullptr;

    Rail(std::vector<Vector3> points, bool loop, std::vector<float> stations) {
        spline = GameObject::Create("Rail")->AddComponent<engine::Spline>();
        spline->points = std::move(points);
        spline->loop = loop;
        stationsRoot = GameObject::Create("Stations");
        for (size_t i = 0; i < stations.size(); ++i) {
            auto* stop = GameObject::Create("Station" + std::to_string(i + 1), &stationsRoot->transform())
                             ->AddComponent<SplineStop>();
            stop->SetSpline(spline);
            stop->SetSplineT(stations[i]);
            stop->SetSplinePoint(spline->GetPoint(stations[i]));
            stops.push_back(stop);
        }
        moverObject = GameObject::Create("Mover");
        moverObject->SetActive(false);
        mover = moverObject->AddComponent<SplineController>();
        mover->SetSpline(spline);
        mover->SetSplineStopsRoot(&stationsRoot->transform());
        mover->SetStopping(20.0f, 0.1f);
    }
    // Starts at position t with the given default station (none: it runs, toward nothing).
    void Go(float t, SplineStop* defaultStop) {
        mover->SetSplineT(t);
        mover->SetTargetSplineStopDefault(defaultStop);
        moverObject->SetActive(true);
    }
};

// Two straight curves from (40, 0, -110) to (120, 0, -110): the mission's rail.
std::vector<Vector3> Line() {
    std::vector<Vector3> p;
    for (int i = 0; i <= 6; ++i) p.emplace_back(40.0f + 80.0f * static_cast<float>(i) / 6.0f, 0.0f, -110.0f);
    return p;
}

// A circle of radius 100 in the xz plane, four curves, looping.
std::vector<Vector3> Circle() {
    const float r = 100.0f, k = 0.5522847f * r;
    return {{r, 0, 0},  {r, 0, k},   {k, 0, r},   {0, 0, r},  {-k, 0, r}, {-r, 0, k},
            {-r, 0, 0}, {-r, 0, -k}, {-k, 0, -r}, {0, 0, -r}, {k, 0, -r}, {r, 0, -k}};
}

TEST(SplineController, RunsAtFullSpeedSlowsNearEveryStationAndStopsExactlyAtTheTarget) {
    test::TestWorld tw;
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);  // one step a frame
    Rail rail(Line(), false, {0.0f, 0.5f, 1.0f});
    rail.Go(0.0f, rail.stops[0]);
    tw.Frame();
    EXPECT_FALSE(rail.mover->isRunning()) << "already at its default station";
    ASSERT_TRUE(rail.mover->MoveTo(rail.stops[2], false));
    float slowestNearMiddle = 1e9f, fastest = 0.0f;
    int steps = 0;
    while (rail.mover->isRunning() && steps < 1000) {
        const float before = rail.mover->splineT();
        tw.Frame();
        ++steps;
        if (!rail.mover->isRunning()) break;
        // The speed of a step follows the distance to the nearest station at its start.
        const float x = 40.0f + 80.0f * before;
        const float nearest = std::min({std::fabs(x - 40.0f), std::fabs(x - 80.0f), std::fabs(x - 120.0f)});
        const float expected = std::clamp(nearest * 5.0f, 10.0f, 100.0f);
        EXPECT_NEAR(rail.mover->velocity(), expected, 0.2f) << "at x " << x;
        fastest = std::max(fastest, rail.mover->velocity());
        if (std::fabs(x - 80.0f) < 2.0f)
            slowestNearMiddle = std::min(slowestNearMiddle, rail.mover->velocity());
    }
    EXPECT_NEAR(fastest, 100.0f, 0.5f) << "full speed half-way between stations 40 units apart";
    EXPECT_LT(slowestNearMiddle, 20.0f) << "the passed station slows it too";
    EXPECT_FALSE(rail.mover->isRunning());
    EXPECT_FALSE(rail.mover->enabled());
    EXPECT_EQ(rail.mover->velocity(), 0.0f);
    EXPECT_FLOAT_EQ(rail.mover->splineT(), 1.0f);
    EXPECT_NEAR(rail.moverObject->transform().position().x, 120.0f, 1e-3f);
    // Turned along the rail.
    EXPECT_NEAR(glm::dot(rail.moverObject->transform().forward(), Vector3(1, 0, 0)), 1.0f, 1e-4f);
}

TEST(SplineController, ALoopTakesTheWayRoundThatPassesFewerStations) {
    struct Case {
        float at;  // the mover's position
        int to;    // target station index
        int direction;
    };
    // Stations 0.1, 0.3, 0.5, 0.7, 0.9 (indices 0..4).
    const Case cases[] = {
        {0.1f, 4, -1},   // c + e + 1 = 1 < b = 4: backward through the seam
        {0.3f, 3, 1},    // second to fourth: forward
        {0.1f, 2, 1},    // c + e + 1 = 3, b = 2
        {0.9f, 0, 1},    // last to first: forward through the seam
        {0.7f, 1, -1},   // fourth to second: backward
        {0.95f, 4, -1},  // at the last station's seam side, to it: by position
        {0.95f, 0, 1},   // current is the last (nearer): through the seam
        {0.02f, 4, -1},  // current is the first (nearer), target the last: backward through the seam
        {0.12f, 0, -1},  // i = j, just past it
        {0.88f, 4, 1},   // i = j, just before it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at << " -> " << c.to);
        test::TestWorld tw;
        Rail rail(Circle(), true, {0.1f, 0.3f, 0.5f, 0.7f, 0.9f});
        rail.Go(c.at, nullptr);
        EXPECT_TRUE(rail.mover->MoveTo(rail.stops[static_cast<size_t>(c.to)], false));
        EXPECT_EQ(rail.mover->movementDirection(), c.direction);
    }
}

TEST(SplineController, ArrivesAcrossTheSeamBothWaysWithoutANegativePosition) {
    for (const int way : {1, -1}) {
        SCOPED_TRACE(way);
        test::TestWorld tw;
        Rail rail(Circle(), true, {0.05f, 0.5f, 0.95f});
        const size_t from = way > 0 ? 2 : 0, to = way > 0 ? 0 : 2;
        rail.Go(rail.stops[from]->splineT(), rail.stops[from]);
        tw.Frame();
        ASSERT_TRUE(rail.mover->MoveTo(rail.stops[to], false));
        EXPECT_EQ(rail.mover->movementDirection(), way);
        for (int i = 0; i < 600 && rail.mover->isRunning(); ++i) {
            tw.Frame();
            EXPECT_GE(rail.mover->splineT(), 0.0f);
            EXPECT_LE(rail.mover->splineT(), 1.0f);
            // Never the long way: it stays in the seam's tenth of the rail.
            const float t = rail.mover->splineT();
            EXPECT_TRUE(t <= 0.06f || t >= 0.94f) << t;
        }
        EXPECT_FALSE(rail.mover->isRunning());
        EXPECT_FLOAT_EQ(rail.mover->splineT(), rail.stops[to]->splineT());
        const Vector3 expected = rail.spline->GetPoint(rail.stops[to]->splineT());
        EXPECT_NEAR(glm::length(rail.moverObject->transform().position() - expected), 0.0f, 1e-3f);
    }
}

TEST(SplineController, TheNearestStationByPositionAndDistance) {
    struct Case {
        bool loop;
        float t;
        Vector3 point;
        int expected;  // -1: none
        float distance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Stations at 0.2, 0.5 and 0.8 of a line from x 40 to 120 (x 56, 80, 104).
    const Case cases[] = {
        {false, 0.5f, {80, 0, -110}, 1, 0.0f},    // at a station
        {false, 0.2f, {60, 0, -110}, 0, 4.0f},    // at a station by position, its distance from the point
        {false, 0.3f, {62, 0, -110}, 0, 6.0f},    // between: the nearer
        {false, 0.35f, {68, 0, -110}, 0, 12.0f},  // a tie goes to the earlier
        {false, 0.45f, {76, 0, -110}, 1, 4.0f},   // between: the nearer
        {false, 0.1f, {48, 0, -110}, -1, inf},    // before the first on a line: none
        {false, 0.9f, {112, 0, -110}, -1, inf},   // after the last on a line: none
        {true, 0.9f, {112, 0, -110}, 2, 8.0f},    // loop, across the seam: the last is nearer
        {true, 0.1f, {48, 0, -110}, 0, 8.0f},     // loop, across the seam: the first is nearer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loop << " " << c.t);
        test::TestWorld tw;
        std::vector<Vector3> points = Line();
        if (c.loop) points.pop_back();  // 6 points, two curves closing back onto the start
        Rail rail(points, c.loop, {0.2f, 0.5f, 0.8f});
        for (size_t i = 0; i < 3; ++i)  // the stored points as on the straight line
            rail.stops[i]->SetSplinePoint({40.0f + 80.0f * rail.stops[i]->splineT(), 0.0f, -110.0f});
        rail.Go(c.t, nullptr);
        rail.mover->SetSplineT(c.t);
        float distance = 0.0f;
        SplineStop* found = rail.mover->GetNearestSplineStop(c.point, distance);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : rail.stops[static_cast<size_t>(c.expected)]);
        if (std::isinf(c.distance))
            EXPECT_TRUE(std::isinf(distance));
        else
            EXPECT_NEAR(distance, c.distance, 1e-3f);
    }
    // No stations: none and infinite, on a loop too.
    test::TestWorld tw;
    Rail empty(Circle(), true, {});
    empty.Go(0.5f, nullptr);
    float distance = 0.0f;
    EXPECT_EQ(empty.mover->GetNearestSplineStop({0, 0, 0}, distance), nullptr);
    EXPECT_TRUE(std::isinf(distance));
}

TEST(SplineController, MovesStartedAreCountedAndAMoveToWhereItStandsIsNone) {
    test::MissionFixture m;
    m.Start();
    ASSERT_NE(m.controller->statistics(), nullptr);
    auto moves = [&] { return m.controller->statistics()->moves.GetValueRaw(); };
    const auto before = moves();
    Rail rail(Line(), false, {0.0f, 0.5f, 1.0f});
    rail.Go(0.0f, rail.stops[0]);
    m.tw.Frame();
    EXPECT_EQ(moves(), before) << "the start's own move is not counted";

    struct Step {
        int to;
        bool started;
        int counted;  // moves since the start
    };
    // The same station: no move, not counted; two targets before arrival: two moves.
    for (const Step& s : {Step{0, false, 0}, Step{2, true, 1}, Step{1, true, 2}}) {
        EXPECT_EQ(rail.mover->MoveTo(rail.stops[static_cast<size_t>(s.to)], true), s.started);
        EXPECT_EQ(moves() - before, static_cast<decltype(before)>(s.counted));
        m.tw.Frame();
    }
    m.Seconds(3);
    EXPECT_FALSE(rail.mover->isRunning());
    EXPECT_FLOAT_EQ(rail.mover->splineT(), 0.5f);
    EXPECT_FALSE(rail.mover->MoveTo(rail.stops[1], true));
    EXPECT_FALSE(rail.mover->isRunning());
    EXPECT_EQ(moves() - before, 2u);
}

TEST(SplineController, WithoutAMissionAMoveIsNotCountedAndBadArgumentsRaise) {
    test::TestWorld tw;
    Rail rail(Circle(), true, {0.5f});
    rail.Go(0.5f, nullptr);
    // A single station and the mover on it: no current station is found; by position it is there.
    EXPECT_FALSE(rail.mover->MoveTo(rail.stops[0], true));
    EXPECT_THROW(rail.mover->MoveTo(nullptr, false), game::ArgumentNullError);
    auto* stranger = GameObject::Create("Stranger")->AddComponent<SplineStop>();
    EXPECT_THROW(rail.mover->MoveTo(stranger, false), game::ArgumentOutOfRangeError);
    rail.mover->SetSplineT(0.2f);
    EXPECT_TRUE(rail.mover->MoveTo(rail.stops[0], true));
    EXPECT_EQ(rail.mover->movementDirection(), 1);
}

TEST(SplineController, AStationlessLineRunsAtFullSpeedToItsEnd) {
    test::TestWorld tw;
    Rail rail(Line(), false, {});
    rail.mover->SetFallbackTargetSplineT(1.0f);
    rail.mover->SetIsRunning(false);
    rail.Go(0.0f, nullptr);
    rail.mover->SetIsRunning(false);
    rail.mover->StartMovingForwardIfEmpty();
    EXPECT_TRUE(rail.mover->isRunning());
    tw.Frames(30);  // half a second at 100 units a second: 50 of the 80 units
    EXPECT_FLOAT_EQ(rail.mover->velocity(), 100.0f);
    EXPECT_NEAR(rail.moverObject->transform().position().x, 90.0f, 2.0f);
    tw.Frames(60);
    EXPECT_FALSE(rail.mover->isRunning());
    EXPECT_FLOAT_EQ(rail.mover->splineT(), 1.0f);
    EXPECT_NEAR(rail.moverObject->transform().position().x, 120.0f, 1e-3f);
}

TEST(SplineController, KeepsItsRotationWhenFrozenOrHeadedStraightUpAndNeverStepsToInfinity) {
    test::TestWorld tw;
    // A vertical line: no heading; the rotation stays.
    Rail up({{0, 0, 0}, {0, 10, 0}, {0, 20, 0}, {0, 30, 0}}, false, {0.0f, 1.0f});
    const engine::Quaternion turned = engine::Euler(0, 30, 0);
    up.moverObject->transform().SetRotation(turned);
    up.Go(0.0f, up.stops[0]);
    ASSERT_TRUE(up.mover->MoveTo(up.stops[1], false));
    tw.Frames(30);
    EXPECT_GT(up.moverObject->transform().position().y, 1.0f);
    EXPECT_TRUE(up.moverObject->transform().rotation() == turned);

    // Frozen rotation on a line along x keeps the heading it had.
    Rail flat(Line(), false, {0.0f, 1.0f});
    flat.mover->SetFreezeRotation(true);
    flat.moverObject->transform().SetRotation(turned);
    flat.Go(0.0f, flat.stops[1]);
    tw.Frames(30);
    EXPECT_GT(flat.moverObject->transform().position().x, 41.0f);
    EXPECT_TRUE(flat.moverObject->transform().rotation() == turned);

    // Every point at one place: the spline's velocity is zero; the step stays finite.
    Rail still({{5, 0, 5}, {5, 0, 5}, {5, 0, 5}, {5, 0, 5}}, false, {0.0f, 1.0f});
    still.Go(0.0f, still.stops[1]);
    tw.Frames(3);
    EXPECT_TRUE(std::isfinite(still.mover->splineT()));
    EXPECT_FLOAT_EQ(still.mover->splineT(), 1.0f);
}

TEST(SplineController, WithoutASplineItLogsAndStaysOff) {
    test::TestWorld tw;
    tw.log().ExpectError("Spline field is empty.");
    auto* mover = GameObject::Create("Mover")->AddComponent<SplineController>();
    EXPECT_FALSE(mover->enabled());
    tw.Frames(2);
    EXPECT_FALSE(mover->isRunning());
}

}  // namespace
