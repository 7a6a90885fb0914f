/*
 * Merges the bounds found on an object and its children into one box, from renderers in world
 * space or from shared meshes in local space, leaving out very small ones.
 */
#include "game/shell/foundation/BoundsHelper.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace game {

using engine::Bounds;
using engine::Vector3;

Bounds BoundsHelper::GetEncapsulatedBoundsWorldSpace(const engine::GameObject& object, bool includeInactive) {
    const auto renderers = object.GetComponentsInChildren<engine::Renderer>(includeInactive);
    if (renderers.empty()) return Bounds(object.transform().position(), Vector3(1.0f));
    Bounds result;
    bool first = true;
    for (const engine::Renderer* r : renderers) {
        const Bounds b = r->bounds();
        // Compares the squared length, so extents shorter than about 0.032 are skipped.
        if (glm::dot(b.extents, b.extents) < 0.001f) continue;
        if (first) {
            // The first box is copied rather than merged, so the default-built result never
            // becomes part of the union.
            result = b;
            first = false;
        } else {
            result.Encapsulate(b);
        }
    }
    return result;
}

Bounds BoundsHelper::GetEncapsulatedBoundsLocalSpace(const engine::GameObject& object, bool includeInactive) {
    // Meshes only enlarge this starting box, so it is also the result when none qualifies.
    Bounds result(Vector3(0.0f), Vector3(1.0f));
    for (const engine::MeshFilter* filter :
         object.GetComponentsInChildren<engine::MeshFilter>(includeInactive)) {
        const engine::Mesh* mesh = filter->sharedMesh.get();
        if (!mesh || glm::dot(mesh->bounds.extents, mesh->bounds.extents) < 0.1f) continue;
        result.Encapsulate(mesh->bounds);
    }
    return result;
}

}  // namespace game
