/*
 * Runs a destroyed object's fade-out as a small state machine. StartFading stores the start values
 * and enables the behaviour, OnFrame turns elapsed game time into a progress from 0 to 1,
 * FadeUpdate writes the look for that moment, and OnFadedOut deactivates the object. Material
 * values go through accessors gathered in OnCreate, each property under a lock requested by this
 * fade-out. Derived fade-outs hook in at OnStartedFading, FadeUpdate and OnFadedOut.
 */
#include "game/enemies/FadeOutBase.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/IModule.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/foundation/StandardShaderPropertyAccessor.h"

namespace game {

namespace {
const int kTintColor = engine::Shader::PropertyToID("_TintColor");
}

void FadeOutCommon::CollectAccessors(engine::Transform& root, const IModule* ownModule,
                                     std::vector<StandardShaderPropertyAccessor*>* results) {
    if (!results) throw ArgumentNullError("results");
    // The comparison with ownModule lets a fading module begin at its own root; without it the
    // walk would stop there and find nothing.
    if (const IModule* module = root.gameObject().GetComponent<IModule>(); module && module != ownModule)
        return;
    if (auto* accessor = root.gameObject().GetComponent<StandardShaderPropertyAccessor>())
        results->push_back(accessor);
    for (int i = 0; i < root.childCount(); ++i) CollectAccessors(*root.GetChild(i), ownModule, results);
}

engine::Color FadeOutCommon::BurnedTint() {
    const MissionController* mc = MissionController::instance.get();
    if (const EnemyUnitsSharedConfiguration* shared = mc ? mc->enemyUnitsSharedConfiguration.get() : nullptr)
        return shared->burnedTint();
    return EnemyUnitsSharedConfiguration{}.burnedTint();
}

void FadeOutCommon::OnCreate() {
    // 1. Silent until the unit dies.
    SetEnabled(false);
    // 2-3. What it fades.
    if (!_renderer) _renderer = gameObject().GetComponent<engine::Renderer>();
    _rigidbody = gameObject().GetComponent<engine::Rigidbody>();
    _enemy = gameObject().GetComponent<EnemyBase>();
    // Later changes to the configuration's fadeTime and dissolve don't reach this object, as these
    // copies are what the fade uses; burn and fadeCurve are read live in FadeUpdate.
    _fadeTimeLocal = configGeneric().fadeTime;
    _dissolveLocal = configGeneric().dissolve;
    // 4. The accessors, collected once.
    if (_dissolveLocal)
        CollectAccessors(transform(), gameObject().GetComponent<IModule>(),
                         &_standardShaderPropertyAccessors);
}

void FadeOutCommon::StartFading() {
    // Both flags are needed: _isFading is cleared at the end, so without _fadedOut a finished fade
    // could start again.
    if (_isFading || _fadedOut) return;
    _isFading = true;
    _timeStartedFading = engine::Time::time();
    // Must come before the first OnFrame, so that FadeUpdate blends from the captured values and
    // not from the white and 1.0 defaults.
    OnStartedFading();
    SetEnabled(true);
    // Applies time 0 at once; with a fade time of 0 the fade also ends within this call.
    OnFrame();
}

void FadeOutCommon::OnStartedFading() {
    if (!_dissolveLocal) return;
    if (auto* animator = gameObject().GetComponent<StandardShaderPropertyAccessorAnimator>())
        animator->SetEnabled(false);
    if (!_standardShaderPropertyAccessors.empty()) {
        // The first accessor's colour and emission serve as the starting point for all of them;
        // the others' own values aren't read.
        _colorWhenStartedFading = _standardShaderPropertyAccessors.front()->color().value();
        _emissionMapIntensityWhenStartedFading =
            _standardShaderPropertyAccessors.front()->emissionMapIntensity().value();
    }
    if (engine::Renderer* transparent = transparentRenderer.get())
        if (engine::Material* material = transparent->material())
            _transparentMaterialColorWhenStartedFading = material->GetColor(kTintColor);
}

void FadeOutCommon::OnFrame() {
    if (!_isFading) return;
    const float t = engine::Time::time() - _timeStartedFading;
    // A time of 0 ends at the first step; a negative one never ends by itself.
    float p = 0.0f;
    // With a fade time of 2, p is 0.25 after half a second. The clamp makes it exactly 1 from 2
    // seconds on, which the end test below relies on.
    if (_fadeTimeLocal > 0.0f)
        p = engine::Mathf::Clamp01(t / _fadeTimeLocal);
    else if (_fadeTimeLocal == 0.0f)
        p = 1.0f;
    FadeUpdate(t, p);
    // After FadeUpdate, so the look at full progress is written before the object goes.
    if (p >= 1.0f) OnFadedOut();
}

void FadeOutCommon::FadeUpdate(float t, float p) {
    const FadeOutConfigBase& config = configGeneric();
    if (_dissolveLocal) {
        const bool burning = config.burn;
        // The burn is timed in seconds, whatever the fade time: it waits 0.3, then takes 0.2. At t
        // = 0.4 b is 0.5, and from 0.5 on it stays 1; a fade shorter than that ends with the burn
        // incomplete.
        const float b = burning ? engine::Mathf::Clamp01(engine::Mathf::Clamp01(t - 0.3f) / 0.2f) : 0.0f;
        const engine::Color c =
            burning ? engine::Color::Lerp(_colorWhenStartedFading, BurnedTint(), b) : engine::Color::white;
        // Emission dims as the tint grows: a starting intensity of 2 is 1 at b = 0.5 and 0 once
        // burned.
        const float e = burning ? _emissionMapIntensityWhenStartedFading * (1.0f - b) : 1.0f;
        const float d = engine::Mathf::Clamp01(config.fadeCurve.Evaluate(p));
        for (StandardShaderPropertyAccessor* accessor : _standardShaderPropertyAccessors) {
            if (burning) {
                // A refused lock skips just this property for this frame; the next frame asks
                // again.
                if (_burnTintEnabled && accessor->color().RequestLock(this))
                    accessor->color().SetValue(this, c);
                if (accessor->emissionMapIntensity().RequestLock(this))
                    accessor->emissionMapIntensity().SetValue(this, e);
            }
            if (accessor->sliceAmount().RequestLock(this)) accessor->sliceAmount().SetValue(this, d);
        }
        if (engine::Renderer* transparent = transparentRenderer.get())
            if (engine::Material* material = transparent->material()) {
                engine::Color tint = material->GetColor(kTintColor);
                // Scaled from the alpha at the start, since scaling the current one would compound
                // frame by frame. Without burn, b is 0 and the alpha holds.
                tint.a = (1.0f - b) * _transparentMaterialColorWhenStartedFading.a;
                material->SetColor(kTintColor, tint);
            }
    }
    if (EnemyBase* enemy = _enemy.get()) {
        // The multiplier loses 0.5 per second, so a spin at 1 needs 2 seconds to stop. This runs
        // even when dissolve is off.
        const float step = 0.5f * engine::Time::deltaTime();
        for (const auto& r : enemy->rotateAroundRandomAxisComponents())
            if (RotateAroundRandomAxis* spin = r.get())
                spin->SetRotationSpeedMultiplier(
                    engine::Mathf::MoveTowards(spin->rotationSpeedMultiplier(), 0.0f, step));
    }
}

void FadeOutCommon::OnFadedOut() {
    _isFading = false;
    _fadedOut = true;
    gameObject().SetActive(false);
}

}  // namespace game
