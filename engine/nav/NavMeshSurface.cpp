#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void NavMeshBuildSettings::Describe(Fields<NavMeshBuildSettings>& f) {
    f.Field("agentRadius", &NavMeshBuildSettings::agentRadius).Min(0.0);
    f.Field("agentHeight", &NavMeshBuildSettings::agentHeight).Min(0.0);
    f.Field("agentClimb", &NavMeshBuildSettings::agentClimb).Min(0.0);
    f.Field("agentSlope", &NavMeshBuildSettings::agentSlope).Min(0.0).Max(89.9);
    f.Field("cellSize", &NavMeshBuildSettings::cellSize).Min(0.01);
    f.Field("cellHeight", &NavMeshBuildSettings::cellHeight).Min(0.01);
    f.Field("regionMinSize", &NavMeshBuildSettings::regionMinSize).Min(0.0);
    f.Field("regionMergeSize", &NavMeshBuildSettings::regionMergeSize).Min(0.0);
    f.Field("edgeMaxLength", &NavMeshBuildSettings::edgeMaxLength).Min(0.0);
    f.Field("edgeMaxError", &NavMeshBuildSettings::edgeMaxError).Min(0.0);
    f.Field("vertsPerPoly", &NavMeshBuildSettings::vertsPerPoly).Min(3).Max(6);
    f.Field("detailSampleDistance", &NavMeshBuildSettings::detailSampleDistance).Min(0.0);
    f.Field("detailSampleMaxError", &NavMeshBuildSettings::detailSampleMaxError).Min(0.0);
}

bool NavMeshSurface::BuildNavMesh() {
    return NavMesh::BuildFromScene(gameObject().scene(), settings, walkableLayers, carveLayers);
}

void NavMeshSurface::OnEnable() {
    _listener = SceneManager::sceneLoaded().AddListener([this](Scene scene, LoadSceneMode) {
        if (scene == gameObject().scene()) BuildNavMesh();
    });
}

void NavMeshSurface::OnDisable() {
    if (_listener != 0) SceneManager::sceneLoaded().RemoveListener(_listener);
    _listener = 0;
}

}  // namespace engine
