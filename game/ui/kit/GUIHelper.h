#pragma once

#include "engine/core/Engine.h"

namespace game {

class AnimatedBlur;

/// The full-screen menu routine and the menu backdrop blur. So far only what the application
/// controller uses exists.
class GUIHelper {
public:
    /// Opens (`value` true) or closes a full-screen menu panel. With `changeGameState` opening
    /// pauses game time and closing resumes it. A panel with a `FadeInOut` fades in (the routine
    /// ends at once) or out (the routine waits until the fade has ended); one without is simply
    /// activated or deactivated. The backdrop blur fades with it.
    static engine::Routine SetIsMenuOpenC(engine::Ref<engine::GameObject> menuObject, bool value,
                                          bool changeGameState);
    /// The backdrop blur of the current scene (the application controller's per-scene
    /// companion's), or null.
    static AnimatedBlur* GetAnimatedBlur();
    static void AnimatedBlurFadeIn();
    static void AnimatedBlurFadeOut();
};

}  // namespace game
