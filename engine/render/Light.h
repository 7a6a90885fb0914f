#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
inline void DescribeEnum(EnumValues<LightType>& e) {
    e.Value("Spot", LightType::Spot)
        .Value("Directional", LightType::Directional)
        .Value("Point", LightType::Point);
}

/// Whether a directional light casts shadows; `Soft` filters their edges more widely.
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
inline void DescribeEnum(EnumValues<LightShadows>& e) {
    e.Value("None", LightShadows::None).Value("Hard", LightShadows::Hard).Value("Soft", LightShadows::Soft);
}

/// A light of the scene. A directional light shines along its object's +Z from infinitely far;
/// a point light shines from its object's position and fades to nothing at `range`; a spot light
/// is a point light cut to a cone of `spotAngle` degrees around its object's +Z. While no
/// light is enabled a presenter lights the scene with one white directional light from above
/// and in front (and the ambient light of `RenderSettings` always). A presenter draws at most
/// 8 lights, the ones enabled first. The first enabled directional light with `shadows` casts
/// shadows of the opaque meshes over the scene (one shadow map around them): its light is cut
/// by `shadowStrength` where something stands between it and a surface.
class Light : public Behaviour {
public:
    static void Describe(Fields<Light>& f) {
        f.Base<Behaviour>();
        f.Field("type", &Light::type);
        f.Field("color", &Light::color);
        f.Field("intensity", &Light::_intensity).Min(0.0);
        f.Field("range", &Light::range).Min(0.0);
        f.Field("spotAngle", &Light::spotAngle).Min(1.0).Max(179.0);
        f.Field("shadows", &Light::shadows);
        f.Field("shadowStrength", &Light::shadowStrength).Min(0.0).Max(1.0);
    }
    LightType type = LightType::Directional;
    Color color = Color::white;
    float range = 10.0f;      ///< metres, point and spot lights
    float spotAngle = 30.0f;  ///< degrees: the whole cone of a spot light
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;  ///< 0..1: the part of the light a shadow takes away

    float intensity() const { return _intensity; }
    /// Clamped at 0.
    void SetIntensity(float value) { _intensity = value > 0.0f ? value : 0.0f; }

    void OnEnable() override;
    void OnDisable() override;

private:
    float _intensity = 1.0f;
};

}  // namespace engine
