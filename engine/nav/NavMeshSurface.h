#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"

namespace engine {

/// The navigation settings of a scene: put one on an object of the scene, and when the scene
/// has loaded (the scene manager's scene-loaded notice, after its objects were created and
/// before their `OnStart`) the scene's navmesh is built from the colliders on `walkableLayers`
/// and `carveLayers` with `settings` (see `NavMesh::BuildFromScene`). It becomes the current
/// navmesh and goes when the scene is unloaded. A scene without a surface builds no navmesh.
///
/// One navmesh is current at a time: a scene loaded additively with its own surface replaces
/// the navmesh of the scene before it. A surface enabled in a scene that has already loaded
/// builds nothing until `BuildNavMesh` is called.
///
/// The cell size follows the agent (`NavMeshBuildSettings::CellSizeFor`, a third of
/// `agentRadius`) unless the scene sets `settings.cellSize`: the missions' 2 m agents would get
/// cells of 0.67 m, and the missions set 0.5 m. A ground wider than a tile (`tileSize` cells) is
/// built as tiles, several at once, so a mission's 400 m ground does not hold up its load.
class NavMeshSurface : public Behaviour {
public:
    static void Describe(Fields<NavMeshSurface>& f) {
        f.Base<Behaviour>();
        f.Field("settings", &NavMeshSurface::settings);
        f.Field("walkableLayers", &NavMeshSurface::walkableLayers);
        f.Field("carveLayers", &NavMeshSurface::carveLayers);
    }

    NavMeshSurface() { settings.cellSize = 0.0f; }

    NavMeshBuildSettings settings;                               ///< `cellSize` 0: follow the agent
    LayerMask walkableLayers = LayerMask::GetMask({"Terrain"});  ///< walkable ground
    LayerMask carveLayers = LayerMask::GetMask({"Obstacle"});    ///< carved out of it

    /// Builds the navmesh of this surface's scene now; false (logged) when the build fails.
    bool BuildNavMesh();

    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerId _listener = 0;
};

}  // namespace engine
