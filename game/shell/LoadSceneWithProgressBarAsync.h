#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/kit/DialogContext.h"

namespace game {

/// The loading screen's load: loads a scene in place of every loaded scene with its
/// activation held, shows the progress (0..100) on its slider and, once the scene is ready,
/// asks a predicate whether it may activate; until it may, a sign-in status line shows with its
/// last dots appearing one by one.
class LoadSceneWithProgressBarAsync : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LoadSceneWithProgressBarAsync>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_socialAuthenticationStatusLabel",
                &LoadSceneWithProgressBarAsync::_socialAuthenticationStatusLabel);
        f.Field("_socialAuthenticationStatusTextAndroid",
                &LoadSceneWithProgressBarAsync::_socialAuthenticationStatusTextAndroid);
        f.Field("_progressBar", &LoadSceneWithProgressBarAsync::_progressBar);
    }
    /// The timed load (see the class). Once the predicate (absent: yes) says yes: the event
    /// system is enabled, the loading screen's marker disabled, a frame passes, the action runs
    /// and the activation is allowed. Ends in the first frame in which the load is done.
    engine::Routine LoadSceneAsync(std::string sceneName, engine::Ref<engine::EventSystem> eventSystem,
                                   engine::Ref<DialogContext> loadingGuiDialogContext,
                                   std::function<bool()> predictBeforeAllowSceneActivation,
                                   std::function<void()> actionBeforeAllowSceneActivation);
    /// Writes the value to the slider, if there is one.
    void SetProgress(float progress);

    void OnEnable() override;

private:
    engine::Ref<engine::TextLabel> _socialAuthenticationStatusLabel;
    std::string _socialAuthenticationStatusTextAndroid = "Signing in to the game services...";
    engine::Ref<engine::Slider> _progressBar;  ///< optional
};

}  // namespace game
