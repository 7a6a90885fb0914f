/*
 * Runs the in-game menu: it shows the button set that fits the current scene, closes on cancel and
 * passes each button's action on to the controller responsible. The panel's buttons and their
 * places are recorded once at creation, and each opening hides or moves the buttons based on that
 * record. Actions look up their target through shared instances when called and do nothing if it
 * is absent. The controls page is created on first use and reused after that.
 */
#include "game/ui/menus/Menu.h"

#include "engine/input/InputMapping.h"
#include "engine/serialize/Instantiate.h"
#include "game/controls/JoystickController.h"
#include "game/missions/MissionController.h"
#include "game/missions/TutorialController.h"
#include "game/shell/GameController.h"
#include "game/shell/OptionsView.h"
#include "game/shell/services/CloudSavedGamesDialogController.h"
#include "game/shell/services/SocialManager.h"
#include "game/ui/campaign/CampaignMapController.h"
#include "game/ui/menus/MapControlsView.h"

namespace game {

namespace {

// Leaves out unset references, so the result may be shorter than the input and holds no null.
std::vector<engine::Selectable*> Selectables(const std::vector<engine::Ref<engine::Button>>& buttons) {
    std::vector<engine::Selectable*> out;
    for (const auto& b : buttons)
        if (b) out.push_back(b.get());
    return out;
}

}  // namespace

// Must run before ShowButtons, which relies on the places recorded here as they were laid out,
// before any button is moved.
void Menu::OnCreate() {
    if (!canvas) canvas = gameObject().GetComponent<engine::Canvas>();
    if (engine::Canvas* c = canvas.get()) {
        c->renderMode = engine::RenderMode::ScreenSpaceOverlay;
        c->sortingOrder = SortingOrder;
    }
    _menuPanelButtons.clear();
    _slots.clear();
    if (_menuPanel)
        for (engine::Button* button : _menuPanel->gameObject().GetComponentsInChildren<engine::Button>(true)) {
            _menuPanelButtons.emplace_back(button);
            const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
            // A button without a rectangle still adds an entry, so there are as many slots as
            // buttons.
            _slots.push_back(rect ? rect->anchoredPosition : engine::Vector2(0.0f, 0.0f));
        }
}

// The campaign map is tested first and wins if both instances exist. With neither, the buttons
// stay as they were. Cloud saved games are enabled in the options on the campaign map only.
void Menu::OnEnable() {
    HideAchievementsUnavailable();
    if (CampaignMapController::instance) {
        if (_optionsView) _optionsView->SetCloudSavedGamesEnabled(true, Selectables(_campaignMapButtons));
        ShowButtons(_campaignMapButtons);
    } else if (MissionController::instance) {
        if (_optionsView) _optionsView->SetCloudSavedGamesEnabled(false, Selectables(_missionButtons));
        ShowButtons(_missionButtons);
    }
}

// With panel buttons A, B, C and D and a set of A and C, A keeps the first place and C moves up to
// the second. The recorded places are never changed, so switching sets repeatedly does not make
// the buttons drift. A button of the set that is not under the panel is not touched.
void Menu::ShowButtons(const std::vector<engine::Ref<engine::Button>>& set) {
    // The panel is laid out once for the new set: the shown buttons take the first places of
    // the panel's buttons, in their order, so no gap is left where a hidden one stood.
    size_t slot = 0;
    for (const auto& button : _menuPanelButtons) {
        if (!button) continue;
        bool in = false;
        for (const auto& b : set) in = in || b.get() == button.get();
        button->gameObject().SetActive(in);
        // The slot advances only for a shown button that has a rectangle, so hidden ones use up no
        // place.
        if (in && slot < _slots.size())
            if (auto* rect = button->gameObject().GetComponent<engine::RectTransform>())
                rect->anchoredPosition = _slots[slot++];
    }
}

void Menu::OnFrame() {
    if (engine::Button* achievements = _achievementsButton.get()) {
        const SocialManager* social = SocialManager::instance.get();
        // The button is blocked only while a sign-in is running. Without a social manager it stays
        // usable, and a click then brings up the notice that achievements are unavailable.
        const bool usable = !(social && social->authenticating());
        if (achievements->interactable != usable) {
            achievements->interactable = usable;
            // Called only after a change, so that the button's look follows its new interactable
            // state.
            achievements->UpdateSelectionState();
        }
    }
    // Cancel (Escape, or an accepted controller's button) closes the menu, unless another
    // overlay dialog is on top. A pad that was not accepted has its maps off, so the input
    // map's cancel is always the player's.
    if (engine::InputMapping::Current().player().GetButtonDown("UICancel") &&
        GameController::FilterOverlayDialogInput(this))
        Continue();
}

// Closing goes through the game controller, which holds the menu's open state, rather than by
// deactivating this object here.
void Menu::Continue() {
    if (GameController* game = GameController::instance.get()) game->SetIsMenuOpen(false);
}

void Menu::RestartMission() {
    if (GameController* game = GameController::instance.get()) game->RestartMission();
}

void Menu::ShowAchievements() {
    SocialManager* social = SocialManager::instance.get();
    // The request comes before the state is read, so a sign-in that this call starts already
    // counts as running and the notice stays hidden.
    if (social) social->ShowAchievementsUI();
    // A sign-in still running may yet open the screen; a failed one leaves the player a word.
    const bool unavailable = !social || (!social->authenticated() && !social->authenticating());
    if (engine::RectTransform* panel = _achievementsUnavailablePanel.get(); panel && unavailable)
        panel->gameObject().SetActive(true);
}

// Also called on each opening, so a notice left from last time does not reappear.
void Menu::HideAchievementsUnavailable() {
    if (engine::RectTransform* panel = _achievementsUnavailablePanel.get()) panel->gameObject().SetActive(false);
}

void Menu::ShowCredits() {
    if (GameController* game = GameController::instance.get()) game->ShowCredits(nullptr);
}

// Walks from the game controller to its recurrent instance to the tutorial controller, and stops
// quietly at the first one that is missing.
void Menu::ShowTutorial() {
    GameController* game = GameController::instance.get();
    GameControllerRecurrent* recurrent = game ? game->recurrentInstance() : nullptr;
    if (TutorialController* tutorial = recurrent ? recurrent->tutorialControllerInstance() : nullptr)
        tutorial->ShowTutorialIfNecessary(TutorialOpportunity::FirstMissionStart, true);
}

void Menu::ShowCloudSavingDialog() {
    GameController* game = GameController::instance.get();
    GameControllerRecurrent* recurrent = game ? game->recurrentInstance() : nullptr;
    if (auto* dialog = recurrent ? recurrent->cloudSavedGamesDialogControllerInstance() : nullptr)
        dialog->ShowDialog(CloudSavedGamesDialogDesignation::CloudSaving);
}

void Menu::ShowCloudLoadingDialog() {
    GameController* game = GameController::instance.get();
    GameControllerRecurrent* recurrent = game ? game->recurrentInstance() : nullptr;
    if (auto* dialog = recurrent ? recurrent->cloudSavedGamesDialogControllerInstance() : nullptr)
        dialog->ShowDialog(CloudSavedGamesDialogDesignation::CloudLoading);
}

void Menu::BackToMainMenu(bool logLevelQuit) {
    if (GameController* game = GameController::instance.get()) game->BackToMainMenu(logLevelQuit);
}

// Creates the page on the first call and keeps it. Closing the page only deactivates it, so later
// calls find the same instance and activate it again. Without a template or a page component on
// the copy, nothing is shown.
void Menu::ShowMapControlsView() {
    if (!_mapControlsViewInstance && _mapControlsViewTemplate) {
        engine::GameObject* copy = engine::Instantiate(&_mapControlsViewTemplate->gameObject(), &transform());
        if (auto* page = copy ? copy->GetComponent<MapControlsView>() : nullptr) {
            _mapControlsViewInstance = page;
            if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
                // Scale 1 with anchors at opposite corners makes the page follow the size of its
                // parent instead of keeping a fixed one.
                copy->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
                rect->anchorMin = {0.0f, 0.0f};
                rect->anchorMax = {1.0f, 1.0f};
                rect->pivot = {0.5f, 0.5f};
            }
        }
    }
    MapControlsView* page = _mapControlsViewInstance.get();
    if (!page) return;
    if (auto* pageCanvas = page->gameObject().GetComponent<engine::Canvas>(); pageCanvas && !pageCanvas->enabled())
        pageCanvas->SetEnabled(true);
    // Activation triggers the page's OnEnable, which fetches the maps and rebuilds the rows, so a
    // reused page shows current bindings.
    page->gameObject().SetActive(true);
}

}  // namespace game
