/*
 * Presents the result of a mission and leads the player out of it. SetMissionState stores the
 * result, activates the object, starts the fade-in of the root and fills in the badge, labels and
 * animators. SetCurrentPanel is the one place that switches pages and records the current one,
 * which ToggleDetails reads to pick the other. Continue either stops once at the unlock page or
 * leaves the mission, with the credits in between when they are due.
 */
#include "game/ui/menus/MissionStatePresenter.h"

#include <initializer_list>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/shell/GameController.h"
#include "game/shell/foundation/Constants.h"
#include "game/shell/foundation/Errors.h"
#include "game/ui/kit/GUIHelper.h"
#include "game/ui/menus/MissionUnlocksDetails.h"

namespace game {

// A result stored before this runs leaves the root alone, so a late creation cannot hide a panel
// that is already being presented.
void MissionStatePresenter::OnCreate() {
    if (_presentedMissionState == MissionState::Unresolved && _rootTransform)
        _rootTransform->gameObject().SetActive(false);  // hidden until the mission ends
    // With no overview page set this passes null, which SetCurrentPanel accepts only in that case.
    SetCurrentPanel(_overviewRootTransform.get());
    // Animators that are unset or already initialized are skipped, so none is initialized a second
    // time from here.
    for (UIAnimator* animator : std::initializer_list<UIAnimator*>{
             _starRewardMultiAnimator.get(), _defeatReasonAnimator.get(), _finalScoreAnimator.get(),
             _unlocksTextAnimator.get()})
        if (animator && !animator->isInitialized()) animator->Initialize();
}

// Unset entries in the list are skipped.
void MissionStatePresenter::SetLabelsEnabled(const std::vector<engine::Ref<engine::TextLabel>>& labels, bool value) {
    for (const auto& label : labels)
        if (label) label->SetEnabled(value);
}

void MissionStatePresenter::SetMissionState(MissionState missionState, int finalScore, int starCount,
                                            bool firstCompletion, bool lastLevel) {
    // The result is stored before the object is activated, so an OnCreate that runs during the
    // activation sees the new state and does not hide the root.
    _presentedMissionState = missionState;
    _firstCompletion = firstCompletion;
    _lastLevel = lastLevel;
    _finalScore = finalScore;
    // Kept as passed in: a count of 5 stays 5 in starCount(), and only the star animator clamps
    // it.
    _starCount = starCount;
    ++_shown;
    gameObject().SetActive(true);
    // Only a victory or a defeat goes on to open the root. The other values log an error and
    // return, but by then the fields are stored, the call is counted in _shown and the object is
    // active.
    switch (missionState) {
        case MissionState::Victory:
        case MissionState::Defeat:
            break;
        case MissionState::Unresolved:
            engine::Log::Error("Mission state is still unresolved.", &gameObject());
            return;
        default:
            engine::Log::Error("Unhandled mission state '" + std::to_string(static_cast<int>(missionState)) + "'.",
                               &gameObject());
            return;
    }
    // Opened as a menu is, without pausing: the root fades in over the blur.
    if (_rootTransform) StartCoroutine(GUIHelper::SetIsMenuOpenC(&_rootTransform->gameObject(), true, false));
    // The switch has let through victory and defeat only, so the else branch is the defeat.
    if (missionState == MissionState::Victory) {
        ShowBadge(_victoryBadgeSprite);
        if (_starRewardMultiAnimator) _starRewardMultiAnimator->Play(starCount);  // clamps to 0..3, logged
        // Both label sets are written in both branches, so the labels of the opposite result never
        // stay on, whatever was enabled before.
        SetLabelsEnabled(_defeatRichTexts, false);
        SetLabelsEnabled(_victoryRichTexts, true);
        if (_finalScoreAnimator) _finalScoreAnimator->SetNumeric(finalScore);  // counts up to it
    } else {
        ShowBadge(_defeatBadgeSprite);
        SetLabelsEnabled(_defeatRichTexts, true);
        SetLabelsEnabled(_victoryRichTexts, false);
        if (_defeatReasonAnimator) _defeatReasonAnimator->Play();  // its text as authored
    }
}

// The size is taken again after each change of sprite, so one badge is not stretched to the
// dimensions of the other.
void MissionStatePresenter::ShowBadge(const std::string& sprite) {
    if (!_badgeImage) return;
    _badgeImage->sprite = sprite;
    _badgeImage->SetNativeSize();
}

// The pages exclude each other: each branch shows one and hides the other two. Each comparison
// also asks for a non-null panel, since a null argument would otherwise match a page that is not
// set.
void MissionStatePresenter::SetCurrentPanel(engine::RectTransform* panel) {
    const auto show = [](const engine::Ref<engine::RectTransform>& page, bool value) {
        if (page) page->gameObject().SetActive(value);
    };
    // The graphic of the statistics button serves as the marker of the open page: highlighted on
    // statistics, white on the overview. It stays null without a button, and the tinting is then
    // skipped.
    engine::Graphic* statisticsGraphic = _statisticsButton ? _statisticsButton->targetGraphic.get() : nullptr;
    if (panel && panel == _overviewRootTransform.get()) {
        show(_overviewRootTransform, true);
        show(_unlocksRootTransform, false);
        show(_statisticsRootTransform, false);
        if (statisticsGraphic) statisticsGraphic->color = engine::Color::white;
    } else if (panel && panel == _unlocksRootTransform.get()) {
        show(_unlocksRootTransform, true);
        show(_overviewRootTransform, false);
        show(_statisticsRootTransform, false);
        if (_statisticsButton) _statisticsButton->gameObject().SetActive(false);  // for the rest of the panel's life
    } else if (panel && panel == _statisticsRootTransform.get()) {
        show(_statisticsRootTransform, true);
        show(_overviewRootTransform, false);
        show(_unlocksRootTransform, false);
        if (statisticsGraphic) statisticsGraphic->color = _statisticsButtonHighlightedColor;
    } else if (panel || _overviewRootTransform) {
        // Reached by a rectangle that is none of the three pages, and by null while an overview is
        // set. The throw comes before any page or _currentPanel has changed.
        throw ArgumentOutOfRangeError("panel", panel ? panel->gameObject().name : std::string("null"));
    }
    _currentPanel = panel;
}

// From any page other than the overview, the unlock page included, this goes back to the overview.
void MissionStatePresenter::ToggleDetails() {
    SetCurrentPanel(_currentPanel.get() == _overviewRootTransform.get() ? _statisticsRootTransform.get()
                                                                           : _overviewRootTransform.get());
}

// The running mission's controller is preferred; the game controller is the fallback when there is
// none, and with neither the call does nothing.
void MissionStatePresenter::BackToMainMenu() {
    if (MissionController* controller = MissionController::instance.get())
        controller->BackToMainMenu(false);
    else if (GameController* game = GameController::instance.get())
        game->BackToMainMenu(false);
}

// May run twice for one result. For a first win of the last level with a gun unlock, the first
// call shows the unlock page and returns; the second finds that page active, skips the block and
// goes to the credits, which then lead to the map.
void MissionStatePresenter::Continue() {
    const MissionController* controller = MissionController::instance.get();
    const MissionDefinition* definition = controller ? controller->missionDefinition.get() : nullptr;
    if (!definition) engine::Log::Error("MissionStatePresenter.Continue: no mission definition.", &gameObject());
    // A missing definition counts as having no unlocks, so the player can still leave.
    const bool hasUnlocks = definition && (!definition->gunUnlocks.empty() || !definition->towerUnlocks.empty());
    const bool unlocksShown = _unlocksRootTransform && _unlocksRootTransform->gameObject().activeSelf();
    if (_presentedMissionState == MissionState::Victory && !unlocksShown && hasUnlocks && _firstCompletion) {
        const GameController* game = GameController::instance.get();
        const MissionUnlocksDetails* details = game ? game->missionUnlocksDetails() : nullptr;
        std::string title;
        bool titled = false;
        if (!details) {
            engine::Log::Error("MissionStatePresenter.Continue: no 'missionUnlocksDetails'.", &gameObject());
        } else {
            try {
                // Only one unlock is announced, and guns come before towers: with one gun and two
                // towers the page names the gun.
                title = !definition->gunUnlocks.empty() ? details->GetGunTypeTitle(definition->gunUnlocks.front())
                                                        : details->GetTowerTypeTitle(definition->towerUnlocks.front());
                // Set only once the lookup has returned, so missing details and a title that
                // throws both fall through to the normal way out.
                titled = true;
            } catch (const std::out_of_range& e) {
                // A combined flag has no title: go on as without unlocks rather than strand the player.
                engine::Log::Error(std::string("MissionStatePresenter.Continue: an unlock outside the titles: ") +
                                       e.what(),
                                   &gameObject());
            }
        }
        if (titled) {
            if (_unlocksImage) {
                _unlocksImage->sprite = definition->unlockSprite;
                _unlocksImage->SetNativeSize();
            }
            if (_unlocksTextAnimator)
                _unlocksTextAnimator->Play("<uppercase><color=\"green\">" + title +
                                           "</color> <color=#DDFFFF>Unlocked</color>");
            SetCurrentPanel(_unlocksRootTransform.get());
            return;
        }
    }
    if (_firstCompletion && _lastLevel) {
        if (GameController* game = GameController::instance.get()) {
            // The callback does the leaving once the credits call it, hence the return: falling
            // through would leave at once.
            game->ShowCredits([] { BackToMainMenu(); });
            return;
        }
    }
    BackToMainMenu();
}

}  // namespace game
