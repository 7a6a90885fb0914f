// The path preview over a planner of the test's own: a path joined from the spawner through
// every waypoint, the three starting points tried in turn with their messages, a failed plan
// that keeps the path so far; lines raised, rounded, coloured by strength and replaced whole.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/math/VectorMath.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/serialize/Content.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/Waypoint.h"
#include "game/enemies/WaypointsNavigator.h"
#include "game/missions/NavigationPathsVisualizer.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// Plans a straight path of two corners, except from the points marked off the mesh.
class FakePlannerVisualizer : public game::NavigationPathsVisualizer {
public:
    // Matched against a plan's start only: a point listed here can still be reached, but no plan
    // leaves it.
    std::vector<Vector3> offMesh;
    std::vector<std::tuple<Vector3, Vector3, int>> calls;  // from, to, area mask

protected:
    bool PlanPath(const Vector3& from, const Vector3& to, const engine::NavMeshQueryFilter& filter,
                  engine::NavMeshPath& path) override {
        // Recorded before the mesh check, so failed attempts are listed as well.
        calls.emplace_back(from, to, filter.areaMask);
        // A failed plan must not leave the corners of the plan before it in the caller's path.
        path.ClearCorners();
        for (const Vector3& p : offMesh)
            if (engine::Distance(p, from) < 1e-4f) return false;
        path.corners = {from, to};
        path.status = engine::NavMeshPathStatus::PathComplete;
        return true;
    }
};

// The scene the tests share: a spawner, a car with an agent and two waypoints, and a line to copy.
// The world is the first member, so it exists before the constructor body creates objects. The
// pointers are plain references and nothing here deletes through them.
struct Paths {
    test::TestWorld tw;
    FakePlannerVisualizer* visualizer = nullptr;
    game::EnemySpawner* spawner = nullptr;
    game::WaypointsNavigator* navigator = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::LineRenderer* lineTemplate = nullptr;
    const Vector3 spawnAt{0.0f, 0.0f, 0.0f};
    const Vector3 offset{0.0f, 0.0f, 5.0f};
    // The legs are 200 m each and meet at a right angle, which leaves room for the 60 m that
    // rounding takes on either side of the corner.
    const Vector3 w1{200.0f, 0.0f, 0.0f};
    const Vector3 w2{200.0f, 0.0f, 200.0f};

    Paths() {
        // The lines are copied from their template by their registered fields.
        engine::RegisterEngine(engine::Content::Of(tw.world()).types());
        visualizer = GameObject::Create("PathsVisualizer")->AddComponent<FakePlannerVisualizer>();
        // Held inactive: its marker needs a mission, which this test has not.
        GameObject* spawnerObject = GameObject::Create("SpawnerA");
        spawnerObject->SetActive(false);
        spawnerObject->transform().SetPosition(spawnAt);
        spawner = spawnerObject->AddComponent<game::EnemySpawner>();
        spawner->_spawnPointOffsetManual = offset;
        GameObject* car = GameObject::Create("Car");
        // Away from both the spawner and its spawn point, so the first corner of a path tells
        // which start was used.
        car->transform().SetPosition(Vector3(-30.0f, 0.0f, 0.0f));
        agent = car->AddComponent<engine::NavMeshAgent>();
        agent->areaMask = 5;
        navigator = car->AddComponent<game::WaypointsNavigator>();
        navigator->Initialize(spawner, {Waypoint("A1", w1), Waypoint("A2", w2)});
        GameObject* line = GameObject::Create("PathLine");
        lineTemplate = line->AddComponent<engine::LineRenderer>();
    }
    game::Waypoint* Waypoint(const char* name, const Vector3& at) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        return o->AddComponent<game::Waypoint>();
    }
    // The navigator and template are the same in each entry, so lines made from a set differ by
    // colour and strength alone.
    game::NavigationPathsVisualizer::NavigationPathVisualization Visualization(const engine::Color& color,
                                                                               float strength) {
        game::NavigationPathsVisualizer::NavigationPathVisualization v;
        v.waypointsNavigator = navigator;
        v.lineRenderer = lineTemplate;
        v.spawnerPathColor = color;
        v.colorStrength = strength;
        return v;
    }
    // Counts matches instead of asking whether one exists, because the number of messages shows
    // how often each start failed.
    int Count(engine::LogLevel level, const std::string& fragment) {
        int n = 0;
        for (const auto& r : tw.log().records())
            n += r.level == level && r.message.find(fragment) != std::string::npos;
        return n;
    }
};

void ExpectPoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected,
                  const char* name) {
    // ASSERT leaves only this helper, before the loop could index past a shorter list; the calling
    // test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LT(engine::Distance(actual[i], expected[i]), 1e-3f) << name << " corner " << i;
}

// Path A starts at the spawner, B at its spawn point and C at the agent, each tried after the one
// before it failed and was reported. The three are tried in turn only while the path is still
// empty; later legs begin at the last corner.
TEST(NavigationPathsVisualizer, CalculateFullPathJoinsThePlansAndTriesItsStartsInTurn) {
    enum Off { Spawner = 1, Offset = 2, Agent = 4, FirstWaypoint = 8 };
    struct Case {
        const char* name;
        int off;
        int expectedA, expectedB, expectedC;
        int corners;  // 0: none; else the expected list below
    };
    // With all three starts off the mesh the path is still empty at the second waypoint, which
    // tries them again: 2 warnings for A, 2 for B and 2 errors for C. With only the first waypoint
    // off, the leg to it succeeds and the leg from it fails once, reported as A with no B or C
    // tried, so the spawner and the first waypoint remain.
    const Case cases[] = {
        {"from the spawner through both waypoints", 0, 0, 0, 0, 1},
        {"spawner off the mesh: from its spawn point", Spawner, 1, 0, 0, 2},
        {"spawn point off too: from the agent", Spawner | Offset, 1, 1, 0, 3},
        {"nothing plans: each waypoint tries all three", Spawner | Offset | Agent, 2, 2, 2, 0},
        {"a later plan fails: the path so far stays whole", FirstWaypoint, 1, 0, 0, 4},
    };
    for (const Case& c : cases) {
        Paths p;
        const Vector3 agentAt = p.agent->nextPosition();
        if (c.off & Spawner) p.visualizer->offMesh.push_back(p.spawnAt);
        if (c.off & Offset) p.visualizer->offMesh.push_back(p.spawnAt + p.offset);
        if (c.off & Agent) p.visualizer->offMesh.push_back(agentAt);
        if (c.off & FirstWaypoint) p.visualizer->offMesh.push_back(p.w1);
        // C is the last start left, so its failure is logged as an error where A and B only warn.
        // The error is declared before the call.
        if (c.expectedC) p.tw.log().ExpectError("Path C invalid");
        const std::vector<Vector3> corners = p.visualizer->CalculateFullPath(*p.navigator);
        switch (c.corners) {
            case 0:
                EXPECT_TRUE(corners.empty()) << c.name;
                break;
            case 1:
                // The legs run from the spawner to the first waypoint and from there to the
                // second; their shared corner is kept once, giving 3 corners and not 4.
                ExpectPoints(corners, {p.spawnAt, p.w1, p.w2}, c.name);
                break;
            case 2:
                ExpectPoints(corners, {p.spawnAt + p.offset, p.w1, p.w2}, c.name);
                break;
            case 3:
                ExpectPoints(corners, {agentAt, p.w1, p.w2}, c.name);
                break;
            case 4:
                ExpectPoints(corners, {p.spawnAt, p.w1}, c.name);
                break;
        }
        const std::string prefix = "Enemy Spawner 'SpawnerA': Path ";
        const std::string suffix = " invalid (rebake the NavMesh or reposition it on a NavMesh)";
        EXPECT_EQ(p.Count(engine::LogLevel::Warning, prefix + "A" + suffix), c.expectedA) << c.name;
        EXPECT_EQ(p.Count(engine::LogLevel::Warning, prefix + "B" + suffix), c.expectedB) << c.name;
        EXPECT_EQ(p.Count(engine::LogLevel::Error, prefix + "C" + suffix), c.expectedC) << c.name;
        for (const auto& call : p.visualizer->calls) EXPECT_EQ(std::get<2>(call), 5) << "the agent's areas";
    }
}

TEST(NavigationPathsVisualizer, WithoutAnAgentThereIsNoPath) {
    Paths p;
    GameObject* bare = GameObject::Create("Bare");
    auto* navigator = bare->AddComponent<game::WaypointsNavigator>();
    navigator->Initialize(p.spawner, p.navigator->waypoints());
    EXPECT_TRUE(p.visualizer->CalculateFullPath(*navigator).empty());
    // The missing agent is noticed before any planning, so the planner gets no call at all.
    EXPECT_TRUE(p.visualizer->calls.empty());
}

TEST(NavigationPathsVisualizer, LinesAreRaisedRoundedAndShowTheirStrength) {
    Paths p;
    const engine::Color red(1.0f, 0.2f, 0.1f, 1.0f);
    struct Strength {
        float colorStrength, alpha;
    };
    // One group, a second on the same path, and far more than the cap allows.
    const Strength strengths[] = {{1.0f, 0.25f}, {1.1f, 0.275f}, {3.0f, 0.5f}};
    std::vector<game::NavigationPathsVisualizer::NavigationPathVisualization> set;
    for (const Strength& s : strengths) set.push_back(p.Visualization(red, s.colorStrength));
    p.visualizer->SetVisualizations(set);
    const auto& drawn = p.visualizer->visualizations();
    ASSERT_EQ(drawn.size(), 3u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        engine::LineRenderer* line = drawn[i].lineRenderer.get();
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line, p.lineTemplate) << "a line of its own";
        // Alpha is a quarter of the strength, capped at one half: 1.1 gives 0.275, while 3.0 would
        // give 0.75 and stops at 0.5. Red and green keep the values of the given colour.
        EXPECT_NEAR(line->startColor.a, strengths[i].alpha, 1e-6f) << i;
        EXPECT_NEAR(line->endColor.a, strengths[i].alpha, 1e-6f) << i;
        EXPECT_FLOAT_EQ(line->startColor.r, 1.0f);
        EXPECT_FLOAT_EQ(line->endColor.g, 0.2f);
    }
    EXPECT_TRUE(p.lineTemplate->positions.empty()) << "the template is left as it was";
    // Raised by 10; the one inner corner becomes an arc from 60 m before it to 60 m after it
    // through 9 points whose middle is the quadratic curve's half way.
    const Vector3 up(0.0f, 10.0f, 0.0f);
    // cornersHard holds the path after raising but before rounding, so it still has its 3 corners.
    ExpectPoints(p.visualizer->cornersHard(), {p.spawnAt + up, p.w1 + up, p.w2 + up}, "raised");
    const std::vector<Vector3>& points = drawn[0].lineRenderer->positions;
    ASSERT_EQ(points.size(), 13u) << "two ends, the arc's entry and exit and 9 points";
    EXPECT_LT(engine::Distance(points[0], p.spawnAt + up), 1e-4f);
    EXPECT_LT(engine::Distance(points[1], Vector3(140.0f, 10.0f, 0.0f)), 1e-3f);
    // Half way along the curve the entry, the corner and the exit weigh 1/4, 1/2 and 1/4: x is 35
    // + 100 + 50 = 185 and z is 60 / 4 = 15. Index 6 is the fifth of the 9 arc points, which fill
    // indices 2 to 10.
    EXPECT_LT(engine::Distance(points[6], Vector3(185.0f, 10.0f, 15.0f)), 1e-3f);
    EXPECT_LT(engine::Distance(points[11], Vector3(200.0f, 10.0f, 60.0f)), 1e-3f);
    EXPECT_LT(engine::Distance(points[12], p.w2 + up), 1e-4f);
    for (const Vector3& q : points) EXPECT_FLOAT_EQ(q.y, 10.0f);
}

// One corner and none are both turned away before anything is changed. The height of the caller's
// own corner shows it, since a longer path is raised by 10.
TEST(NavigationPathsVisualizer, APathOfFewerThanTwoCornersDrawsNothing) {
    Paths p;
    std::vector<Vector3> one = {p.spawnAt};
    p.visualizer->DrawFullPath(one, *p.lineTemplate);
    EXPECT_TRUE(p.lineTemplate->positions.empty());
    EXPECT_FLOAT_EQ(one[0].y, 0.0f) << "not even raised";
    std::vector<Vector3> none;
    p.visualizer->DrawFullPath(none, *p.lineTemplate);
    EXPECT_TRUE(p.lineTemplate->positions.empty());
}

TEST(NavigationPathsVisualizer, NewPathsReplaceTheLinesAndShowingOnlySwitchesThem) {
    Paths p;
    p.visualizer->SetVisualizations({p.Visualization(engine::Color::green, 1.0f)});
    // A Ref does not keep its line alive: it turns false once the line is destroyed, which lets
    // the checks below follow single lines.
    engine::Ref<engine::LineRenderer> first = p.visualizer->visualizations()[0].lineRenderer;
    ASSERT_TRUE(first);
    p.visualizer->Hide();
    EXPECT_FALSE(p.visualizer->enabled());
    // Hiding disables the line without destroying it; Show enables the same one again.
    EXPECT_FALSE(first->enabled());
    p.visualizer->Show();
    EXPECT_TRUE(first->enabled());
    // A redraw makes the line anew from the template, not from the last line.
    p.visualizer->RedrawVisualizations();
    engine::Ref<engine::LineRenderer> redrawn = p.visualizer->visualizations()[0].lineRenderer;
    p.tw.Frame();
    EXPECT_FALSE(first) << "the old line is destroyed";
    ASSERT_TRUE(redrawn);
    // A single (Clone) suffix fits a copy of the template, whose own name has none.
    EXPECT_EQ(redrawn->gameObject().name, "PathLine(Clone)");
    // Made while hidden, the new lines stay hidden until shown.
    p.visualizer->Hide();
    p.visualizer->SetVisualizations(
        {p.Visualization(engine::Color::blue, 1.0f), p.Visualization(engine::Color::red, 1.0f)});
    p.tw.Frame();
    EXPECT_FALSE(redrawn);
    ASSERT_EQ(p.visualizer->visualizations().size(), 2u);
    for (const auto& v : p.visualizer->visualizations()) EXPECT_FALSE(v.lineRenderer->enabled());
    engine::Ref<engine::LineRenderer> last = p.visualizer->visualizations()[1].lineRenderer;
    p.visualizer->DestroyVisualizations();
    p.tw.Frame();
    EXPECT_FALSE(last);
    EXPECT_TRUE(p.visualizer->visualizations().empty());
    EXPECT_TRUE(p.lineTemplate) << "the template outlives every line";
}

// The instance stays with the first visualizer; a later one logs a warning and disables itself.
TEST(NavigationPathsVisualizer, ASecondVisualizerWarnsAndStandsDown) {
    Paths p;
    EXPECT_EQ(game::NavigationPathsVisualizer::instance.get(), p.visualizer);
    auto* second = GameObject::Create("Second")->AddComponent<game::NavigationPathsVisualizer>();
    EXPECT_FALSE(second->enabled());
    EXPECT_TRUE(
        p.tw.log().Contains(engine::LogLevel::Warning, "NavigationPathsVisualizer instance already exists."));
    EXPECT_EQ(game::NavigationPathsVisualizer::instance.get(), p.visualizer);
    engine::Destroy(&p.visualizer->gameObject());
    p.tw.Frame();
    // The second visualizer still exists but does not move up: the instance is empty once its
    // holder is destroyed.
    EXPECT_EQ(game::NavigationPathsVisualizer::instance.get(), nullptr);
}

}  // namespace
