/*
 * Checks that physics settings can be read from JSON, applied to a running world, refused with a
 * message that names the file and the key, and loaded as an asset through the content layer.
 * Applied settings are shared by the whole process, so the Settings fixture puts the built-in ones
 * back before and after each of its tests. The last test stands outside that fixture: it registers
 * the physics types with a content world and builds a small scene from text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSettingsAsset.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/TestWorld.h"

using engine::LayerMask;
using engine::Layers;
using engine::PhysicsSettings;
using engine::Vector3;

namespace {

// Built from a source directory fixed at compile time, so the test finds the file whatever
// directory it is run from.
const std::filesystem::path kShipped =
    std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets/config/physics.json";

class Settings : public ::testing::Test {
protected:
    // The member tw is built before this body runs and destroyed after the destructor's body, so
    // both resets happen while the test world exists.
    Settings() { Reset(); }
    ~Settings() override { Reset(); }
    static void Reset() { engine::ApplyPhysicsSettings(Keep()); }
    // The built-in settings, as a fresh process has them (taken before any test applies others).
    static PhysicsSettings Keep() {
        // A local static is set once, on the first call, and later calls return that same copy.
        // The first call therefore has to come before any settings are applied in the process; the
        // constructor makes it before the body of the first Settings test.
        static const PhysicsSettings builtIn = PhysicsSettings::Current();
        return builtIn;
    }
    test::TestWorld tw;
};

TEST_F(Settings, TheShippedFileNamesTheGamesLayersTagsAndMatrix) {
    // The checks below go through the global lookups of layers, tags and settings, so loading has
    // to apply the file and not only parse it.
    ASSERT_TRUE(engine::LoadPhysicsSettings(kShipped));
    const struct {
        const char* name;
        int layer;
    } fixed[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    for (const auto& f : fixed) EXPECT_EQ(LayerMask::NameToLayer(f.name), f.layer) << f.name;
    for (const char* name :
         {"Terrain", "Enemy", "Objective", "Obstacle", "Debris", "Fast Moving", "Explosion",
          "EnemyHealingField", "EnergyShield", "Spawner", "PlayerSpawnedTower", "UI (Tower Spawner Menu)"})
        EXPECT_GE(LayerMask::NameToLayer(name), 8) << name;
    // A mask has one bit for each layer, so the mask of two names is the OR of 1 shifted by each
    // layer's number.
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "Debris"}),
              (1 << LayerMask::NameToLayer("Enemy")) | (1 << LayerMask::NameToLayer("Debris")));
    const int fast = LayerMask::NameToLayer("Fast Moving");
    // A layer can ignore itself: this is the diagonal of the matrix. The next check takes a pair
    // that has to keep colliding, so a matrix that ignored everything would fail.
    EXPECT_TRUE(Layers::GetIgnoreLayerCollision(fast, fast));
    EXPECT_FALSE(Layers::GetIgnoreLayerCollision(LayerMask::NameToLayer("Enemy"),
                                                 LayerMask::NameToLayer("Objective")));
    EXPECT_TRUE(engine::IsDefinedTag("Enemy"));
    EXPECT_TRUE(engine::IsDefinedTag("Objective"));
    EXPECT_FALSE(engine::IsDefinedTag("Wizard"));
    EXPECT_EQ(PhysicsSettings::Current().gravity, Vector3(0, -9.81f, 0));
    // A world created from now on starts with them.
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -9.81f, 0));
}

TEST_F(Settings, ApplyingSettingsReachesTheRunningWorld) {
    // Starts from a copy of the current settings, so the fields not changed here keep their values
    // when the copy is applied.
    PhysicsSettings moon = PhysicsSettings::Current();
    moon.gravity = Vector3(0, -1.62f, 0);
    moon.queriesHitTriggers = false;
    // Installed before the settings are applied, because the point is that a world already running
    // takes them over.
    engine::PhysicsWorld::Install(tw.world());
    engine::ApplyPhysicsSettings(moon);
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -1.62f, 0));
    EXPECT_FALSE(engine::Physics::queriesHitTriggers());
}

TEST_F(Settings, BrokenFilesAreRefusedWithTheFileAndTheKeyAndChangeNothing) {
    // Each text breaks one rule, and the message must name the exact place, down to the list
    // index. For a repeated name the later entry is blamed: in A, B, A it is layers[2], with a
    // note that layer 0 has the name. The list of 33 is one more than the 32 bits of a layer mask.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[]", "key '': expected an object"},
        {R"({"fields": {}})", "key 'type': missing"},
        {R"({"type": "Wave", "fields": {}})", "key 'type': expected \"PhysicsSettings\""},
        {R"({"type": "PhysicsSettings", "fields": {}, "extra": 1})", "key 'extra': unknown key"},
        {R"({"type": "PhysicsSettings", "fields": {"gravty": 1}})", "key 'fields.gravty': unknown key"},
        {R"({"type": "PhysicsSettings", "fields": {"gravity": {"x": 0, "y": "down", "z": 0}}})",
         "key 'fields.gravity.y': expected a number, found a string"},
        {R"({"type": "PhysicsSettings", "fields": {"gravity": [0, 1]}})",
         "key 'fields.gravity': expected three"},
        {R"({"type": "PhysicsSettings", "fields": {"queriesHitTriggers": 1}})",
         "key 'fields.queriesHitTriggers': expected true or false"},
        {R"({"type": "PhysicsSettings", "fields": {"layers": ["Default", 3]}})",
         "key 'fields.layers[1]': expected a string, found a number"},
        {R"({"type": "PhysicsSettings", "fields": {"layers": ["A", "B", "A"]}})",
         "key 'fields.layers[2]': \"A\" already names layer 0"},
        {R"({"type": "PhysicsSettings", "fields": {"layers": [)"
         R"("", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",)"
         R"( "", "", "", "", "", ""]}})",
         "key 'fields.layers': has 33 entries"},
        {R"({"type": "PhysicsSettings", "fields": {"tags": ["Enemy", "Enemy"]}})",
         "key 'fields.tags[1]': \"Enemy\" is listed twice"},
        {R"({"type": "PhysicsSettings", "fields": {"tags": [""]}})",
         "key 'fields.tags[0]': a tag cannot be empty"},
        {R"({"type": "PhysicsSettings", "fields": {"ignoredLayerCollisions": [{"layer": "Default", "otherLayer": "Nope"}]}})",
         "key 'fields.ignoredLayerCollisions[0].otherLayer': \"Nope\" is not a layer name"},
        {R"({"type": "PhysicsSettings", "fields": {"ignoredLayerCollisions": [{"layer": "Default"}]}})",
         "key 'fields.ignoredLayerCollisions[0].otherLayer': missing"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::ParsePhysicsSettings(c.json, "physics.json", error).has_value()) << c.json;
        // rfind with position 0 tries only the start of the string, so this checks that the error
        // begins with the source name handed to the parser.
        EXPECT_EQ(error.rfind("physics.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }

    // Through the file: logged, returns false, and the current settings stay.
    test::TempFolder folder;
    test::TempFolder::Write(folder.assets() / "physics.json",
                            R"({"type": "PhysicsSettings", "fields": {"layers": 3}})");
    // Two failures are expected: a file that parses as JSON but has a number for its layers, and a
    // file that does not exist.
    tw.log().ExpectError("physics.json: key 'fields.layers'");
    tw.log().ExpectError("cannot be read");
    EXPECT_FALSE(engine::LoadPhysicsSettings(folder.assets() / "physics.json"));
    EXPECT_FALSE(engine::LoadPhysicsSettings(folder.assets() / "missing.json"));
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Error, "missing.json"));
    // Had either failed load cleared or replaced the layer table, this name would no longer be
    // found at 0.
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
}

TEST(PhysicsContent, ComponentsAndTheSettingsAssetLoadThroughTheContentLayer) {
    test::ContentWorld cw;
    // The types are registered first, since the texts below refer to the components and the
    // settings asset by type name.
    engine::RegisterPhysics(cw.types());
    engine::PhysicsWorld::Install(cw.world());
    cw.Write("config/physics.json",
             R"({"type": "PhysicsSettings", "fields": {"gravity": {"x": 0, "y": -5, "z": 0},
        "layers": ["Default", "", "", "", "", "", "", "", "Terrain"], "tags": ["Untagged", "Enemy"],
        "ignoredLayerCollisions": [{"layer": "Terrain", "otherLayer": "Default"}]}})");
    // The asset is asked for by its bare file name, without the folder or the extension.
    auto asset = cw.content().LoadAsset<engine::PhysicsSettingsAsset>("physics");
    ASSERT_TRUE(asset.ok()) << asset.error().ToString();
    EXPECT_EQ(asset.value()->gravity, Vector3(0, -5, 0));
    // A name's place in the list is its layer number: Terrain is the ninth entry, so layer 8.
    EXPECT_EQ(asset.value()->ToSettings().layers[8], "Terrain");

    cw.Write("config/bad.json", R"({"type": "PhysicsSettings", "fields": {"tags": ["A", "A"]}})");
    // A repeated tag is refused on this route too, and comes back as a failed result.
    EXPECT_FALSE(cw.content().LoadAsset("bad").ok());

    const int scene = cw.world().CreateScene("Test", -1);
    auto built = cw.content().BuildSceneText(R"({"objects": [
        {"name": "Ground", "components": [{"type": "BoxCollider", "size": {"x": 10, "y": 1, "z": 10}}]},
        {"name": "Crate", "transform": {"position": {"x": 0, "y": 3, "z": 0}},
         "components": [{"type": "Rigidbody", "mass": 4, "drag": 0.5, "useGravity": false},
                        {"type": "SphereCollider", "radius": 0.25, "isTrigger": true}]},
        {"name": "Bad", "components": [{"type": "MeshCollider", "vertices": [{"x": 0, "y": 0, "z": 0}], "indices": [0, 1, 2]}]}
    ]})",
                                             "test.scene.json", scene);
    // The text contains a mesh with bad indices, yet building succeeds; the mesh is refused later,
    // when the objects are finished.
    ASSERT_TRUE(built.ok()) << built.error().ToString();
    // Has to stand before the loop, as the error is logged while Bad is being finished. Index 0 is
    // valid for one vertex, so index 1 is the first one reported.
    cw.log().ExpectError("fields 'vertices' and 'indices': index 1 is 1, outside the 1 vertices");
    for (engine::GameObject* root : built.value()) cw.world().FinishConstruction(*root);

    auto* crate = engine::GameObject::Find("Crate");
    ASSERT_NE(crate, nullptr);
    auto* rb = crate->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(rb->mass(), 4.0f);
    EXPECT_FALSE(rb->useGravity());
    EXPECT_TRUE(crate->GetComponent<engine::SphereCollider>()->isTrigger());
    // The body and the collider are on the same object, and the collider must have found the body
    // once construction is finished.
    EXPECT_EQ(crate->GetComponent<engine::SphereCollider>()->attachedRigidbody(), rb);
    // The ground reaches 5 to each side, so a ray at x 2, z 2 hits it. The crate's sphere, 0.25
    // wide around x 0, z 0, is not in the way.
    EXPECT_TRUE(engine::Physics::Raycast(Vector3(2, 5, 2), Vector3(0, -1, 0)))
        << "the ground's size was read";
    // The object with the refused mesh still exists and has its component, but the collider is
    // empty, so its bounds have no size.
    EXPECT_EQ(engine::GameObject::Find("Bad")->GetComponent<engine::MeshCollider>()->bounds().size(),
              Vector3(0.0f));
}

}  // namespace
