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
    // A transform written since has itself or an ancestor stamped later; none was when the
    // change count has not moved.
    if (!moved && _keptStamp != Transform::ChangeCount())
        for (const Transform* t = &transform(); t && !moved; t = t->parent())
            moved = t->changeStamp() > _keptStamp;
    if (moved) {
        _keptWorld = PlaceBox(local, transform().localToWorldMatrix());
        _keptLocal = local;
        _keptStamp = Transform::ChangeCount();
        if (++_boundsVersion == 0) _boundsVersion = 1;
    }
    return _keptWorld;
}

Bounds Renderer::BoundsUnder(const Matrix4x4& m) const {
    return PlaceBox(localBounds(), m);
}

// The box around the local box's corners, each placed as m * (corner, 1) places it and taken in
// the same order. glm forms that product as (m0 x + m1 y) + (m2 z + m3 * 1), m3 * 1 being m3, so
// the column products and the last pair are shared between corners without changing a bit.
Bounds Renderer::PlaceBox(const Bounds& local, const Matrix4x4& m) {
    const Vector3 c = local.center, e = local.extents;
    const Vector3 m0(m[0]), m1(m[1]), m2(m[2]), m3(m[3]);
    const Vector3 xs[2] = {m0 * (c.x + -e.x), m0 * (c.x + e.x)};
    const Vector3 ys[2] = {m1 * (c.y + -e.y), m1 * (c.y + e.y)};
    const Vector3 zs[2] = {m2 * (c.z + -e.z) + m3, m2 * (c.z + e.z) + m3};
    const Vector3 xy[4] = {xs[0] + ys[0], xs[1] + ys[0], xs[0] + ys[1], xs[1] + ys[1]};
    Bounds world(xy[0] + zs[0], Vector3(0.0f));
    for (int i = 1; i < 8; ++i) world.Encapsulate(xy[i & 3] + zs[i >> 2]);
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
