// The first mission's second wave, as shipped: a bar for spawner A and one for spawner B, each
// slider creeping toward its front enemy's progress at no more than 0.2 a game second; the
// front enemy shot, the bar's next data frame follows the next one and its count falls; a bar
// whose enemies are all gone fades and lets the one below slide up into its place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/combat/Health.h"
#include "game/enemies/EnemySpawner.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionController.h"
#include "game/ui/hud/EnemyApproachProgressBar.h"
#include "game/ui/hud/EnemyApproachProgressBars.h"
#include "tests/game/ui/ShippedGameRun.h"

using namespace game;

namespace {

engine::Button* StartWaveButton() {
    engine::GameObject* canvas = engine::GameObject::Find("CanvasStage1");
    engine::Transform* t = canvas ? canvas->transform().Find("StartWaveButton") : nullptr;
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

void Kill(EnemyBase& enemy) {
    HealthOffsetInfo shot;
    shot.gun = GunType::BasePrimary;
    shot.value = enemy.health()->currentHealth() + 1.0f;
    enemy.health()->Decrease(shot);
}

TEST(WaveTwoBars, EachSliderCreepsTowardItsFrontEnemyAndTheBarsMakeRoomAsTheyEmpty) {
    test::ShippedGameRun run;
    run.Load("mission_01");
    MissionController* mission = MissionController::instance.get();
    ClearAllWavesObjective* waves = mission->missionDefinition->GetObjective<ClearAllWavesObjective>();
    ASSERT_NE(waves, nullptr);
    // Wave 1: started, every enemy shot as it enters.
    for (int i = 0; i < 60 * 120 && waves->currentWaveIndex() < 1; ++i) {
        if (mission->missionStage == MissionStage::Preparation)
            if (engine::Button* start = StartWaveButton()) start->Press();
        for (const auto& ref : mission->allEnemies)
            if (EnemyBase* e = ref.get(); e && e->gameObject().activeInHierarchy() && e->health()->isAlive()) Kill(*e);
        run.cw.tw().Frame();
    }
    ASSERT_EQ(waves->currentWaveIndex(), 1);
    for (int i = 0; i < 60 * 30 && mission->missionStage == MissionStage::Preparation; ++i) {
        if (engine::Button* start = StartWaveButton()) start->Press();
        run.cw.tw().Frame();
    }
    ASSERT_EQ(mission->missionStage, MissionStage::Conflict);
    EnemyApproachProgressBars* panel = EnemyApproachProgressBars::instance.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->items().size(), 2u) << "a bar per spawner of the wave";
    EnemyApproachProgressBar* a = panel->items()[0].get();
    EnemyApproachProgressBar* b = panel->items()[1].get();
    EXPECT_EQ(a->enemySpawner()->gameObject().name, "SpawnerA");
    EXPECT_EQ(b->enemySpawner()->gameObject().name, "SpawnerB");
    EXPECT_NE(a->fillImage()->color, b->fillImage()->color) << "each in its path colour";

    // Both groups under way (B starts 4 s after A).
    for (int i = 0; i < 60 * 20 && (a->enemiesAlive() < 2 || b->enemiesAlive() < 1); ++i) run.cw.tw().Frame();
    ASSERT_GE(a->enemiesAlive(), 2);
    ASSERT_GE(b->enemiesAlive(), 1);
    for (int second = 0; second < 3; ++second) {
        float before[2] = {a->slider()->value(), b->slider()->value()};
        run.cw.tw().Frames(60);
        int i = 0;
        for (EnemyApproachProgressBar* bar : {a, b}) {
            const float now = bar->slider()->value();
            EXPECT_LE(std::fabs(now - before[i]), 0.2f + 1e-3f) << "bar " << i << ", second " << second;
            // Toward the front enemy's progress: never past it.
            EXPECT_LE(std::fabs(bar->absoluteFrontEnemyT() - now), std::fabs(bar->absoluteFrontEnemyT() - before[i]) + 1e-4f);
            ++i;
        }
    }
    EXPECT_GT(a->slider()->value(), 0.0f) << "A's cars are on their way";

    // A's front enemy shot: the next data frame (every fifth frame) follows the next one.
    EnemyBase* front = a->target();
    ASSERT_NE(front, nullptr);
    const int alive = a->enemiesAlive();
    Kill(*front);
    run.cw.tw().Frames(6);
    EXPECT_EQ(a->enemiesAlive(), alive - 1);
    EXPECT_NE(a->target(), front);

    // All of A's enemies gone once all have started: A fades, B slides up into its place.
    const float bY = b->rectTransform()->anchoredPosition.y;
    for (int i = 0; i < 60 * 30 && !a->fadedOut(); ++i) {
        for (const auto& pair : a->enemyGroups())
            for (const auto& listed : pair.enemies)
                if (EnemyBase* e = listed.enemy.get(); e && e->health()->isAlive()) Kill(*e);
        run.cw.tw().Frame();
    }
    ASSERT_TRUE(a->fadedOut());
    run.cw.tw().Frames(90);  // the slide, on real time
    EXPECT_GT(b->rectTransform()->anchoredPosition.y, bY + 1.0f) << "B moved up";
    EXPECT_NEAR(b->rectTransform()->anchoredPosition.y, 0.0f, 1.0f) << "into the first place";
}

}  // namespace
