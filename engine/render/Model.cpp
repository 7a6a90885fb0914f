/*
 * Reads binary glTF files into the engine's meshes and keeps one loaded copy of a model per world.
 * A file passes a size limit, a signature test and a check of its raw indices before the importer
 * parses it from memory. The resulting scene is copied mesh by mesh, mirrored in X to suit the
 * left-handed world, with limits tested before the copying. The store looks in its loaded models
 * first, goes to the file only when needed, and resolves "model#mesh" references to single meshes.
 */
#include "engine/render/Model.h"

#include <algorithm>
#include <cstring>

#include <assimp/material.h>
#include <assimp/mesh.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/IOSystem.hpp>
#include <assimp/Importer.hpp>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/serialize/Content.h"

namespace engine {

namespace {

// The importer may follow a file's references to other files ("uri" of a buffer or an
// image); a model is one file, so every such opening fails.
class NoFiles : public Assimp::IOSystem {
public:
    bool Exists(const char*) const override { return false; }
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char*, const char*) override { return nullptr; }
    void Close(Assimp::IOStream* stream) override { delete stream; }
};

// The mesh, when there is one, is named in the message.
LoadError Fail(const std::filesystem::path& file, const std::string& /*mesh*/, std::string message) {
    return LoadError{file.string(), "", "", std::move(message)};
}

// An unnamed mesh is labelled by its index in the scene: index 2 of model crate gives "mesh
// 'crate##2'".
std::string MeshLabel(const std::string& model, const aiMesh& m, unsigned index) {
    const std::string n = m.mName.length ? std::string(m.mName.C_Str()) : "#" + std::to_string(index);
    return "mesh '" + model + "#" + n + "'";
}

// Copied instead of read through a cast pointer, as `p` may have any alignment. The caller makes
// sure that four bytes are there.
uint32_t U32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The importer drops a triangle whose index passes its vertices without a word, so indices
// are checked here, in the file's own data: every primitive's index against its vertex count.
// Structure the importer checks itself (chunks, accessor types) is left to it.
std::string FirstIndexPastTheVertices(const std::vector<char>& data, const std::string& model) {
    using nlohmann::json;
    // The JSON length is read at byte 12 and its text starts at byte 20, so a shorter file has
    // nothing to check. An empty result means no bad index was found, not that the file is valid.
    if (data.size() < 20) return {};
    const size_t jsonBytes = U32(data.data() + 12);
    // Subtracting 20 cannot wrap after the size test above, and it keeps the parse within the
    // data.
    if (U32(data.data() + 16) != 0x4E4F534Au || jsonBytes > data.size() - 20) return {};
    const json doc =
        json::parse(data.begin() + 20, data.begin() + 20 + static_cast<long>(jsonBytes), nullptr, false);
    // With exceptions turned off, a failed parse gives a discarded value, which is not an object
    // either.
    if (!doc.is_object()) return {};
    std::string_view bin;
    // The binary chunk follows the JSON directly. Its stated length is cut to the bytes really
    // present, and without such a chunk `bin` stays empty, so stored indices then fail the range
    // test below.
    const size_t binAt = 20 + jsonBytes;
    if (binAt + 8 <= data.size() && U32(data.data() + binAt + 4) == 0x004E4942u)
        bin = std::string_view(data.data() + binAt + 8,
                               std::min<size_t>(U32(data.data() + binAt), data.size() - binAt - 8));
    try {
        const json& accessors = doc.at("accessors");
        const json& views = doc.at("bufferViews");
        const json& meshes = doc.at("meshes");
        for (size_t m = 0; m < meshes.size(); ++m) {
            const std::string name = meshes[m].value("name", "#" + std::to_string(m));
            for (const json& prim : meshes[m].at("primitives")) {
                if (!prim.contains("indices")) continue;
                // The number of positions is the limit for this primitive's indices. A missing
                // attribute throws here and ends the check without a message.
                const uint64_t vertices =
                    accessors.at(prim.at("attributes").at("POSITION").get<size_t>()).at("count");
                const json& acc = accessors.at(prim.at("indices").get<size_t>());
                // Without a buffer view the accessor points at no stored bytes to compare.
                if (!acc.contains("bufferView")) continue;
                const json& view = views.at(acc.at("bufferView").get<size_t>());
                const uint64_t count = acc.at("count");
                const int type = acc.at("componentType");
                // The component type gives the bytes per index, for instance 2 for 5123; another
                // type gives 0 and is skipped.
                const size_t size = type == 5121 ? 1 : type == 5123 ? 2 : type == 5125 ? 4 : 0;
                if (size == 0 || count == 0) continue;
                // Without a stated stride the indices are packed, one directly after the other.
                const uint64_t stride = view.value("byteStride", static_cast<uint64_t>(size));
                const uint64_t at =
                    view.value("byteOffset", uint64_t{0}) + acc.value("byteOffset", uint64_t{0});
                // The limits on stride, count and start come first so that the sum after them
                // cannot wrap. With at 100, count 36 and stride and size 2, the last index ends at
                // 100 + 35 * 2 + 2 = 172, which must fit in `bin`. Only buffer 0 is accepted,
                // since `bin` is the one block of data at hand.
                if (view.value("buffer", 0) != 0 || stride < size || stride > 252 || count > bin.size() ||
                    at > bin.size() || at + (count - 1) * stride + size > bin.size())
                    return "mesh '" + model + "#" + name + "' has indices past the end of its data";
                for (uint64_t i = 0; i < count; ++i) {
                    const char* p = bin.data() + at + i * stride;
                    // Zeroed first because one- and two-byte indices fill only the low bytes.
                    uint32_t index = 0;
                    std::memcpy(&index, p, size);  // little-endian, as the format is
                    if (index >= vertices)
                        return "mesh '" + model + "#" + name + "' indexes vertex " + std::to_string(index) +
                               " of " + std::to_string(vertices);
                }
            }
        }
    } catch (const json::exception&) {
        return {};  // malformed: the importer names it
    }
    return {};
}

}  // namespace

// Names are compared exactly and the first match wins if two meshes share one. The model keeps
// ownership of the mesh.
Mesh* Model::Find(std::string_view mesh) const {
    for (const auto& m : meshes)
        if (m->name == mesh) return m.get();
    return nullptr;
}

Result<std::unique_ptr<Model>> ReadModelFile(const std::filesystem::path& file, std::string name) {
    // The size limit is given to the read itself, so a file over it ends here with the read's
    // error.
    auto read = ReadFile(file, ModelLimits::kMaxFileBytes);
    if (!read) return Fail(file, "", read.error());
    const Bytes& bytes = read.value();
    const std::vector<char> data(bytes.begin(), bytes.end());
    // Only glTF binaries: the importer would otherwise guess among every format it knows.
    if (data.size() < 12 || std::memcmp(data.data(), "glTF", 4) != 0)
        return Fail(file, "", "not a glTF binary file (.glb)");

    if (std::string past = FirstIndexPastTheVertices(data, name); !past.empty()) return Fail(file, "", past);

    Assimp::Importer importer;
    importer.SetIOHandler(new NoFiles);  // the importer owns it
    // The "glb" hint names the format, as data in memory has no file extension. Polygons are split
    // into triangles, and points and lines are put in separate meshes. The scene belongs to
    // `importer` and goes with it on return, so whatever is kept must be copied out.
    const aiScene* scene = importer.ReadFileFromMemory(data.data(), data.size(),
                                                       aiProcess_Triangulate | aiProcess_SortByPType, "glb");
    if (!scene) return Fail(file, "", std::string("cannot read the model: ") + importer.GetErrorString());
    if (scene->mNumMeshes == 0) return Fail(file, "", "the model has no mesh");
    if (scene->mNumMeshes > ModelLimits::kMaxMeshes)
        return Fail(file, "",
                    "the model has more than " + std::to_string(ModelLimits::kMaxMeshes) + " meshes");

    auto model = std::make_unique<Model>();
    model->name = name;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        const aiMesh* src = scene->mMeshes[i];
        if (!src) return Fail(file, "", "mesh " + std::to_string(i) + " is missing");
        const std::string label = MeshLabel(name, *src, i);
        // Points and lines are sorted into meshes of their own; only triangles are drawn.
        if (!(src->mPrimitiveTypes & aiPrimitiveType_TRIANGLE)) continue;
        const size_t nv = src->mNumVertices;
        if (nv == 0 || !src->mVertices) return Fail(file, label, label + " has no vertices");
        if (nv > ModelLimits::kMaxVertices)
            return Fail(file, label,
                        label + " has " + std::to_string(nv) + " vertices (at most " +
                            std::to_string(ModelLimits::kMaxVertices) + ")");
        // Widened before multiplying, so that a huge face count cannot wrap round and pass the
        // limit.
        if (static_cast<size_t>(src->mNumFaces) * 3 > ModelLimits::kMaxIndices)
            return Fail(file, label,
                        label + " has more than " + std::to_string(ModelLimits::kMaxIndices) + " indices");

        // The index counts the scene's meshes, including skipped ones, so "#3" need not be the
        // fourth entry of `model->meshes`.
        auto mesh = std::make_unique<Mesh>(src->mName.length ? std::string(src->mName.C_Str())
                                                             : "#" + std::to_string(i));
        mesh->vertices.reserve(nv);
        mesh->normals.reserve(nv);
        mesh->uv.reserve(nv);
        for (size_t v = 0; v < nv; ++v) {
            const aiVector3D& p = src->mVertices[v];
            // glTF is right-handed and the world left-handed, so X is negated: (2,1,3) becomes
            // (-2,1,3). The normals and the winding below must follow the same mirror, or the
            // lighting and front faces would disagree with the positions.
            mesh->vertices.emplace_back(-p.x, p.y, p.z);
            if (src->mNormals) {
                const aiVector3D& n = src->mNormals[v];
                mesh->normals.emplace_back(-n.x, n.y, n.z);
            } else {
                // An upward normal stands in when the file has none, and (0, 0) for texture
                // coordinates, to keep these arrays at one entry per vertex.
                mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
            }
            // glTF's texture origin is the top left; the importer has turned it to the bottom
            // left, the world's.
            if (src->mTextureCoords[0])
                mesh->uv.emplace_back(src->mTextureCoords[0][v].x, src->mTextureCoords[0][v].y);
            else
                mesh->uv.emplace_back(0.0f, 0.0f);
        }
        mesh->triangles.reserve(static_cast<size_t>(src->mNumFaces) * 3);
        for (unsigned f = 0; f < src->mNumFaces; ++f) {
            const aiFace& face = src->mFaces[f];
            if (face.mNumIndices != 3) continue;
            // The mirror of X turns the file's front faces round: the winding is reversed.
            for (unsigned k : {0u, 2u, 1u}) {
                // Corners 5, 6, 7 are stored as 5, 7, 6. The range test guards the arrays that
                // later code reads through these indices.
                if (face.mIndices[k] >= nv)
                    return Fail(file, label,
                                label + " indexes vertex " + std::to_string(face.mIndices[k]) + " of " +
                                    std::to_string(nv));
                mesh->triangles.push_back(face.mIndices[k]);
            }
        }
        // Reached when no face had exactly three corners.
        if (mesh->triangles.empty()) return Fail(file, label, label + " has no triangles");

        if (src->mMaterialIndex < scene->mNumMaterials && scene->mMaterials[src->mMaterialIndex]) {
            const aiMaterial& mat = *scene->mMaterials[src->mMaterialIndex];
            aiString matName;
            if (mat.Get(AI_MATKEY_NAME, matName) == AI_SUCCESS) mesh->materialName = matName.C_Str();
            aiColor4D c;
            // The base colour is preferred and the diffuse one is tried only if that is absent.
            // With neither, the mesh keeps its default white.
            if (mat.Get(AI_MATKEY_BASE_COLOR, c) == AI_SUCCESS ||
                mat.Get(AI_MATKEY_COLOR_DIFFUSE, c) == AI_SUCCESS)
                mesh->color = Color(c.r, c.g, c.b, c.a);
        }
        // Needs the finished vertices, as the bounds are not updated while they are added.
        mesh->RecalculateBounds();
        model->meshes.push_back(std::move(mesh));
    }
    // This is the case of a scene holding only points or lines, whose meshes were all skipped
    // above.
    if (model->meshes.empty()) return Fail(file, "", "the model has no triangles");
    return model;
}

// Returns the world's store, making it on first use. The plain pointer is taken before the move,
// because `owned` is empty afterwards; from then on the world holds the store.
ModelStore& ModelStore::Of(World& world) {
    if (auto* s = world.GetService<ModelStore>()) return *s;
    auto owned = std::make_unique<ModelStore>(world);
    ModelStore* s = owned.get();
    world.AddService(std::move(owned));
    return *s;
}

// A model already loaded is returned without touching the file. A failed load is not remembered,
// so the next call tries again. Returned pointers survive later loads, since the list holds
// pointers to the models and growing it does not move the models themselves.
Result<const Model*> ModelStore::LoadModel(std::string_view name) {
    for (const auto& m : _models)
        if (m->name == name) return static_cast<const Model*>(m.get());
    const Content& content = Content::Of(_world);
    auto file = content.MediaFile("models", ".glb", name);
    if (!file)
        return LoadError{
            (content.root() / "models").string(), "", "",
            "no model '" + std::string(name) + "' (no file models/" + std::string(name) + ".glb)"};
    auto read = ReadModelFile(*file, std::string(name));
    if (!read) return read.error();
    _models.push_back(std::move(read.value()));
    return static_cast<const Model*>(_models.back().get());
}

Result<Mesh*> ModelStore::LoadMesh(std::string_view reference) {
    // A reference may come with the asset prefix or without it; the rest of the method sees the
    // bare "model#mesh" form.
    if (IsModelAssetName(reference)) reference.remove_prefix(kAssetPrefix.size());
    // "crate#lid" has its mark at 5 and splits into model "crate" and mesh "lid". "crate", "#lid"
    // and "crate#" are refused, as one part would be missing.
    const size_t hash = reference.rfind('#');
    if (hash == std::string_view::npos || hash == 0 || hash + 1 == reference.size())
        return LoadError{
            "", "", "",
            "a model's mesh is named \"models/<model>#<mesh>\", not \"" + std::string(reference) + "\""};
    const std::string_view modelName = reference.substr(0, hash), meshName = reference.substr(hash + 1);
    Result<const Model*> model = LoadModel(modelName);
    if (!model) return model.error();
    // The mesh stays owned by the stored model and is the same object for every caller, so a
    // change to it shows wherever it is used.
    if (Mesh* m = model.value()->Find(meshName)) return m;
    // Asked again only to name the file in the error; if it can no longer be found, the model's
    // name stands in.
    auto file = Content::Of(_world).MediaFile("models", ".glb", modelName);
    std::string names;
    // Listing the names the model does have lets a misspelt reference be corrected from the
    // message alone.
    for (const auto& m : model.value()->meshes) names += (names.empty() ? "" : ", ") + m->name;
    return LoadError{file ? file->string() : std::string(modelName), "", "",
                     "model '" + std::string(modelName) + "' has no mesh '" + std::string(meshName) +
                         "' (it has " + names + ")"};
}

}  // namespace engine
