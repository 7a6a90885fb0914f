// A wave's unit brought in by a landing craft: started by hand (as a cinematic starts the
// wave's point of interest), it is lowered onto the navmesh along a curve that ends short of
// the ground, drives its path to the headquarters, and its wave clears.

#include <gtest/gtest.h>

#include "game/enemies/AirborneEnemySpawner.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace game;
using engine::Vector3;

namespace {

class WaveLanding : public test::EnemyScene {};

TEST_F(WaveLanding, AUnitStartedByHandLandsDrivesItsPathAndItsWaveClears) {
    // A basic hover car under a landing craft whose curve ends at 0.8 of the way down.
    cw.Write("templates/HoverCar_Landing.json", R"({"name": "HoverCar_Landing", "tag": "Enemy", "layer": "Enemy",
      "components": [
        {"type": "NavMeshAgent", "speed": 8, "acceleration": 8, "angularSpeed": 120, "autoBraking": true},
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "BoxCollider", "size": {"x": 3, "y": 1.5, "z": 5}},
        {"type": "Health", "maxHealth": 20},
        {"type": "HoverCar", "_enemyType": "MediumBasic", "_scoreOnKilled": {"asset": "Score_HoverCar"}},
        {"type": "AirborneEnemySpawner", "_landingDuration": 1,
         "_landingCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 0.8, "outTangent": 0.8},
                                    {"time": 1, "value": 0.8, "inTangent": 0.8, "outTangent": 0.8}]}}]})");
    Load();
    auto landing = cw.content().LoadTemplate("HoverCar_Landing");
    ASSERT_TRUE(landing.ok()) << landing.error().ToString();
    auto* spawner = Find("SpawnerA")->GetComponent<EnemySpawner>();
    spawner->_spawnPointOffsetManual = Vector3(0, 100, 0);  // the craft comes from the sky
    engine::GameObject* holder = engine::GameObject::Create("Waves");
    holder->SetActive(false);
    auto* waves = holder->AddComponent<ClearAllWavesObjective>();
    auto& group = waves->waves.emplace_back().groups.emplace_back();
    group.spawner = spawner;
    group.waypoints = Path();
    group.appearances.emplace_back().enemyTemplate = landing.value()->GetComponent<HoverCar>();
    holder->SetActive(true);
    cw.tw().Frames(2);
    ASSERT_EQ(waves->currentWaveIndex(), 0);
    auto& appearance = waves->currentWave()->groups[0].appearances[0];
    auto* car = static_cast<HoverCar*>(appearance.instance.get());
    ASSERT_NE(car, nullptr);
    EXPECT_GT(car->transform().position().y, 90.0f);

    appearance.StartManually();
    EXPECT_TRUE(appearance.started);
    auto* craft = car->gameObject().GetComponent<AirborneEnemySpawner>();
    EXPECT_TRUE(craft->isLanding());
    waves->StartWave();
    Seconds(1.5);
    ASSERT_TRUE(craft->hasLanded());
    EXPECT_TRUE(car->navigationAgent()->enabled());
    EXPECT_TRUE(car->navigationAgent()->isOnNavMesh());
    EXPECT_NEAR(car->transform().position().y, 0.0f, 2.5f) << "on the ground, hovering";
    // It drives its path and reaches the headquarters, which ends it; the wave clears.
    float nearestToA1 = 1e9f;
    for (int i = 0; i < 60 * 60 && !cw.log().Contains(engine::LogLevel::Info, "WaveCleared"); ++i) {
        cw.tw().Frame();
        nearestToA1 = std::min(nearestToA1, test::FlatDistance(car->transform().position(), Vector3(-70, 0, 70)));
    }
    EXPECT_LT(nearestToA1, 25.0f);
    EXPECT_TRUE(car->objectiveHit());
    EXPECT_EQ(HqHealth()->currentHealth(), 9.0f);
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Info, "WaveCleared"));
}

}  // namespace
