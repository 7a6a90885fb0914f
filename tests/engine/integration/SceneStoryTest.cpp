// A level's life through the scene manager: physics, triggers, navigation and routines of a
// loaded scene working together, then all of it replaced by the next scene while an object
// kept across loads goes on working.

#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/integration/StoryTypes.h"
#include "tests/support/ContentWorld.h"

using engine::GameObject;
using engine::NavMesh;
using engine::Vector3;

namespace {

constexpr const char* kArena = R"({"objects": [
  {"name": "Navigation", "components": [{"type": "NavMeshSurface",
      "settings": {"agentRadius": 0.5, "agentHeight": 2, "cellSize": 0.25}}]},
  {"name": "Terrain", "layer": "Terrain", "components": [
      {"type": "MeshCollider",
       "vertices": [{"x": -50, "y": 0, "z": -50}, {"x": -50, "y": 0, "z": 50},
                    {"x": 50, "y": 0, "z": -50}, {"x": 50, "y": 0, "z": 50}],
       "indices": [0, 1, 2, 2, 1, 3]},
      {"type": "Recorder"}]},
  {"name": "Obstacle", "layer": "Obstacle", "transform": {"position": {"x": 0, "y": 2, "z": 0}},
   "components": [{"type": "BoxCollider", "size": {"x": 30, "y": 4, "z": 4}}]},
  {"name": "Ball", "transform": {"position": {"x": 10, "y": 4, "z": 10}}, "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5}, {"type": "Recorder"}]},
  {"name": "Carrier", "transform": {"position": {"x": -20, "y": 1, "z": -20}}, "components": [
      {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"},
      {"type": "Conveyor", "velocity": {"x": 4, "y": 0, "z": 0}}, {"type": "Recorder"}]},
  {"name": "Gate", "transform": {"position": {"x": -14, "y": 1, "z": -20}}, "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": {"x": 2, "y": 2, "z": 2}}, {"type": "Recorder"}]},
  {"name": "Walker", "transform": {"position": {"x": 0, "y": 0, "z": -15}},
   "components": [{"type": "NavMeshAgent", "updatePosition": false}]},
  {"name": "Clock", "components": [{"type": "Ticker", "period": 0.1}]},
  {"name": "Keeper", "transform": {"position": {"x": 30, "y": 0.5, "z": 30}}, "components": [
      {"type": "Keep"}, {"type": "BoxCollider"}, {"type": "Ticker", "period": 0.1}, {"type": "Recorder"},
      {"type": "NavMeshAgent", "updatePosition": false, "baseOffset": 0.5}]},
  {"name": "Pet", "transform": {"position": {"x": 20, "y": 2, "z": 20}}, "components": [
      {"type": "Keep"}, {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5}, {"type": "Recorder"}]}
]})";

constexpr const char* kDepot = R"({"objects": [
  {"name": "Navigation", "components": [{"type": "NavMeshSurface",
      "settings": {"agentRadius": 0.5, "agentHeight": 2, "cellSize": 0.25}}]},
  {"name": "Floor", "layer": "Terrain", "components": [
      {"type": "BoxCollider", "center": {"x": 30, "y": -0.5, "z": 30}, "size": {"x": 30, "y": 1, "z": 30}},
      {"type": "Recorder"}]},
  {"name": "Drop", "transform": {"position": {"x": 30, "y": 4, "z": 30}}, "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5}, {"type": "Recorder"}]}
]})";

class SceneStory : public ::testing::Test {
protected:
    SceneStory() {
        story::RegisterStoryTypes(cw.types());
        cw.Write("scenes/build.json", R"({"scenes": ["Loading", "Arena", "Depot", "Props"]})");
        cw.Write("scenes/Loading.scene.json", R"({"objects": []})");
        cw.Write("scenes/Arena.scene.json", kArena);
        cw.Write("scenes/Depot.scene.json", kDepot);
        // Loaded on top of the arena: a marble that rests on the arena's terrain.
        cw.Write("scenes/Props.scene.json", R"({"objects": [
            {"name": "Marble", "transform": {"position": {"x": -10, "y": 0.5, "z": 10}}, "components": [
                {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5}, {"type": "Recorder"}]}]})");
    }
    template <typename T>
    static T* Find(const char* object) {
        GameObject* go = GameObject::Find(object);
        return go ? go->GetComponent<T>() : nullptr;
    }

    story::ShippedPhysicsSettings settings;  // layer names before the scenes are read
    story::Journal journal;                  // before the world: teardown hooks write to it
    test::ContentWorld cw;
};

TEST_F(SceneStory, ALoadedSceneSimulatesTriggersPlansAndTicksThenTheNextSceneReplacesItAll) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Arena"));
    cw.tw().Frames(120);  // two seconds

    // The ball fell and rests on the terrain; both heard the collision.
    GameObject* ball = GameObject::Find("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(journal.Has("Ball.CollisionEnter:Terrain"));
    EXPECT_TRUE(journal.Has("Terrain.CollisionEnter:Ball"));
    EXPECT_EQ(journal.Of("Pet"), std::vector<std::string>{"Pet.CollisionEnter:Terrain"});
    // The kinematic carrier drove through the gate: enter and exit on both sides.
    EXPECT_EQ(journal.Of("Gate"),
              (std::vector<std::string>{"Gate.TriggerEnter:Carrier", "Gate.TriggerExit:Carrier"}));
    EXPECT_EQ(journal.Of("Carrier"),
              (std::vector<std::string>{"Carrier.TriggerEnter:Gate", "Carrier.TriggerExit:Gate"}));
    // The surface built the navmesh at load: the walker plans round the obstacle.
    ASSERT_NE(NavMesh::current(), nullptr);
    EXPECT_EQ(NavMesh::current()->sceneName(), "Arena");
    auto* walker = Find<engine::NavMeshAgent>("Walker");
    ASSERT_TRUE(walker->SetDestination(Vector3(0, 0, 15)));
    EXPECT_EQ(walker->pathStatus(), engine::NavMeshPathStatus::PathComplete);
    EXPECT_GE(walker->path().corners.size(), 3u);
    const auto& corners = walker->path().corners;
    for (size_t i = 1; i + 1 < corners.size(); ++i)
        EXPECT_GE(std::abs(corners[i].x), 15.0f) << "corners go round the obstacle's ends";
    // Routines of the scene and of the kept object run.
    auto* clock = Find<story::Ticker>("Clock");
    auto* keeperTicks = Find<story::Ticker>("Keeper");
    EXPECT_NEAR(clock->ticks, 20, 1);
    EXPECT_NEAR(keeperTicks->ticks, 20, 1);
    EXPECT_EQ(cw.world().routines().runningCount(), 2u);
    auto* keeperAgent = Find<engine::NavMeshAgent>("Keeper");
    EXPECT_TRUE(keeperAgent->isOnNavMesh());
    ASSERT_TRUE(keeperAgent->SetDestination(Vector3(35, 0, 35)));

    // The next scene replaces everything but the kept object.
    engine::Ref<GameObject> oldBall(ball);
    journal.Take();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Depot"));
    cw.tw().Frames(120);

    EXPECT_FALSE(oldBall);
    for (const char* gone : {"Terrain", "Ball", "Carrier", "Gate", "Walker", "Clock", "Obstacle"})
        EXPECT_EQ(GameObject::Find(gone), nullptr) << gone;
    for (const std::string& line : journal.lines)
        EXPECT_EQ(line.rfind("!dying", 0), std::string::npos)
            << "a hook reached an object being destroyed: " << line;
    // The old scene goes as one: its objects hear nothing from each other's teardown (the ball
    // resting on the terrain gets no exit), only their own destruction.
    for (const char* recorded : {"Terrain", "Ball", "Carrier", "Gate"})
        EXPECT_EQ(journal.Of(recorded), std::vector<std::string>{std::string(recorded) + ".OnDestroy"});
    // A kept body resting on the old terrain hears it go, then lands on the new floor.
    EXPECT_EQ(journal.Of("Pet"),
              (std::vector<std::string>{"Pet.CollisionExit:Terrain", "Pet.CollisionEnter:Floor"}));
    // Physics holds only the new scene's and the kept object's colliders.
    const auto stats = engine::PhysicsWorld::Current().stats();
    EXPECT_EQ(stats.bodies, 2);
    EXPECT_EQ(stats.colliders, 4);
    EXPECT_FALSE(engine::Physics::Raycast(Vector3(-10, 5, -10), Vector3(0, -1, 0)))
        << "the old terrain is gone";
    // The navmesh is the new scene's.
    ASSERT_NE(NavMesh::current(), nullptr);
    EXPECT_EQ(NavMesh::current()->sceneName(), "Depot");
    engine::NavMeshHit sample;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(-40, 0, -40), 1.0f, NavMesh::AllAreas, sample));
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(25, 0, 25), 1.0f, NavMesh::AllAreas, sample));
    // Only the kept routine runs, and it kept ticking.
    EXPECT_EQ(cw.world().routines().runningCount(), 1u);
    EXPECT_NEAR(keeperTicks->ticks, 40, 1);
    // The kept object works in the new scene: the drop lands on it, its agent is on the new mesh.
    EXPECT_TRUE(journal.Has("Keeper.CollisionEnter:Drop"));
    EXPECT_TRUE(journal.Has("Drop.CollisionEnter:Keeper"));
    EXPECT_NEAR(GameObject::Find("Drop")->transform().position().y, 1.5f, 0.05f);
    EXPECT_TRUE(keeperAgent->isOnNavMesh());
    EXPECT_TRUE(keeperAgent->hasPath()) << "its path was planned again on the new navmesh";
    EXPECT_EQ(keeperAgent->pathStatus(), engine::NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(keeperAgent->SetDestination(Vector3(40, 0, 40)));
    EXPECT_EQ(keeperAgent->pathStatus(), engine::NavMeshPathStatus::PathComplete);
}

TEST_F(SceneStory, ScenesReplacedTogetherGoAsOneAndTheirObjectsHearNothingFromEachOther) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Arena"));
    ASSERT_TRUE(engine::SceneManager::LoadScene("Props", engine::LoadSceneMode::Additive));
    cw.tw().Frames(30);
    ASSERT_EQ(engine::SceneManager::sceneCount(), 2);
    EXPECT_EQ(journal.Of("Marble"), std::vector<std::string>{"Marble.CollisionEnter:Terrain"});

    ASSERT_TRUE(engine::SceneManager::LoadScene("Depot"));
    cw.tw().Frames(2);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_EQ(journal.Of("Marble"),
              (std::vector<std::string>{"Marble.CollisionEnter:Terrain", "Marble.OnDestroy"}))
        << "the marble's scene went with the terrain's: no exit between them";
}

}  // namespace
