#pragma once

#include "engine/serialize/Fields.h"

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Renderer.h"

namespace game {

/// Pulses the alpha of the renderer's own "_TintColor" between `from` and `to` along the
/// curve, ping-ponging on game time at `speed` (the colour channels are kept).
class GlowingAnimation : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GlowingAnimation>& f) {
        f.Base<engine::Behaviour>();
        f.Field("animationCurve", &GlowingAnimation::animationCurve);
        f.Field("from", &GlowingAnimation::from);
        f.Field("to", &GlowingAnimation::to);
        f.Field("speed", &GlowingAnimation::speed);
    }
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float from = 0.0f;
    float to = 1.0f;
    float speed = 1.0f;

    float currentAlpha() const { return _currentAlpha; }

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Renderer> _renderer;
    int _colorPropertyId = 0;
    float _currentAlpha = 0.0f;
};

/// Keeps the renderer's own material in a given drawing order.
class RenderQueueEnforcer : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RenderQueueEnforcer>& f) {
        f.Base<engine::Behaviour>();
        f.Field("renderQueue", &RenderQueueEnforcer::renderQueue);
    }
    int renderQueue = 3000;

    void OnStart() override { _renderer = gameObject().GetComponent<engine::Renderer>(); }
    void OnFrame() override {
        if (engine::Renderer* r = _renderer.get())
            if (engine::Material* m = r->material()) m->renderQueue = renderQueue;
    }

private:
    engine::Ref<engine::Renderer> _renderer;
};

}  // namespace game

namespace game {

/// Turns the sky (its material's "_Rotation") and the object with it about the world's up, on
/// game time at `speed` degrees a second.
class SkyboxRotation : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SkyboxRotation>& f) {
        f.Base<engine::Behaviour>();
        f.Field("speed", &SkyboxRotation::speed);
    }
    float speed = 0.1f;
    float angle() const { return _curRot; }
    void OnFrame() override;

private:
    float _curRot = 0.0f;
};

}  // namespace game
