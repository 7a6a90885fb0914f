#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

/// What a scene's navmesh is built from: its static, solid colliders on the given layers.
///
/// - Taken: colliders that are enabled, on objects active in the hierarchy, not triggers, and
///   not part of a rigid body (bodies move; the navmesh does not).
/// - On a carve layer every shape carves its box: a box collider its own (placed by its
///   transform), a mesh collider the box of its vertices, a sphere or capsule its world
///   bounds. A collider on both kinds of layer carves.
/// - On a walkable layer box colliders give their surface (the top is the ground) and mesh
///   colliders their triangles, as placed by their transforms; floors must face up (see
///   `NavMeshBuildMesh`). Spheres and capsules are not ground and are left out.
/// All walkable triangles go into one mesh of area 0.
NavMeshBuildSources GatherNavMeshSources(Scene scene, LayerMask walkableLayers, LayerMask carveLayers);

/// "Terrain, Rocks" for a mask, "(none)" for an empty one; for messages.
std::string LayerNames(LayerMask mask);

}  // namespace engine
