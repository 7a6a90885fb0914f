#pragma once

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Drives the intensity or colour of the light on its object with a wave of game time or with
/// random noise (enemy spotlights switch it on when badly damaged).
class LightAnimation : public engine::Behaviour {
public:
    enum class LightProperties { Color = 1, Intensity = 2 };
    enum class ColorChannels { All = 0, Red = 1, Green = 2, Blue = 3 };
    enum class WaveFunctions {
        Sinus = 0,
        Triangle = 1,
        Square = 2,
        Sawtooth = 3,
        InvertedSaw = 4,
        Noise = 5
    };

    static void Describe(engine::Fields<LightAnimation>& f) {
        f.Base<engine::Behaviour>();
        f.Field("animateProperties", &LightAnimation::animateProperties).Min(0).Max(3);
        f.Field("colorChannel", &LightAnimation::colorChannel);
        f.Field("waveFunction", &LightAnimation::waveFunction);
        f.Field("offset", &LightAnimation::offset);
        f.Field("amplitude", &LightAnimation::amplitude);
        f.Field("phase", &LightAnimation::phase);
        f.Field("frequency", &LightAnimation::frequency);
        f.Field("noiseUpdatePF", &LightAnimation::noiseUpdatePF);
        f.Field("noiseSmoothFade", &LightAnimation::noiseSmoothFade);
        f.Field("noiseSmoothSpeed", &LightAnimation::noiseSmoothSpeed);
        f.Field("volumetricPlane", &LightAnimation::volumetricPlane);
    }

    // Editor-set.
    /// `LightProperties` flags: Color 1, Intensity 2.
    int animateProperties = 3;
    ColorChannels colorChannel = ColorChannels::All;
    WaveFunctions waveFunction = WaveFunctions::Sinus;
    float offset = 0.0f;
    float amplitude = 1.0f;
    float phase = 0.0f;      ///< seconds
    float frequency = 0.5f;  ///< cycles per second; for noise, seconds between draws
    bool noiseUpdatePF = false;
    bool noiseSmoothFade = false;
    float noiseSmoothSpeed = 4.0f;
    engine::Ref<engine::Renderer> volumetricPlane;  ///< a light shaft whose tint alpha follows the intensity

    // Run-time state.
    float noiseD = 0.0f;
    bool noiseGo = false;
    float y = 0.0f;
    float noise = 0.0f;

    /// The wave's value now, amplitude and offset applied (each call draws noise anew).
    float EvalWave();
    float Eval(float value) const { return amplitude * value + offset; }

    engine::Light* light() const { return _light.get(); }
    engine::Color originalColor() const { return _originalColor; }
    float originalIntensity() const { return _originalIntensity; }

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Light> _light;
    engine::Color _originalColor = engine::Color::white;
    float _originalIntensity = 1.0f;
};

inline void DescribeEnum(engine::EnumValues<LightAnimation::ColorChannels>& e) {
    using C = LightAnimation::ColorChannels;
    e.Value("All", C::All).Value("Red", C::Red).Value("Green", C::Green).Value("Blue", C::Blue);
}
inline void DescribeEnum(engine::EnumValues<LightAnimation::WaveFunctions>& e) {
    using W = LightAnimation::WaveFunctions;
    e.Value("Sinus", W::Sinus)
        .Value("Triangle", W::Triangle)
        .Value("Square", W::Square)
        .Value("Sawtooth", W::Sawtooth)
        .Value("InvertedSaw", W::InvertedSaw)
        .Value("Noise", W::Noise);
}

}  // namespace game
