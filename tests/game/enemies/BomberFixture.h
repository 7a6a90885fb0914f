#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/RegisterEngine.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Instantiate.h"
#include "engine/time/Time.h"
#include "game/RegisterGame.h"
#include "game/enemies/AirborneEnemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/Waypoint.h"
#include "game/missions/MissionController.h"
#include "game/shell/TimeController.h"
#include "tests/support/ContentWorld.h"

namespace test {

/// The shipped content with the bombers' test scene: flat ground, a spawner 40 up facing the
/// headquarters "HQ" at (0, 0, -100) (a trigger and low solid walls), the waypoint "OverHQ" on
/// it and "Field" on open ground 80 to its side.
class BomberScene : public ::testing::Test {
protected:
    BomberScene() {
        namespace fs = std::filesystem;
        const fs::path source = GUNWARD_SOURCE_DIR;
        fs::copy(source / "assets", cw.assets(), fs::copy_options::recursive);
        fs::copy_file(source / "tests/content/scenes/Bombers.scene.json",
                      cw.assets() / "scenes/Bombers.scene.json");
        cw.Write("scenes/build.json", R"({"scenes": ["Bombers"]})");
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
        game::TimeController::Reset();
        engine::RegisterEngine(cw.types());
        game::RegisterGame(cw.types());
        // The scene's mission has no wave objective, which its spawner's marker reports.
        cw.log().ExpectError("_clearAllWavesObjective == null");
    }
    ~BomberScene() override {
        engine::Physics::SetGravity(engine::Vector3(0.0f, -9.81f, 0.0f));
        engine::Layers::ResetToDefaults();
    }

    void Load() {
        ASSERT_TRUE(engine::SceneManager::LoadScene("Bombers"));
        cw.tw().Frame();
    }
    engine::GameObject* Find(const char* path) { return engine::GameObject::Find(path); }

    /// Makes a bomber of the template as a wave does (at `at`, facing the headquarters, given
    /// the path over it) and starts it.
    template <typename T = game::AirborneEnemy>
    T* Spawn(const char* templateName, engine::Vector3 at, bool start = true, const char* over = "OverHQ") {
        auto tmpl = cw.content().LoadTemplate(templateName);
        EXPECT_TRUE(tmpl.ok()) << tmpl.error().ToString();
        engine::GameObject* unit =
            engine::Instantiate(tmpl.value(), at, engine::LookRotation(engine::Vector3(0, 0, -1)));
        auto* bomber = unit->GetComponent<T>();
        std::vector<engine::Ref<game::Waypoint>> path{Find(over)->GetComponent<game::Waypoint>()};
        unit->SetActive(false);
        bomber->Initialize(Find("SpawnerAir")->GetComponent<game::EnemySpawner>(), std::move(path));
        if (start) unit->SetActive(true);
        return bomber;
    }
    int Score() { return game::MissionController::instance->playerScore; }
    /// Runs frames until `done` holds or `seconds` of game time have passed; whether it held.
    template <typename F>
    bool RunUntil(F done, double seconds, double frame = test::kFrame) {
        const float end = engine::Time::time() + static_cast<float>(seconds);
        while (!done()) {
            if (engine::Time::time() > end) return false;
            cw.tw().Frame(frame);
        }
        return true;
    }

    ContentWorld cw;
};

}  // namespace test
