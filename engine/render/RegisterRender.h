#pragma once

namespace engine {

class TypeRegistry;

/// Rendering types by name: Camera, MeshFilter, MeshRenderer, Light, SceneRenderSettings, and
/// the assets Mesh and Material.
void RegisterRender(TypeRegistry& registry);

}  // namespace engine
