#pragma once

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraCallbacks.h"
#include "engine/serialize/Fields.h"

namespace engine {
class Camera;
class Mesh;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace game {

/// A pane of glass: a slab whose outline is a convex polygon in its local x-y plane. Hit hard
/// enough, it shatters into Voronoi-cell fragments (copies of itself, each a rigid body that
/// may break again) and goes.
class BreakableSurface : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BreakableSurface>& f) {
        f.Base<engine::Behaviour>();
        f.Field("minBreakArea", &BreakableSurface::minBreakArea);
        f.Field("minImpactToBreak", &BreakableSurface::minImpactToBreak);
        f.Field("minFragmentMass", &BreakableSurface::minFragmentMass);
        f.Field("fragmentCollisionDetectionMode", &BreakableSurface::fragmentCollisionDetectionMode);
        f.Field("siteCount", &BreakableSurface::siteCount).Min(0);
        f.Field("sitePositionOffsetMean", &BreakableSurface::sitePositionOffsetMean);
        // A negative deviation leaves no distance to accept: the site draw would never end.
        f.Field("sitePositionOffsetStandardDeviation", &BreakableSurface::sitePositionOffsetStandardDeviation)
            .Min(0.0);
    }

    // Settings (copied with the object).
    float minBreakArea = 0.01f;      ///< local units squared; breaks only above it
    float minImpactToBreak = 50.0f;  ///< relative speed a hit must exceed
    float minFragmentMass = 1.0f;
    engine::CollisionDetectionMode fragmentCollisionDetectionMode = engine::CollisionDetectionMode::Discrete;
    int siteCount = 10;
    float sitePositionOffsetMean = 10.0f;
    float sitePositionOffsetStandardDeviation = 5.0f;

    engine::MeshFilter* meshFilter();
    engine::MeshRenderer* meshRenderer();
    engine::MeshCollider* meshCollider();
    engine::Rigidbody* rigidbody();

    /// The absolute area of the outline (computed once).
    float Area();
    bool broken() const { return _broken; }
    float thickness() const { return _thickness; }
    const std::vector<engine::Vector2>& polygon() const { return _polygon; }
    const std::vector<engine::Vector2>& rootPolygon() const { return _rootPolygon; }
    /// The fragments the last `Break` made (empty before).
    const std::vector<engine::Ref<BreakableSurface>>& fragments() const { return _fragments; }
    /// The sites the last `Break` drew, in the local x-y plane.
    const std::vector<engine::Vector2>& lastSites() const { return _lastSites; }

    /// Shatters the surface about a point of its local x-y plane.
    void Break(engine::Vector2 localPosition);

    /// A standard normal number (polar method, from the engine's shared generator).
    static float NextGaussian();
    static float NextGaussian(float mean, float standardDeviation);
    /// Drawn again until it lies within min..max; min above max is an `std::invalid_argument`.
    static float NextGaussian(float mean, float standardDeviation, float min, float max);

    /// The slab of a convex counter-clockwise outline: front, back and sides; texture
    /// coordinates mapped over `frame`'s bounds (the whole pane's outline) or, when empty, the
    /// outline's own.
    static void MeshFromPolygon(engine::Mesh& mesh, const std::vector<engine::Vector2>& polygon,
                                float thickness, const std::vector<engine::Vector2>& frame);

    void OnStart() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Prepare();
    void EnsureMeshGenerated();

    // Run-time state: neither saved nor copied.
    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::MeshCollider> _meshCollider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _thickness = 1.0f;
    float _area = -1.0f;
    std::vector<engine::Vector2> _rootPolygon;
    std::vector<engine::Vector2> _polygon;
    bool _meshGenerated = false;
    bool _broken = false;
    std::unique_ptr<engine::Mesh> _mesh;
    std::vector<engine::Ref<BreakableSurface>> _fragments;
    std::vector<engine::Vector2> _lastSites;
};

/// Keeps the pane hidden until `enableDelay` seconds of game time after the conflict stage
/// began, then shows it facing the current camera (and, with `keepInFrontOfGunnerCamera`,
/// keeps it in front of that camera).
class BreakableSurfaceEnabler : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BreakableSurfaceEnabler>& f) {
        f.Base<engine::Behaviour>();
        f.Field("breakableSurface", &BreakableSurfaceEnabler::breakableSurface);
        f.Field("enableDelay", &BreakableSurfaceEnabler::enableDelay);
        f.Field("keepInFrontOfGunnerCamera", &BreakableSurfaceEnabler::keepInFrontOfGunnerCamera);
        f.Field("showInFrontOfCamera", &BreakableSurfaceEnabler::showInFrontOfCamera);
        f.Field("spawnRightBehindGunnerCamera", &BreakableSurfaceEnabler::spawnRightBehindGunnerCamera);
        f.Field("keepInFrontOfGunnerCameraDistance",
                &BreakableSurfaceEnabler::keepInFrontOfGunnerCameraDistance);
        f.Field("keepInFrontOfGunnerCameraInstant",
                &BreakableSurfaceEnabler::keepInFrontOfGunnerCameraInstant);
        f.Field("keepInFrontOfGunnerCameraSpeed", &BreakableSurfaceEnabler::keepInFrontOfGunnerCameraSpeed);
    }
    engine::Ref<BreakableSurface> breakableSurface;
    float enableDelay = 10.0f;  ///< game seconds after the conflict stage began
    bool keepInFrontOfGunnerCamera = false;
    bool showInFrontOfCamera = false;
    bool spawnRightBehindGunnerCamera = false;
    float keepInFrontOfGunnerCameraDistance = 100.0f;
    bool keepInFrontOfGunnerCameraInstant = false;
    float keepInFrontOfGunnerCameraSpeed = 10.0f;  ///< units per second

    void SetBreakableSurfaceEnabled(bool value);
    void StartCounting();
    void UpdateBreakableSurfacePosition(bool forceInstant, bool forceRotation,
                                        std::optional<engine::Vector3> targetPositionOverride);
    bool shown() const { return _enabled; }
    float startTime() const { return _startTime; }

    void OnCreate() override { SetBreakableSurfaceEnabled(false); }
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    float _startTime = -1.0f;
    bool _enabled = false;
};

/// An extra camera that draws the glass layers alone: it takes them out of the current
/// camera's mask and, before it culls each frame, takes that camera's pose, field of view and
/// view matrix as they stand after the frame's updates (so zoom and shakes carry over, and the
/// glass never lags a frame behind the view). It draws after the current camera (a higher
/// `depth`), so the current camera's picture of this frame is the one it matches.
class BreakableSurfaceCamera : public engine::Behaviour, public engine::CameraCallbacks {
public:
    static void Describe(engine::Fields<BreakableSurfaceCamera>& f) { f.Base<engine::Behaviour>(); }
    void OnCreate() override;
    /// The glass layers leave a camera that became current during the frame before it draws.
    void OnAfterFrame() override { TakeLayers(); }
    void OnPreCull(engine::Camera& camera) override;
    /// Copies the current camera into this one.
    void Follow();

private:
    engine::Camera* TakeLayers();
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
