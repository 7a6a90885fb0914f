// A hover car on the enemies' test scene, from its spawn to the headquarters' trigger, over
// fixed frames with the real navmesh agent, physics and trigger contacts.

#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"
#include "game/enemies/FadeOutLanded.h"
#include "tests/game/enemies/EnemyFixture.h"

using engine::Vector3;
using namespace game;
using test::EnemyScene;

namespace {

TEST_F(EnemyScene, AHoverCarFollowsItsPathIntoTheHeadquartersAndDiesWithoutScore) {
    Load();
    ASSERT_NE(Find("SpawnerMarker(Clone)"), nullptr) << "the spawner made its marker";
    HoverCar* car = Spawn("HoverCar_Basic", Path());
    engine::NavMeshAgent* agent = car->navigationAgent();
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(car->navigationAgentStepper(), nullptr) << "added on creation";
    cw.tw().Frames(30);
    EXPECT_EQ(car->transform().position(), Vector3(-90, 0, 130)) << "inactive: it waits";

    car->gameObject().SetActive(true);
    const std::vector<Vector3> waypoints = {Find("A1")->transform().position(),
                                            Find("A2")->transform().position(),
                                            Find("HQ_Gate")->transform().position()};
    // How far the car was from its last destination when it took the next one (the last leg
    // to each is straight, so the flat distance is the remaining path).
    std::vector<float> switchDistances;
    std::vector<Vector3> destinations;
    int lastIndex = -1;
    bool hit = false;
    for (int frame = 0; frame < 60 * 60 && !hit; ++frame) {
        cw.tw().Frame();
        hit = car->objectiveHit();
        if (hit) break;
        if (car->destinationIndex() != lastIndex) {
            if (!destinations.empty())
                switchDistances.push_back(
                    test::FlatDistance(car->navigationAgentStepper()->nextPosition(), destinations.back()));
            lastIndex = car->destinationIndex();
            destinations.push_back(agent->destination());
        }
    }
    ASSERT_TRUE(hit) << "it reached the headquarters' trigger";
    ASSERT_EQ(destinations.size(), 3u);
    EXPECT_NEAR(test::FlatDistance(destinations[0], waypoints[0]), 10.0f, 1e-3f) << "10 units off A1";
    EXPECT_NEAR(test::FlatDistance(destinations[1], waypoints[1]), 10.0f, 1e-3f) << "10 units off A2";
    EXPECT_NEAR(test::FlatDistance(destinations[2], waypoints[2]), 0.0f, 1e-4f) << "HQ_Gate itself";
    ASSERT_EQ(switchDistances.size(), 2u);
    for (float d : switchDistances) EXPECT_LE(d, 20.0f + 1e-3f);
    EXPECT_EQ(HqHealth()->currentHealth(), 9.0f) << "one point of objective damage";

    // Noticed next frame: no score, no kill statistic, the fade-out starts.
    MissionController* mc = MissionController::instance.get();
    cw.tw().Frame();
    EXPECT_FALSE(car->isAlive());
    EXPECT_EQ(mc->playerScore, 0);
    EXPECT_EQ(mc->statistics()->mediumEnemiesKilled.GetValueRaw(), 0u);
    EXPECT_TRUE(car->isDangerous()) << "while it fades";
    auto* fade = car->gameObject().GetComponent<FadeOutLanded>();
    ASSERT_TRUE(fade->isFading());
    Seconds(1.05);
    EXPECT_TRUE(fade->fadedOut());
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_FALSE(car->isDangerous());
    EXPECT_EQ(HqHealth()->currentHealth(), 9.0f) << "damaged once";
}

}  // namespace
