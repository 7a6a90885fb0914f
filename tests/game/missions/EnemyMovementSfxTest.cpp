// The movement sounds: three sources handed each frame to the enemies most worth hearing, a
// bomber before the nearest ground units, none beyond an enemy's reach, and freed at death,
// deactivation or a lost clip.

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/input/InputScript.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/Health.h"
#include "game/combat/Projectile.h"
#include "game/enemies/AirborneEnemy.h"
#include "game/enemies/FadeOutAirborne.h"
#include "game/enemies/HoverCar.h"
#include "game/missions/EnemyMovementSfx.h"
#include "game/missions/MissionController.h"
#include "tests/game/camera/NavigatorFixture.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Each test builds enemies with Enemy(), runs a frame so the sources are handed out, then asks
// Heard() and Playing() for the outcome. Distances count from `eye`, which is read only after
// Start(), so they hold wherever the camera stands by then.
struct Sounds : test::NavigatorFixture {
    engine::AudioClip hum{"hum", 2.0f};
    game::EnemyMovementSfx* sfx = nullptr;
    Vector3 eye{0.0f};

    Sounds() {
        sfx = controllerObject->AddComponent<game::EnemyMovementSfx>();
        Start();
        eye = navigationCamera->transform().position();
    }
    /// An enemy `distance` metres from the camera, with the hum.
    template <typename T>
    T* Enemy(float distance) {
        GameObject* o = GameObject::Create("Enemy");
        // Kept inactive while it is put together, so the health, clip, payload and position are
        // all in place when SetActive(true) brings the enemy to life.
        o->SetActive(false);
        o->AddComponent<game::Health>();
        auto* e = o->AddComponent<T>();
        e->_movementSfx = &hum;
        if constexpr (std::is_same_v<T, game::AirborneEnemy>) {
            // A bomber flies only with its payload, the point it leaves from and its fade-out.
            o->AddComponent<game::FadeOutAirborne>();
            GameObject* payload = GameObject::Create("Payload");
            payload->SetActive(false);
            payload->AddComponent<engine::Rigidbody>();
            e->_payloadTemplate = payload->AddComponent<game::Projectile>();
            // The spawn point is a child of the enemy, so it moves along when the position is set
            // below.
            e->_payloadSpawner = &GameObject::Create("PayloadSpawner", &o->transform())->transform();
        }
        // The offset lies along x alone, so its length is exactly `distance`: Enemy(30) stands at
        // eye + (30, 0, 0).
        o->transform().SetPosition(eye + Vector3(distance, 0.0f, 0.0f));
        o->SetActive(true);
        // The enemy is made directly and not by a wave, so it is entered in the controller's list
        // by hand.
        controller->allEnemies.emplace_back(e);
        return e;
    }
    // A source must both be bound to the enemy and be playing. An enemy without a source, or with
    // a silent one, counts as not heard.
    bool Heard(const game::EnemyBase* e) const {
        for (const auto& s : sfx->audioSourcesWithTargets())
            if (s.target() == e) return s.audioSource()->isPlaying();
        return false;
    }
    // Counts the sources that are taken, whether or not they sound; each adds 0 or 1, so the
    // result runs from 0 to the number of sources.
    int Playing() const {
        int n = 0;
        for (const auto& s : sfx->audioSourcesWithTargets()) n += !s.isAvailable();
        return n;
    }
};

TEST(EnemyMovementSfx, ABomberAndTheTwoNearestOfFiveCarsHaveTheThreeSources) {
    Sounds s;
    ASSERT_EQ(s.sfx->audioSourcesWithTargets().size(), 3u);
    game::EnemyBase* cars[5];
    for (int i = 0; i < 5; ++i) cars[i] = s.Enemy<game::HoverCar>(20.0f + 10.0f * static_cast<float>(i));
    // The cars stand at 20, 30, 40, 50 and 60 m. By distance alone the first three would win, so a
    // bomber at 150 m shows that its kind goes before nearness.
    game::EnemyBase* bomber = s.Enemy<game::AirborneEnemy>(150.0f);
    s.tw.Frame();
    EXPECT_TRUE(s.Heard(bomber));
    EXPECT_TRUE(s.Heard(cars[0]));
    EXPECT_TRUE(s.Heard(cars[1]));
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(s.Heard(cars[i])) << i;
    EXPECT_EQ(cars[0]->audioSourceWithTarget()->target(), cars[0]) << "bound both ways";
    // Deactivated, its source goes to the next nearest.
    cars[0]->gameObject().SetActive(false);
    s.tw.Frame();
    EXPECT_TRUE(s.Heard(cars[2]));
    // Still three taken: the source freed by the first car went to the one at 40 m within a single
    // frame.
    EXPECT_EQ(s.Playing(), 3);
}

TEST(EnemyMovementSfx, BeyondItsReachOrWithoutAClipAnEnemyIsNotHeard) {
    Sounds s;
    game::EnemyBase* far = s.Enemy<game::HoverCar>(250.0f);  // reach 200
    game::EnemyBase* near = s.Enemy<game::HoverCar>(30.0f);
    s.tw.Frame();
    EXPECT_FALSE(s.Heard(far)) << "a free source is not enough";
    EXPECT_TRUE(s.Heard(near));
    // The car stays active and within reach, so the missing clip alone must free its source.
    near->_movementSfx = nullptr;
    s.tw.Frame();
    EXPECT_FALSE(s.Heard(near));
    EXPECT_EQ(s.Playing(), 0);
    // The enemy's own link is cleared too, not just the source's.
    EXPECT_EQ(near->audioSourceWithTarget(), nullptr);
}

TEST(EnemyMovementSfx, CapturingASourceInUseIsAnError) {
    Sounds s;
    game::EnemyBase* car = s.Enemy<game::HoverCar>(30.0f);
    s.tw.Frame();
    ASSERT_TRUE(s.Heard(car));
    s.tw.log().ExpectError("AudioSource not available.");
    auto* source = car->audioSourceWithTarget();
    // The car asking is the one already holding the source, so even the holder is refused while it
    // is taken.
    EXPECT_FALSE(source->Capture(*car));
}

TEST(EnemyMovementSfx, TheShippedHoverCarsHumThroughTheSfxMixerInTheFirstMission) {
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    auto script = engine::InputScript::Load(std::filesystem::path(GUNWARD_SOURCE_DIR) /
                                            "tests/scripts/mission_01_first_car.json");
    ASSERT_TRUE(script.ok()) << script.error().ToString();
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
    engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
    int most = 0;
    bool moving = false;
    const game::EnemyMovementSfx* sfx = nullptr;
    for (int frame = 0; frame < 1500; ++frame) {
        cw.tw().Frame();
        game::MissionController* mission = game::MissionController::instance.get();
        sfx = mission ? mission->gameObject().GetComponent<game::EnemyMovementSfx>() : nullptr;
        // Frames without a mission are skipped. `sfx` is looked up afresh each frame, so the check
        // after the loop speaks of the last one.
        if (!sfx) continue;
        int playing = 0;
        for (const auto& s : sfx->audioSourcesWithTargets()) {
            const engine::AudioSource* source = s.audioSource();
            if (s.isAvailable()) continue;
            ++playing;
            ASSERT_TRUE(source->isPlaying());
            ASSERT_NE(source->clip.get(), nullptr);
            EXPECT_NE(source->clip->name.find("hovercar_hum"), std::string::npos) << source->clip->name;
            EXPECT_TRUE(source->loop);
            ASSERT_NE(source->outputAudioMixer.get(), nullptr) << "the scene's mixer";
            EXPECT_EQ(source->outputVolumeParameter, "SfxVol");
            // One source above half volume in one frame is enough; quieter frames are no failure.
            moving = moving || source->volume > 0.5f;
        }
        // Keeps the highest count of a single frame, so reaching 3 means three cars humming at the
        // same time, not one after another.
        most = std::max(most, playing);
    }
    ASSERT_NE(sfx, nullptr);
    EXPECT_EQ(sfx->audioSourcesWithTargets().size(), 3u);
    EXPECT_EQ(most, 3) << "the wave's three cars each hum";
    EXPECT_TRUE(moving) << "a car under way is heard";
}

}  // namespace
