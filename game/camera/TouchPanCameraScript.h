#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/UIInputModule.h"

namespace game {

enum class PanningMode { DragAndDrop = 0, PointerNearEdge = 1 };
inline void DescribeEnum(engine::EnumValues<PanningMode>& e) {
    e.Value("DragAndDrop", PanningMode::DragAndDrop).Value("PointerNearEdge", PanningMode::PointerNearEdge);
}

/// The single panner of the strategic camera rig (the camera is a child of the rig). It moves
/// the rig over the terrain by dragging with the player's virtual mouse (touch or mouse; the
/// rig coasts after release), or, in `PointerNearEdge` mode, while the pointer pushes into a
/// screen edge. The rig never shows ground beyond the terrain: the permitted rig positions are
/// worked out once, on creation, from the camera's rays onto a horizontal plane at terrain
/// height, so the camera's orientation and height are expected to stay as authored.
///
/// Other parts switch it with its enabled flag and its object's active flag.
class TouchPanCameraScript : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TouchPanCameraScript>& f) {
        f.Base<engine::Behaviour>();
        f.Field("frictionMultiplier", &TouchPanCameraScript::frictionMultiplier).Min(0.0).Max(1.0);
        f.Field("terrainRootObjectForBoundsTest", &TouchPanCameraScript::terrainRootObjectForBoundsTest);
        f.Field("terrainBoundsCenterYOffset", &TouchPanCameraScript::terrainBoundsCenterYOffset);
        f.Field("screenEdgeThickness", &TouchPanCameraScript::screenEdgeThickness).Min(0.0).Max(0.5);
        f.Field("pointerNearEdgeSpeed", &TouchPanCameraScript::pointerNearEdgeSpeed).Min(0.0);
    }
    static inline engine::Ref<TouchPanCameraScript> instance;

    float frictionMultiplier = 0.8f;  ///< share of the coasting velocity left after one real second
    bool isDragging = false;          ///< true while a drag is in progress, until after the frame of release
    engine::Ref<engine::GameObject>
        terrainRootObjectForBoundsTest;       ///< the terrain whose renderers bound the view
    float terrainBoundsCenterYOffset = 0.0f;  ///< height of the reference plane above the bounds' centre
    float screenEdgeThickness = 0.1f;         ///< edge zones, as a fraction of the screen width
    float pointerNearEdgeSpeed = 30.0f;       ///< world units per second of game time

    PanningMode panningMode() const { return _panningMode; }
    /// A different mode stops coasting and makes edge scrolling wait for the pointer to rest.
    void SetPanningMode(PanningMode value);
    /// The terrain's world bounds (computed once); none without a terrain root.
    std::optional<engine::Bounds> GetTerrainRootObjectBounds();
    /// Pointer up, not dragging.
    void ResetInput();

    // The permitted rig positions, per horizontal axis.
    bool clampXAxis() const { return _clampXAxis; }
    bool clampZAxis() const { return _clampZAxis; }
    float minX() const { return _minX; }
    float maxX() const { return _maxX; }
    float minZ() const { return _minZ; }
    float maxZ() const { return _maxZ; }
    engine::Vector3 velocity() const { return _velocity; }

    void OnInputDown();
    void Drag();
    void Deccelerate();
    void MoveInBorderZoneDirection(engine::Vector3 direction);
    void AddPositionClamped(const engine::Vector3& offset);
    void SetPositionClamped(engine::Vector3 position);
    engine::Vector3 CalculateFallbackPosition();

    void OnCreate() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnAfterFrame() override;

private:
    const engine::VirtualMouse* PlayerMouse();
    /// The hit of the camera's ray through a viewport point with the reference plane, or none.
    std::optional<engine::Vector3> HitPlane(engine::Vector2 viewport, float* distance = nullptr) const;
    void FrameDragAndDrop(const engine::VirtualMouse& mouse);
    void FramePointerNearEdge(const engine::VirtualMouse& mouse);
    static void CollapseObjectives();

    engine::Ref<engine::UIInputModule> _playerMouse;  ///< the module whose virtual mouse is the pointer
    engine::Ref<engine::Camera> _camera;
    PanningMode _panningMode = PanningMode::DragAndDrop;
    std::optional<engine::Bounds> _terrainRootObjectBounds;
    bool _ignoreBorderZones = false;
    engine::Vector3 _hitPosition{0.0f};
    engine::Vector3 _currentPosition{0.0f};
    engine::Vector3 _cameraPosition{0.0f};
    engine::Vector3 _velocity{0.0f};
    bool _isPointerDown = false;
    engine::Vector3 _cameraVelocityPreviousFrame{0.0f};
    bool _setIsDraggingToFalseAfterUpdates = false;
    bool _clampXAxis = false;
    float _minX = 0.0f, _maxX = 0.0f;
    bool _clampZAxis = false;
    float _minZ = 0.0f, _maxZ = 0.0f;
    float _planeHeight = 0.0f;
    std::optional<engine::Vector3> _fallbackPosition;
};

}  // namespace game
