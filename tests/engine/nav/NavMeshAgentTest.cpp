/*
 * Drives a planning agent over a small navmesh and checks what it reports: placement, path status,
 * remaining distance and desired velocity. BuildField makes the ground and SpawnAgent puts a unit
 * on it; the tests then hand positions to SetNextPosition and read the plan back. The table fixes
 * single states, while the stories follow whole trips, rebuilds, warps and a path query. The
 * navmesh is reached through static calls, so each test creates its TestWorld before it builds or
 * spawns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "tests/engine/nav/NavFixtures.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPathStatus;
using engine::Vector3;
using navtest::Box;
using navtest::Floor;
using navtest::Horizontal;

namespace {

// The build keeps the walkable surface this far from borders and obstacles, and several expected
// positions below follow from it.
constexpr float kRadius = 1.0f;
constexpr float kCh = 0.2f;  // default cell height: the surface sits up to this above ground

// A 60 m square with a wall across its middle and a rock to the east.
const engine::NavMeshBuildBox kWall = Box(Vector3(0, 2.5f, 0), Vector3(30, 5, 4));
// The wall covers x -15 to 15 and z -2 to 2, so a trip along x = 0 has to go round one end. The
// rock covers x 17 to 23 and z -23 to -17: clear of the line between the two southern points, and
// a target that can only be approached.
const engine::NavMeshBuildBox kRock = Box(Vector3(20, 2.5f, -20), Vector3(6, 5, 6));

// Returns void because ASSERT_TRUE requires it; a failed build ends this helper, not the calling
// test. Calling it again within a test acts as a rebuild.
void BuildField() {
    engine::NavMeshBuildSources src;
    src.meshes.push_back(Floor(-30, -30, 30, 30));
    src.obstacles = {kWall, kRock};
    engine::NavMeshBuildSettings s;
    s.agentRadius = kRadius;
    s.agentHeight = 3.0f;
    ASSERT_TRUE(NavMesh::Build(src, s, "field"));
}

// The game's way: the unit is moved by hand, the agent only plans.
NavMeshAgent* SpawnAgent(Vector3 at) {
    GameObject* go = GameObject::Create("Unit");
    // Set before the agent is added: the agent takes its place on the mesh from the transform when
    // it is enabled, and with updatePosition off, later moves of the transform do not reach it.
    go->transform().SetPosition(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->updatePosition = false;
    agent->updateRotation = false;
    agent->updateUpAxis = false;
    agent->autoRepath = false;
    // The speeds expected in the table rest on these two values: 8 at full speed, and sqrt(2 * 8 *
    // distance) while braking.
    agent->speed = 8.0f;
    agent->acceleration = 8.0f;
    return agent;
}

// What the agent must report once the row's action has run. Ranges are used because path lengths
// depend on how the mesh is cut; equal bounds on the remaining distance demand that exact value.
struct Expect {
    bool onMesh;
    bool hasPath;
    NavMeshPathStatus status;
    float remainingMin, remainingMax;  // remainingDistance within [min, max]
    float speedMin, speedMax;          // |desiredVelocity| within [min, max]
};

// One case of the table. The action runs after the field is built and the agent spawned, and may
// hold expectations of its own.
struct Row {
    const char* name;
    Vector3 spawn;
    std::function<void(NavMeshAgent&)> act;
    Expect expect;
};

constexpr auto Complete = NavMeshPathStatus::PathComplete;
constexpr auto Partial = NavMeshPathStatus::PathPartial;
// Also the status of an agent that has no path at all, so it appears in the rows with a reset path
// and a disabled agent.
constexpr auto Invalid = NavMeshPathStatus::PathInvalid;
const Vector3 kSouth(0, 0, -20);
// Ten metres of open ground from kSouth, so the path is straight and the remaining distance is
// simply the gap in x.
const Vector3 kSouthEast(10, 0, -20);

TEST(NavMeshAgentSemantics, Table) {
    // The trip from z -20 to z 20 bends near (16, -3) and (16, 3): about 23.3 + 6 + 23.3 = 52.6 m,
    // hence the range 40 to 60, where 40 is the blocked straight line.
    const Row rows[] = {
        {"no path yet: nothing to go, remaining 0",
         kSouth,
         [](NavMeshAgent&) {},
         {true, false, Invalid, 0, 0, 0, 0}},
        {"planned at once: not pending, full speed",
         kSouth,
         [](NavMeshAgent& a) { EXPECT_TRUE(a.SetDestination(Vector3(0, 0, 20))); },
         {true, true, Complete, 40, 60, 8, 8}},
        {"stopped: zero desired velocity, path kept",
         kSouth,
         [](NavMeshAgent& a) {
             a.SetDestination(Vector3(0, 0, 20));
             // Stopping affects only the velocity; path, status and distance stay readable.
             a.isStopped = true;
         },
         {true, true, Complete, 40, 60, 0, 0}},
        {"arrived: remaining exactly 0",
         kSouth,
         [](NavMeshAgent& a) {
             a.SetDestination(kSouthEast);
             a.SetNextPosition(kSouthEast);
         },
         {true, true, Complete, 0, 0, 0, 0}},
        {"within the arrival distance: 0",
         kSouth,
         [](NavMeshAgent& a) {
             a.SetDestination(kSouthEast);
             // 5 mm off is within the arrival distance and reads as 0; the 5 cm of the next row is
             // outside it.
             a.SetNextPosition(kSouthEast + Vector3(0.005f, 0, 0));
         },
         {true, true, Complete, 0, 0, 0, 0}},
        {"just beyond it: the true distance, braking",
         kSouth,
         [](NavMeshAgent& a) {
             a.SetDestination(kSouthEast);
             // Even this close the speed follows the braking curve: sqrt(2 * 8 * 0.05) is about
             // 0.89.
             a.SetNextPosition(kSouthEast + Vector3(-0.05f, 0, 0));
         },
         {true, true, Complete, 0.049f, 0.051f, std::sqrt(2 * 8 * 0.049f), std::sqrt(2 * 8 * 0.051f)}},
        {"braking 2 m before the end",
         kSouth,
         [](NavMeshAgent& a) {
             a.SetDestination(kSouthEast);
             // sqrt(2 * 8 * 2) is about 5.7, below the full 8. Braking first matters at 64 / 16 =
             // 4 m from the end.
             a.SetNextPosition(kSouthEast + Vector3(-2, 0, 0));
         },
         {true, true, Complete, 1.99f, 2.01f, std::sqrt(2 * 8 * 1.99f), std::sqrt(2 * 8 * 2.01f)}},
        {"no braking: full speed to the end",
         kSouth,
         [](NavMeshAgent& a) {
             // Same 2 m as the row above, but the speed stays at 8.
             a.autoBraking = false;
             a.SetDestination(kSouthEast);
             a.SetNextPosition(kSouthEast + Vector3(-2, 0, 0));
         },
         {true, true, Complete, 1.99f, 2.01f, 8, 8}},
        {"within the stopping distance: still, distance kept",
         kSouth,
         [](NavMeshAgent& a) {
             // Three metres left is inside the five allowed, so the desired velocity is zero, yet
             // the distance still reads 3 and is not rounded to arrival.
             a.stoppingDistance = 5;
             a.SetDestination(kSouthEast);
             a.SetNextPosition(kSouthEast + Vector3(-3, 0, 0));
         },
         {true, true, Complete, 2.99f, 3.01f, 0, 0}},
        {"written slightly off the mesh: snapped, still on it",
         kSouth,
         [](NavMeshAgent& a) {
             a.SetDestination(Vector3(0, 0, 20));
             // The floor ends at x -30, so -29.5 is on the ground but closer to its border than
             // the agent's radius. The position is pulled back to the walkable edge, and the path
             // survives.
             a.SetNextPosition(Vector3(-29.5f, 0.3f, -20));  // past the eroded edge
             EXPECT_NEAR(a.nextPosition().x, -28.6f, 0.5f);
         },
         {true, true, Complete, 40, 80, 8, 8}},
        {"written far off the mesh: stops at the edge",
         kSouth,
         [](NavMeshAgent& a) {
             // Far outside is not refused either: the agent ends at the edge with z unchanged.
             a.SetNextPosition(Vector3(-45, 0, -20));
             EXPECT_NEAR(a.nextPosition().x, -28.6f, 0.5f);
             EXPECT_NEAR(a.nextPosition().z, -20.0f, 0.5f);
         },
         {true, false, Invalid, 0, 0, 0, 0}},
        {"target inside a carved box: partial",
         kSouth,
         [](NavMeshAgent& a) { EXPECT_TRUE(a.SetDestination(kRock.center)); },
         {true, true, Partial, 10, 30, 8, 8}},
        {"target not finite: refused",
         kSouth,
         [](NavMeshAgent& a) { EXPECT_FALSE(a.SetDestination(Vector3(NAN, 0, 0))); },
         {true, false, Invalid, 0, 0, 0, 0}},
        {"path reset",
         kSouth,
         [](NavMeshAgent& a) {
             a.SetDestination(Vector3(0, 0, 20));
             a.ResetPath();
         },
         {true, false, Invalid, 0, 0, 0, 0}},
        {"placed off the mesh: refuses destinations",
         Vector3(200, 0, 0),
         [](NavMeshAgent& a) { EXPECT_FALSE(a.SetDestination(Vector3(0, 0, 20))); },
         {false, false, Invalid, 0, 0, 0, 0}},
        {"disabled: off the mesh, no path",
         kSouth,
         [](NavMeshAgent& a) {
             a.SetDestination(Vector3(0, 0, 20));
             // Disabling takes the agent off the mesh and drops its path, so a new destination is
             // refused as well.
             a.SetEnabled(false);
             EXPECT_FALSE(a.SetDestination(Vector3(0, 0, 20)));
         },
         {false, false, Invalid, 0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new world, field and agent for each row, so no row depends on an earlier one.
        test::TestWorld tw;
        BuildField();
        NavMeshAgent* agent = SpawnAgent(row.spawn);
        row.act(*agent);
        const Expect& e = row.expect;
        // The plan is complete when SetDestination returns, which is why everything can be read at
        // once without a world step.
        EXPECT_FALSE(agent->pathPending());
        EXPECT_EQ(agent->isOnNavMesh(), e.onMesh);
        EXPECT_EQ(agent->hasPath(), e.hasPath);
        EXPECT_EQ(agent->pathStatus(), e.status);
        const float remaining = agent->remainingDistance();
        EXPECT_GE(remaining, e.remainingMin);
        EXPECT_LE(remaining, e.remainingMax);
        const float speed = glm::length(agent->desiredVelocity());
        // The slack covers float rounding in the length of the velocity.
        EXPECT_GE(speed, e.speedMin - 1e-3f);
        EXPECT_LE(speed, e.speedMax + 1e-3f);
        EXPECT_EQ(agent->path().corners.empty(), !e.hasPath);
    }
}

TEST(NavMeshAgentSemantics, AvoidancePriorityIsClampedToTheEngineRange) {
    test::TestWorld tw;
    auto* agent = GameObject::Create("Unit")->AddComponent<NavMeshAgent>();
    // Both ends of 0 to 99 and values beyond them; the setter clamps and does not refuse.
    const std::pair<int, int> rows[] = {{-5, 0}, {0, 0}, {1, 1}, {50, 50}, {99, 99}, {100, 99}, {1000, 99}};
    for (auto [given, kept] : rows) {
        agent->SetAvoidancePriority(given);
        EXPECT_EQ(agent->avoidancePriority(), kept) << given;
    }
}

// The unit is moved by hand each physics step along the desired velocity, with its speed
// changed by at most the agent's acceleration, as the game's stepper does; it must get round
// the wall and then read exactly 0 remaining.
TEST(NavMeshAgentStory, HandMovedUnitGoesRoundTheWallAndArrivesExactly) {
    test::TestWorld tw;
    BuildField();
    NavMeshAgent* agent = SpawnAgent(kSouth);
    const Vector3 goal(0, 0, 20);
    ASSERT_TRUE(agent->SetDestination(goal));
    // Start, at least one turn and the goal; two corners would mean a straight line through the
    // wall.
    ASSERT_GE(agent->path().corners.size(), 3u);
    // Squaring x accepts either end of the wall, since the ways round are equally long.
    EXPECT_GE(agent->steeringTarget().x * agent->steeringTarget().x, 15.0f * 15.0f)
        << "the first corner is at an end of the wall";

    const float dt = 0.02f;
    // Starts from the agent's own point on the mesh, not from the transform, whose height can
    // differ.
    Vector3 position = agent->nextPosition();
    float speed = 0.0f;
    float closest = 1e9f;
    int steps = 0;
    // The limit of 5000 steps is 100 s of travel, far more than some 53 m at 8 m/s needs; it only
    // ends the loop for a unit that gets stuck.
    for (; steps < 5000 && agent->remainingDistance() > 0.0f; ++steps) {
        const Vector3 desired = agent->desiredVelocity();
        const float want = glm::length(desired);
        // Speed moves toward the wanted value by at most 8 * 0.02 = 0.16 a step, so full speed
        // takes 50 steps.
        speed = want > speed ? std::min(want, speed + agent->acceleration * dt)
                             : std::max(want, speed - agent->acceleration * dt);
        // Scaling by speed / want keeps the direction and swaps in the limited speed; the check
        // avoids dividing by zero.
        if (want > 0.0f) position += desired * (speed / want) * dt;
        agent->SetNextPosition(position);
        // Measured on the position the agent keeps after fitting it to the mesh, not on the raw
        // one integrated above.
        closest = std::min(closest, navtest::DistanceToFootprint(kWall, agent->nextPosition()));
    }
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_LT(steps, 5000);
    EXPECT_LT(Horizontal(agent->nextPosition(), goal), NavMeshAgent::kArrivalDistance);
    EXPECT_EQ(agent->desiredVelocity(), Vector3(0.0f));
    EXPECT_GE(closest, kRadius * 0.99f) << "the planning position never cut into the wall's margin";
    EXPECT_TRUE(agent->hasPath()) << "arrival keeps the path";
}

// Stricter than ==, which treats 0.0 and -0.0 as equal.
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

// The game's units hand their position back each physics step and the same one again each
// frame, reading the plan in between. Doing so must plan exactly as handing it back once: the
// same positions, corners, velocities and distances to the bit, round the wall to the goal.
TEST(NavMeshAgentStory, APositionHandedBackTwiceDrivesExactlyAsHandedBackOnce) {
    test::TestWorld tw;
    BuildField();
    // Two agents with the same start, goal and settings; only the number of hand-backs differs.
    NavMeshAgent* once = SpawnAgent(kSouthEast);
    NavMeshAgent* twice = SpawnAgent(kSouthEast);
    const Vector3 goal(-5, 0, 20);
    ASSERT_TRUE(once->SetDestination(goal));
    ASSERT_TRUE(twice->SetDestination(goal));

    const float dt = 0.02f;
    Vector3 position = once->nextPosition();
    int steps = 0;
    for (; steps < 5000 && once->remainingDistance() > 0.0f; ++steps) {
        SCOPED_TRACE("step " + std::to_string(steps));
        const Vector3 desired = once->desiredVelocity();
        ASSERT_TRUE(SameBits(desired, twice->desiredVelocity()));
        // A single position is integrated and given to both, so a mismatch can come only from the
        // agents and not from drift in the test. Speed is not ramped here.
        position += desired * dt;
        once->SetNextPosition(position);
        twice->SetNextPosition(position);
        (void)twice->remainingDistance();  // the frame's reads between the two hand-backs
        (void)twice->steeringTarget();
        // The same position again, after the reads, must leave the plan as it was.
        twice->SetNextPosition(position);
        ASSERT_TRUE(SameBits(once->nextPosition(), twice->nextPosition()));
        ASSERT_TRUE(SameBits(once->steeringTarget(), twice->steeringTarget()));
        ASSERT_EQ(once->remainingDistance(), twice->remainingDistance());
        const auto& a = once->path().corners;
        const auto& b = twice->path().corners;
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) ASSERT_TRUE(SameBits(a[i], b[i])) << "corner " << i;
    }
    EXPECT_LT(steps, 5000);
    EXPECT_EQ(twice->remainingDistance(), 0.0f);
}

TEST(NavMeshAgentStory, AgentEnabledBeforeTheBuildIsPlacedWhenTheNavMeshArrives) {
    test::TestWorld tw;
    NavMeshAgent* agent = SpawnAgent(kSouth);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(Vector3(0, 0, 20)));
    BuildField();
    // Nothing is called on the agent in between: the build itself places agents that are already
    // enabled.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->nextPosition().z, kSouth.z, 1e-4f);
    EXPECT_TRUE(agent->SetDestination(Vector3(0, 0, 20)));

    // A rebuild: with autoRepath the path is planned again, without it it is dropped.
    agent->autoRepath = true;
    BuildField();
    EXPECT_TRUE(agent->hasPath());
    agent->autoRepath = false;
    BuildField();
    EXPECT_FALSE(agent->hasPath());
    // Removing the mesh also takes the agents off it, although this one is still enabled.
    NavMesh::RemoveAllNavMeshData();
    EXPECT_FALSE(agent->isOnNavMesh());
}

TEST(NavMeshAgentStory, PositionFollowsTheTransformOnlyWithUpdatePosition) {
    test::TestWorld tw;
    BuildField();
    NavMeshAgent* agent = SpawnAgent(kSouth + Vector3(0, 1.5f, 0));
    agent->baseOffset = 1.5f;
    // The agent was first placed before baseOffset was set. Placing it again gives 1.5 - 1.5 = 0
    // for the height, plus at most one cell for the surface.
    agent->SetEnabled(false);
    agent->SetEnabled(true);  // placed again, now less the base offset
    EXPECT_NEAR(agent->nextPosition().y, 0.0f, kCh + 1e-4f);

    agent->transform().SetPosition(Vector3(5, 1.5f, -20));
    EXPECT_NEAR(agent->nextPosition().x, 0.0f, 1e-4f) << "updatePosition is off";
    agent->updatePosition = true;
    // Moves on to 6, so the check tells this move from the ignored one to 5.
    agent->transform().SetPosition(Vector3(6, 1.5f, -20));
    EXPECT_NEAR(agent->nextPosition().x, 6.0f, 1e-4f);

    // Warp moves the transform with it (base offset on top) and keeps the destination.
    ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 20)));
    // Lands north of the wall, level with the destination, so the path replanned from there is a
    // straight 10 m and no longer goes round.
    ASSERT_TRUE(agent->Warp(Vector3(-10, 0, 20)));
    EXPECT_NEAR(agent->transform().position().x, -10.0f, 1e-4f);
    EXPECT_NEAR(agent->transform().position().y, agent->nextPosition().y + 1.5f, 1e-4f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 10.0f, 0.01f);
    // No mesh lies near x 200, so the warp is refused before the position is touched.
    EXPECT_FALSE(agent->Warp(Vector3(200, 0, 0)));
    EXPECT_NEAR(agent->nextPosition().x, -10.0f, 1e-4f) << "a failed warp changes nothing";
}

TEST(NavMeshAgentStory, CalculatePathPlansWithoutTakingThePath) {
    test::TestWorld tw;
    BuildField();
    NavMeshAgent* agent = SpawnAgent(kSouth);
    // The result goes into the caller's object; the agent's own path stays empty.
    engine::NavMeshPath path;
    ASSERT_TRUE(agent->CalculatePath(Vector3(0, 0, 20), path));
    EXPECT_EQ(path.status, Complete);
    EXPECT_GE(path.corners.size(), 3u);
    EXPECT_FALSE(agent->hasPath());
    // Allows area 4 alone, which the field's floor does not belong to, so no polygon can be used.
    agent->areaMask = 1 << 4;
    EXPECT_FALSE(agent->CalculatePath(Vector3(0, 0, 20), path));
}

}  // namespace
