#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The portal bombers arrive through: when enabled it fades the "_TintColor" alpha of its
/// renderers along their curves over the length of its animation's clip, then deactivates its
/// object (back to its pool). The wave starts the bomber `spawnDelay` seconds after opening it.
class Warp : public engine::Behaviour {
public:
    struct AnimatedRenderer {
        static void Describe(engine::Fields<AnimatedRenderer>& f) {
            f.Field("_renderer", &AnimatedRenderer::_renderer);
            f.Field("_fadeCurve", &AnimatedRenderer::_fadeCurve);
        }
        engine::Renderer* renderer() const { return _renderer.get(); }
        const engine::AnimationCurve& fadeCurve() const { return _fadeCurve; }

        engine::Ref<engine::Renderer> _renderer;
        engine::AnimationCurve _fadeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    };

    static void Describe(engine::Fields<Warp>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_animation", &Warp::_animation);
        f.Field("_animatedRenderers", &Warp::_animatedRenderers);
        f.Field("_spawnDelay", &Warp::_spawnDelay).Min(0.0);
    }

    engine::Ref<engine::Animation> _animation;
    std::vector<AnimatedRenderer> _animatedRenderers;
    float _spawnDelay = 3.0f;  ///< seconds

    float duration() const { return _duration; }
    void SetDuration(float value) { _duration = value; }
    float spawnDelay() const { return _spawnDelay; }
    void SetSpawnDelay(float value) { _spawnDelay = value; }
    bool isRunning() const { return _startTime >= 0.0f; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { _startTime = -1.0f; }
    void OnFrame() override;

private:
    void Step();

    float _startTime = -1.0f;
    float _duration = 0.0f;
    std::vector<engine::Material*> _materials;  // of every animated renderer, in order
    std::vector<size_t> _materialCounts;        // how many belong to each animated renderer
};

}  // namespace game
