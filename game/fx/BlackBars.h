#pragma once

#include <memory>

#include "engine/serialize/Fields.h"

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/CameraCallbacks.h"
#include "engine/render/Material.h"
#include "game/shell/foundation/AnimatedLerp.h"

namespace game {

/// The cut scenes' letterbox: two black bars growing from the top and bottom edges while
/// fading in, drawn after the camera has rendered (put it after `Uber` on a camera, so the bars
/// lie over the composed picture). `_t` 0 is no bars, 1 bars of half the screen each; the
/// animation's end value is the fully shown amount (opaque). Disabled while hidden.
class BlackBars : public engine::Behaviour, public engine::CameraCallbacks {
public:
    static void Describe(engine::Fields<BlackBars>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_t", &BlackBars::_t);
        f.Field("_color", &BlackBars::_color);
        f.Field("_animation", &BlackBars::_animation);
    }

    float _t = 0.3f;
    engine::Color _color = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    AnimatedLerpFloatSimple _animation;

    /// Enables the bars and animates them in.
    void ShowAnimated();
    /// Animates the bars out; they switch off when gone. Disabled, nothing is drawn.
    void HideAnimated();

    /// The bars' height (of the screen's, each) and opacity for the current `_t`.
    float barHeight() const;
    float alpha() const;
    engine::Material* material() const { return _material.get(); }

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override { _material.reset(); }
    void OnPostRender(engine::Camera& camera) override;

private:
    std::unique_ptr<engine::Material> _material;
    bool _subscribed = false;
};

}  // namespace game
