/*
 * Checks meshes built at run time against vertices, indices and normals worked out by hand: a flat
 * grid, a merge of meshes by matrix, and a merge of a whole object hierarchy. The grid and the
 * hierarchy combiner do their work while the component is being added, so their objects must be
 * set up beforehand and no frame is run. They deliver the mesh through the MeshFilter on their own
 * object. The hierarchy test leans on what the plain merge shows: parts are appended one after
 * another, so with equal parts, part k starts at k times the part's vertex count.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Rotation.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/fx/ProceduralGrid.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

TEST(ProceduralGridTest, OneByOneAndThreeByTwo) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Grid");
    // The filter has to come first: the grid looks for it as it is added and reports an error
    // without one.
    go->AddComponent<engine::MeshFilter>();
    auto* grid = go->AddComponent<game::ProceduralGrid>();
    engine::Mesh* one = go->GetComponent<engine::MeshFilter>()->sharedMesh.get();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->name, "Procedural Grid");
    // One cell has 2 x 2 corners and two triangles of three indices.
    ASSERT_EQ(one->vertices.size(), 4u);
    EXPECT_EQ(one->triangles.size(), 6u);
    EXPECT_EQ(one->vertices[0], Vector3(-0.5f, 0.0f, -0.5f));
    EXPECT_EQ(one->vertices[3], Vector3(0.5f, 0.0f, 0.5f));

    grid->SetSize(3, 2);
    grid->Generate();
    // Fetched again instead of reusing `one`, so the checks hold whether Generate refills the mesh
    // or replaces it.
    engine::Mesh* m = go->GetComponent<engine::MeshFilter>()->sharedMesh.get();
    // 3 x 2 cells have (3 + 1) * (2 + 1) = 12 vertices and 3 * 2 * 6 = 36 indices.
    ASSERT_EQ(m->vertices.size(), 12u);
    ASSERT_EQ(m->triangles.size(), 36u);
    // Odd sizes stay centred: x runs -1.5..1.5, z -1..1.
    EXPECT_EQ(m->vertices.front(), Vector3(-1.5f, 0.0f, -1.0f));
    EXPECT_EQ(m->vertices.back(), Vector3(1.5f, 0.0f, 1.0f));
    // Row by row: vertex (row 1, column 2) is index 1 * 4 + 2.
    EXPECT_EQ(m->vertices[6], Vector3(0.5f, 0.0f, 0.0f));
    // Texture coordinates run from 0 to 1 over the whole grid: column 2 of 3 and row 1 of 2.
    EXPECT_FLOAT_EQ(m->uv[6].x, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(m->uv[6].y, 0.5f);
    ASSERT_EQ(m->tangents.size(), 12u);
    EXPECT_EQ(m->tangents[5], engine::Vector4(1.0f, 0.0f, 0.0f, -1.0f));
    // The first cell's triangles (a, a + 4, a + 1) and (a + 1, a + 4, a + 5); every face up.
    EXPECT_EQ(std::vector<uint32_t>(m->triangles.begin(), m->triangles.begin() + 6),
              (std::vector<uint32_t>{0, 4, 1, 1, 4, 5}));
    for (const Vector3& n : m->normals) EXPECT_EQ(n, Vector3(0.0f, 1.0f, 0.0f));
}

TEST(ProceduralGridTest, WithoutAFilterItSaysSo) {
    test::TestWorld tw;
    // Expected before the component is added, because the error comes during AddComponent.
    tw.log().ExpectError("needs a MeshFilter");
    GameObject::Create("Bare")->AddComponent<game::ProceduralGrid>();
}

TEST(MeshTest, CombineAppliesMatricesAndTurnsNormals) {
    auto quad = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Quad);
    engine::Mesh merged;
    const engine::Matrix4x4 moved = glm::translate(engine::Matrix4x4(1.0f), Vector3(10, 0, 0));
    const engine::Matrix4x4 turned = glm::mat4_cast(engine::AngleAxis(90.0f, Vector3(0, 1, 0)));
    // The part without a mesh is skipped and leaves no gap: two quads give 2 * 4 = 8 vertices and
    // 2 * 6 = 12 indices.
    const engine::Mesh::CombineInstance parts[] = {
        {quad.get(), moved}, {nullptr, moved}, {quad.get(), turned}};
    merged.CombineMeshes(parts);
    ASSERT_EQ(merged.vertices.size(), 8u);
    ASSERT_EQ(merged.triangles.size(), 12u);
    EXPECT_EQ(merged.triangles[6], 4u);  // the second part's indices follow its vertices
    EXPECT_NEAR(merged.vertices[0].x, quad->vertices[0].x + 10.0f, 1e-5f);
    // The quad faces -Z; turned 90 degrees about Y (left-handed) it faces -X.
    EXPECT_NEAR(merged.normals[4].x, -1.0f, 1e-5f);
    EXPECT_NEAR(merged.normals[4].z, 0.0f, 1e-5f);
    // Recomputed normals agree with the faces' winding.
    const auto normals = merged.normals;
    // Overwrites the merged normals, which is why they were copied first. A dot product of 1 means
    // that two unit normals point the same way.
    merged.RecalculateNormals();
    for (size_t i = 0; i < normals.size(); ++i)
        EXPECT_NEAR(glm::dot(normals[i], merged.normals[i]), 1.0f, 1e-4f);
}

TEST(HierarchicalMeshCombinerTest, MergesInItsOwnSpaceUnderAMovedParent) {
    test::TestWorld tw;
    auto cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    engine::Material red("Red");

    GameObject* parent = GameObject::Create("Parent");
    // With the parent moved and turned, world space and the combiner's space differ, so vertices
    // merged in the wrong space would land elsewhere.
    parent->transform().SetPosition(Vector3(100, 0, 50));
    parent->transform().SetRotation(engine::AngleAxis(90.0f, Vector3(0, 1, 0)));
    GameObject* fence = GameObject::Create("Fence", &parent->transform());
    fence->transform().SetLocalPosition(Vector3(5, 0, 0));
    // The combiner's own object carries a post of its own: it is reused, not doubled.
    fence->AddComponent<engine::MeshFilter>()->sharedMesh = cube.get();
    fence->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&red);
    std::vector<GameObject*> posts;
    for (int i = 0; i < 3; ++i) {
        GameObject* post = GameObject::Create("Post", &fence->transform());
        post->transform().SetLocalPosition(Vector3(2.0f * static_cast<float>(i + 1), 0, 0));
        post->AddComponent<engine::MeshFilter>()->sharedMesh = cube.get();
        post->AddComponent<engine::MeshRenderer>();
        posts.push_back(post);
    }
    posts[2]->SetActive(false);  // inactive ones are merged too

    // posts[1] is the third part, after the fence's own cube and posts[0], so its first vertex is
    // at 2 * the cube's vertex count in the merged mesh. Its world position is noted before the
    // merge as the place to compare with.
    const Vector3 postWorld = posts[1]->transform().TransformPoint(cube->vertices[0]);
    auto* combiner = fence->AddComponent<game::HierarchicalMeshCombiner>();

    EXPECT_EQ(fence->GetComponents<engine::MeshFilter>().size(), 1u);
    EXPECT_EQ(fence->GetComponents<engine::MeshRenderer>().size(), 1u);
    EXPECT_EQ(fence->GetComponent<engine::MeshRenderer>()->sharedMaterial(), &red);
    EXPECT_TRUE(fence->activeSelf());
    for (GameObject* post : posts) EXPECT_FALSE(post->activeSelf());
    engine::Mesh* merged = fence->GetComponent<engine::MeshFilter>()->sharedMesh.get();
    ASSERT_EQ(merged, combiner->mesh());
    // The fence's own cube and three posts make four parts, the inactive post included.
    ASSERT_EQ(merged->vertices.size(), 4 * cube->vertices.size());
    // Drawn through the combiner's own placement, a post's corner lands where it stood.
    const Vector3 shown = fence->transform().TransformPoint(merged->vertices[2 * cube->vertices.size()]);
    EXPECT_NEAR(glm::distance(shown, postWorld), 0.0f, 1e-4f);
}

}  // namespace
