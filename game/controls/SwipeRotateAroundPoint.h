#pragma once

#include <limits>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Orbits its object about a target by swiping (touch or mouse button 0, not over the
/// interface), easing out after release; the wheel changes the distance. Nothing while the
/// game is paused or without a target.
class SwipeRotateAroundPoint : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SwipeRotateAroundPoint>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_target", &SwipeRotateAroundPoint::_target);
        f.Field("distance", &SwipeRotateAroundPoint::distance);
        f.Field("xSpeed", &SwipeRotateAroundPoint::xSpeed);
        f.Field("ySpeed", &SwipeRotateAroundPoint::ySpeed);
        f.Field("yMinLimit", &SwipeRotateAroundPoint::yMinLimit);
        f.Field("yMaxLimit", &SwipeRotateAroundPoint::yMaxLimit);
        f.Field("distanceMin", &SwipeRotateAroundPoint::distanceMin);
        f.Field("distanceMax", &SwipeRotateAroundPoint::distanceMax);
        f.Field("smoothness", &SwipeRotateAroundPoint::smoothness);
    }
    float mouseX = 0.0f, mouseY = 0.0f;  ///< the current swipe deltas
    float x = 0.0f, y = 0.0f;            ///< yaw and pitch, degrees
    float distance = 5.0f;
    float xSpeed = 120.0f, ySpeed = 120.0f;
    float yMinLimit = -20.0f, yMaxLimit = 80.0f;
    float distanceMin = 0.5f, distanceMax = 15.0f;
    float smoothness = 1.0f;

    engine::Transform* target() const { return _target.get(); }
    /// Also takes the radius of a sphere collider on the target when it has one.
    void SetTarget(engine::Transform* value);
    /// Disabled, no target (the radius stays), not dragging, deltas and angles zero.
    void RestartAndDisable();

    void OnCreate() override;
    void OnFrame() override;

private:
    void ReadInput();
    void EaseOut();

    engine::Ref<engine::Transform> _target;
    float _radius = std::numeric_limits<float>::quiet_NaN();  ///< none until a target with a sphere
    bool _isDragging = false;
};

}  // namespace game
