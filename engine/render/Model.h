#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/serialize/LoadError.h"

namespace engine {

/// The meshes of one model file: assets/models/<name>.glb, a glTF 2.0 binary file. Each mesh
/// keeps the name it has in the file, its vertices, normals, first texture coordinates and
/// triangles as written, and its material's name and base colour (`Mesh::color`). Node
/// transforms are not applied: a mesh is placed by the object whose filter holds it.
///
/// glTF is right-handed with its right along -X; the world is left-handed with its right along
/// +X, so X is negated on reading, and each triangle's winding is reversed so that its front
/// stays the front (counter-clockwise in the file, clockwise in the world, as `Mesh` has it).
struct Model {
    std::string name;
    std::vector<std::unique_ptr<Mesh>> meshes;
    /// The mesh named `mesh`, or null.
    Mesh* Find(std::string_view mesh) const;
};

/// Model files are outside input: what cannot be read, holds a mesh without triangles or one
/// whose indices pass its vertices, or exceeds these limits is an error naming the file (and
/// the mesh), never a crash.
struct ModelLimits {
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    static constexpr size_t kMaxVertices = 1u << 18;  ///< per mesh
    static constexpr size_t kMaxIndices = 3u << 18;   ///< per mesh
    static constexpr size_t kMaxMeshes = 256;         ///< per file
};

/// Reads one model file; `name` becomes the model's (and prefixes its meshes' names in
/// messages). Reads nothing but that file: references to other files inside it are refused.
[[nodiscard]] Result<std::unique_ptr<Model>> ReadModelFile(const std::filesystem::path& file,
                                                           std::string name);

/// The world's loaded models, by name, each read once.
///
/// In content a mesh of a model is an asset reference: {"asset": "models/HoverCar#Hull"} names
/// the mesh "Hull" of assets/models/HoverCar.glb (`kAssetPrefix`, then the model's path under
/// assets/models without ".glb", "#", the mesh's name). A missing file or mesh is an error that
/// names both.
class ModelStore : public WorldService {
public:
    static constexpr std::string_view kAssetPrefix = "models/";

    explicit ModelStore(World& world) : _world(world) {}
    static ModelStore& Of(World& world);
    [[nodiscard]] Result<const Model*> LoadModel(std::string_view name);
    /// "<model>#<mesh>".
    [[nodiscard]] Result<Mesh*> LoadMesh(std::string_view reference);

private:
    World& _world;  // whose content folder the files are read from
    std::vector<std::unique_ptr<Model>> _models;
};

/// True for an asset reference that names a model's mesh ("models/...").
inline bool IsModelAssetName(std::string_view name) {
    return name.size() > ModelStore::kAssetPrefix.size() &&
           name.substr(0, ModelStore::kAssetPrefix.size()) == ModelStore::kAssetPrefix;
}

}  // namespace engine
