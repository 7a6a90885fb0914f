/*
 * Turns a scene's static colliders into navmesh build input and starts the build from it.
 * BuildFromScene calls GatherNavMeshSources, which walks the objects under the scene's roots and
 * sends each accepted collider down one of two paths: AddCarve appends a box to the obstacles,
 * AddGround appends triangles to a single shared ground mesh. The result goes on to Build only if
 * it holds ground; obstacles alone count as a failure.
 */
#include "engine/nav/NavMeshSceneSources.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"

namespace engine {

namespace {

// Centre, size and rotation are kept apart so the box stays oriented instead of growing to a
// world-aligned one. The abs keeps the size positive under mirroring: size (1, 2, 1) with scale
// (-2, 1, 3) gives (2, 2, 3).
NavMeshBuildBox OrientedBox(const Transform& t, const Vector3& localCenter, const Vector3& localSize) {
    NavMeshBuildBox box;
    box.center = t.TransformPoint(localCenter);
    box.size = glm::abs(localSize * t.lossyScale());
    box.rotation = t.rotation();
    return box;
}

void AddCarve(Collider& c, NavMeshBuildSources& out) {
    const Transform& t = c.transform();
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        out.obstacles.push_back(OrientedBox(t, box->center(), box->size()));
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
        // front() below needs at least one vertex, so a mesh without any carves nothing.
        if (mesh->vertices().empty()) return;
        Vector3 lo = mesh->vertices().front(), hi = lo;
        for (const Vector3& v : mesh->vertices()) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        // The extents were taken in local space, so the box turns with the object. Vertices
        // spanning x from 1 to 5 give a local centre of 3 and a size of 4 before the transform
        // applies.
        out.obstacles.push_back(OrientedBox(t, (lo + hi) * 0.5f, hi - lo));
    } else {
        // These bounds are already in world space, hence the identity rotation.
        const Bounds b = c.bounds();
        out.obstacles.push_back(NavMeshBuildBox{b.center, b.size(), QuaternionIdentity()});
    }
}

void AddGround(Collider& c, NavMeshBuildMesh& ground) {
    const Matrix4x4 toWorld = c.transform().localToWorldMatrix();
    if (auto* box = dynamic_cast<BoxCollider*>(&c))
        AppendBoxSurface(ground, toWorld, box->center(), box->size());
    else if (auto* mesh = dynamic_cast<MeshCollider*>(&c))
        AppendTriangles(ground, toWorld, mesh->vertices(), mesh->indices());
}

}  // namespace

std::string LayerNames(LayerMask mask) {
    std::string out;
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        if (!mask.Contains(layer)) continue;
        if (!out.empty()) out += ", ";
        const std::string& name = LayerMask::LayerToName(layer);
        out += name.empty() ? "layer " + std::to_string(layer) : name;
    }
    return out.empty() ? "(none)" : out;
}

NavMeshBuildSources GatherNavMeshSources(Scene scene, LayerMask walkableLayers, LayerMask carveLayers) {
    NavMeshBuildSources out;
    NavMeshBuildMesh ground;
    for (GameObject* root : scene.GetRootGameObjects()) {
        for (Collider* c : root->GetComponentsInChildren<Collider>()) {
            if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody()) continue;
            const int layer = c->gameObject().layer;
            if (carveLayers.Contains(layer))
                AddCarve(*c, out);
            else if (walkableLayers.Contains(layer))
                AddGround(*c, ground);
        }
    }
    // Pushed only when it has triangles, so that an empty meshes list tells the caller that no
    // ground was found.
    if (!ground.indices.empty()) out.meshes.push_back(std::move(ground));
    return out;
}

bool NavMesh::BuildFromScene(Scene scene, const NavMeshBuildSettings& settings) {
    return BuildFromScene(scene, settings, LayerMask::GetMask({"Terrain"}), LayerMask::GetMask({"Obstacle"}));
}

bool NavMesh::BuildFromScene(Scene scene, const NavMeshBuildSettings& settings, LayerMask walkableLayers,
                             LayerMask carveLayers) {
    const std::string name = scene.isLoaded() ? scene.name() : "(not loaded)";
    if (!scene.isLoaded()) {
        Log::Error("navmesh of scene \"" + name +
                   "\": step 0 (gather sources) failed: the scene is not loaded");
        // Hands over null on failure, so that data from an earlier build is not kept as if it
        // belonged to this scene.
        SetNavMeshData(nullptr);
        return false;
    }
    const NavMeshBuildSources sources = GatherNavMeshSources(scene, walkableLayers, carveLayers);
    if (sources.meshes.empty()) {
        Log::Error(
            "navmesh of scene \"" + name +
            "\": step 0 (gather sources) failed: no enabled, solid, static box or mesh collider on the "
            "walkable layers (" +
            LayerNames(walkableLayers) + ")");
        SetNavMeshData(nullptr);
        return false;
    }
    return Build(sources, settings, name, scene);
}

}  // namespace engine
