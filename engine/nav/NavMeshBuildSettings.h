#pragma once

#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

template <typename T>
class Fields;

/// How a navmesh is voxelised and simplified, and which agent it is built for (plain data).
/// Agent values are in metres and degrees; cell values set the resolution of the build.
struct NavMeshBuildSettings {
    /// The editor-set fields, by these names (defined with `NavMeshSurface`).
    static void Describe(Fields<NavMeshBuildSettings>& f);

    // The largest values accepted (their conversions to Recast's whole cells must fit an int).
    static constexpr float kMaxAgentMetres = 100.0f;   ///< agentRadius, agentHeight, agentClimb
    static constexpr float kMaxCellMetres = 10.0f;     ///< cellSize, cellHeight
    static constexpr float kMaxRegionCells = 1000.0f;  ///< regionMinSize, regionMergeSize
    static constexpr float kMaxEdgeMetres = 10000.0f;  ///< edgeMaxLength
    static constexpr float kMaxErrorCells = 1000.0f;   ///< edgeMaxError, the detail settings

    /// The cell size Recast's guidance gives an agent: a third of its radius (kept within the
    /// accepted range; the plain default for an agent without a radius).
    static float CellSizeFor(float agentRadius);

    float agentRadius = 0.5f;    ///< metres; walkable area keeps this far from walls and carved boxes
    float agentHeight = 2.0f;    ///< metres of headroom an agent needs
    float agentClimb = 0.4f;     ///< metres; the highest step an agent walks up
    float agentSlope = 45.0f;    ///< degrees; steeper triangles are not walkable (0..90)
    float cellSize = 0.3f;       ///< metres; horizontal voxel size (a surface's follows its agent)
    float cellHeight = 0.2f;     ///< metres; vertical voxel size (the surface lies up to this above ground)
    float regionMinSize = 8.0f;  ///< cells; smaller isolated patches are dropped (side of a square)
    float regionMergeSize = 20.0f;      ///< cells; smaller regions merge into neighbours
    float edgeMaxLength = 12.0f;        ///< metres; longer border edges are split (0: never)
    float edgeMaxError = 1.3f;          ///< cells; how far a simplified border may stray from the voxels
    int vertsPerPoly = 6;               ///< 3..6
    float detailSampleDistance = 6.0f;  ///< cells; 0 or below 0.9 keeps the polygon surface as is
    float detailSampleMaxError = 1.0f;  ///< cell heights
    /// Cells along a side of a tile: a wider ground is built as tiles, each on its own and
    /// several at once; 0 builds it whole. Set in code only.
    int tileSize = 128;
};

/// Walkable ground given to the builder: world-space triangles. A triangle is walkable when it
/// faces up, that is cross(v1 − v0, v2 − v0) points +Y within `agentSlope`.
struct NavMeshBuildMesh {
    std::vector<Vector3> vertices;  ///< world space
    std::vector<int> indices;       ///< three per triangle
    int area = 0;                   ///< navigation area of its surface, 0..15 (0 is "Walkable")
};

/// A box that carves the navmesh: nothing inside or on top of it is walkable, and the walkable
/// area keeps `agentRadius` from its sides.
struct NavMeshBuildBox {
    Vector3 center{0.0f};                        ///< world space
    Vector3 size{1.0f};                          ///< full extents along its own axes, metres
    Quaternion rotation = QuaternionIdentity();  ///< world rotation
};

/// Appends the surface of a box (`center` and full `size` in the space `toWorld` maps from) as
/// twelve triangles facing out, so that its top is walkable ground.
void AppendBoxSurface(NavMeshBuildMesh& mesh, const Matrix4x4& toWorld, const Vector3& center,
                      const Vector3& size);
/// Appends triangles given in the space `toWorld` maps from. A mirroring transform (negative
/// determinant) has its winding turned back, so the faces keep facing the same way.
void AppendTriangles(NavMeshBuildMesh& mesh, const Matrix4x4& toWorld, const std::vector<Vector3>& vertices,
                     const std::vector<int>& indices);

/// Everything one navmesh is built from.
struct NavMeshBuildSources {
    std::vector<NavMeshBuildMesh> meshes;
    std::vector<NavMeshBuildBox> obstacles;
};

}  // namespace engine
