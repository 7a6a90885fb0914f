#pragma once

#include <utility>
#include <vector>

#include "engine/serialize/Fields.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/shell/foundation/AnimatedLerp.h"

namespace game {

class Uber;

/// The menu's backdrop blur: animates the blur strength (`Uber.interpolation`) of the camera
/// in use in and out, on the lerp's clock (real time, so it moves while the game is paused).
/// With `alwaysUseCurrentCamera` it follows the current camera (the navigator's in a mission,
/// the map's on the campaign map), resetting the blur of the one it leaves. A camera without
/// `Uber` is reported once and stays unblurred.
class AnimatedBlur : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AnimatedBlur>& f) {
        f.Base<engine::Behaviour>();
        f.Field("mainCamera", &AnimatedBlur::mainCamera);
        f.Field("alwaysUseCurrentCamera", &AnimatedBlur::alwaysUseCurrentCamera);
        f.Field("animatedLerp", &AnimatedBlur::animatedLerp);
    }

    engine::Ref<engine::Camera> mainCamera;
    bool alwaysUseCurrentCamera = false;
    AnimatedLerpFloatSimple animatedLerp;

    void FadeIn() { animatedLerp.AnimateIn(); }
    void FadeOut() { animatedLerp.AnimateOut(); }
    /// Whether the blur is shown or coming (the menu is open).
    [[nodiscard]] bool blurred() const {
        return animatedLerp.state() == AnimatedLerpState::AnimatingIn ||
               animatedLerp.state() == AnimatedLerpState::AnimatedIn;
    }

    void OnStart() override;
    void OnFrame() override;

    /// Back to no blur: `Small`, interpolation 0, downsample 1, one iteration, no gamma.
    static void Reset(Uber& uber);

private:
    engine::Camera* CurrentCamera();
    Uber* EffectOf(engine::Camera& camera);

    std::vector<std::pair<engine::Ref<engine::Camera>, engine::Ref<Uber>>> _cameraBlurs;
    std::vector<engine::Ref<engine::Camera>> _reported;  // cameras without Uber, logged once
};

}  // namespace game
