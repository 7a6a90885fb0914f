#pragma once

#include <algorithm>
#include <cmath>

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

}  // namespace navtest
