/*
 * Runs a scene load as a routine that wakes once per frame, moves the slider and decides when the
 * held scene may activate. The routine leaves its loop only when the operation is done, which
 * needs the predicate's consent first. The status label is reset on enabling and shown again only
 * while that consent is lacking.
 */
#include "game/shell/LoadSceneWithProgressBarAsync.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneManager.h"

namespace game {

void LoadSceneWithProgressBarAsync::OnEnable() {
    if (engine::TextLabel* label = _socialAuthenticationStatusLabel.get()) {
        label->gameObject().SetActive(false);
        label->text = _socialAuthenticationStatusTextAndroid;
    }
}

void LoadSceneWithProgressBarAsync::SetProgress(float progress) {
    if (engine::Slider* slider = _progressBar.get()) slider->SetValue(progress);
}

// The parameters are taken by value because the routine goes on over many frames, after the
// caller's own arguments may be gone.
engine::Routine LoadSceneWithProgressBarAsync::LoadSceneAsync(
    std::string sceneName, engine::Ref<engine::EventSystem> eventSystem,
    engine::Ref<DialogContext> loadingGuiDialogContext,
    std::function<bool()> predictBeforeAllowSceneActivation,
    std::function<void()> actionBeforeAllowSceneActivation) {
    // 1. The load, with the activation held until the scene may show.
    std::shared_ptr<engine::SceneLoadOperation> operation = engine::SceneManager::LoadSceneAsync(sceneName);
    // Set before the first wait, so the scene cannot activate ahead of the predicate and the
    // action.
    operation->allowSceneActivation = false;
    // 2. One pass per frame until it is done.
    while (!operation->isDone()) {
        // A load progress of 0.9 counts as full: 0.45 gives 0.5, which the slider gets as 50.
        const float progress = std::clamp(operation->progress() / 0.9f, 0.0f, 1.0f);
        if (operation->progress() >= 0.9f && !operation->allowSceneActivation) {
            // Asked again each frame until it agrees. Once activation is allowed, the outer test
            // keeps this block from running a second time.
            const bool mayActivate =
                !predictBeforeAllowSceneActivation || predictBeforeAllowSceneActivation();
            if (mayActivate) {
                if (eventSystem) eventSystem->SetEnabled(true);
                if (loadingGuiDialogContext) loadingGuiDialogContext->SetEnabled(false);
                co_await engine::NextFrame{};
                if (actionBeforeAllowSceneActivation) actionBeforeAllowSceneActivation();
                operation->allowSceneActivation = true;
            } else if (engine::TextLabel* label = _socialAuthenticationStatusLabel.get();
                       label && !label->gameObject().activeSelf()) {
                label->gameObject().SetActive(true);
            }
        }
        if (engine::TextLabel* label = _socialAuthenticationStatusLabel.get();
            label && label->gameObject().activeInHierarchy()) {
            // The last two characters (dots) appear one by one, once a second.
            const int seconds = static_cast<int>(std::floor(engine::Time::realtimeSinceStartup()));
            // For a text of 34 characters the limit runs through 32, 33 and 34, then starts over;
            // max keeps it from going negative for very short texts.
            label->maxVisibleCharacters = std::max(0, static_cast<int>(label->text.size()) + seconds % 3 - 2);
        }
        SetProgress(progress * 100.0f);
        co_await engine::NextFrame{};
    }
    // 3. Done in this frame.
}

}  // namespace game
