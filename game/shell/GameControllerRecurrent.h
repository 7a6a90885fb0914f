#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/fx/AnimatedBlur.h"
#include "game/missions/TutorialController.h"
#include "game/shell/services/CloudSavedGamesDialogController.h"
#include "game/ui/menus/CreditsDisplay.h"
#include "game/ui/menus/Menu.h"

namespace game {

/// The application controller's companion for one scene (none in "Loading"): the in-game menu,
/// made inactive when the companion is created, and the credits, tutorial and cloud panels, made
/// on first use. Destroyed with its scene, or when the next scene loads.
class GameControllerRecurrent : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GameControllerRecurrent>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_animatedBlur", &GameControllerRecurrent::_animatedBlur);
        f.Field("_canvasMenuTemplate", &GameControllerRecurrent::_canvasMenuTemplate);
        f.Field("_creditsGuiTemplate", &GameControllerRecurrent::_creditsGuiTemplate);
        f.Field("_tutorialControllerTemplate", &GameControllerRecurrent::_tutorialControllerTemplate);
        f.Field("_cloudSavedGamesDialogControllerTemplate",
                &GameControllerRecurrent::_cloudSavedGamesDialogControllerTemplate);
    }
    [[nodiscard]] Menu* canvasMenuInstance() const { return _canvasMenuInstance.get(); }
    [[nodiscard]] AnimatedBlur* animatedBlur() const { return _animatedBlur.get(); }
    /// Made from its template on first use, as a child, with its own canvas disabled.
    TutorialController* tutorialControllerInstance();
    CloudSavedGamesDialogController* cloudSavedGamesDialogControllerInstance();
    [[nodiscard]] CreditsDisplay* creditsGuiInstance() const { return _creditsGuiInstance.get(); }
    /// Shows the credits (made on first use, else activated) and hands them the action.
    void ShowCredits(std::function<void()> onFinishedAction);

    void OnCreate() override;
    void OnDestroy() override;

private:
    template <typename T>
    T* MakePanel(const engine::Ref<T>& panelTemplate, const char* field);

    engine::Ref<Menu> _canvasMenuInstance;
    engine::Ref<CreditsDisplay> _creditsGuiInstance;
    engine::Ref<TutorialController> _tutorialControllerInstance;
    engine::Ref<CloudSavedGamesDialogController> _cloudSavedGamesDialogControllerInstance;
    engine::Ref<AnimatedBlur> _animatedBlur;
    engine::Ref<Menu> _canvasMenuTemplate;
    engine::Ref<CreditsDisplay> _creditsGuiTemplate;
    engine::Ref<TutorialController> _tutorialControllerTemplate;
    engine::Ref<CloudSavedGamesDialogController> _cloudSavedGamesDialogControllerTemplate;
};

}  // namespace game
