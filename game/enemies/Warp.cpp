/*
 * Plays a timed fade on renderer materials and then switches its own object off. OnCreate sets the
 * duration and flattens the materials into one list with a count per renderer; OnEnable starts the
 * clock, and Step applies the curves until the time is up.
 */
#include "game/enemies/Warp.h"

#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"

namespace game {

namespace {
const int kTintColor = engine::Shader::PropertyToID("_TintColor");
}

void Warp::OnCreate() {
    const engine::Animation* animation = _animation.get();
    const engine::AnimationClip* clip = animation ? animation->clip.get() : nullptr;
    _duration = clip ? clip->length : 0.0f;
    // The materials are made once: the fade then touches no allocator.
    for (const AnimatedRenderer& animated : _animatedRenderers) {
        std::vector<engine::Material*> materials;
        if (engine::Renderer* renderer = animated.renderer()) materials = renderer->materials();
        // Pushed even when the renderer is missing, as 0, so counts and renderers share an index.
        _materialCounts.push_back(materials.size());
        _materials.insert(_materials.end(), materials.begin(), materials.end());
    }
}

void Warp::OnEnable() {
    _startTime = engine::Time::time();
    // Steps at once so a reused portal doesn't show the last run's final alpha.
    Step();
}

void Warp::OnFrame() {
    if (isRunning()) Step();
}

void Warp::Step() {
    // A portal of no length is done at its first step.
    const float t =
        _duration > 0.0f ? engine::Mathf::Clamp01((engine::Time::time() - _startTime) / _duration) : 1.0f;
    // Runs on across renderers: with counts 2 and 3, the second starts at material 2.
    size_t m = 0;
    for (size_t i = 0; i < _animatedRenderers.size(); ++i) {
        const float alpha = _animatedRenderers[i].fadeCurve().Evaluate(t);
        for (size_t k = 0; k < _materialCounts[i]; ++k, ++m) {
            engine::Color tint = _materials[m]->GetColor(kTintColor);
            tint.a = alpha;
            _materials[m]->SetColor(kTintColor, tint);
        }
    }
    if (t >= 1.0f) {
        _startTime = -1.0f;
        gameObject().SetActive(false);
    }
}

}  // namespace game
