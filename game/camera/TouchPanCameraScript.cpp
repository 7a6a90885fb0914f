/*
 * Works out once where the camera rig may stand over the terrain, then moves it from the pointer
 * each frame. `OnCreate` turns the view's reach on the reference plane into ranges for X and Z; an
 * axis whose range would be inverted is parked at the fallback position. `OnFrame` passes the
 * mouse to the current mode's handler, and edge scrolling, dragging and coasting all end in
 * `SetPositionClamped`. The camera velocity is stored after the handler, so that a release can
 * compare it with the previous frame's.
 */
#include "game/camera/TouchPanCameraScript.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/math/Plane.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/controls/InputHelper.h"
#include "game/controls/UIInputModuleExt.h"
#include "game/missions/MissionController.h"
#include "game/shell/GameController.h"
#include "game/shell/GameControllerPersistent.h"
#include "game/shell/PlayerInputModule.h"
#include "game/shell/TimeController.h"
#include "game/shell/foundation/BoundsHelper.h"
#include "game/ui/hud/ObjectivesOverview.h"

namespace game {

void TouchPanCameraScript::OnCreate() {
    // 1. One panner.
    if (instance && instance.get() != this) {
        // The first panner keeps `instance`; this one returns with both clamp flags false, so
        // `SetPositionClamped` would leave its X and Z alone.
        engine::Log::Error("[TouchPanCameraScript] There is already a panner; this one stays off.",
                           &gameObject());
        SetEnabled(false);
        return;
    }
    instance = this;
    PlayerMouse();
    _camera = gameObject().GetComponentInChildren<engine::Camera>(true);
    // 2. The terrain's bounds; none: no panning.
    const std::optional<engine::Bounds> bounds = GetTerrainRootObjectBounds();
    // No bounds or no camera: no panning (the bounds stay available to the tower spawner).
    if (!bounds || !_camera) {
        SetEnabled(false);
        return;
    }
    // 3-5. The reference plane and the camera's view of it.
    _planeHeight = bounds->center.y + terrainBoundsCenterYOffset;
    // `HitPlane` reads `_planeHeight`, so the height must be set before these rays are cast.
    const engine::Vector3 rig = transform().position();
    const std::optional<engine::Vector3> corner = HitPlane({1.0f, 1.0f});
    const std::optional<engine::Vector3> bottom = HitPlane({0.5f, 0.0f});
    if (!corner || !bottom) {
        engine::Log::Error(
            "[TouchPanCameraScript] The camera's view does not meet the terrain's plane at its top corner or "
            "bottom edge: no panning.",
            &gameObject());
        SetEnabled(false);
        return;
    }
    const float w = std::fabs(corner->x - rig.x);
    const float far = std::fabs(corner->z - rig.z);
    const float near = std::fabs(bottom->z - rig.z);
    // 6. X.
    _minX = bounds->min().x + w;
    _maxX = bounds->max().x - w;
    // Half the view must be narrower than half the terrain. With extents 100 around 0, w = 30
    // gives -70..70, but w = 120 would give 20..-20, so that axis is parked instead.
    _clampXAxis = w < bounds->extents.x;
    engine::Vector3 p = rig;
    if (!_clampXAxis) p.x = CalculateFallbackPosition().x;
    // 7. Z: the far edge of the view lies ahead of the rig, the near edge behind the far one.
    const bool facingPositiveZ = _camera->transform().forward().z >= 0.0f;
    _minZ = bounds->min().z + (facingPositiveZ ? near : far);
    _maxZ = bounds->max().z - (facingPositiveZ ? far : near);
    // With both reaches below half the depth, their sum is below the full depth, which keeps
    // `_minZ` under `_maxZ` for either facing.
    _clampZAxis = far < bounds->extents.z && near < bounds->extents.z;
    if (!_clampZAxis) p.z = CalculateFallbackPosition().z;
    transform().SetPosition(p);
}

void TouchPanCameraScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

const engine::VirtualMouse* TouchPanCameraScript::PlayerMouse() {
    if (!_playerMouse) _playerMouse = FindPlayerInputModule();
    return _playerMouse ? &_playerMouse->virtualMouse() : nullptr;
}

std::optional<engine::Bounds> TouchPanCameraScript::GetTerrainRootObjectBounds() {
    // Stays empty while there is no root, so a later call tries again; once filled, it does not
    // follow changes to the terrain.
    if (!_terrainRootObjectBounds)
        if (engine::GameObject* root = terrainRootObjectForBoundsTest.get())
            _terrainRootObjectBounds = BoundsHelper::GetEncapsulatedBoundsWorldSpace(*root, true);
    return _terrainRootObjectBounds;
}

std::optional<engine::Vector3> TouchPanCameraScript::HitPlane(engine::Vector2 viewport,
                                                              float* distance) const {
    const engine::Plane plane(engine::Vector3(0.0f, -1.0f, 0.0f), engine::Vector3(0.0f, _planeHeight, 0.0f));
    const engine::Ray ray = _camera->ViewportPointToRay(engine::Vector3(viewport, 0.0f));
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return std::nullopt;
    if (distance) *distance = enter;
    return transform().position() + ray.direction * enter;
}

engine::Vector3 TouchPanCameraScript::CalculateFallbackPosition() {
    if (_fallbackPosition) return *_fallbackPosition;
    const std::optional<engine::Bounds> bounds = GetTerrainRootObjectBounds();
    float d = 0.0f;
    if (!bounds || !_camera || !HitPlane({0.5f, 0.5f}, &d)) return transform().position();
    // Backs off along the rig's forward by the length of the view's centre ray, from a point
    // slightly toward -Z of the terrain's centre: 10 units for extents.z = 50. Only this
    // successful result is kept.
    _fallbackPosition =
        bounds->center - engine::Vector3(0.0f, 0.0f, 0.2f * bounds->extents.z) - transform().forward() * d;
    return *_fallbackPosition;
}

void TouchPanCameraScript::SetPanningMode(PanningMode value) {
    if (value == _panningMode) return;
    _panningMode = value;
    _velocity = engine::Vector3(0.0f);
    _ignoreBorderZones = true;
}

void TouchPanCameraScript::ResetInput() {
    _isPointerDown = false;
    isDragging = false;
}

void TouchPanCameraScript::OnDisable() {
    // `ResetInput` leaves the velocity alone, so it is cleared separately; otherwise the rig would
    // resume coasting when enabled again.
    ResetInput();
    _velocity = engine::Vector3(0.0f);
}

void TouchPanCameraScript::CollapseObjectives() {
    if (MissionController* mission = MissionController::instance.get())
        if (ObjectivesOverview* overview = mission->objectivesOverview.get()) overview->Collapse();
}

void TouchPanCameraScript::OnFrame() {
    if (TimeController::isPaused()) return;
    if (const engine::VirtualMouse* mouse = PlayerMouse()) {
        switch (_panningMode) {
            case PanningMode::PointerNearEdge:
                FramePointerNearEdge(*mouse);
                break;
            case PanningMode::DragAndDrop:
                FrameDragAndDrop(*mouse);
                break;
            default:
                engine::Log::Error("Unhandled PanningMode.", &gameObject());
                break;
        }
    }
    if (_camera) _cameraVelocityPreviousFrame = _camera->velocity();
}

void TouchPanCameraScript::FramePointerNearEdge(const engine::VirtualMouse& mouse) {
    const engine::Vector2 motion = mouse.motion;
    if (std::fabs(motion.x) <= 0.1f && std::fabs(motion.y) <= 0.1f) {
        _ignoreBorderZones = false;
        return;
    }
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    const float edge = screenEdgeThickness * sw;  // the width also for the top and bottom zones
    const engine::Vector2 at = mouse.screenPosition;
    const engine::Transform& rig = transform();
    // Set even while the zones are ignored, so pushing on at the edge keeps the wait in force;
    // moving without such a push lifts it.
    bool any = false;
    // The zones are tested independently, so a push into a corner adds two moves. At 1920 x 1080
    // and thickness 0.1, each zone is 192 pixels deep.
    if (motion.x > 0.0f && at.x > sw - edge) {
        any = true;
        MoveInBorderZoneDirection(rig.right());
    }
    if (motion.x < 0.0f && at.x < edge) {
        any = true;
        MoveInBorderZoneDirection(-rig.right());
    }
    if (motion.y > 0.0f && at.y > sh - edge) {
        any = true;
        MoveInBorderZoneDirection(rig.up());
    }
    if (motion.y < 0.0f && at.y < edge) {
        any = true;
        MoveInBorderZoneDirection(-rig.up());
    }
    if (any)
        CollapseObjectives();
    else
        _ignoreBorderZones = false;
}

void TouchPanCameraScript::MoveInBorderZoneDirection(engine::Vector3 direction) {
    if (_ignoreBorderZones) return;
    // The length is not restored afterwards: for a rig pitched down 60 degrees, `up` keeps 0.87 of
    // its length, so a speed of 30 becomes about 26.
    direction.y = 0.0f;
    AddPositionClamped(direction * pointerNearEdgeSpeed * engine::Time::deltaTime());
}

void TouchPanCameraScript::FrameDragAndDrop(const engine::VirtualMouse& mouse) {
    if (mouse.primaryButtonDown && !InputHelper::IsAnyPointerOverUiObject() && !_isPointerDown) {
        OnInputDown();
    } else if (mouse.primaryButtonUp) {
        // The rig may already have slowed in the release frame, so coasting starts with the faster
        // of the last two velocities; squared lengths suffice to compare them.
        const engine::Vector3 now = _camera ? _camera->velocity() : engine::Vector3(0.0f);
        _velocity = glm::dot(_cameraVelocityPreviousFrame, _cameraVelocityPreviousFrame) > glm::dot(now, now)
                        ? _cameraVelocityPreviousFrame
                        : now;
        _isPointerDown = false;
        _setIsDraggingToFalseAfterUpdates = true;
        Deccelerate();
    } else if (!_isPointerDown || !mouse.primaryButton ||
               (engine::Input::touchSupported() && engine::Input::touchCount() != 1)) {
        // A second finger also leads here: the drag is suspended, not ended, and goes on from the
        // same press point once a single touch remains.
        Deccelerate();
    } else {
        _currentPosition = engine::Vector3(mouse.screenPosition, _currentPosition.z);
        if (!isDragging) {
            const engine::Vector2 moved = engine::Vector2(_currentPosition) - engine::Vector2(_hitPosition);
            // At a height of 1080 the pointer must travel more than 10.8 pixels. The frame that
            // crosses this only raises the flag; `Drag` runs from the next one.
            const float threshold = 0.01f * static_cast<float>(engine::Screen::height());
            if (glm::dot(moved, moved) > threshold * threshold) {
                isDragging = true;
                if (UIInputModuleExt* module = UIInputModuleExt::instance.get())
                    module->ClearSelectionForced();
                CollapseObjectives();
            }
        } else {
            Drag();
        }
    }
}

void TouchPanCameraScript::OnInputDown() {
    if (const engine::VirtualMouse* mouse = PlayerMouse())
        _hitPosition = engine::Vector3(mouse->screenPosition, 0.0f);
    // `Drag` measures from this position and the press point, not from frame to frame, so clamping
    // at a border adds no lasting error.
    _cameraPosition = transform().position();
    _isPointerDown = true;
}

void TouchPanCameraScript::Drag() {
    if (!_camera) return;
    const float rigHeight = transform().position().y;
    const engine::Vector3 start(_hitPosition.x, _hitPosition.y, _cameraPosition.y);
    const engine::Vector3 current(_currentPosition.x, _currentPosition.y, rigHeight);
    // Both points go through the camera's present pose, so the rig's own travel since the press
    // cancels out of the difference.
    const engine::Vector3 offset = _camera->ScreenToWorldPoint(current) - _camera->ScreenToWorldPoint(start);
    engine::Vector3 target = _cameraPosition - offset;
    target.y = rigHeight;
    SetPositionClamped(target);
}

void TouchPanCameraScript::Deccelerate() {
    AddPositionClamped(engine::Vector3(_velocity.x, 0.0f, _velocity.z) * engine::Time::deltaTime());
    // The power makes the decay independent of the frame rate: with 0.8, two steps of 0.5 s leave
    // 0.894 each, together 0.8.
    _velocity *= std::pow(frictionMultiplier, engine::Time::unscaledDeltaTime());
}

void TouchPanCameraScript::AddPositionClamped(const engine::Vector3& offset) {
    SetPositionClamped(transform().position() + offset);
}

void TouchPanCameraScript::SetPositionClamped(engine::Vector3 position) {
    const engine::Vector3 current = transform().position();
    // `std::clamp` needs its lower bound at or below the upper, which the flags ensure. An axis
    // without a range keeps its current value.
    position.x = _clampXAxis ? std::clamp(position.x, _minX, _maxX) : current.x;
    position.z = _clampZAxis ? std::clamp(position.z, _minZ, _maxZ) : current.z;
    transform().SetPosition(position);
}

void TouchPanCameraScript::OnAfterFrame() {
    // Clearing the flag this late lets code in the release frame still tell a drag from a click.
    if (!_setIsDraggingToFalseAfterUpdates) return;
    _setIsDraggingToFalseAfterUpdates = false;
    isDragging = false;
}

}  // namespace game
