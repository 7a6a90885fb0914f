#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

namespace engine {

/// A perspective camera looking along its object's +Z. Headless it draws nothing; its state
/// decides which renderers count as visible and how world points map to the screen.
///
/// Screen points are in pixels with the origin at the bottom left; `WorldToScreenPoint`
/// returns (x, y, depth along the camera's forward in world units). Viewport points run 0..1
/// from the bottom left. The pixel size is the screen's (there are no render targets yet).
class Camera : public Behaviour {
public:
    static void Describe(Fields<Camera>& f) {
        f.Base<Behaviour>();
        f.Field("fieldOfView", &Camera::fieldOfView).Min(0.0001).Max(179.0);
        f.Field("nearClipPlane", &Camera::nearClipPlane).Min(0.0);
        f.Field("farClipPlane", &Camera::farClipPlane).Min(0.0);
        f.Field("cullingMask", &Camera::cullingMask);
        f.Field("depth", &Camera::depth);
    }
    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = -1;  ///< layers drawn (and tested for visibility)
    float depth = 0.0f;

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

    /// True when the box may be in view: not wholly outside any side of the view volume
    /// (between the near and far planes, inside the field of view).
    bool SeesBounds(const Bounds& bounds) const;

    /// The first enabled camera tagged "MainCamera" (in the order they were enabled), or null.
    static Camera* main();
    /// Number of enabled cameras.
    static int allCamerasCount();

    void OnEnable() override;
    void OnDisable() override;

private:
    float _aspect = 1.0f;
    bool _aspectSet = false;
};

}  // namespace engine
