#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/serialize/Asset.h"

namespace engine {

/// The built-in shapes, each about one unit across and centred on its origin: a cube of side 1,
/// a sphere of diameter 1, a cylinder and a capsule of diameter 1 and height 2 along Y, a plane
/// of 10 x 10 in XZ facing up, a quad of 1 x 1 in XY facing -Z, and a cone of base diameter 1
/// and height 1 with its apex up.
enum class PrimitiveType { None = 0, Cube, Sphere, Cylinder, Capsule, Plane, Quad, Cone };
inline void DescribeEnum(EnumValues<PrimitiveType>& e) {
    e.Value("None", PrimitiveType::None)
        .Value("Cube", PrimitiveType::Cube)
        .Value("Sphere", PrimitiveType::Sphere)
        .Value("Cylinder", PrimitiveType::Cylinder)
        .Value("Capsule", PrimitiveType::Capsule)
        .Value("Plane", PrimitiveType::Plane)
        .Value("Quad", PrimitiveType::Quad)
        .Value("Cone", PrimitiveType::Cone);
}

/// Geometry: vertices with normals and texture coordinates, and triangles (three indices each,
/// clockwise seen from the front, as the left-handed world has it). A content asset
/// ({"type": "Mesh", "fields": {"primitive": "Cube"}} in assets/config/Cube.json) or made by
/// code, or a mesh of a model file (see `ModelStore`); filters keep a `Ref`. Whoever changes the arrays calls
/// `MarkChanged`, so that a presenter uploads them again.
class Mesh : public Asset {
public:
    static void Describe(Fields<Mesh>& f) { f.Field("primitive", &Mesh::primitive); }

    Mesh() = default;
    explicit Mesh(std::string meshName, const Bounds& localBounds = {}) : bounds(localBounds) {
        name = std::move(meshName);
    }
    /// A built-in shape (see `PrimitiveType`).
    static std::unique_ptr<Mesh> CreatePrimitive(PrimitiveType type);

    PrimitiveType primitive = PrimitiveType::None;  ///< the shape built when loaded
    Bounds bounds;                                  ///< in the mesh's own space

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  ///< one per vertex
    std::vector<Vector2> uv;       ///< one per vertex
    /// One per vertex or none: xyz along the texture's u, w the sign of the bitangent.
    std::vector<Vector4> tangents;
    std::vector<uint32_t> triangles;

    /// A model's mesh: its material's name and base colour in the file. A renderer draws this
    /// colour times its own "_Color" (the property block's, else its material's, else white);
    /// white for the built-in shapes.
    std::string materialName;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    /// Bounds around the vertices (an empty box at the origin without any).
    void RecalculateBounds();
    /// Each vertex's normal becomes the normalised sum of the faces of the triangles that use
    /// it (each face `cross(v1 - v0, v2 - v0)`, so larger triangles weigh more); a vertex of no
    /// triangle, or of degenerate ones only, gets the zero vector.
    void RecalculateNormals();

    /// One mesh to merge and the matrix that places it.
    struct CombineInstance {
        const Mesh* mesh = nullptr;
        Matrix4x4 transform{1.0f};
    };
    /// Replaces this mesh's arrays with all the instances' merged in order (null meshes
    /// skipped), each instance's positions placed by its matrix (normals and tangents turned
    /// with it) when `useMatrices` is set. Normals, texture coordinates and tangents are kept
    /// when every merged mesh has them, else dropped. Bounds recalculated; marked changed.
    void CombineMeshes(std::span<const CombineInstance> instances, bool useMatrices = true);
    /// Counts changes of the arrays; starts at 1.
    uint32_t version() const { return _version; }
    void MarkChanged() { ++_version; }

    void OnLoaded() override;

private:
    void Build(PrimitiveType type);
    uint32_t _version = 1;
};

/// Holds the mesh an object's renderer draws.
class MeshFilter : public Component {
public:
    static void Describe(Fields<MeshFilter>& f) { f.Field("sharedMesh", &MeshFilter::sharedMesh); }
    MeshFilter() { ++s_generation; }
    ~MeshFilter() override { ++s_generation; }
    Ref<Mesh> sharedMesh;

    /// Counts the filters made and destroyed (never 0): a renderer keeps its object's filter
    /// while this stands still.
    static uint64_t generation() { return s_generation; }

private:
    static inline uint64_t s_generation = 1;
};

}  // namespace engine
