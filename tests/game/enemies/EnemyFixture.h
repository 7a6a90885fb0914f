#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/RegisterEngine.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Instantiate.h"
#include "game/RegisterGame.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/HoverCar.h"
#include "game/enemies/Waypoint.h"
#include "game/missions/MissionController.h"
#include "game/missions/Objective.h"
#include "game/missions/ScoreManager.h"
#include "game/shell/TimeController.h"
#include "tests/support/ContentWorld.h"

namespace test {

/// The distance of two points in the ground plane.
inline float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Magnitude(engine::Vector3(a.x - b.x, 0.0f, a.z - b.z));
}

/// The shipped content with the enemies' test scene: ground, a rock carved out of the navmesh,
/// the path A1, A2, HQ_Gate from "SpawnerA", and the headquarters' trigger "Base/HQ".
class EnemyScene : public ::testing::Test {
protected:
    EnemyScene() {
        namespace fs = std::filesystem;
        const fs::path source = GUNWARD_SOURCE_DIR;
        fs::copy(source / "assets", cw.assets(), fs::copy_options::recursive);
        fs::copy_file(source / "tests/content/scenes/EnemyPath.scene.json",
                      cw.assets() / "scenes/EnemyPath.scene.json");
        cw.Write("scenes/build.json", R"({"scenes": ["EnemyPath"]})");
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
        game::TimeController::Reset();
        engine::RegisterEngine(cw.types());
        game::RegisterGame(cw.types());
        // The scene's mission has no wave objective, which its spawners' markers report.
        cw.log().ExpectError("_clearAllWavesObjective == null");
    }
    ~EnemyScene() override { engine::Layers::ResetToDefaults(); }

    /// Loads the scene and runs its first frame (the navmesh is built at load).
    void Load() {
        ASSERT_TRUE(engine::SceneManager::LoadScene("EnemyPath"));
        cw.tw().Frame();
    }
    engine::GameObject* Find(const char* path) { return engine::GameObject::Find(path); }
    std::vector<engine::Ref<game::Waypoint>> Path() {
        std::vector<engine::Ref<game::Waypoint>> path;
        for (const char* name : {"A1", "A2", "HQ_Gate"})
            path.emplace_back(Find(name)->GetComponent<game::Waypoint>());
        return path;
    }
    /// Spawns a unit as a wave does: made at the spawner, given its path, deactivated.
    game::HoverCar* Spawn(const char* templateName, std::vector<engine::Ref<game::Waypoint>> path,
                          engine::Vector3 at = engine::Vector3(-90, 0, 130)) {
        auto tmpl = cw.content().LoadTemplate(templateName);
        EXPECT_TRUE(tmpl.ok()) << tmpl.error().ToString();
        engine::GameObject* unit = engine::Instantiate(tmpl.value(), at, engine::Quaternion(1, 0, 0, 0));
        auto* car = unit->GetComponent<game::HoverCar>();
        car->Initialize(Find("SpawnerA")->GetComponent<game::EnemySpawner>(), std::move(path));
        unit->SetActive(false);
        return car;
    }
    game::Health* HqHealth() { return Find("HQ")->GetComponent<game::Health>(); }
    void Seconds(double s) { cw.tw().Frames(static_cast<int>(s * 60.0 + 0.5)); }

    ContentWorld cw;
};

}  // namespace test
