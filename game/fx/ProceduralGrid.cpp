/*
 * Builds meshes in code and hands them to a mesh filter on the same object: one path lays out a
 * flat grid, the other merges the meshes found on an object and below it. In both, the component
 * owns the mesh through a `unique_ptr` and sets it as the filter's shared mesh, so the mesh has to
 * live as long as the filter shows it.
 */
#include "game/fx/ProceduralGrid.h"

#include "engine/render/Renderer.h"

namespace game {

using engine::Vector3;

void ProceduralGrid::Generate() {
    engine::MeshFilter* filter = gameObject().GetComponent<engine::MeshFilter>();
    if (!filter) {
        engine::Log::Error("ProceduralGrid '" + gameObject().name + "' needs a MeshFilter on its object",
                           this);
        return;
    }
    _mesh = std::make_unique<engine::Mesh>("Procedural Grid");
    filter->sharedMesh = _mesh.get();
    engine::Mesh& m = *_mesh;
    const int xs = _xSize, zs = _zSize;
    // One more vertex than cells along each side: 50 x 50 cells take 51 * 51 = 2601 vertices.
    const size_t count = static_cast<size_t>((xs + 1) * (zs + 1));
    m.vertices.reserve(count);
    m.uv.reserve(count);
    m.tangents.assign(count, engine::Vector4(1.0f, 0.0f, 0.0f, -1.0f));
    for (int i = 0; i <= zs; ++i)
        for (int j = 0; j <= xs; ++j) {
            // Centred on the origin: with `xs` = 3, x runs -1.5, -0.5, 0.5, 1.5.
            m.vertices.emplace_back(static_cast<float>(j) - static_cast<float>(xs) / 2.0f, 0.0f,
                                    static_cast<float>(i) - static_cast<float>(zs) / 2.0f);
            // The divisions need both sizes to be at least 1.
            m.uv.emplace_back(static_cast<float>(j) / static_cast<float>(xs),
                              static_cast<float>(i) / static_cast<float>(zs));
        }
    m.triangles.reserve(static_cast<size_t>(xs * zs * 6));
    const uint32_t row = static_cast<uint32_t>(xs + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(zs); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(xs); ++j) {
            // Vertices lie row by row, so `a + row` is the neighbour one step along z. With `xs` =
            // 2, cell (i 1, j 1) has `a` = 4 and gives triangles 4, 7, 5 and 5, 7, 8.
            const uint32_t a = i * row + j;
            m.triangles.insert(m.triangles.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    m.RecalculateNormals();
    m.RecalculateBounds();
    m.MarkChanged();
}

void HierarchicalMeshCombiner::OnCreate() {
    // 1. Every filter below, inactive ones too, placed in this object's local space (so the
    //    merged mesh shows where its parts stood wherever this object stands).
    const engine::Matrix4x4 worldToLocal = transform().worldToLocalMatrix();
    std::vector<engine::MeshFilter*> filters = gameObject().GetComponentsInChildren<engine::MeshFilter>(true);
    std::vector<engine::Mesh::CombineInstance> entries;
    entries.reserve(filters.size());
    engine::Material* material = nullptr;
    engine::MeshFilter* own = gameObject().GetComponent<engine::MeshFilter>();
    for (engine::MeshFilter* filter : filters) {
        entries.push_back(
            {filter->sharedMesh.get(), worldToLocal * filter->transform().localToWorldMatrix()});
        // The search goes on past renderers without a material, and `material` stays null if none
        // has one.
        if (!material)
            if (auto* renderer = filter->gameObject().GetComponent<engine::MeshRenderer>())
                material = renderer->sharedMaterial();
        // This object is spared because the merged mesh is drawn on it.
        if (filter != own) filter->gameObject().SetActive(false);
    }
    // 2. A filter and renderer on this object: its own when it has them (reused, not doubled).
    if (!own) own = gameObject().AddComponent<engine::MeshFilter>();
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = gameObject().AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    // 3. The merged mesh.
    _mesh = std::make_unique<engine::Mesh>("Combined Mesh");
    _mesh->CombineMeshes(entries);
    own->sharedMesh = _mesh.get();
    gameObject().SetActive(true);
}

}  // namespace game
