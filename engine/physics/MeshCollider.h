#pragma once

#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A triangle mesh in the object's local space (terrain and level geometry), or its convex hull
/// when `convex` is set (a convex mesh may also move with a dynamic body).
///
/// Three indices per triangle. A triangle's front face is the side `cross(v1 - v0, v2 - v0)`
/// points to; rays only hit front faces. A mesh is a surface: nothing is "inside" it, and two
/// non-convex meshes never touch each other. A collider without triangles takes no part in physics.
class MeshCollider final : public Collider {
public:
    static void Describe(Fields<MeshCollider>& f) {
        f.Base<Collider>();
        f.Field("convex", &MeshCollider::_convex);
        f.Field("vertices", &MeshCollider::_vertices);
        f.Field("indices", &MeshCollider::_indices);
    }
    MeshCollider() : Collider(ColliderShape::Mesh) {}

    const std::vector<Vector3>& vertices() const { return _vertices; }  ///< local space
    const std::vector<int>& indices() const { return _indices; }        ///< three per triangle
    int triangleCount() const { return static_cast<int>(_indices.size() / 3); }
    /// Replaces the mesh. Logs an error naming the object and keeps the old mesh when the index
    /// count is not a multiple of 3 or an index is out of range. (A mesh read from content with
    /// such indices logs the same error when enabled and takes no part in physics.)
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    /// Why these triangles are unusable, or "" when they are fine.
    static std::string Problem(const std::vector<Vector3>& vertices, const std::vector<int>& indices);

    bool convex() const { return _convex; }
    void SetConvex(bool value);

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _indices;
    bool _convex = false;
};

}  // namespace engine
