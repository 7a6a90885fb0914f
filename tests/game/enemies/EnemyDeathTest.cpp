// Deaths of hover cars on the enemies' test scene: noticed on the next frame, reported once,
// the death explosion's damage switched off for one ignition, the fade-out or at once out of
// play, and a killed unit that glides on into the headquarters' trigger.

#include <fstream>
#include <iterator>

#include "engine/physics/Collider.h"
#include "game/enemies/FadeOutLanded.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/ObjectPoolManager.h"
#include "tests/game/enemies/EnemyFixture.h"

using engine::Vector3;
using namespace game;
using test::EnemyScene;

namespace {

std::vector<engine::Ref<Waypoint>> Gate() {
    return {engine::Ref<Waypoint>(engine::GameObject::Find("HQ_Gate")->GetComponent<Waypoint>())};
}

Explosion* DeathExplosion(engine::Content& content) {
    engine::GameObject* tmpl = content.LoadTemplate("Explosion_EnemyDeath").value();
    ObjectPool* pool = ObjectPoolManager::instance().Find(typeid(HoverCar), tmpl);
    if (!pool || pool->pooledObjects().empty()) return nullptr;
    return pool->pooledObjects().front()->GetComponent<Explosion>();
}

TEST_F(EnemyScene, AKillIsNoticedNextFrameAndReportedOnceWhateverFollows) {
    Load();
    HoverCar* car = Spawn("HoverCar_Basic", Path());
    car->gameObject().SetActive(true);
    cw.tw().Frames(10);
    Explosion* explosion = DeathExplosion(cw.content());
    ASSERT_NE(explosion, nullptr) << "the pool was made with the car";
    ASSERT_EQ(explosion->damage, 5.0f);

    car->health()->Kill();
    EXPECT_TRUE(car->isAlive()) << "nothing happens before the car's next frame";
    cw.tw().Frame();
    MissionController* mc = MissionController::instance.get();
    EXPECT_FALSE(car->isAlive());
    EXPECT_EQ(mc->playerScore, 100);
    EXPECT_EQ(mc->statistics()->mediumEnemiesKilled.GetValueRaw(), 1u);
    EXPECT_EQ(explosion->ignitions(), 1);
    EXPECT_EQ(explosion->lastDamage(), 0.0f) << "the death explosion hurts nothing";
    EXPECT_EQ(explosion->damage, 5.0f) << "its default is back for the next use of the pool";
    EXPECT_TRUE(car->navigationAgent()->isStopped);
    EXPECT_TRUE(car->navigationAgentStepper()->isSmoothStopped()) << "it glides to a stop";

    // Whatever follows changes nothing: another kill, more frames, a contact.
    car->health()->Kill();
    car->OnContactEnter(*Find("HQ")->GetComponent<engine::Collider>());
    cw.tw().Frames(10);
    EXPECT_EQ(mc->playerScore, 100);
    EXPECT_EQ(mc->statistics()->mediumEnemiesKilled.GetValueRaw(), 1u);
    EXPECT_EQ(explosion->ignitions(), 1);
    EXPECT_EQ(HqHealth()->currentHealth(), 10.0f);
}

TEST_F(EnemyScene, WithoutAFadeOutAKilledUnitIsGoneInTheFrameItNoticesItsDeath) {
    // The basic car without its fade-out, as a template of its own.
    std::string text;
    {
        std::ifstream in(cw.assets() / "templates/HoverCar_Basic.json");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string fade = R"({"type": "FadeOutLanded", "config": {"asset": "Fade_Ground"}},)";
    ASSERT_NE(text.find(fade), std::string::npos);
    text.erase(text.find(fade), fade.size());
    cw.Write("templates/HoverCar_Plain.json", text);
    Load();
    HoverCar* car = Spawn("HoverCar_Plain", Path());
    car->gameObject().SetActive(true);
    cw.tw().Frames(5);
    EXPECT_TRUE(car->isDangerous());
    car->health()->Kill();
    cw.tw().Frame();
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_FALSE(car->isDangerous());
}

TEST_F(EnemyScene, AKilledUnitGlidingIntoTheTriggerLeavesTheObjectiveWhole) {
    Load();
    // Just before the trigger, heading for the gate inside it: killed, it glides 4 m on.
    HoverCar* car = Spawn("HoverCar_Basic", Gate(), Vector3(0, 0, -80));
    car->gameObject().SetActive(true);
    cw.tw().Frame();
    car->health()->Kill();
    cw.tw().Frames(30);
    EXPECT_LT(car->transform().position().z, -82.6f) << "its box reached into the trigger";
    EXPECT_FALSE(car->objectiveHit());
    EXPECT_EQ(HqHealth()->currentHealth(), 10.0f);
    EXPECT_EQ(MissionController::instance->playerScore, 100) << "its kill keeps its score";
}

}  // namespace
