#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The menu's backdrop blur. So far only `FadeIn` and `FadeOut` exist and they only record
/// whether the blur is wanted; the blur itself comes with the camera post effects.
class AnimatedBlur : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AnimatedBlur>& f) { f.Base<engine::Behaviour>(); }
    void FadeIn() { _blurred = true; }
    void FadeOut() { _blurred = false; }
    [[nodiscard]] bool blurred() const { return _blurred; }

private:
    bool _blurred = false;
};

}  // namespace game
