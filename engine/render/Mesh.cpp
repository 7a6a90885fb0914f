/*
 * Builds and reworks triangle geometry held in parallel arrays, where one index names a vertex's
 * position, normal and texture coordinate. The primitive shapes go through a small builder that
 * appends vertices, returns their indices and settles the winding of each triangle from the
 * normals. Merging and normal recalculation work on the arrays directly. Code that changes
 * positions recalculates the bounds, and the version is raised last, once the arrays are complete.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends geometry and keeps every triangle clockwise seen from the side its normals face.
class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& m) : _m(m) {}

    // Returns the new vertex's index for use in `Triangle`. The normal may have any length but
    // zero, which cannot be normalised.
    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        _m.vertices.push_back(p);
        _m.normals.push_back(glm::normalize(n));
        _m.uv.push_back(uv);
        return static_cast<uint32_t>(_m.vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 face = glm::cross(_m.vertices[b] - _m.vertices[a], _m.vertices[c] - _m.vertices[a]);
        const Vector3 facing = _m.normals[a] + _m.normals[b] + _m.normals[c];
        // Callers may pass corners in either order. With a (0,0,0), b (0,1,0), c (1,0,0) the cross
        // product is (0,0,-1); if the normals face +Z the dot product is negative and b and c
        // change places. The three normals must be in the mesh before this runs.
        if (glm::dot(face, facing) < 0.0f) std::swap(b, c);
        _m.triangles.insert(_m.triangles.end(), {a, b, c});
    }
    // The corners must follow the rim in order, as the two triangles share the diagonal from a to
    // c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat rectangle: centre, two half-edge vectors, facing `n`.
    void Face(const Vector3& c, const Vector3& u, const Vector3& v, const Vector3& n) {
        const uint32_t a = Vertex(c - u - v, n, {0, 0});
        const uint32_t b = Vertex(c + u - v, n, {1, 0});
        const uint32_t d = Vertex(c + u + v, n, {1, 1});
        const uint32_t e = Vertex(c - u + v, n, {0, 1});
        Quad(a, b, d, e);
    }
    // Rings of a surface of revolution about Y: (radius, y, normal radial part, normal y) per ring.
    void Revolve(const std::vector<Vector4>& rings, int segments) {
        // Indices start after whatever the mesh already holds, so shapes can be put together from
        // several parts.
        const uint32_t first = static_cast<uint32_t>(_m.vertices.size());
        // The first column is repeated at the end of a ring, giving 25 vertices for 24 segments.
        // Sharing it instead would make the last strip's u run back from nearly 1 to 0.
        for (size_t r = 0; r < rings.size(); ++r)
            for (int s = 0; s <= segments; ++s) {
                const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
                const float cx = std::cos(a), sz = std::sin(a);
                const Vector4 ring = rings[r];
                Vector3 n(cx * ring.z, ring.w, sz * ring.z);
                // A ring with no normal direction gets a vertical one, up when `ring.w` is zero,
                // because `Vertex` cannot normalise a zero vector.
                if (glm::dot(n, n) < 1e-12f) n = Vector3(0, ring.w >= 0 ? 1.0f : -1.0f, 0);
                // v runs from 0 on the first ring to 1 on the last, so at least two rings are
                // needed.
                Vertex({cx * ring.x, ring.y, sz * ring.x}, n,
                       {static_cast<float>(s) / static_cast<float>(segments),
                        static_cast<float>(r) / static_cast<float>(rings.size() - 1)});
            }
        const uint32_t row = static_cast<uint32_t>(segments + 1);
        for (uint32_t r = 0; r + 1 < rings.size(); ++r)
            for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
                // a and b lie on ring r, d and c above them on the next ring. With first 0, row
                // 25, r 1 and s 2 they are 27, 28, 53 and 52.
                const uint32_t a = first + r * row + s, b = a + 1, c = a + row + 1, d = a + row;
                // Skip the degenerate halves at the poles.
                if (rings[r].x > 1e-6f) Triangle(a, b, c);
                // This half has its edge c-d on the next ring, the other has a-b on ring r, so
                // each is tested against its own ring's radius. The tolerance matters because the
                // sine at a pole need not come out as exactly zero.
                if (rings[r + 1].x > 1e-6f) Triangle(a, c, d);
            }
    }
    // A flat disc at height y facing up (+1) or down (-1).
    void Disc(float radius, float y, float facing, int segments) {
        // The disc has its own rim vertices with a vertical normal. Sharing the side's vertices
        // would smooth the shading over the edge.
        const Vector3 n(0, facing, 0);
        const uint32_t centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(_m.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, n,
                   {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
            Triangle(centre, first + s, first + s + 1);
    }

private:
    Mesh& _m;
};

// The sphere takes half of this as its bands and each capsule cap a quarter: 12 and 6 here. A
// multiple of four keeps both divisions exact.
constexpr int kSegments = 24;

}  // namespace

std::unique_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    auto mesh = std::make_unique<Mesh>();
    mesh->primitive = type;
    mesh->Build(type);
    return mesh;
}

void Mesh::OnLoaded() {
    // A mesh without a primitive is left alone, since `Build` would empty arrays filled by other
    // means.
    if (primitive != PrimitiveType::None) Build(primitive);
}

void Mesh::Build(PrimitiveType type) {
    // The builder only appends, so old geometry has to go first. Tangents stay empty, as no shape
    // here makes them.
    vertices.clear();
    normals.clear();
    uv.clear();
    tangents.clear();
    triangles.clear();
    MeshBuilder b(*this);
    switch (type) {
        case PrimitiveType::None:
            break;
        case PrimitiveType::Cube:
            for (int axis = 0; axis < 3; ++axis)
                for (float sign : {-1.0f, 1.0f}) {
                    Vector3 n(0.0f), u(0.0f), v(0.0f);
                    // For axis 0 and sign -1, n is (-1,0,0), u (0,0.5,0) and v (0,0,0.5), so the
                    // face is centred at x = -0.5 with sides of 1. The corner order suits the
                    // positive side, and `Triangle` swaps it for the negative one. Four vertices
                    // per face, 24 in all, keep the edges hard.
                    n[axis] = sign;
                    u[(axis + 1) % 3] = 0.5f;
                    v[(axis + 2) % 3] = 0.5f;
                    b.Face(n * 0.5f, u, v, n);
                }
            break;
        case PrimitiveType::Sphere: {
            std::vector<Vector4> rings;
            for (int i = 0; i <= kSegments / 2; ++i) {
                const float a = kPi * static_cast<float>(i) / static_cast<float>(kSegments / 2);
                // Rings climb from the bottom pole to the top one. At i = 0, y is -1 and r is 0;
                // at i = 6, the equator, y is 0 and r is 1. (r, y) has unit length, so it serves
                // as the normal and, halved, as the position.
                const float y = -std::cos(a), r = std::sin(a);
                rings.emplace_back(r * 0.5f, y * 0.5f, r, y);
            }
            b.Revolve(rings, kSegments);
            break;
        }
        case PrimitiveType::Cylinder:
            // Both rings have a horizontal normal, so the side is shaded as upright; the discs
            // then close the ends.
            b.Revolve({{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}, kSegments);
            b.Disc(0.5f, 1.0f, 1.0f, kSegments);
            b.Disc(0.5f, -1.0f, -1.0f, kSegments);
            break;
        case PrimitiveType::Capsule: {
            std::vector<Vector4> rings;
            // The caps put their equators at y = -0.5 and y = 0.5. `Revolve` joins these two rings
            // like any neighbours, which makes the straight side, and the poles land at y = -1 and
            // y = 1.
            const int half = kSegments / 4;
            for (int i = 0; i <= half; ++i) {  // bottom cap, pole to equator
                const float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(half);
                rings.emplace_back(std::sin(a) * 0.5f, -0.5f - std::cos(a) * 0.5f, std::sin(a), -std::cos(a));
            }
            for (int i = 0; i <= half; ++i) {  // top cap, equator to pole
                const float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(half);
                rings.emplace_back(std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f, std::cos(a), std::sin(a));
            }
            b.Revolve(rings, kSegments);
            break;
        }
        case PrimitiveType::Plane: {
            // Ten cells a side need 11 x 11 = 121 vertices, at whole units from -5 to 5. The
            // texture spans the plane once, not once per cell.
            const int cells = 10;
            const uint32_t first = static_cast<uint32_t>(vertices.size());
            for (int z = 0; z <= cells; ++z)
                for (int x = 0; x <= cells; ++x)
                    b.Vertex({static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f}, {0, 1, 0},
                             {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
            for (uint32_t z = 0; z < cells; ++z)
                for (uint32_t x = 0; x < cells; ++x) {
                    const uint32_t a = first + z * (cells + 1) + x;
                    // A row holds 11 vertices, so the first cell uses 0, 1, 12 and 11, going round
                    // its rim.
                    b.Quad(a, a + 1, a + cells + 2, a + cells + 1);
                }
            break;
        }
        case PrimitiveType::Quad:
            b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
            break;
        case PrimitiveType::Cone: {
            // The side's normal leans up by the slope: radius 0.5 over height 1.
            const float len = std::sqrt(1.0f + 0.25f);
            // The apex is a ring of zero radius, not one shared vertex, so its normals can differ
            // around the cone. The normal's parts come to about 0.894 outward and 0.447 up.
            b.Revolve({{0.5f, -0.5f, 1.0f / len, 0.5f / len}, {0.0f, 0.5f, 1.0f / len, 0.5f / len}},
                      kSegments);
            b.Disc(0.5f, -0.5f, -1.0f, kSegments);
            break;
        }
    }
    // `None` gets here too and ends as an empty mesh with default bounds.
    RecalculateBounds();
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the box of a mesh that
    // lies away from it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.0f));
    // One or two leftover indices at the end form no triangle and are ignored.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // A triangle with an index past the vertices is passed over, as it would read and write
        // outside the arrays.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) {
        const float length = glm::length(n);
        n = length > 1e-12f ? n / length : Vector3(0.0f);
    }
    MarkChanged();
}

void Mesh::CombineMeshes(std::span<const CombineInstance> instances, bool useMatrices) {
    bool withNormals = true, withUv = true, withTangents = true;
    size_t vertexCount = 0, indexCount = 0;
    for (const CombineInstance& ci : instances) {
        if (!ci.mesh) continue;
        const Mesh& m = *ci.mesh;
        // One mesh without normals drops them for the whole result, because a partly filled array
        // would no longer line up with the vertices. An empty mesh has matching sizes and drops
        // nothing.
        withNormals = withNormals && m.normals.size() == m.vertices.size();
        withUv = withUv && m.uv.size() == m.vertices.size();
        withTangents = withTangents && m.tangents.size() == m.vertices.size();
        vertexCount += m.vertices.size();
        indexCount += m.triangles.size();
    }
    // Built aside: an instance may be this mesh itself.
    std::vector<Vector3> outVertices, outNormals;
    std::vector<Vector2> outUv;
    std::vector<Vector4> outTangents;
    std::vector<uint32_t> outTriangles;
    outVertices.reserve(vertexCount);
    outTriangles.reserve(indexCount);
    if (withNormals) outNormals.reserve(vertexCount);
    if (withUv) outUv.reserve(vertexCount);
    if (withTangents) outTangents.reserve(vertexCount);
    for (const CombineInstance& ci : instances) {
        if (!ci.mesh) continue;
        const Mesh& m = *ci.mesh;
        const Matrix4x4 place = useMatrices ? ci.transform : Matrix4x4(1.0f);
        const glm::mat3 turn = glm::mat3(place);
        // The inverse transpose keeps normals perpendicular under uneven scale: with scale
        // (2,1,1), normal (1,1,0) becomes (0.5,1,0) before normalising. Tangents lie along the
        // surface, so they use `turn` itself.
        const glm::mat3 normalTurn = glm::transpose(glm::inverse(turn));
        // A mirroring matrix turns the faces inside out: their winding is reversed to match.
        const bool mirrored = glm::determinant(turn) < 0.0f;
        // Taken before this instance's vertices are added: after 24 earlier vertices, its index 3
        // becomes 27.
        const uint32_t base = static_cast<uint32_t>(outVertices.size());
        for (const Vector3& v : m.vertices) outVertices.push_back(Vector3(place * Vector4(v, 1.0f)));
        if (withNormals)
            for (const Vector3& n : m.normals) {
                const Vector3 turned = normalTurn * n;
                const float length = glm::length(turned);
                outNormals.push_back(length > 1e-12f ? turned / length : Vector3(0.0f));
            }
        if (withUv) outUv.insert(outUv.end(), m.uv.begin(), m.uv.end());
        if (withTangents)
            for (const Vector4& t : m.tangents) {
                const Vector3 turned = turn * Vector3(t);
                const float length = glm::length(turned);
                outTangents.emplace_back(length > 1e-12f ? turned / length : Vector3(0.0f), t.w);
            }
        for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
            const uint32_t a = base + m.triangles[i], b = base + m.triangles[i + 1],
                           c = base + m.triangles[i + 2];
            if (mirrored)
                outTriangles.insert(outTriangles.end(), {a, c, b});
            else
                outTriangles.insert(outTriangles.end(), {a, b, c});
        }
    }
    // Attributes that were dropped arrive as empty arrays, so the mesh's former ones do not linger
    // beside the new vertices.
    vertices = std::move(outVertices);
    normals = std::move(outNormals);
    uv = std::move(outUv);
    tangents = std::move(outTangents);
    triangles = std::move(outTriangles);
    RecalculateBounds();
    MarkChanged();
}

}  // namespace engine
