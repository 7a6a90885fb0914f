/*
 * Tests the spheres of each group against its camera in the rendering phase and reports changes
 * through a callback. Groups join a world service made on first use. Service and group point at
 * each other, so whichever goes first clears the other's pointer.
 */
#include "engine/render/VisibilityGroup.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"

namespace engine {

/// The world's visibility groups, evaluated in the rendering phase.
class VisibilityGroupService : public WorldService {
public:
    static VisibilityGroupService& Of(World& world) {
        if (auto* s = world.GetService<VisibilityGroupService>()) return *s;
        auto owned = std::make_unique<VisibilityGroupService>();
        VisibilityGroupService* s = owned.get();
        world.AddService(std::move(owned));
        return *s;
    }
    ~VisibilityGroupService() override {
        for (VisibilityGroup* g : _groups)
            if (g) g->_service = nullptr;
    }
    void Add(VisibilityGroup& g) {
        g._service = this;
        _groups.push_back(&g);
    }
    void Remove(VisibilityGroup& g) {
        auto it = std::find(_groups.begin(), _groups.end(), &g);
        // Emptying the slot instead of erasing it keeps the indexes valid when a callback disposes
        // of another group during OnRender.
        if (it != _groups.end()) *it = nullptr;
        g._service = nullptr;
        if (!_evaluating) Compact();
    }
    void OnRender() override {
        _evaluating = true;
        // Callbacks may make new groups: only those present at the start are evaluated.
        const size_t n = _groups.size();
        for (size_t i = 0; i < n; ++i)
            if (VisibilityGroup* g = _groups[i]) g->Evaluate();
        _evaluating = false;
        Compact();
    }

private:
    void Compact() { std::erase(_groups, nullptr); }
    std::vector<VisibilityGroup*> _groups;
    bool _evaluating = false;
};

VisibilityGroup::VisibilityGroup() {
    // Without a current world the group joins nothing: it counts as disposed and is not evaluated.
    if (World::HasCurrent()) VisibilityGroupService::Of(World::Current()).Add(*this);
}

VisibilityGroup::~VisibilityGroup() {
    Dispose();
}

void VisibilityGroup::Dispose() {
    if (_service) _service->Remove(*this);
}

void VisibilityGroup::SetBoundingSpheres(const std::vector<BoundingSphere>& spheres) {
    _spheres = spheres;
    // -1 equals neither 0 nor 1, so the next evaluation reports every sphere.
    _visible.assign(_spheres.size(), -1);
}

void VisibilityGroup::Evaluate() {
    const Camera* camera = targetCamera.get();
    const bool looking = camera && camera->isActiveAndEnabled();
    for (size_t i = 0; i < _spheres.size(); ++i) {
        const BoundingSphere& s = _spheres[i];
        // Radius 3 gives a box size of 6 on each axis; a negative radius counts as 0.
        const bool visible =
            looking && camera->SeesBounds(Bounds(s.position, Vector3(2.0f * std::max(s.radius, 0.0f))));
        const signed char before = _visible[i];
        // Stored before the callback, so IsVisible already gives the new state there.
        _visible[i] = visible ? 1 : 0;
        if (before == _visible[i]) continue;
        if (onStateChanged) onStateChanged({static_cast<int>(i), visible, before == 1});
        if (!_service) return;  // disposed by the callback after all
    }
}

}  // namespace engine
