/*
 * Drives texture offset and tiling on a renderer's material from game time. One component scrolls
 * without end; the other plays a timed run that Restart begins, Step advances each frame and a
 * negative _startTime marks as idle. Both resolve their texture property ids in OnCreate and use
 * them in later frames.
 */
#include "game/fx/TextureAnimators.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"

namespace game {

namespace {
bool NearZero(float v) {
    return std::fabs(v) < 1e-6f;
}
// The factor is not held to 0..1, so a curve value of 1.2 between 0 and 10 gives 12.
engine::Vector2 LerpUnclamped(const engine::Vector2& a, const engine::Vector2& b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void TextureOffsetAnimator::OnCreate() {
    _renderer = gameObject().GetComponent<engine::Renderer>();
    _textureId = engine::Shader::PropertyToID(textureName);
    if (engine::Renderer* r = _renderer.get())
        if (engine::Material* m = r->sharedMaterial())
            _initialTextureOffset = m->GetTextureOffset(_textureId);
    _scrollSpeedXZero = NearZero(scrollSpeed.x);
    _scrollSpeedYZero = NearZero(scrollSpeed.y);
}

// The offset comes from absolute time, not from a running sum, so frames skipped while invisible
// cause no drift: speed 0.5 at time 3 gives 1.5.
void TextureOffsetAnimator::OnFrame() {
    engine::Renderer* r = _renderer.get();
    if (!r || !r->isVisible() || !r->sharedMaterial()) return;
    const float t = engine::Time::time();
    const engine::Vector2 offset(_scrollSpeedXZero ? _initialTextureOffset.x : scrollSpeed.x * t,
                                 _scrollSpeedYZero ? _initialTextureOffset.y : scrollSpeed.y * t);
    r->material()->SetTextureOffset(_textureId, offset);
}

void TextureGeneralAnimator::OnCreate() {
    _renderer = gameObject().GetComponent<engine::Renderer>();
    _textureIds.clear();
    for (const TextureAnimation& a : _textureAnimations)
        _textureIds.push_back(engine::Shader::PropertyToID(a._textureName));
}

void TextureGeneralAnimator::OnEnable() {
    if (_restartWhenEnabled) Restart();
}

void TextureGeneralAnimator::Restart() {
    _startTime = engine::Time::time();
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    Step();
}

void TextureGeneralAnimator::Step() {
    if (_startTime < 0.0f) return;
    const float elapsed = engine::Time::time() - _startTime;
    // A duration of 0 gives t = 1 at once, so the end values are applied and the run finishes in
    // the same step.
    const float t = _duration > 0.0f ? engine::Mathf::Clamp01(elapsed / _duration) : 1.0f;
    engine::Renderer* r = _renderer.get();
    engine::Material* m = r && r->sharedMaterial() ? r->material() : nullptr;
    if (m)
        for (size_t i = 0; i < _textureAnimations.size(); ++i) {
            const TextureAnimation& a = _textureAnimations[i];
            // Entries added after OnCreate have no stored id and are looked up by name here.
            const int id =
                i < _textureIds.size() ? _textureIds[i] : engine::Shader::PropertyToID(a._textureName);
            if (a._animateTiling)
                m->SetTextureScale(id, LerpUnclamped(a._tilingFrom, a._tilingTo, a._tilingCurve.Evaluate(t)));
            if (a._animateOffset)
                m->SetTextureOffset(id,
                                    LerpUnclamped(a._offsetFrom, a._offsetTo, a._offsetCurve.Evaluate(t)));
        }
    if (t >= 1.0f) {
        // Marked idle before the deactivation, so a later activation does not resume the finished
        // run.
        _startTime = -1.0f;
        if (_deactivateOnFinished) gameObject().SetActive(false);
    }
}

}  // namespace game
