#pragma once

#include "engine/serialize/Fields.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Renderer.h"
#include "game/shell/foundation/LockableProperty.h"

namespace game {

/// One per renderer: owns four lockable material values and writes them into the renderer's
/// property block after every frame, so writers never copy materials and never fight over a
/// value (see `LockablePropertyBase`). The renderer's material must expose "_Color",
/// "_EmissionColor", "_EmissionMapIntensity" and "_SliceAmount".
class StandardShaderPropertyAccessor : public engine::Behaviour {
public:
    static void Describe(engine::Fields<StandardShaderPropertyAccessor>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_renderer", &StandardShaderPropertyAccessor::_renderer);
    }
    engine::Ref<engine::Renderer> _renderer;  ///< editor-set; the renderer on this object when not set

    LockablePropertyColor& color() { return _color; }
    LockablePropertyColor& emissionColor() { return _emissionColor; }
    LockablePropertyFloat& emissionMapIntensity() { return _emissionMapIntensity; }
    /// The dissolve amount of death fade-outs.
    LockablePropertyFloat& sliceAmount() { return _sliceAmount; }

    void OnCreate() override;
    void OnAfterFrame() override;

private:
    int _idColor = -1;
    int _idEmissionColor = -1;
    int _idEmissionMapIntensity = -1;
    int _idSliceAmount = -1;
    engine::MaterialPropertyBlock _materialPropertyBlock;
    LockablePropertyColor _color = LockablePropertyColor::Initialize(engine::Color::white);
    LockablePropertyColor _emissionColor = LockablePropertyColor::Initialize(engine::Color::white);
    LockablePropertyFloat _emissionMapIntensity = LockablePropertyFloat::Initialize(1.0f, 0.0f, 1.0f);
    LockablePropertyFloat _sliceAmount = LockablePropertyFloat::Initialize(0.0f, 0.0f, 1.0f);
};

/// Pulses the emission-map intensity of every accessor on its object and below, along a curve
/// over a period of game time, whenever nothing else holds that lock.
class StandardShaderPropertyAccessorAnimator : public engine::Behaviour {
public:
    static void Describe(engine::Fields<StandardShaderPropertyAccessorAnimator>& f) {
        f.Base<engine::Behaviour>();
        f.Field("curve", &StandardShaderPropertyAccessorAnimator::curve);
        f.Field("_duration", &StandardShaderPropertyAccessorAnimator::_duration);
        f.Field("_randomOffset", &StandardShaderPropertyAccessorAnimator::_randomOffset);
    }
    // Editor-set.
    engine::AnimationCurve curve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float _duration = 1.0f;  ///< seconds of one period; 0 or less holds the curve's end value
    bool _randomOffset = true;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    float _startTime = 0.0f;
    std::vector<engine::Ref<StandardShaderPropertyAccessor>> _standardShaderPropertyAccessors;
};

}  // namespace game
