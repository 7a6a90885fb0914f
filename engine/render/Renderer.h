#pragma once

#include <memory>
#include <vector>

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class MeshFilter;
class RenderSystem;

/// Draws an object with its materials. Headless nothing is drawn; what the game reads and
/// writes is kept: the materials, a property block written over them without copying them, the
/// world bounds, and whether any camera sees the renderer.
///
/// `isVisible` is settled in the frame's rendering phase: a renderer is visible when it is
/// enabled on an active object and its bounds meet the view of an enabled camera whose culling
/// mask holds its layer. When that changes, `OnBecameVisible` / `OnBecameInvisible` go to the
/// active, enabled components of its object.
class Renderer : public Behaviour {
public:
    static void Describe(Fields<Renderer>& f) {
        f.Base<Behaviour>();
        f.Field("materials", &Renderer::_sharedMaterials);
    }
    ~Renderer() override;

    /// The first shared material, or null.
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    const std::vector<Ref<Material>>& sharedMaterials() const { return _sharedMaterials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    /// This renderer's own copy of its first material, made on first use (and then shared
    /// by this renderer only): writing it changes no other renderer.
    Material* material();
    /// Own copies of every material, made on first use.
    std::vector<Material*> materials();

    /// Copies the block's values; they are drawn over the materials' until replaced. Reusing
    /// the same size of block every frame allocates nothing.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _propertyBlock; }
    bool HasPropertyBlock() const { return !_propertyBlock.isEmpty(); }
    /// The block's values, read in place (a presenter's per-frame path).
    const MaterialPropertyBlock& propertyBlock() const { return _propertyBlock; }

    /// Bounds in the object's own space: `SetLocalBounds`' (a unit cube around the origin
    /// unless set); a mesh renderer takes its mesh's.
    virtual Bounds localBounds() const { return _localBounds; }
    void SetLocalBounds(const Bounds& b) { _localBounds = b; }
    /// The axis-aligned box around the local bounds placed in the world.
    Bounds bounds() const;
    /// The same for a local-to-world matrix the caller already has (its transform's).
    Bounds BoundsUnder(const Matrix4x4& localToWorld) const;
    bool isVisible() const { return _isVisible; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class RenderSystem;
    void MakeOwnMaterials();

    std::vector<Ref<Material>> _sharedMaterials;
    std::vector<std::unique_ptr<Material>> _ownMaterials;
    MaterialPropertyBlock _propertyBlock;
    Bounds _localBounds{Vector3(0.0f), Vector3(1.0f)};
    bool _isVisible = false;
    RenderSystem* _system = nullptr;
    int _systemSlot = -1;
    // The world bounds as last measured, with the local bounds and the transform write count
    // they were measured at: kept while neither changed (`bounds()` and the render pass read
    // them). `_boundsVersion` counts the measurements.
    const Bounds& KeptBounds() const;
    static Bounds PlaceBox(const Bounds& local, const Matrix4x4& localToWorld);
    mutable Bounds _keptLocal, _keptWorld;
    mutable uint64_t _keptStamp = 0;
    mutable uint32_t _boundsVersion = 0;  // 0: never measured
    // What the render pass last settled: whether the views of `_cullViews` saw the bounds of
    // version `_cullBounds` on layer `_cullLayer`.
    uint64_t _cullViews = 0;  // 0: nothing settled yet
    uint32_t _cullBounds = 0;
    int _cullLayer = -1;
    bool _cullSeen = false;
};

/// A renderer of the mesh in the object's `MeshFilter`: in content,
/// {"type": "MeshRenderer", "materials": [{"asset": "Red"}]} beside
/// {"type": "MeshFilter", "sharedMesh": {"asset": "Cube"}}.
class MeshRenderer : public Renderer {
public:
    static void Describe(Fields<MeshRenderer>& f) { f.Base<Renderer>(); }
    /// The filter's mesh bounds; an empty box at the origin without a mesh.
    Bounds localBounds() const override;

private:
    // The object's first filter, looked up again only when a filter was made or destroyed
    // anywhere since (`MeshFilter::generation`).
    mutable const MeshFilter* _filter = nullptr;
    mutable uint64_t _filterGeneration = 0;
};

}  // namespace engine
