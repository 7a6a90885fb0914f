// The end of a world with every engine service in use: a loaded scene with bodies in contact,
// a navmesh and agents, cameras and renderers, a playing sound, routines, a kept object, a
// held scene load, a delayed destruction and loaded templates and assets. Run under the
// sanitizer build, these stories also check that nothing leaks and nothing is used after it
// was freed.

#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Content.h"
#include "tests/engine/integration/StoryTypes.h"
#include "tests/support/ContentWorld.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kField = R"({"objects": [
  {"name": "Navigation", "components": [{"type": "NavMeshSurface"}]},
  {"name": "Terrain", "layer": "Terrain", "components": [
      {"type": "BoxCollider", "center": {"x": 0, "y": -0.5, "z": 0}, "size": {"x": 60, "y": 1, "z": 60}},
      {"type": "Recorder"}, {"type": "Witness"}]},
  {"name": "Eye", "transform": {"position": {"x": 0, "y": 5, "z": -20}},
   "components": [{"type": "Camera"}, {"type": "AudioListener"}]},
  {"name": "Crate", "transform": {"position": {"x": 0, "y": 0.5, "z": 0}}, "components": [
      {"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "MeshFilter"}, {"type": "MeshRenderer"},
      {"type": "Recorder"}, {"type": "Witness"}, {"type": "Ticker"}],
   "children": [{"name": "Lid", "transform": {"position": {"x": 0, "y": 0.6, "z": 0}},
      "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "Witness"}]}]},
  {"name": "Speaker", "components": [
      {"type": "AudioSource", "clip": {"asset": "Hum"}, "loop": true, "playOnAwake": true}, {"type": "Witness"}]},
  {"name": "Unit", "transform": {"position": {"x": 10, "y": 0, "z": 10}},
   "components": [{"type": "NavMeshAgent", "updatePosition": false}, {"type": "Witness"}]},
  {"name": "Sleeper", "active": false, "components": [{"type": "SphereCollider"}, {"type": "Witness"}]},
  {"name": "Pet", "transform": {"position": {"x": 5, "y": 0.5, "z": 5}}, "components": [
      {"type": "Keep"}, {"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "Recorder"},
      {"type": "Witness"}, {"type": "Ticker"}]}
]})";

class TeardownStory : public ::testing::Test {
protected:
    TeardownStory() {
        story::RegisterStoryTypes(cw().types());
        cw().Write("scenes/build.json", R"({"scenes": ["Loading", "Field", "Next"]})");
        cw().Write("scenes/Loading.scene.json", R"({"objects": []})");
        cw().Write("scenes/Field.scene.json", kField);
        cw().Write("scenes/Next.scene.json",
                   R"({"objects": [{"name": "Staged", "components": [{"type": "Witness"}]}]})");
        cw().Write("config/Hum.json", R"({"type": "AudioClip", "fields": {"length": 1.0}})");
        cw().Write("templates/Debris.json", R"({"name": "Debris", "components": [
            {"type": "BoxCollider"}, {"type": "Witness"}, {"type": "Ticker"}, {"type": "Recorder"}]})");
        cw().Write("templates/Wreck.json", R"({"name": "Wreck", "components": [
            {"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "Witness"},
            {"type": "LeavesDebris", "leftover": {"template": "Debris"}}]})");
    }
    test::ContentWorld& cw() { return *_cw; }
    /// Ends the world, as the end of the game does.
    void EndWorld() { _cw.reset(); }

    /// Per object, how often each hook was written.
    std::map<std::string, std::map<std::string, int>> Hooks() const {
        std::map<std::string, std::map<std::string, int>> out;
        for (const std::string& l : journal.lines) {
            const auto dot = l.find('.');
            out[l.substr(0, dot)][l.substr(dot + 1)]++;
        }
        return out;
    }

    story::ShippedPhysicsSettings settings;
    story::Journal journal;  // outlives the world
    std::unique_ptr<test::ContentWorld> _cw = std::make_unique<test::ContentWorld>();
};

TEST_F(TeardownStory, EveryServiceInUseEndsWithTheWorldAndEveryLiveObjectHearsItsDestructionOnce) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Field"));
    cw().tw().Frames(30);
    // Everything is in use when the world ends.
    engine::World& world = cw().world();
    ASSERT_NE(world.GetService<engine::PhysicsWorld>(), nullptr);
    ASSERT_NE(world.GetService<engine::RenderSystem>(), nullptr);
    ASSERT_NE(world.GetService<engine::AudioSystem>(), nullptr);
    ASSERT_NE(world.GetService<engine::Content>(), nullptr);
    EXPECT_EQ(world.GetService<engine::AudioSystem>()->playingCount(), 1u);
    ASSERT_NE(engine::NavMesh::current(), nullptr);
    EXPECT_GT(engine::PhysicsWorld::Current().stats().contactPairs, 0)
        << "the crate and the pet rest on the terrain";
    EXPECT_EQ(world.routines().runningCount(), 2u);
    auto held = engine::SceneManager::LoadSceneAsync("Next");
    held->allowSceneActivation = false;
    engine::Destroy(GameObject::Find("Unit"), 60.0f);
    ASSERT_TRUE(cw().content().LoadTemplate("Wreck"));
    cw().tw().Frames(2);
    EXPECT_FLOAT_EQ(held->progress(), 0.9f);
    journal.Take();

    EndWorld();

    const auto hooks = Hooks();
    // Each created object of the scene and of the kept scene is disabled and destroyed once.
    for (const char* name : {"Terrain", "Crate", "Lid", "Speaker", "Unit", "Pet"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(hooks.count(name));
        std::map<std::string, int> expected{{"Disabled", 1}, {"Destroyed", 1}};
        if (std::string(name) == "Terrain" || std::string(name) == "Crate" || std::string(name) == "Pet")
            expected["OnDestroy"] = 1;  // their recorders: and no contact exit
        EXPECT_EQ(hooks.at(name), expected);
    }
    // What never became live (an inactive object, a held scene's objects, templates) hears nothing.
    EXPECT_FALSE(hooks.count("Sleeper"));
    EXPECT_FALSE(hooks.count("Staged"));
    EXPECT_FALSE(hooks.count("Wreck"));
    // Nothing reached an object of the ending world after its destruction began: no contact
    // exits between objects that all go.
    for (const auto& [object, counts] : hooks) EXPECT_NE(object.rfind("!dying", 0), 0u) << object;
}

TEST_F(TeardownStory, ObjectsMadeByDestructionHooksWhileTheWorldEndsAreDestroyedToo) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Field"));
    cw().tw().Frame();
    auto wreck = cw().content().LoadTemplate("Wreck");
    ASSERT_TRUE(wreck);
    // One wreck in the scene, one kept: both leave debris when they are destroyed.
    engine::Instantiate(wreck.value(), Vector3(-5, 0.5f, -5), engine::Quaternion(1, 0, 0, 0));
    engine::DontDestroyOnLoad(
        engine::Instantiate(wreck.value(), Vector3(5, 0.5f, -5), engine::Quaternion(1, 0, 0, 0)));
    cw().tw().Frames(5);
    journal.Take();

    EndWorld();

    const auto hooks = Hooks();
    ASSERT_TRUE(hooks.count("Debris(Clone)")) << "the wrecks left their debris";
    const auto& debris = hooks.at("Debris(Clone)");
    auto count = [&](const char* hook) { return debris.count(hook) ? debris.at(hook) : 0; };
    EXPECT_EQ(count("Created"), 2);
    EXPECT_EQ(count("Enabled"), 2);
    EXPECT_EQ(count("Disabled"), 2) << "the debris went with the world";
    EXPECT_EQ(count("Destroyed"), 2);
}

}  // namespace
