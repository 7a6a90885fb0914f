#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

/// The current world's lighting and fog. Fog, when on, blends a surface toward `fogColor` by
/// its distance d from the camera: the surface keeps exp(-(fogDensity * d)^2) of its colour.
/// Each world starts without fog and with a grey ambient light.
class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(const Color& c);
    static float fogDensity();
    /// Clamped at 0.
    static void SetFogDensity(float density);
    static Color ambientLight();
    static void SetAmbientLight(const Color& c);
};

/// A scene's lighting and fog as content: when enabled it writes its values into
/// `RenderSettings` (a scene holds one, on any object).
class SceneRenderSettings : public Behaviour {
public:
    static void Describe(Fields<SceneRenderSettings>& f) {
        f.Base<Behaviour>();
        f.Field("fog", &SceneRenderSettings::fog);
        f.Field("fogColor", &SceneRenderSettings::fogColor);
        f.Field("fogDensity", &SceneRenderSettings::fogDensity).Min(0.0);
        f.Field("ambientLight", &SceneRenderSettings::ambientLight);
    }
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

    void OnEnable() override;
};

}  // namespace engine
