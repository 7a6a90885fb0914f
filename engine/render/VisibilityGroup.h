#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace engine {

class Camera;
class VisibilityGroupService;

/// A sphere tested against a camera's view.
struct BoundingSphere {
    Vector3 position{0.0f};
    float radius = 0.0f;
};

/// What `VisibilityGroup::onStateChanged` receives for one sphere.
struct VisibilityStateChange {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
};

/// Spheres whose visibility to one camera is settled once a frame, in the rendering phase
/// (after every `OnAfterFrame`), instead of each owner testing it. The first evaluation of a
/// sphere always reports its state (as a change from invisible, or to invisible), so an owner
/// learns where it starts; later ones report changes only. A sphere is visible while the
/// target camera is enabled on an active object and the sphere's box meets its view.
///
/// Lives in the current world from construction until `Dispose` (or destruction); made and
/// dropped by a component, it allocates nothing per frame.
class VisibilityGroup {
public:
    VisibilityGroup();
    ~VisibilityGroup();
    VisibilityGroup(const VisibilityGroup&) = delete;
    VisibilityGroup& operator=(const VisibilityGroup&) = delete;

    Ref<Camera> targetCamera;
    /// Called from the rendering phase; must not dispose of this group.
    std::function<void(const VisibilityStateChange&)> onStateChanged;

    /// Replaces the spheres; each starts unevaluated.
    void SetBoundingSpheres(const std::vector<BoundingSphere>& spheres);
    void SetBoundingSphere(int index, const BoundingSphere& sphere) {
        _spheres.at(static_cast<size_t>(index)) = sphere;
    }
    int sphereCount() const { return static_cast<int>(_spheres.size()); }
    const BoundingSphere& sphere(int index) const { return _spheres.at(static_cast<size_t>(index)); }
    bool IsVisible(int index) const { return _visible.at(static_cast<size_t>(index)) == 1; }
    /// Leaves the world: no more evaluations or callbacks.
    void Dispose();
    bool disposed() const { return _service == nullptr; }

private:
    friend class VisibilityGroupService;
    void Evaluate();

    std::vector<BoundingSphere> _spheres;
    std::vector<signed char> _visible;  // -1 unevaluated, 0, 1
    VisibilityGroupService* _service = nullptr;
};

}  // namespace engine
