#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Material;

class SceneRenderSettings;

/// The sky a camera that clears to its skybox draws behind everything: none (its background
/// colour), a planet's blue day sky over a hazy horizon, or a moon's black sky over a grey one.
enum class SkyType { None = 0, Planet = 1, Moon = 2 };
inline void DescribeEnum(EnumValues<SkyType>& e) {
    e.Value("None", SkyType::None).Value("Planet", SkyType::Planet).Value("Moon", SkyType::Moon);
}

/// The current world's lighting and fog. Fog, when on, blends a surface toward `fogColor` by
/// its distance d from the camera: the surface keeps exp(-(fogDensity * d)^2) of its colour.
/// Each world starts without fog and with a grey ambient light (the defaults below).
///
/// The settings belong to the active scene: a single-mode scene load resets them to the
/// defaults and then applies the new scene's `SceneRenderSettings`, before any of its
/// objects' creation hooks run (so a creation hook may still change them); an additive load
/// leaves them as they are. A camera's clear colour belongs to the camera.
class RenderSettings {
public:
    static constexpr bool kDefaultFog = false;
    static constexpr Color kDefaultFogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr float kDefaultFogDensity = 0.01f;
    static constexpr Color kDefaultAmbientLight{0.2f, 0.2f, 0.2f, 1.0f};

    /// Back to the defaults above.
    static void ResetToDefaults();
    /// Writes a scene's settings (all five values).
    static void Apply(const SceneRenderSettings& settings);

    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(const Color& c);
    static float fogDensity();
    /// Clamped at 0.
    static void SetFogDensity(float density);
    static Color ambientLight();
    static void SetAmbientLight(const Color& c);
    static SkyType sky();
    static void SetSky(SkyType sky);
    /// The sky's material: its "_Rotation" (degrees about the world's up) turns the sky.
    static Material* skybox();
};

/// A scene's lighting and fog as content, on any object of the scene (one per scene). It is
/// read when its scene is loaded in single mode (see `RenderSettings`); enabling or adding one
/// later changes nothing, as the settings are the scene's, not an object's.
class SceneRenderSettings : public Behaviour {
public:
    static void Describe(Fields<SceneRenderSettings>& f) {
        f.Base<Behaviour>();
        f.Field("fog", &SceneRenderSettings::fog);
        f.Field("fogColor", &SceneRenderSettings::fogColor);
        f.Field("fogDensity", &SceneRenderSettings::fogDensity).Min(0.0);
        f.Field("ambientLight", &SceneRenderSettings::ambientLight);
        f.Field("sky", &SceneRenderSettings::sky);
    }
    bool fog = RenderSettings::kDefaultFog;
    Color fogColor = RenderSettings::kDefaultFogColor;
    float fogDensity = RenderSettings::kDefaultFogDensity;
    Color ambientLight = RenderSettings::kDefaultAmbientLight;
    SkyType sky = SkyType::None;
};

}  // namespace engine
