/*
 * Opens and closes menu panels together with the backdrop blur. `SetIsMenuOpenC` settles game time
 * first, then the panel, then the blur, and only closing a panel that fades takes more than one
 * step. The blur calls do nothing when the controller, its companion or the blur is absent.
 */
#include "game/ui/kit/GUIHelper.h"

#include "game/fx/AnimatedBlur.h"
#include "game/shell/GameController.h"
#include "game/shell/GameControllerRecurrent.h"
#include "game/shell/TimeController.h"
#include "game/shell/foundation/FadeInOut.h"

namespace game {

AnimatedBlur* GUIHelper::GetAnimatedBlur() {
    GameController* controller = GameController::instance.get();
    GameControllerRecurrent* recurrent = controller ? controller->recurrentInstance() : nullptr;
    return recurrent ? recurrent->animatedBlur() : nullptr;
}

void GUIHelper::AnimatedBlurFadeIn() {
    if (AnimatedBlur* blur = GetAnimatedBlur()) blur->FadeIn();
}

void GUIHelper::AnimatedBlurFadeOut() {
    if (AnimatedBlur* blur = GetAnimatedBlur()) blur->FadeOut();
}

engine::Routine GUIHelper::SetIsMenuOpenC(engine::Ref<engine::GameObject> menuObject, bool value,
                                          bool changeGameState) {
    // Comes before the null check, so game time changes even when there is no menu object.
    if (changeGameState) {
        if (value)
            TimeController::Pause();
        else
            TimeController::Resume();
    }
    if (!menuObject) co_return;
    engine::Ref<FadeInOut> fade = menuObject->GetComponent<FadeInOut>();
    if (!fade) {
        menuObject->SetActive(value);
        if (value)
            AnimatedBlurFadeIn();
        else
            AnimatedBlurFadeOut();
        co_return;
    }
    if (value) {
        fade->FadeIn(true);
        AnimatedBlurFadeIn();
        co_return;
    }
    fade->FadeOut(true);
    // The blur starts fading alongside the panel. The wait then tests the reference each frame,
    // since the panel can be destroyed meanwhile.
    AnimatedBlurFadeOut();
    while (fade && fade->isFading()) co_await engine::NextFrame{};
}

}  // namespace game
