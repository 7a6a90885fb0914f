/*
 * Turns the render system's renderers into sorted draw items and cuts them into runs that share
 * mesh, material and transparency. Build, for a camera's view, and BuildCasters, for shadow
 * casters, each empty both lists, filter and fill the items and end in Finish, so a list holds
 * only the result of its latest call. A batch is an index range into the items and holds only
 * while they keep the order Finish gave them. Items keep plain pointers to meshes and materials,
 * which must outlive their use.
 */
#include "engine/present/DrawList.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/present/MaterialTint.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
const int kColor = Shader::PropertyToID("_Color");
const int kEmission = Shader::PropertyToID("_EmissionColor");

// The block is asked first, so its value hides the material's instead of mixing with it. A null
// material, or one without the property, ends at the fallback.
Vector4 ColorOf(const Material* m, const ShaderProperties& block, int id, const Vector4& fallback) {
    if (block.HasColor(id)) return block.GetColor(id).ToVector4();
    if (m && m->properties().HasColor(id)) return m->properties().GetColor(id).ToVector4();
    return fallback;
}

// An effect's "_TintColor" colours its surface and its glow; its alpha is the surface's
// (a see-through surface blends both by it).
void TintBy(DrawList::Item& item, const Color& tint) {
    const Vector4 t = tint.ToVector4();
    item.color *= t;
    // The glow's fourth component stays as it was; the tint's alpha goes into the surface colour
    // only.
    item.emission = Vector4(Vector3(item.emission) * Vector3(t), item.emission.w);
}
}  // namespace

void DrawList::Build(const RenderSystem& system, const Camera& camera) {
    _items.clear();
    _batches.clear();
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    for (const Renderer* r : system.renderers()) {
        if (!r || !r->isActiveAndEnabled()) continue;
        // The layer number picks one bit of the mask: layer 3 tests bit value 8.
        if (!(camera.cullingMask & (1 << r->gameObject().layer))) continue;
        const auto* filter = r->gameObject().GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
        if (!mesh || mesh->triangles.empty()) continue;
        const Matrix4x4 model = r->transform().localToWorldMatrix();
        if (!camera.SeesBounds(r->BoundsUnder(model))) continue;
        const Material* material = r->sharedMaterial();
        const ShaderProperties& block = r->propertyBlock();
        Item item;
        item.mesh = mesh;
        item.material = material;
        item.model = model;
        // A model's own colour, tinted by the material's or the block's.
        item.color = ColorOf(material, block, kColor, Vector4(1.0f)) * mesh->color.ToVector4();
        // Only a material that has an emission glows, whatever a property block writes (a
        // block is written for every renderer by the game's shared material values).
        item.emission = material && material->properties().HasColor(kEmission)
                            ? ColorOf(material, block, kEmission, Vector4(0.0f, 0.0f, 0.0f, 1.0f))
                            : Vector4(0.0f, 0.0f, 0.0f, 1.0f);
        // Has to come after colour and glow are both set, since it multiplies the values already
        // in the item.
        TintBy(item, TintColorOf(material, &block));
        // Column 3 of the matrix is the object's origin, so depth is measured there and not at the
        // middle of its bounds. With the eye at z = 2 looking along +z, an object at z = 7 gets 5;
        // an origin behind the eye gets a negative depth.
        item.depth = glm::dot(Vector3(item.model[3]) - eye, forward);
        item.transparent = material && material->transparent;
        if (material)
            item.uvTransform = Vector4(material->mainTextureScale.x, material->mainTextureScale.y,
                                       material->mainTextureOffset.x, material->mainTextureOffset.y);
        _items.push_back(item);
    }
    Finish();
}

Bounds DrawList::BuildCasters(const RenderSystem& system, int layerMask) {
    _items.clear();
    _batches.clear();
    Bounds all;
    bool any = false;
    for (const Renderer* r : system.renderers()) {
        if (!r || !r->isActiveAndEnabled() || !(layerMask & (1 << r->gameObject().layer))) continue;
        const Material* material = r->sharedMaterial();
        if (material && material->transparent) continue;
        const auto* filter = r->gameObject().GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
        if (!mesh || mesh->triangles.empty()) continue;
        // Only mesh, material and matrix are filled in; colour, depth and the transparent flag
        // keep their defaults, so Finish orders casters purely by mesh and material.
        Item item;
        item.mesh = mesh;
        item.material = material;
        item.model = r->transform().localToWorldMatrix();
        const Bounds b = r->BoundsUnder(item.model);
        // The first caster's box is taken whole, which keeps the default-made box out of the
        // union. With no caster at all, that default box is what the caller gets.
        if (!any) {
            all = b;
            any = true;
        } else {
            all.Encapsulate(b);
        }
        _items.push_back(item);
    }
    Finish();
    return all;
}

void DrawList::Finish() {
    // Pointer order has no meaning for the picture; it only brings equal mesh and material pairs
    // side by side, which the batching below depends on.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.depth > b.depth;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.material < b.material;
    });
    for (uint32_t i = 0; i < _items.size(); ++i) {
        if (!_batches.empty()) {
            // Comparing with the batch's first item is enough, as each item joined by matching it.
            // Items A/m, A/m, B/m give the batches {0, 2} and {2, 1}.
            const Item& last = _items[_batches.back().first];
            if (last.mesh == _items[i].mesh && last.material == _items[i].material &&
                last.transparent == _items[i].transparent) {
                ++_batches.back().count;
                continue;
            }
        }
        _batches.push_back({i, 1});
    }
}

}  // namespace engine
