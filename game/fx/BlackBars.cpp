#include "game/fx/BlackBars.h"

#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

namespace game {

void BlackBars::OnCreate() {
    if (!_material) {
        _material = std::make_unique<engine::Material>(engine::Shader::Find("Hidden/Internal-Colored"));
        _material->SetInt("_SrcBlend", 5);   // source alpha
        _material->SetInt("_DstBlend", 10);  // one minus source alpha
        _material->SetInt("_Cull", 0);
        _material->SetInt("_ZWrite", 0);
        _material->SetInt("_ZTest", 8);  // always
    }
    if (!_subscribed) {
        _animation.onAnimationStateChanged.AddListener([this](AnimatedLerpState state) {
            if (state == AnimatedLerpState::AnimatedOut) SetEnabled(false);
        });
        _subscribed = true;
    }
    SetEnabled(false);
}

void BlackBars::ShowAnimated() {
    SetEnabled(true);
    _animation.AnimateIn();
}

void BlackBars::HideAnimated() {
    _animation.AnimateOut();
}

void BlackBars::OnFrame() {
    _animation.Update();
    _t = _animation.animationCurveInstance().currentValue();
}

float BlackBars::barHeight() const {
    return engine::Mathf::Lerp(0.0f, 0.5f, _t);
}

float BlackBars::alpha() const {
    const float end = _animation._animationCurveInstance._end;
    // An end value of 0 would divide by zero: any bar showing is then fully shown.
    if (end <= 0.0f) return _t > 0.0f ? 1.0f : 0.0f;
    return engine::Mathf::Clamp01(_t / end);
}

void BlackBars::OnPostRender(engine::Camera&) {
    if (!_material) return;
    const float h = barHeight();
    _color.a = alpha();
    engine::GL::PushMatrix();
    engine::GL::LoadOrtho();
    _material->SetPass(0);
    engine::GL::Begin(engine::GL::QUADS);
    engine::GL::Color(_color);
    engine::GL::Vertex3(0.0f, 0.0f, 0.0f);
    engine::GL::Vertex3(1.0f, 0.0f, 0.0f);
    engine::GL::Vertex3(1.0f, h, 0.0f);
    engine::GL::Vertex3(0.0f, h, 0.0f);
    engine::GL::Vertex3(0.0f, 1.0f - h, 0.0f);
    engine::GL::Vertex3(1.0f, 1.0f - h, 0.0f);
    engine::GL::Vertex3(1.0f, 1.0f, 0.0f);
    engine::GL::Vertex3(0.0f, 1.0f, 0.0f);
    engine::GL::End();
    engine::GL::PopMatrix();
}

}  // namespace game
