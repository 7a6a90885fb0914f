#pragma once

namespace engine {

class TypeRegistry;

/// Rendering types by name: Camera, MeshFilter, MeshRenderer. Materials and meshes are not
/// content assets yet: code gives renderers their materials and filters their meshes.
void RegisterRender(TypeRegistry& registry);

}  // namespace engine
