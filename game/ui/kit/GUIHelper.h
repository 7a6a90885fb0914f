#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

class AnimatedBlur;

/// The full-screen menu routine, the menu backdrop blur and placing world points on a canvas.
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
    /// A world position as a position relative to the canvas rectangle's pivot, in canvas
    /// units: (v.x w - px w, v.y h - py h, v.z) with v the camera's viewport point.
    static engine::Vector3 WorldToCanvasPosition(const engine::Camera& camera,
                                                 const engine::RectTransform& canvas,
                                                 const engine::Vector3& position) {
        const engine::Vector3 v = camera.WorldToViewportPoint(position);
        const engine::Vector2 size = canvas.size();
        return {v.x * size.x - canvas.pivot.x * size.x, v.y * size.y - canvas.pivot.y * size.y, v.z};
    }
};

}  // namespace game
