/*
 * Declares the serialized ranges of the build settings and ties a surface component to scene
 * loading. OnEnable subscribes to the scene-loaded event, the handler calls BuildNavMesh for the
 * surface's own scene, and OnDisable drops the subscription.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void NavMeshBuildSettings::Describe(Fields<NavMeshBuildSettings>& f) {
    using S = NavMeshBuildSettings;
    f.Field("agentRadius", &S::agentRadius).Min(0.0).Max(kMaxAgentMetres);
    f.Field("agentHeight", &S::agentHeight).Min(0.0).Max(kMaxAgentMetres);
    f.Field("agentClimb", &S::agentClimb).Min(0.0).Max(kMaxAgentMetres);
    f.Field("agentSlope", &S::agentSlope).Min(0.0).Max(89.9);
    f.Field("cellSize", &S::cellSize).Min(0.0).Max(kMaxCellMetres);  // 0: follows the agent
    f.Field("cellHeight", &S::cellHeight).Min(0.01).Max(kMaxCellMetres);
    f.Field("regionMinSize", &S::regionMinSize).Min(0.0).Max(kMaxRegionCells);
    f.Field("regionMergeSize", &S::regionMergeSize).Min(0.0).Max(kMaxRegionCells);
    f.Field("edgeMaxLength", &S::edgeMaxLength).Min(0.0).Max(kMaxEdgeMetres);
    f.Field("edgeMaxError", &S::edgeMaxError).Min(0.0).Max(kMaxErrorCells);
    f.Field("vertsPerPoly", &S::vertsPerPoly).Min(3).Max(6);
    f.Field("detailSampleDistance", &S::detailSampleDistance).Min(0.0).Max(kMaxErrorCells);
    f.Field("detailSampleMaxError", &S::detailSampleMaxError).Min(0.0).Max(kMaxErrorCells);
}

float NavMeshBuildSettings::CellSizeFor(float agentRadius) {
    // Written as a negated test so that NaN takes the default cell size too, as zero and negative
    // radii do.
    if (!(agentRadius > 0.0f)) return NavMeshBuildSettings{}.cellSize;
    // A radius of 2 gives about 0.67; a radius of 0.1 would give 0.033 and is raised to 0.05.
    return std::clamp(agentRadius / 3.0f, 0.05f, kMaxCellMetres);
}

bool NavMeshSurface::BuildNavMesh() {
    // Works on a copy: the stored cellSize stays 0, so a later build derives it again from the
    // radius of that time.
    NavMeshBuildSettings built = settings;
    if (!(built.cellSize > 0.0f)) built.cellSize = NavMeshBuildSettings::CellSizeFor(built.agentRadius);
    return NavMesh::BuildFromScene(gameObject().scene(), built, walkableLayers, carveLayers);
}

void NavMeshSurface::OnEnable() {
    _listener = SceneManager::sceneLoaded().AddListener([this](Scene scene, LoadSceneMode) {
        // The event also reports other scenes, which must not trigger a rebuild here.
        if (scene == gameObject().scene()) BuildNavMesh();
    });
}

void NavMeshSurface::OnDisable() {
    if (_listener != 0) SceneManager::sceneLoaded().RemoveListener(_listener);
    // Zero marks "not subscribed", so a repeated disable removes nothing.
    _listener = 0;
}

}  // namespace engine
