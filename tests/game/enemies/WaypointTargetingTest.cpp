// Which waypoint a hover car targets, and where, driven by the real navmesh agent on the test
// scene: one waypoint or three, looping or not, a waypoint reached only partly, a unit off the
// mesh.

#include "engine/math/VectorMath.h"
#include "tests/game/enemies/EnemyFixture.h"

using engine::Vector3;
using namespace game;
using test::EnemyScene;

namespace {

TEST_F(EnemyScene, WaypointsAreTargetedInOrderWithTheirOffsets) {
    // The last point lies where the mesh does not reach. It serves once as a waypoint that can
    // only be approached and once as the start of a car that cannot path at all.
    const Vector3 w0(-40, 0, -40), w1(40, 0, -40), w2(40, 0, -80), inRock(0, 0, 20);
    struct Expected {
        int waypoint;  // index into the case's points
        float offset;  // flat distance of the destination from it
    };
    struct Case {
        const char* name;
        Vector3 start;
        std::vector<Vector3> points;
        bool loop;
        std::vector<Expected> targets;  // the destinations taken, in order
        bool reached;
    };
    // Without looping, the last waypoint is targeted exactly and those before it at a distance of
    // 10; with looping, no waypoint is the last, so each keeps the 10. The two entries in a row
    // for waypoint 0 are two different destinations, both 10 away from it.
    const std::vector<Case> cases = {
        {"one waypoint, exactly", Vector3(-40, 0, 0), {w0}, false, {{0, 0.0f}}, true},
        {"three, the last exactly",
         Vector3(-40, 0, 0),
         {w0, w1, w2},
         false,
         {{0, 10}, {1, 10}, {2, 0}},
         true},
        {"three looping: round again to the first, twice, then the second",
         Vector3(-40, 0, 0),
         {w0, w1, w2},
         true,
         {{0, 10}, {1, 10}, {2, 10}, {0, 10}, {0, 10}, {1, 10}},
         true},
        {"reachable only partly: it goes no further",
         Vector3(-40, 0, 0),
         {inRock},
         false,
         {{0, 0.0f}},
         false},
        {"off the mesh: nothing is targeted", inRock, {w0}, false, {}, false},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::Ref<Waypoint>> path;
        for (const Vector3& p : c.points) {
            engine::GameObject* go = engine::GameObject::Create("W");
            go->transform().SetPosition(p);
            path.emplace_back(go->AddComponent<Waypoint>());
        }
        HoverCar* car = Spawn("HoverCar_Basic", path, c.start);
        car->_loop = c.loop;
        engine::NavMeshAgent* agent = car->navigationAgent();
        car->gameObject().SetActive(true);
        std::vector<Vector3> taken;
        // The limit is 4800 frames, or 80 s at 60 frames a second. The size may go one past the
        // expected count, so that a surplus target is recorded and can fail the check below. Cases
        // that never reach their destination run the full time, which shows that nothing more is
        // targeted.
        for (int frame = 0; frame < 60 * 80 && taken.size() < c.targets.size() + 1; ++frame) {
            cw.tw().Frame();
            // A destination counts only while the agent has a path, and only when it differs from
            // the last one taken, so a target held over many frames is recorded once.
            if (agent->hasPath() && (taken.empty() || agent->destination() != taken.back()))
                taken.push_back(agent->destination());
            if (c.targets.size() == taken.size() && car->reachedDestination() && !c.loop) break;
        }
        // This has to stop the test, as the loop below indexes `taken` by the expected targets.
        ASSERT_GE(taken.size(), c.targets.size()) << "stuck at waypoint " << car->destinationIndex();
        for (size_t i = 0; i < c.targets.size(); ++i)
            EXPECT_NEAR(test::FlatDistance(taken[i], c.points[static_cast<size_t>(c.targets[i].waypoint)]),
                        c.targets[i].offset, 1e-3f)
                << "target " << i;
        if (!c.loop) EXPECT_EQ(taken.size(), c.targets.size()) << "nothing more";
        EXPECT_EQ(car->reachedDestination(), c.reached);
        // All cases share one loaded scene, so the car is removed at once, before the next one is
        // spawned.
        engine::DestroyImmediate(&car->gameObject());
    }
}

}  // namespace
