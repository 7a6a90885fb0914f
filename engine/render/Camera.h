#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Types.h"
#include "engine/render/RenderTexture.h"

namespace engine {

/// What a camera clears before drawing: the colour and depth (`SolidColor`; there is no sky,
/// so `Skybox` clears to the background colour too), the depth only (`Depth`: draws over the
/// cameras before it), or nothing.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
inline void DescribeEnum(EnumValues<CameraClearFlags>& e) {
    e.Value("Skybox", CameraClearFlags::Skybox)
        .Value("SolidColor", CameraClearFlags::SolidColor)
        .Value("Depth", CameraClearFlags::Depth)
        .Value("Nothing", CameraClearFlags::Nothing);
}

/// A camera looking along its object's +Z, perspective or orthographic. Headless it draws
/// nothing; its state decides which renderers count as visible and how world points map to
/// the screen. A presenter draws the enabled cameras in `depth` order (lowest first), each
/// into its `rect` of the screen.
///
/// Screen points are in pixels with the origin at the bottom left; `WorldToScreenPoint`
/// returns (x, y, depth along the camera's forward in world units). Viewport points run 0..1
/// from the bottom left of the camera's rectangle. The pixel size is the screen's times the
/// rectangle's, or the target texture's times it while one is set.
class Camera : public Behaviour {
public:
    static void Describe(Fields<Camera>& f) {
        f.Base<Behaviour>();
        f.Field("fieldOfView", &Camera::fieldOfView).Min(0.0001).Max(179.0);
        f.Field("nearClipPlane", &Camera::nearClipPlane).Min(0.0);
        f.Field("farClipPlane", &Camera::farClipPlane).Min(0.0);
        f.Field("cullingMask", &Camera::cullingMask);
        f.Field("depth", &Camera::depth);
        f.Field("clearFlags", &Camera::clearFlags);
        f.Field("backgroundColor", &Camera::backgroundColor);
        f.Field("orthographic", &Camera::orthographic);
        f.Field("orthographicSize", &Camera::orthographicSize).Min(0.0);
        f.Field("rect", &Camera::rect);
    }
    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = -1;  ///< layers drawn (and tested for visibility)
    float depth = 0.0f;    ///< drawing order: lower first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool orthographic = false;
    float orthographicSize = 5.0f;      ///< half the view's height in world units, orthographic
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  ///< the part of the screen drawn into, 0..1 from the bottom left
    /// Where the camera draws: none is the screen. While set, the pixel size follows the
    /// target's (a post effect draws the camera into a temporary, then composes the screen).
    Ref<RenderTexture> targetTexture;

    /// `rect` clamped to the screen, in pixels.
    Rect pixelRect() const;
    /// World to the camera's view space as drawn (the presenter draws with it): x right, y up,
    /// looking down -Z. The matrix set by `SetWorldToCameraMatrix` while one is set, else
    /// `defaultWorldToCameraMatrix`.
    Matrix4x4 worldToCameraMatrix() const;
    /// scale(1, 1, -1) times the object's world-to-local matrix.
    Matrix4x4 defaultWorldToCameraMatrix() const;
    /// Draws with `m` from now on, whatever the transform does, until
    /// `ResetWorldToCameraMatrix`. Visibility tests and point projections keep following the
    /// transform: the override only moves the picture (camera shakes).
    void SetWorldToCameraMatrix(const Matrix4x4& m);
    /// Back to following the transform.
    void ResetWorldToCameraMatrix() { _worldToCameraSet = false; }
    [[nodiscard]] bool isWorldToCameraMatrixSet() const { return _worldToCameraSet; }
    /// View space to clip space, depth -1..1 (OpenGL's convention).
    Matrix4x4 projectionMatrix() const;

    /// Width / height: the pixel size's unless set with `SetAspect`.
    float aspect() const;
    void SetAspect(float value);
    /// Back to following the pixel size.
    void ResetAspect() { _aspectSet = false; }

    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Pixels to 0..1 of the pixel size; z is kept.
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    /// The world point seen through the viewport point at depth z along the camera's forward;
    /// at depth 0 that is the camera's own position.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    /// The point in the camera's own space (x right, y up, z forward), scale ignored.
    Vector3 WorldToCameraPoint(const Vector3& world) const;
    /// The world point seen through a screen point (pixels) at depth z along the forward.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// The ray from the camera through a viewport point (z ignored): from the camera's position
    /// (perspective), or from the point on the camera's plane along its forward (orthographic).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    /// The same through a screen point in pixels.
    Ray ScreenPointToRay(const Vector3& screen) const;

    /// The camera's world velocity over the last rendered frame (units per second of game
    /// time): measured when the frame is rendered, 0 over a frame in which no time passed and
    /// in the first frame after it was enabled.
    Vector3 velocity() const { return _velocity; }
    /// Called by the render system once per rendered frame with that frame's game-time step.
    void SampleVelocity(float deltaTime);

    /// True when the box may be in view: not wholly outside any side of the view volume
    /// (between the near and far planes, inside the field of view).
    bool SeesBounds(const Bounds& bounds) const;

    /// What `SeesBounds` reads of the camera, taken once: a pass that tests many boxes against
    /// an unchanged camera takes it before the first and tests each with `Sees`.
    struct CullView {
        Quaternion toCamera{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 eye{0.0f};
        float tanX = 0.0f, tanY = 0.0f, halfX = 0.0f, halfY = 0.0f;
        float nearClip = 0.0f, farClip = 0.0f;
        bool orthographic = false;
        int cullingMask = 0;
        // Derived from the above when the view is taken, for the quick test of `Sees`: the
        // bound on how far the rotation stretches a vector, the factor of the corners' rounding
        // error, the slopes of the side planes' distance, and whether the quick test applies.
        double stretch = 1.0, roundingScale = 0.0, slopeX = 1.0, slopeY = 1.0;
        bool quick = false;
    };
    CullView cullView() const;
    /// `SeesBounds` of the camera the view was taken from, as it was then.
    static bool Sees(const CullView& view, const Bounds& bounds);
    /// The same answer, always from the box's eight corners placed in the camera's space (what
    /// `Sees` falls back to when the box is too near a side of the volume to tell quickly).
    static bool SeesCorners(const CullView& view, const Bounds& bounds);

    /// The first enabled camera tagged "MainCamera" (in the order they were enabled), or null.
    static Camera* main();
    /// Number of enabled cameras.
    static int allCamerasCount();

    void OnEnable() override;
    void OnDisable() override;

private:
    float _aspect = 1.0f;
    bool _aspectSet = false;
    Matrix4x4 _worldToCamera{1.0f};
    bool _worldToCameraSet = false;
    Vector3 _velocity{0.0f};
    Vector3 _lastPosition{0.0f};
    bool _hasLastPosition = false;
};

}  // namespace engine
