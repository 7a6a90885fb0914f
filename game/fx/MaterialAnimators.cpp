#include "game/fx/MaterialAnimators.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

namespace game {

void GlowingAnimation::OnCreate() {
    _renderer = gameObject().GetComponent<engine::Renderer>();
    _colorPropertyId = engine::Shader::PropertyToID("_TintColor");
}

void GlowingAnimation::OnFrame() {
    engine::Renderer* r = _renderer.get();
    engine::Material* m = r ? r->material() : nullptr;
    if (!m) return;
    const float x = engine::Mathf::PingPong(engine::Time::time() * speed, 1.0f);
    _currentAlpha = engine::Mathf::Lerp(from, to, animationCurve.Evaluate(x));
    // A material that has no tint yet glows white: black channels would hide the surface.
    engine::Color c = m->HasProperty(_colorPropertyId) ? m->GetColor(_colorPropertyId) : engine::Color::white;
    c.a = _currentAlpha;
    m->SetColor(_colorPropertyId, c);
}

}  // namespace game

namespace game {

void SkyboxRotation::OnFrame() {
    // The remainder keeps the dividend's sign, so a negative speed turns the other way.
    _curRot = std::fmod(_curRot + speed * engine::Time::deltaTime(), 360.0f);
    if (engine::Material* sky = engine::RenderSettings::skybox()) sky->SetFloat("_Rotation", _curRot);
    transform().SetRotation(engine::Euler(0.0f, _curRot, 0.0f));
}

}  // namespace game
