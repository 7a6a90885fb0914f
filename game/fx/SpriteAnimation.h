#pragma once

#include <string>
#include <vector>

#include "engine/serialize/Fields.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

/// A flip-book on real time, so it plays on while the game is paused: frame
/// trunc(seconds since `Restart` * `fps`), wrapped with `loop`, else held on the last frame,
/// where `autoHide` deactivates the object. A flip-book without frames is reported once and
/// shows nothing.
class SpriteAnimationBase : public engine::Behaviour {
public:
    template <typename T>
    static void DescribeBase(engine::Fields<T>& f) {
        f.template Base<engine::Behaviour>();
        f.Field("animationSprites", &T::animationSprites);
        f.Field("fps", &T::fps);
        f.Field("loop", &T::loop);
        f.Field("autoStart", &T::autoStart);
        f.Field("autoHide", &T::autoHide);
    }

    std::vector<std::string> animationSprites;  ///< texture names, in playing order
    float fps = 25.0f;
    bool loop = true;
    bool autoStart = true;
    bool autoHide = true;

    /// From the first frame, now; activates the object.
    void Restart();

    void OnStart() override;
    void OnFrame() override;

protected:
    virtual void SetCurrentSprite(const std::string& sprite) = 0;

private:
    float _startTime = 0.0f;
    bool _reportedEmpty = false;
};

/// A flip-book on the object's sprite renderer.
class SpriteAnimation : public SpriteAnimationBase {
public:
    static void Describe(engine::Fields<SpriteAnimation>& f) { DescribeBase(f); }
    void OnCreate() override { _spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>(); }

protected:
    void SetCurrentSprite(const std::string& sprite) override {
        if (engine::SpriteRenderer* r = _spriteRenderer.get()) r->sprite = sprite;
    }

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

/// A flip-book on the object's interface image.
class SpriteImageAnimation : public SpriteAnimationBase {
public:
    static void Describe(engine::Fields<SpriteImageAnimation>& f) { DescribeBase(f); }
    void OnCreate() override { _image = gameObject().GetComponent<engine::Image>(); }

protected:
    void SetCurrentSprite(const std::string& sprite) override {
        if (engine::Image* i = _image.get()) i->sprite = sprite;
    }

private:
    engine::Ref<engine::Image> _image;
};

}  // namespace game
