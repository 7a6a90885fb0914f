/*
 * Each frame evaluates a wave or noise value and scales the light's starting intensity and colour
 * by it. OnCreate captures those starting values; OnFrame decides when noise may be redrawn, then
 * applies EvalWave to the properties the flags select. The noise timer, last draw and smoothed
 * output are members, so they carry over between frames.
 */
#include "game/fx/LightAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"

namespace game {

void LightAnimation::OnCreate() {
    _light = gameObject().GetComponent<engine::Light>();
    if (engine::Light* l = _light.get()) {
        _originalColor = l->color;
        _originalIntensity = l->intensity();
    }
}

float LightAnimation::EvalWave() {
    // Phase is added before the multiplication, so it shifts in seconds: time 2.5 at frequency 0.5
    // gives 1.25, and x = 0.25. Floor keeps x from going negative when the product is negative.
    float x = (engine::Time::time() + phase) * frequency;
    x -= std::floor(x);
    float r = 1.0f;
    switch (waveFunction) {
        case WaveFunctions::Sinus:
            r = std::sin(2.0f * std::numbers::pi_v<float> * x);
            break;
        case WaveFunctions::Triangle:
            // Climbs from -1 at x = 0 to 1 at 0.5, then falls back; 0.25 and 0.75 both give 0.
            r = x < 0.5f ? 4.0f * x - 1.0f : 3.0f - 4.0f * x;
            break;
        case WaveFunctions::Square:
            r = x < 0.5f ? 1.0f : -1.0f;
            break;
        case WaveFunctions::Sawtooth:
            r = x;
            break;
        case WaveFunctions::InvertedSaw:
            r = 1.0f - x;
            break;
        case WaveFunctions::Noise: {
            if (noiseGo || noiseUpdatePF) noise = 1.0f - 2.0f * engine::Random::value();
            const float target = noise * amplitude + offset;
            // The fade starts from y, the previous result with amplitude and offset already in it,
            // so this branch returns before the scaling at the end.
            const float result =
                noiseSmoothFade
                    ? y + (target - y) * std::clamp(engine::Time::deltaTime() * noiseSmoothSpeed, 0.0f, 1.0f)
                    : target;
            y = result;
            return result;
        }
        default:
            break;
    }
    y = r;
    return r * amplitude + offset;
}

void LightAnimation::OnFrame() {
    if (waveFunction == WaveFunctions::Noise && !noiseUpdatePF) {
        // Smooth fading picks a new target every frame; otherwise the last draw holds until the
        // timer passes `frequency` seconds.
        if (noiseSmoothFade || noiseD > frequency) {
            noiseD = 0.0f;
            noiseGo = true;
        } else {
            noiseD += engine::Time::deltaTime();
            noiseGo = false;
        }
    }
    engine::Light* l = _light.get();
    if (!l) return;
    if (animateProperties & static_cast<int>(LightProperties::Intensity)) {
        // Scaling the captured intensity, not the current one, keeps frames from compounding.
        l->SetIntensity(_originalIntensity * EvalWave());
        if (engine::Renderer* plane = volumetricPlane.get())
            if (engine::Material* material = plane->material()) {
                // A shaft that has no tint yet shines white, as a glow does.
                engine::Color tint = material->HasProperty("_TintColor") ? material->GetColor("_TintColor")
                                                                         : engine::Color::white;
                tint.a = l->intensity() * 0.125f;
                material->SetColor("_TintColor", tint);
            }
    }
    if (animateProperties & static_cast<int>(LightProperties::Color)) {
        const float w = EvalWave();
        // Starts from the current colour so that a single-channel mode leaves the other channels
        // alone.
        engine::Color c = l->color;
        switch (colorChannel) {
            case ColorChannels::All:
                c = engine::Color(_originalColor.r * w, _originalColor.g * w, _originalColor.b * w,
                                  _originalColor.a * w);
                break;
            case ColorChannels::Red:
                c.r = _originalColor.r * w;
                break;
            case ColorChannels::Green:
                c.g = _originalColor.g * w;
                break;
            case ColorChannels::Blue:
                c.b = _originalColor.b * w;
                break;
        }
        l->color = c;
    }
}

}  // namespace game
