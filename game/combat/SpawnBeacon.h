#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"

namespace game {

class ScreenIndicatorTarget;

/// A build point where the player may deploy one tower. Its on-screen build marker belongs to
/// its screen-indicator target. Once used it stops its effects, plays its hide effect, fades its
/// renderers out and deactivates itself when both are over; it never becomes available again.
class SpawnBeacon : public engine::Behaviour {
public:
    struct NestedRenderer {
        engine::Ref<engine::Renderer> renderer;
        float startAlpha = 1.0f;
        float currentAlpha = 1.0f;
    };

    static void Describe(engine::Fields<SpawnBeacon>& f) {
        f.Base<engine::Behaviour>();
        f.Field("renderers", &SpawnBeacon::renderers);
        f.Field("fadeTime", &SpawnBeacon::fadeTime).Min(0.0);
        f.Field("OnHideFX", &SpawnBeacon::OnHideFX);
    }
    std::vector<engine::Ref<engine::Renderer>> renderers;  ///< fade out when the point is used
    float fadeTime = 1.0f;                                  ///< seconds
    engine::Ref<engine::ParticleSystem> OnHideFX;           ///< optional; played when the point is used

    bool isAvailable() const { return _isAvailable; }
    /// False (once) starts the hide; true only sets the flag.
    void SetIsAvailable(bool value);
    bool isFading() const { return _isFading; }
    ScreenIndicatorTarget* screenIndicatorTarget() const { return _screenIndicatorTarget.get(); }
    void SetScreenIndicatorTargetEnabled(bool value);
    const std::vector<NestedRenderer>& nestedRenderers() const { return _nestedRenderers; }

    void OnCreate() override;
    void OnEnable() override { SetScreenIndicatorTargetEnabled(true); }
    void OnDisable() override { SetScreenIndicatorTargetEnabled(false); }
    void OnAfterFrame() override;

private:
    void OnHide();

    int _colorPropertyId = 0;
    engine::Ref<ScreenIndicatorTarget> _screenIndicatorTarget;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystemCache;
    std::vector<NestedRenderer> _nestedRenderers;
    bool _isAvailable = true;
    bool _isFading = false;
    float _timeStartedFading = 0.0f;
};

}  // namespace game
