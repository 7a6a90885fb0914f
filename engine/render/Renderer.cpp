#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::~Renderer() {
    if (_system) _system->RemoveRenderer(*this);
}

void Renderer::OnCreate() {
    RenderSystem::Current().AddRenderer(*this);
}

void Renderer::OnDestroy() {
    if (_system) _system->RemoveRenderer(*this);
}

Material* Renderer::sharedMaterial() const {
    return _sharedMaterials.empty() ? nullptr : _sharedMaterials[0].get();
}

void Renderer::SetSharedMaterial(Material* m) {
    _ownMaterials.clear();
    _sharedMaterials.assign(1, Ref<Material>(m));
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> list) {
    _ownMaterials.clear();
    _sharedMaterials = std::move(list);
}

void Renderer::MakeOwnMaterials() {
    if (!_ownMaterials.empty() || _sharedMaterials.empty()) return;
    for (Ref<Material>& shared : _sharedMaterials) {
        auto own = shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>();
        shared = own.get();
        _ownMaterials.push_back(std::move(own));
    }
}

Material* Renderer::material() {
    MakeOwnMaterials();
    return sharedMaterial();
}

std::vector<Material*> Renderer::materials() {
    MakeOwnMaterials();
    std::vector<Material*> out;
    for (const auto& m : _sharedMaterials) out.push_back(m.get());
    return out;
}

Bounds Renderer::bounds() const {
    return KeptBounds();
}

const Bounds& Renderer::KeptBounds() const {
    const Bounds local = localBounds();
    bool moved = _boundsVersion == 0 || !(local == _keptLocal);
    // A transform written since has itself or an ancestor stamped later.
    for (const Transform* t = &transform(); t && !moved; t = t->parent())
        moved = t->changeStamp() > _keptStamp;
    if (moved) {
        _keptWorld = BoundsUnder(transform().localToWorldMatrix());
        _keptLocal = local;
        _keptStamp = Transform::ChangeCount();
        if (++_boundsVersion == 0) _boundsVersion = 1;
    }
    return _keptWorld;
}

Bounds Renderer::BoundsUnder(const Matrix4x4& m) const {
    const Bounds local = localBounds();
    const Vector3 c = local.center, e = local.extents;
    Bounds world;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y),
                             c.z + ((i & 4) ? e.z : -e.z));
        const Vector3 p = Vector3(m * Vector4(corner, 1.0f));
        if (first) {
            world = Bounds(p, Vector3(0.0f));
            first = false;
        } else {
            world.Encapsulate(p);
        }
    }
    return world;
}

Bounds MeshRenderer::localBounds() const {
    if (_filterGeneration != MeshFilter::generation()) {
        _filter = gameObject().GetComponent<MeshFilter>();
        _filterGeneration = MeshFilter::generation();
    }
    const MeshFilter* filter = _filter;
    const Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    return mesh ? mesh->bounds : Bounds();
}

}  // namespace engine
