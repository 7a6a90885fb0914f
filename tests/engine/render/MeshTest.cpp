#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;  // of the bounds
    bool closed;   // every face looks away from the centre
};

TEST(Mesh, BuiltInShapesHaveTheirSizeUnitNormalsAndFrontFacesWoundClockwiseFromOutside) {
    const PrimitiveCase cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}, true},     {PrimitiveType::Sphere, {1, 1, 1}, true},
        {PrimitiveType::Cylinder, {1, 2, 1}, true}, {PrimitiveType::Capsule, {1, 2, 1}, true},
        {PrimitiveType::Cone, {1, 1, 1}, true},     {PrimitiveType::Plane, {10, 0, 10}, false},
        {PrimitiveType::Quad, {1, 1, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto mesh = Mesh::CreatePrimitive(c.type);
        ASSERT_FALSE(mesh->triangles.empty());
        ASSERT_EQ(mesh->triangles.size() % 3, 0u);
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
        ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
        EXPECT_NEAR(glm::length(mesh->bounds.size() - c.size), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(mesh->bounds.center), 0.0f, 1e-4f);
        for (const Vector3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        for (const Vector2& t : mesh->uv) EXPECT_TRUE(t.x >= 0 && t.x <= 1 && t.y >= 0 && t.y <= 1);
        int wrong = 0;
        for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
            const uint32_t a = mesh->triangles[i], b = mesh->triangles[i + 1], d = mesh->triangles[i + 2];
            ASSERT_LT(std::max({a, b, d}), mesh->vertices.size());
            const Vector3 pa = mesh->vertices[a], pb = mesh->vertices[b], pd = mesh->vertices[d];
            // Clockwise seen from the front, in the left-handed world: cross(b - a, c - a) points out.
            const Vector3 face = glm::cross(pb - pa, pd - pa);
            if (glm::dot(face, mesh->normals[a] + mesh->normals[b] + mesh->normals[d]) <= 0.0f) ++wrong;
            if (c.closed && glm::dot(face, (pa + pb + pd) / 3.0f) <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Mesh, QuadFacesTheCameraAtItsDefaultPlace) {
    // A camera looks along +Z: the quad must face -Z to be seen from in front of it.
    auto quad = Mesh::CreatePrimitive(PrimitiveType::Quad);
    for (const Vector3& n : quad->normals) EXPECT_EQ(n, Vector3(0, 0, -1));
}

}  // namespace
