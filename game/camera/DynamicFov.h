#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"

namespace game {

class Resolution;

/// Keeps its camera's horizontal field of view at that of a 60-degree view on a 16:9 screen,
/// whatever the chosen resolution's shape, and announces every change of the vertical field
/// of view it makes, so attachable cameras and zooms take the new value as their default.
class DynamicFov : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DynamicFov>& f) { f.Base<engine::Behaviour>(); }

    /// Degrees: the horizontal view of a 60-degree vertical one at 16:9, about 91.49.
    static float FixedHorizontalFov();
    /// Raised with the camera and its new vertical field of view (degrees).
    static inline engine::Event<engine::Camera*, float> OnFovChanged;

    /// Fits the camera to the aspect ratio of the resolution chosen in the options.
    void FixHorizontalFov();
    /// Fits the camera to `aspect` (width / height); nothing when the view already fits.
    void FixHorizontalFov(float aspect);
    void OnResolutionChanged(const Resolution& resolution);

    static float VerticalToHorizontalFov(float verticalFov, float aspectRatio);
    static float HorizontalToVerticalFov(float horizontalFov, float aspectRatio);
    static void RaiseOnFovChanged(engine::Camera* camera, float fov);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::ListenerId _resolutionListener = 0;
    bool _subscribed = false;
};

}  // namespace game
