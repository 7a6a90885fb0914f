/*
 * Fades a beacon out and deactivates it once it stops being available. OnCreate records the
 * starting alpha of each renderer, SetIsAvailable(false) leads to OnHide, and OnAfterFrame then
 * lowers the alphas over fadeTime. The object stays active until both the fade and the optional
 * hide effect are over.
 */
#include "game/combat/SpawnBeacon.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "game/controls/ScreenIndicatorTarget.h"

namespace game {

void SpawnBeacon::OnCreate() {
    _colorPropertyId = engine::Shader::PropertyToID("_TintColor");
    _screenIndicatorTarget = gameObject().GetComponent<ScreenIndicatorTarget>();
    _nestedRenderers.clear();
    for (const auto& r : renderers) {
        NestedRenderer nested;
        nested.renderer = r;
        // An entry without a renderer or material is kept with its default alpha, and the fade
        // skips it.
        if (engine::Renderer* renderer = r.get())
            if (engine::Material* material = renderer->material())
                nested.startAlpha = material->GetColor(_colorPropertyId).a;
        nested.currentAlpha = nested.startAlpha;
        _nestedRenderers.push_back(nested);
    }
}

void SpawnBeacon::SetScreenIndicatorTargetEnabled(bool value) {
    ScreenIndicatorTarget* target = _screenIndicatorTarget.get();
    if (!target) return;
    // The indicator on screen is dismissed before its target is switched off.
    if (!value) target->DisableScreenIndicatorInstance(true);
    target->SetEnabled(value);
}

void SpawnBeacon::SetIsAvailable(bool value) {
    // Repeating the same value does nothing, so a second false cannot restart a running fade.
    if (value == _isAvailable) return;
    _isAvailable = value;
    if (!value) OnHide();
}

void SpawnBeacon::OnHide() {
    _isFading = true;
    _timeStartedFading = engine::Time::time();
    _particleSystemCache.clear();
    for (engine::ParticleSystem* p : gameObject().GetComponentsInChildren<engine::ParticleSystem>(false))
        if (p != OnHideFX.get()) _particleSystemCache.emplace_back(p);
    for (const auto& p : _particleSystemCache)
        if (engine::ParticleSystem* system = p.get()) system->Stop(true);
    // Started after the loop, so none of the Stop calls can reach it once it is playing.
    if (engine::ParticleSystem* fx = OnHideFX.get()) {
        fx->gameObject().SetActive(true);
        fx->Play(true);
    }
    if (ScreenIndicatorTarget* target = _screenIndicatorTarget.get()) {
        target->DisableScreenIndicatorInstance(true);
        target->SetEnabled(false);
    }
}

void SpawnBeacon::OnAfterFrame() {
    if (!_isFading) return;
    // With a fadeTime of 2, half a second gives t = 0.25 and an alpha of 0.8 falls to 0.6. A
    // fadeTime of 0 ends the fade in the first pass.
    const float t = fadeTime > 0.0f ? std::clamp((engine::Time::time() - _timeStartedFading) / fadeTime, 0.0f, 1.0f) : 1.0f;
    for (NestedRenderer& nested : _nestedRenderers) {
        engine::Renderer* renderer = nested.renderer.get();
        engine::Material* material = renderer ? renderer->material() : nullptr;
        if (!material) continue;
        // Blending from the stored start, not from the last value, keeps the fade linear at any
        // frame rate.
        nested.currentAlpha = engine::Mathf::Lerp(nested.startAlpha, 0.0f, t);
        // The colour is read back each time so that only its alpha is changed.
        engine::Color c = material->GetColor(_colorPropertyId);
        c.a = nested.currentAlpha;
        material->SetColor(_colorPropertyId, c);
    }
    // A point without a hide effect fades out all the same.
    const engine::ParticleSystem* fx = OnHideFX.get();
    // Deactivating the object earlier would cut the hide effect short if it sits below this
    // object.
    if (t >= 1.0f && !(fx && fx->IsAlive(true))) {
        _isFading = false;
        gameObject().SetActive(false);
    }
}

}  // namespace game
