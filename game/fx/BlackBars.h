#pragma once

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Image.h"
#include "game/shell/foundation/AnimatedLerp.h"

namespace game {

/// The cut scenes' letterbox on a camera: two black bars that grow from the top and bottom
/// edges while fading in. Members so far: `ShowAnimated`, `HideAnimated` and the two bars,
/// drawn as screen images (the camera-drawn form comes with the image effects).
class BlackBars : public engine::Behaviour {
public:
    static constexpr int CanvasSortingOrder = 5;  ///< under the screen fades (10)

    static void Describe(engine::Fields<BlackBars>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_color", &BlackBars::_color);
        f.Field("_animation", &BlackBars::_animation);
    }

    /// Enables the bars and starts them sliding in.
    void ShowAnimated();
    /// Starts them sliding out; they disable themselves once out.
    void HideAnimated();

    float t() const { return _t; }
    /// The height of each bar as a share of the screen's: lerp(0, 0.5, t).
    float barHeight() const;
    float alpha() const { return _color.a; }
    AnimatedLerpFloatSimple& animation() { return _animation; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    engine::Color _color = engine::Color::black;  ///< its alpha is rewritten at every drawing
    AnimatedLerpFloatSimple _animation;           ///< its curve's current value is the bar amount

private:
    void Draw();

    float _t = 0.3f;
    engine::Ref<engine::GameObject> _canvas;
    engine::Ref<engine::Image> _bottom, _top;
};

}  // namespace game
