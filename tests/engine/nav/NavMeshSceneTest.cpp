/*
 * Builds navmeshes from the colliders of a scene, first from objects made in code through
 * NavMesh::BuildFromScene, then from JSON scenes holding a NavMeshSurface. The layer decides a
 * collider's part: Terrain is walkable and Obstacle is carved out, so the layer names must be in
 * place before objects or scene files use them. For JSON scenes, types are registered and files
 * written before LoadScene, and results are read after a frame has run. Sampled points, path
 * clearance and the settings kept in the current navmesh then show what was built.
 */
#include <gtest/gtest.h>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSceneSources.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/nav/NavFixtures.h"
#include "tests/support/ContentWorld.h"

using engine::BoxCollider;
using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

namespace {

// Layer indices used directly by objects made in code; the scene files reach the same layers by
// the names NamedLayers gives them.
constexpr int kTerrain = 8;
constexpr int kObstacle = 9;

/// The project's layer names for these tests, reset afterwards.
struct NamedLayers {
    // Tests declare this before their world, so it is destroyed after it and the names last as
    // long as the objects that use them.
    NamedLayers() {
        engine::Layers::SetName(kTerrain, "Terrain");
        engine::Layers::SetName(kObstacle, "Obstacle");
    }
    ~NamedLayers() { engine::Layers::ResetToDefaults(); }
};

// Makes an object with its placement set before any collider is added. The yaw is in degrees about
// the y axis, and a negative scale component mirrors the object.
GameObject* Thing(const char* name, int layer, Vector3 position, float yaw = 0.0f,
                  Vector3 scale = Vector3(1)) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform().SetPosition(position);
    go->transform().SetRotation(engine::AngleAxis(yaw, Vector3(0, 1, 0)));
    go->transform().SetLocalScale(scale);
    return go;
}

// Centre and size are relative to the object, so its position, yaw and scale apply on top. The
// collider is returned for further changes, such as turning it into a trigger.
BoxCollider* Box(GameObject* go, Vector3 center, Vector3 size) {
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    return box;
}

engine::NavMeshBuildSettings Agent(float radius) {
    engine::NavMeshBuildSettings s;
    s.agentRadius = radius;
    s.agentHeight = 3.0f;
    return s;
}

// One scene with every kind of collider the gathering must tell apart.
TEST(NavMeshScene, CollidersOnWalkableAndCarveLayersMakeTheNavMesh) {
    NamedLayers layers;
    test::TestWorld tw;
    // A box 1 m high centred at -0.5 puts the walkable top at y = 0; it reaches 40 m from the
    // origin along x and z.
    Box(Thing("Ground", kTerrain, Vector3(0)), Vector3(0, -0.5f, 0), Vector3(80, 1, 80));
    // A rock carved out, turned; the path from south to north has to go round it.
    Box(Thing("Rock", kObstacle, Vector3(0, 5, 0), 30.0f), Vector3(0), Vector3(30, 10, 4));
    // A mirrored mesh island: its winding is turned back, so it is still walkable.
    GameObject* island = Thing("Island", kTerrain, Vector3(60, 0, 0), 0.0f, Vector3(-1, 1, 1));
    // The scale of -1 maps the vertices' x from 0..10 to 60..50, clear of the ground that ends at
    // 40. Unmirrored, the first triangle's cross product is (0, 100, 0), pointing up; mirroring
    // flips it downwards, which a build would reject as wrong winding unless it is turned back.
    island->AddComponent<engine::MeshCollider>()->SetMesh({{0, 0, 0}, {0, 0, 10}, {10, 0, 0}, {10, 0, 10}},
                                                          {0, 1, 2, 2, 1, 3});
    // None of these carve: a trigger, a box of a rigid body, an inactive box.
    Box(Thing("Trigger", kObstacle, Vector3(0, 2, -25)), Vector3(0), Vector3(10, 4, 10))->SetIsTrigger(true);
    GameObject* crate = Thing("Crate", kObstacle, Vector3(20, 1, -25));
    // Being kinematic makes no difference: a box with a rigid body is left out even if physics
    // does not move it.
    crate->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Box(crate, Vector3(0), Vector3(4, 2, 4));
    GameObject* hidden = Thing("Hidden", kObstacle, Vector3(-20, 1, -25));
    Box(hidden, Vector3(0), Vector3(6, 2, 6));
    hidden->SetActive(false);
    // A sphere carves its bounds; a box on a layer of neither kind does nothing.
    Thing("Ball", kObstacle, Vector3(-20, 3, 25))->AddComponent<engine::SphereCollider>()->SetRadius(3);
    Box(Thing("Prop", 0, Vector3(20, 1, 25)), Vector3(0), Vector3(6, 2, 6));

    const engine::Scene scene = GameObject::Find("Ground")->scene();
    ASSERT_TRUE(NavMesh::BuildFromScene(scene, Agent(1.0f)));
    ASSERT_NE(NavMesh::current(), nullptr);
    EXPECT_EQ(NavMesh::current()->sceneName(), scene.name());

    NavMeshPath path;
    // The straight line between these points runs through the rock at the origin, so a complete
    // path needs at least one corner besides its two ends.
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -15), Vector3(0, 0, 15), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GE(path.corners.size(), 3u);
    EXPECT_GE(navtest::ClearanceOf(path.corners, navtest::Box(Vector3(0, 5, 0), Vector3(30, 10, 4), 30.0f)),
              1.0f);

    struct Row {
        const char* name;
        Vector3 point;
        bool onMesh;
    };
    // The probe reaches 0.5 m, too short to find mesh outside a carved shape. The rock's centre is
    // 2 m from its long sides and the agent radius adds 1 m, so the nearest mesh is about 3 m away
    // and the sample misses. Under a collider that does not carve, the ground is found directly.
    const Row rows[] = {
        {"ground", {10, 0, 10}, true},           {"inside the rock", {0, 0, 0}, false},
        {"mirrored island", {55, 0, 5}, true},   {"under the trigger", {0, 0, -25}, true},
        {"under the crate", {20, 0, -25}, true}, {"under the hidden box", {-20, 0, -25}, true},
        {"under the ball", {-20, 0, 25}, false}, {"under the prop", {20, 0, 25}, true},
    };
    for (const Row& row : rows) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(row.point, 0.5f, NavMesh::AllAreas, hit), row.onMesh) << row.name;
    }
}

TEST(NavMeshScene, SceneWithoutWalkableGroundIsANamedError) {
    NamedLayers layers;
    test::TestWorld tw;
    Box(Thing("Rock", kObstacle, Vector3(0)), Vector3(0), Vector3(4, 4, 4));
    // A solid floor on layer 0, so the failure is due to the layer and not to a lack of
    // ground-shaped colliders.
    Box(Thing("Floor", 0, Vector3(0)), Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    const engine::Scene scene = GameObject::Find("Rock")->scene();
    tw.log().ExpectError(
        "step 0 (gather sources) failed: no enabled, solid, static box or mesh collider on the "
        "walkable layers (Terrain)");
    EXPECT_FALSE(NavMesh::BuildFromScene(scene, Agent(1.0f)));
    // A default-constructed scene refers to nothing loaded, and has to give its own error rather
    // than the one about walkable layers.
    tw.log().ExpectError("the scene is not loaded");
    EXPECT_FALSE(NavMesh::BuildFromScene(engine::Scene(), Agent(1.0f)));
    EXPECT_EQ(NavMesh::current(), nullptr);
}

/// Makes a box collider on its object when created, so that scene files can carry colliders.
class TestBox : public engine::Behaviour {
public:
    // The names given here are the JSON keys. A key left out keeps the member's default, as with
    // the rock below, which sets only its size.
    static void Describe(engine::Fields<TestBox>& f) {
        f.Base<engine::Behaviour>();
        f.Field("center", &TestBox::center);
        f.Field("size", &TestBox::size);
    }
    Vector3 center{0.0f};
    Vector3 size{1.0f};
    // Relies on the fields having been read from the scene file by now; with the defaults the 400
    // m ground would be a 1 m box.
    void OnCreate() override { Box(&gameObject(), center, size); }
};

// The sample mission's ground and rock, with the navigation settings in the scene.
TEST(NavMeshScene, SurfaceBuildsTheNavMeshWhenItsSceneLoadsAndItGoesWithTheScene) {
    NamedLayers layers;
    test::ContentWorld cw;
    // Both registrations come before the first load, because the scene files name their components
    // by type.
    engine::RegisterEngine(cw.types());
    cw.types().Register<TestBox>("TestBox");
    cw.Write("scenes/build.json", R"({"scenes": ["Loading", "mission_01", "menu"]})");
    cw.Write("scenes/Loading.scene.json", R"({"objects": []})");
    cw.Write("scenes/menu.scene.json", R"({"objects": [{"name": "Title"}]})");
    // The rock covers z from 15 to 25 and x from -20 to 20, squarely between the unit at z = -60
    // and its destination at z = 60. The agent radius of 2 is the clearance checked at the end.
    cw.Write("scenes/mission_01.scene.json", R"({"objects": [
        {"name": "Navigation", "components": [{"type": "NavMeshSurface",
            "settings": {"agentRadius": 2, "agentHeight": 3, "cellSize": 0.5}}]},
        {"name": "Unit", "transform": {"position": {"x": 0, "y": 0, "z": -60}},
         "components": [{"type": "NavMeshAgent", "updatePosition": false, "speed": 8}]},
        {"name": "Ground", "layer": "Terrain",
         "components": [{"type": "TestBox", "center": {"x": 0, "y": -0.5, "z": 0}, "size": {"x": 400, "y": 1, "z": 400}}]},
        {"name": "Rock", "layer": "Obstacle", "transform": {"position": {"x": 0, "y": 5, "z": 20}},
         "components": [{"type": "TestBox", "size": {"x": 40, "y": 10, "z": 10}}]}]})");

    ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
    cw.tw().Frame();
    const engine::NavMeshData* mesh = NavMesh::current();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->sceneName(), "mission_01");
    EXPECT_EQ(mesh->settings().agentRadius, 2.0f);

    // The unit was enabled before the navmesh existed; it is on it now and plans round the rock.
    auto* agent = GameObject::Find("Unit")->GetComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 60)));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GE(
        navtest::ClearanceOf(agent->path().corners, navtest::Box(Vector3(0, 5, 20), Vector3(40, 10, 10))),
        2.0f);

    ASSERT_TRUE(engine::SceneManager::LoadScene("menu"));
    cw.tw().Frame();
    EXPECT_EQ(NavMesh::current(), nullptr) << "the mission's navmesh went with the mission";
}

// Recast's guidance sizes the cells by the agent: a third of its radius, unless the scene says.
TEST(NavMeshScene, SurfaceCellsFollowTheAgentUnlessTheSceneSetsTheirSize) {
    NamedLayers layers;
    test::ContentWorld cw;
    engine::RegisterEngine(cw.types());
    cw.types().Register<TestBox>("TestBox");
    struct Row {
        const char* scene;
        const char* settings;
        float cellSize;
    };
    // An absent or zero cellSize means a third of the radius: 1.5 / 3 = 0.5 in the "zero" row. The
    // "plain" row leaves the radius out too, so its default of 0.5 gives 0.5 / 3.
    const Row rows[] = {
        {"mission", R"("agentRadius": 2, "agentHeight": 3)", 2.0f / 3.0f},
        {"set", R"("agentRadius": 2, "agentHeight": 3, "cellSize": 0.5)", 0.5f},
        {"zero", R"("agentRadius": 1.5, "cellSize": 0)", 0.5f},
        {"plain", "", 0.5f / 3.0f},
    };
    std::string build = R"({"scenes": [)";
    for (const Row& row : rows) {
        // Compares pointers, not text, which is enough to leave out the comma before the first
        // name.
        build += std::string(row.scene == rows[0].scene ? "" : ", ") + "\"" + row.scene + "\"";
        // The row's text goes between the braces of "settings", so an empty one yields an empty
        // object.
        cw.Write(std::string("scenes/") + row.scene + ".scene.json",
                 std::string(R"({"objects": [{"name": "Navigation", "components": [{"type": "NavMeshSurface",
                     "settings": {)") +
                     row.settings + R"(}}]},
                   {"name": "Ground", "layer": "Terrain", "components": [{"type": "TestBox",
                     "center": {"x": 0, "y": -0.5, "z": 0}, "size": {"x": 60, "y": 1, "z": 60}}]}]})");
    }
    // Closes the list only after the loop has added each name, so the build list and the scene
    // files are complete before the first load.
    cw.Write("scenes/build.json", build + "]}");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene);
        ASSERT_TRUE(engine::SceneManager::LoadScene(row.scene));
        cw.tw().Frame();
        const engine::NavMeshData* mesh = NavMesh::current();
        ASSERT_NE(mesh, nullptr);
        EXPECT_FLOAT_EQ(mesh->settings().cellSize, row.cellSize);
    }
}

}  // namespace
