#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"

namespace navtest {

using engine::Vector3;

/// A flat rectangle at height y from (x0, z0) to (x1, z1), wound to face up (or down).
inline engine::NavMeshBuildMesh Floor(float x0, float z0, float x1, float z1, float y = 0.0f,
                                      bool facingDown = false) {
    engine::NavMeshBuildMesh m;
    m.vertices = {{x0, y, z0}, {x0, y, z1}, {x1, y, z0}, {x1, y, z1}};
    m.indices = facingDown ? std::vector<int>{0, 2, 1, 2, 3, 1} : std::vector<int>{0, 1, 2, 2, 1, 3};
    return m;
}

inline engine::NavMeshBuildBox Box(Vector3 center, Vector3 size, float yawDegrees = 0.0f) {
    return engine::NavMeshBuildBox{center, size, engine::AngleAxis(yawDegrees, Vector3(0.0f, 1.0f, 0.0f))};
}

/// Horizontal distance from a point to a box's footprint (0 inside).
inline float DistanceToFootprint(const engine::NavMeshBuildBox& box, Vector3 p) {
    Vector3 local = glm::inverse(box.rotation) * (p - box.center);
    const float dx = std::max(std::abs(local.x) - box.size.x * 0.5f, 0.0f);
    const float dz = std::max(std::abs(local.z) - box.size.z * 0.5f, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

/// Smallest horizontal distance between a polyline and a box's footprint, sampled every cm.
inline float ClearanceOf(const std::vector<Vector3>& corners, const engine::NavMeshBuildBox& box) {
    float best = 1e30f;
    for (size_t i = 1; i < corners.size(); ++i) {
        const Vector3 a = corners[i - 1], b = corners[i];
        const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / 0.01f));
        for (int k = 0; k <= steps; ++k)
            best = std::min(best, DistanceToFootprint(box, a + (b - a) * (static_cast<float>(k) / steps)));
    }
    return best;
}

inline float Horizontal(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// Walkers go along the corridors of `trips` toward each next corner in short steps, dropping
/// the polygons they pass; at each step the next corner over the kept portals, from the walker,
/// from beside it, from right on the corner and from far off the first polygon, must be
/// Detour's own to the bit. Adds the starts compared and the polygons passed.
inline void ExpectKeptPortalCornersAsDetours(const engine::NavMeshData& mesh,
                                             const std::vector<std::pair<Vector3, Vector3>>& trips,
                                             int& compared, int& turned) {
    const Vector3 reach = mesh.agentReach();
    auto same = [](const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; };

    engine::NavMeshPortals portals;
    for (const auto& [from, to] : trips) {
        SCOPED_TRACE(testing::Message() << "trip from " << from.x << ", " << from.z);
        engine::NavMeshLocation at = mesh.FindNearest(from, reach, engine::NavMesh::AllAreas);
        const engine::NavMeshLocation end = mesh.FindNearest(to, reach, engine::NavMesh::AllAreas);
        ASSERT_TRUE(at && end);
        std::vector<uint32_t> corridor;
        Vector3 reached;
        ASSERT_NE(mesh.FindCorridor(at, end, engine::NavMesh::AllAreas, corridor, reached),
                  engine::NavMeshPathStatus::PathInvalid);
        portals.Clear();
        std::vector<Vector3> corners;
        mesh.Corners(at.position, reached, corridor, corners);
        ASSERT_GE(corners.size(), 2u);
        // Walk toward each next corner in short steps, trying starts around the walker too.
        Vector3 walker = at.position;
        for (int step = 0; step < 400 && corridor.size() > 1; ++step) {
            Vector3 first, corner;
            uint32_t polygon = 0;
            const bool found = mesh.SecondCorner(walker, reached, corridor, first, corner, polygon);
            std::vector<Vector3> starts = {walker};
            const float wobble = 0.37f * static_cast<float>(step % 7) - 1.1f;
            starts.emplace_back(walker.x + wobble, walker.y, walker.z - wobble);
            if (found) starts.push_back(corner);  // right on the corner
            starts.push_back(corners.back());     // far off the first polygon
            for (size_t k = 0; k < starts.size(); ++k) {
                Vector3 expectFirst(0.0f), expectCorner(0.0f), gotFirst(0.0f), gotCorner(0.0f);
                uint32_t expectPolygon = 0, gotPolygon = 0;
                const bool expected =
                    mesh.SecondCorner(starts[k], reached, corridor, expectFirst, expectCorner, expectPolygon);
                const bool got =
                    mesh.SecondCorner(starts[k], reached, corridor, portals, gotFirst, gotCorner, gotPolygon);
                ASSERT_EQ(got, expected) << "step " << step << " start " << k;
                if (!expected) continue;
                ASSERT_TRUE(same(gotFirst, expectFirst) && same(gotCorner, expectCorner))
                    << "step " << step << " start " << k << ": (" << gotCorner.x << ", " << gotCorner.z
                    << ") against (" << expectCorner.x << ", " << expectCorner.z << ")";
                ASSERT_EQ(gotPolygon, expectPolygon) << "step " << step << " start " << k;
                ++compared;
            }
            if (!found) break;
            // On toward the corner; the polygons passed leave the corridor and its portals.
            const Vector3 toward = corner - walker;
            const float length = glm::length(toward);
            const Vector3 next = length < 0.8f ? corner : walker + toward * (0.8f / length);
            const engine::NavMeshLocation moved =
                mesh.FindNearest(next, reach, engine::NavMesh::AllAreas, at.polygon);
            if (!moved) break;
            at = moved;
            walker = moved.position;
            auto it = std::find(corridor.begin(), corridor.end(), at.polygon);
            if (it == corridor.end()) break;
            if (it != corridor.begin()) {
                portals.DropFront(static_cast<size_t>(it - corridor.begin()));
                corridor.erase(corridor.begin(), it);
                ++turned;
            }
        }
    }
}

}  // namespace navtest
