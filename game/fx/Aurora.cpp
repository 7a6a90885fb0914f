/*
 * Writes a tint colour into the renderer's material after each frame in which it is visible.
 * FadeCondition chooses between lowering the alpha and following the gradient, and
 * _lastValidAlpha, set only during a fade, tells the two apart and carries the alpha to restore.
 */
#include "game/fx/Aurora.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/time/LevelTime.h"
#include "engine/time/Time.h"
#include "game/camera/CameraNavigator.h"
#include "game/combat/TVMissileCamera.h"
#include "game/combat/TVMissileOcclusionBox.h"

namespace game {

void Aurora::OnCreate() {
    _tintColorPropertyId = engine::Shader::PropertyToID("_TintColor");
    _renderer = gameObject().GetComponent<engine::Renderer>();
}

void Aurora::OnStart() {
    _cameraNavigator = CameraNavigator::instance;
    if (engine::Renderer* r = _renderer.get())
        if (r->sharedMaterial()) _tintColor = r->material()->GetColor(_tintColorPropertyId);
}

// The missile's camera must be the one in use, the box's animation must not be running, and the
// camera must be higher than this object. A missing box or animator does not prevent the fade.
bool Aurora::FadeCondition() const {
    const CameraNavigator* navigator = _cameraNavigator.get();
    if (!navigator) return false;
    const TVMissileCamera* missile = navigator->tvMissileCameraInstance();
    const engine::Camera* missileCamera = missile ? missile->camera() : nullptr;
    if (!missileCamera || navigator->currentCamera() != missileCamera) return false;
    const TVMissileOcclusionBox* box = navigator->tvMissileOcclusionBoxInstance();
    const TextureGeneralAnimator* appearing = box ? box->textureGeneralAnimator() : nullptr;
    if (appearing && appearing->isRunning()) return false;
    return missileCamera->transform().position().y > transform().position().y;
}

void Aurora::OnAfterFrame() {
    engine::Renderer* r = _renderer.get();
    // Only while seen; the component stays enabled so that it hears the renderer again.
    if (!r || !r->isVisible() || !r->sharedMaterial()) return;
    engine::Material& m = *r->material();
    const float dt = engine::Time::deltaTime();
    engine::Color c = m.GetColor(_tintColorPropertyId);
    if (FadeCondition()) {
        // Stored on the first fading frame only; later frames would overwrite it with an alpha
        // already lowered.
        if (!_lastValidAlpha) _lastValidAlpha = c.a;
        // At speed 1 and a frame of 0.02 s, an alpha of 0.6 becomes 0.58 and reaches 0 after about
        // 30 frames.
        c.a = std::max(0.0f, c.a - _animationSpeed * dt);
        _timeInTvMissile += dt;
    } else if (_lastValidAlpha) {
        // This one frame restores the alpha alone; the gradient takes over on the next.
        c.a = *_lastValidAlpha;
        _lastValidAlpha.reset();
    } else {
        // A cycle of no length would divide by zero: it reads as one second.
        const float period = _duration > 0.0f ? _duration : 1.0f;
        // At level time 25 with 4 s spent fading and a period of 10, the phase is 21 mod 10 = 1,
        // so the gradient is read at 0.1. fmod keeps the sign of its dividend, hence the clamp
        // below.
        const float phase = std::fmod(engine::LevelTime::timeSinceLevelLoad() - _timeInTvMissile, period);
        c = _gradient.Evaluate(std::max(0.0f, phase) / period);
    }
    _tintColor = c;
    m.SetColor(_tintColorPropertyId, c);
}

}  // namespace game
