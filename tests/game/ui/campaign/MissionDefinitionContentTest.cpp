// The campaign map reads each mission's definition template; the mission's scene copies the
// template and puts its own waves (which name the scene's spawners and paths) on top. Every
// mission scene of the build list must show on the map what the scene really holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/serialize/Content.h"
#include "game/RegisterGame.h"
#include "game/missions/ClearAllWavesObjective.h"
#include "game/missions/MissionDefinition.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

// What the map shows of a definition: title, number, scene, rewards and their picture, and the
// objectives' overviews in priority order.
std::vector<std::string> Shown(MissionDefinition& d) {
    std::vector<std::string> out{d.title, std::to_string(d.number), d.sceneName, d.unlockSprite};
    for (GunType g : d.gunUnlocks) out.push_back("gun " + std::to_string(static_cast<int>(g)));
    for (TowerType t : d.towerUnlocks) out.push_back("tower " + std::to_string(static_cast<int>(t)));
    std::vector<ObjectiveBase*> objectives = d.gameObject().GetComponents<ObjectiveBase>();
    std::stable_sort(objectives.begin(), objectives.end(), [](const ObjectiveBase* a, const ObjectiveBase* b) {
        return static_cast<int>(a->priority()) < static_cast<int>(b->priority());
    });
    for (ObjectiveBase* o : objectives) out.push_back((o->optional ? "challenge " : "assignment ") + o->GetOverview());
    return out;
}

TEST(MissionDefinitionContent, EveryMissionSceneShowsOnTheMapWhatItHolds) {
    const std::filesystem::path root = std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets";
    engine::LoadPhysicsSettings(root / "config/physics.json");
    test::TestWorld tw;
    engine::Content& content = engine::Content::Of(tw.world());
    content.SetRoot(root);
    engine::RegisterEngine(content.types());
    RegisterGame(content.types());
    int compared = 0;
    for (const std::string& name : content.SceneNames()) {
        if (name.rfind("mission_", 0) != 0) continue;
        SCOPED_TRACE(name);
        auto loaded = content.LoadTemplate("MissionDefinition_" + name);
        ASSERT_TRUE(loaded.ok()) << "each mission has its definition template: " << loaded.error().ToString();
        auto* fromTemplate = loaded.value()->GetComponent<MissionDefinition>();
        ASSERT_NE(fromTemplate, nullptr);
        const int scene = tw.world().CreateScene(name, -1);
        auto built = content.BuildScene(name, scene);
        ASSERT_TRUE(built.ok()) << built.error().ToString();
        MissionDefinition* inScene = nullptr;
        for (engine::Transform* root : tw.world().SceneRoots(scene))
            if (!inScene) inScene = root->gameObject().GetComponent<MissionDefinition>();
        ASSERT_NE(inScene, nullptr);
        EXPECT_EQ(Shown(*fromTemplate), Shown(*inScene));
        EXPECT_EQ(inScene->sceneName, name);
        tw.world().RemoveScene(scene);
        ++compared;
    }
    EXPECT_GE(compared, 2);
    engine::Layers::ResetToDefaults();
}

}  // namespace
