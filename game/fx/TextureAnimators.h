#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Scrolls a texture of the renderer beside it with game time: per axis the offset is
/// `scrollSpeed` times the game time, or the offset it had at creation for an axis whose speed
/// was zero then. Works only while the renderer is visible to a camera (it then stays enabled:
/// a disabled component would not hear the renderer become visible again).
class TextureOffsetAnimator : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TextureOffsetAnimator>& f) {
        f.Base<engine::Behaviour>();
        f.Field("textureName", &TextureOffsetAnimator::textureName);
        f.Field("scrollSpeed", &TextureOffsetAnimator::scrollSpeed);
    }
    std::string textureName = "_MainTex";
    engine::Vector2 scrollSpeed{0.5f, 0.0f};

    engine::Renderer* renderer() const { return _renderer.get(); }

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Renderer> _renderer;
    engine::Vector2 _initialTextureOffset{0.0f, 0.0f};
    bool _scrollSpeedXZero = false;
    bool _scrollSpeedYZero = false;
    int _textureId = 0;
};

/// Plays tiling and offset animations of the renderer's material once, over `_duration` game
/// seconds from `Restart`; optionally deactivates its object when done.
class TextureGeneralAnimator : public engine::Behaviour {
public:
    /// One texture's animation: tiling and offset, each from a start to an end value along a
    /// curve (evaluated unclamped, so a curve may overshoot).
    struct TextureAnimation {
        static void Describe(engine::Fields<TextureAnimation>& f) {
            f.Field("_textureName", &TextureAnimation::_textureName);
            f.Field("_animateTiling", &TextureAnimation::_animateTiling);
            f.Field("_tilingFrom", &TextureAnimation::_tilingFrom);
            f.Field("_tilingTo", &TextureAnimation::_tilingTo);
            f.Field("_tilingCurve", &TextureAnimation::_tilingCurve);
            f.Field("_animateOffset", &TextureAnimation::_animateOffset);
            f.Field("_offsetFrom", &TextureAnimation::_offsetFrom);
            f.Field("_offsetTo", &TextureAnimation::_offsetTo);
            f.Field("_offsetCurve", &TextureAnimation::_offsetCurve);
        }
        std::string _textureName = "_MainTex";
        bool _animateTiling = false;
        engine::Vector2 _tilingFrom{0.0f, 0.0f};
        engine::Vector2 _tilingTo{0.0f, 0.0f};
        engine::AnimationCurve _tilingCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        bool _animateOffset = true;
        engine::Vector2 _offsetFrom{0.0f, 0.0f};
        engine::Vector2 _offsetTo{0.0f, 0.0f};
        engine::AnimationCurve _offsetCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

        const std::string& textureName() const { return _textureName; }
        bool animateTiling() const { return _animateTiling; }
        bool animateOffset() const { return _animateOffset; }
    };

    static void Describe(engine::Fields<TextureGeneralAnimator>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_duration", &TextureGeneralAnimator::_duration);
        f.Field("_restartWhenEnabled", &TextureGeneralAnimator::_restartWhenEnabled);
        f.Field("_textureAnimations", &TextureGeneralAnimator::_textureAnimations);
        f.Field("_deactivateOnFinished", &TextureGeneralAnimator::_deactivateOnFinished);
    }
    float _duration = 1.0f;  ///< game seconds; 0 or less finishes in the restart's step
    bool _restartWhenEnabled = false;
    std::vector<TextureAnimation> _textureAnimations{TextureAnimation()};
    bool _deactivateOnFinished = false;

    bool deactivateOnFinished() const { return _deactivateOnFinished; }
    void SetDeactivateOnFinished(bool value) { _deactivateOnFinished = value; }
    /// Running from a restart until done; a restart at game time 0 reads as not running.
    bool isRunning() const { return _startTime > 0.0001f; }
    float startTime() const { return _startTime; }

    /// Starts from the beginning now: activates the object and applies the first step.
    void Restart();
    /// Stands where it is.
    void Stop() { _startTime = -1.0f; }

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override { Step(); }

private:
    void Step();
    engine::Ref<engine::Renderer> _renderer;
    float _startTime = -1.0f;
    std::vector<int> _textureIds;  // one per animation, looked up once
};

}  // namespace game
