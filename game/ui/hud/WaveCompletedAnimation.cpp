/*
 * Plays the wave banner: fade in, run the image and text animations, hold, fade out. OnCreate
 * derives the hold time and leaves the object inactive; Restart and Hide share one routine handle,
 * so a single sequence runs at a time.
 */
#include "game/ui/hud/WaveCompletedAnimation.h"

#include <algorithm>

#include "game/ui/kit/AnimationKinds.h"

namespace game {

void WaveCompletedAnimation::OnCreate() {
    _fadeInOut = gameObject().GetComponent<FadeInOut>();
    _imageAnimator = gameObject().GetComponent<ImageAnimator>();
    const ExpandAnimation* expand = nullptr;
    if (ImageAnimator* image = _imageAnimator.get())
        for (const auto& configuration : image->animationConfigurations())
            if ((expand = dynamic_cast<const ExpandAnimation*>(configuration.get()))) break;
    if (expand) {
        const float fade = _fadeInOut ? _fadeInOut->duration : 0.0f;
        // The fade-out starts slightly before the expansion ends: 3 seconds with a 0.5 second fade
        // hold for 2.55. A long fade gives 0, not a negative hold.
        _holdSeconds = std::max(expand->duration() - 0.9f * fade, 0.0f);
    } else {
        engine::Log::Error("Expand animation configuration not found.", &gameObject());
    }
    gameObject().SetActive(false);
    for (UIAnimator* animator :
         {static_cast<UIAnimator*>(_imageAnimator.get()), static_cast<UIAnimator*>(_richTextAnimator.get())})
        if (animator && !animator->isInitialized()) animator->Initialize();
}

void WaveCompletedAnimation::Restart(const std::string& text) {
    _text = text;
    // OnCreate and Hide leave the object inactive, so it is switched on before its coroutine
    // starts.
    gameObject().SetActive(true);
    // A banner restarted while it shows starts its hold again rather than fading out early.
    if (_routine) StopCoroutine(_routine);
    _routine = StartCoroutine(RestartC(text));
}

void WaveCompletedAnimation::Hide() {
    if (_routine) StopCoroutine(_routine);
    _routine = {};
    if (FadeInOut* fade = _fadeInOut.get()) fade->Restart();  // faded out, so the next show fades in
    gameObject().SetActive(false);
}

engine::Routine WaveCompletedAnimation::RestartC(std::string text) {
    if (FadeInOut* fade = _fadeInOut.get()) fade->FadeIn(true);
    if (ImageAnimator* image = _imageAnimator.get()) image->Play();
    if (RichTextAnimator* label = _richTextAnimator.get()) label->Play(text);
    if (_holdSeconds >= 0.0f) {
        engine::WaitForSeconds hold{_holdSeconds};
        co_await hold;
    } else {
        engine::NextFrame frame;
        co_await frame;
    }
    if (FadeInOut* fade = _fadeInOut.get()) fade->FadeOut(false);
    // Clearing the handle keeps a later Restart or Hide from stopping a finished routine.
    _routine = {};
}

}  // namespace game
