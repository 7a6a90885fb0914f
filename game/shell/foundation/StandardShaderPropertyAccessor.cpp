/*
 * Gathers material values from their lockable properties and hands them to the renderer as one
 * property block, and pulses one of them along a curve. The animator writes emission intensity in
 * `OnFrame`; the accessor reads it in `OnAfterFrame`, so a pulse shows in the same frame.
 */
#include "game/shell/foundation/StandardShaderPropertyAccessor.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/render/Shader.h"

namespace game {

void StandardShaderPropertyAccessor::OnCreate() {
    _idColor = engine::Shader::PropertyToID("_Color");
    _idEmissionColor = engine::Shader::PropertyToID("_EmissionColor");
    _idEmissionMapIntensity = engine::Shader::PropertyToID("_EmissionMapIntensity");
    _idSliceAmount = engine::Shader::PropertyToID("_SliceAmount");
    if (!_renderer) _renderer = gameObject().GetComponent<engine::Renderer>();
}

void StandardShaderPropertyAccessor::OnAfterFrame() {
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) {
        engine::Log::Error(
            "StandardShaderPropertyAccessor: '_renderer' is not set and the object has no renderer",
            &gameObject());
        // Disabling itself keeps the error from being logged again every frame.
        SetEnabled(false);
        return;
    }
    _materialPropertyBlock.Clear();
    _materialPropertyBlock.SetColor(_idColor, _color.value());
    _materialPropertyBlock.SetColor(_idEmissionColor, _emissionColor.value());
    _materialPropertyBlock.SetFloat(_idEmissionMapIntensity, _emissionMapIntensity.value());
    _materialPropertyBlock.SetFloat(_idSliceAmount, _sliceAmount.value());
    renderer->SetPropertyBlock(_materialPropertyBlock);
}

void StandardShaderPropertyAccessorAnimator::OnCreate() {
    // Collected once, so accessors added below this object later are not animated.
    for (StandardShaderPropertyAccessor* a :
         gameObject().GetComponentsInChildren<StandardShaderPropertyAccessor>(true))
        _standardShaderPropertyAccessors.emplace_back(a);
}

void StandardShaderPropertyAccessorAnimator::OnStart() {
    _startTime = engine::Time::time();
    // Shifts the start by a random share of the period, so that copies do not pulse in step.
    if (_randomOffset) _startTime += engine::Random::value() * _duration;
}

void StandardShaderPropertyAccessorAnimator::OnFrame() {
    float phase = 1.0f;  // a period of 0 is over at once
    if (_duration > 0.0f) {
        const float cycles = (engine::Time::time() - _startTime) / _duration;
        // With a period of 2 s, 5 s after the start is 2.5 cycles, phase 0.5; 0.5 s before it is
        // -0.25 cycles, and the floor of -1 gives 0.75.
        phase = cycles - std::floor(cycles);  // 0..1, also before the start time
    }
    const float value = curve.Evaluate(phase);
    for (auto& ref : _standardShaderPropertyAccessors) {
        StandardShaderPropertyAccessor* accessor = ref.get();
        if (!accessor) continue;
        LockablePropertyFloat& intensity = accessor->emissionMapIntensity();
        // The lock is held just for this write, so another writer can take it at any time between
        // frames, and its value then stands.
        if (!intensity.RequestLock(this)) continue;
        intensity.SetValue(this, value);
        intensity.ReleaseLock(this);
    }
}

}  // namespace game
