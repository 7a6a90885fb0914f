#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/missions/MissionStage.h"
#include "game/ui/kit/RichTextAnimator.h"
#include "game/ui/kit/StarRewardMultiAnimator.h"

namespace game {

/// The panel that closes a mission: the victory or defeat badge, on victory the stars (up to
/// three lit) and the final score, on defeat the defeat text; a statistics page; after the
/// first win of a mission that unlocks a gun or a tower, a page that announces it. Continue
/// goes back to the campaign map, through the credits after the first win of the last level.
class MissionStatePresenter : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MissionStatePresenter>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_rootTransform", &MissionStatePresenter::_rootTransform);
        f.Field("_badgeImage", &MissionStatePresenter::_badgeImage);
        f.Field("_restartButton", &MissionStatePresenter::_restartButton);
        f.Field("_statisticsButton", &MissionStatePresenter::_statisticsButton);
        f.Field("_continueButton", &MissionStatePresenter::_continueButton);
        f.Field("_defeatBadgeSprite", &MissionStatePresenter::_defeatBadgeSprite);
        f.Field("_defeatReasonAnimator", &MissionStatePresenter::_defeatReasonAnimator);
        f.Field("_defeatRichTexts", &MissionStatePresenter::_defeatRichTexts);
        f.Field("_victoryBadgeSprite", &MissionStatePresenter::_victoryBadgeSprite);
        f.Field("_starRewardMultiAnimator", &MissionStatePresenter::_starRewardMultiAnimator);
        f.Field("_finalScoreAnimator", &MissionStatePresenter::_finalScoreAnimator);
        f.Field("_victoryRichTexts", &MissionStatePresenter::_victoryRichTexts);
        f.Field("_overviewRootTransform", &MissionStatePresenter::_overviewRootTransform);
        f.Field("_unlocksRootTransform", &MissionStatePresenter::_unlocksRootTransform);
        f.Field("_unlocksTextAnimator", &MissionStatePresenter::_unlocksTextAnimator);
        f.Field("_unlocksImage", &MissionStatePresenter::_unlocksImage);
        f.Field("_statisticsRootTransform", &MissionStatePresenter::_statisticsRootTransform);
        f.Field("_statisticsButtonHighlightedColor", &MissionStatePresenter::_statisticsButtonHighlightedColor);
    }
    static void Methods(engine::MethodTable<MissionStatePresenter>& m) {
        m.Base<engine::Behaviour>();
        m.Method("ToggleDetails", &MissionStatePresenter::ToggleDetails)
            .Method("Continue", &MissionStatePresenter::Continue);
    }

    // Editor-set.
    engine::Ref<engine::RectTransform> _rootTransform;  ///< opened by the menu routine
    engine::Ref<engine::Image> _badgeImage;
    engine::Ref<engine::Button> _restartButton, _statisticsButton, _continueButton;
    std::string _defeatBadgeSprite;
    engine::Ref<RichTextAnimator> _defeatReasonAnimator;
    std::vector<engine::Ref<engine::TextLabel>> _defeatRichTexts;
    std::string _victoryBadgeSprite;
    engine::Ref<StarRewardMultiAnimator> _starRewardMultiAnimator;
    engine::Ref<RichTextAnimator> _finalScoreAnimator;
    std::vector<engine::Ref<engine::TextLabel>> _victoryRichTexts;
    engine::Ref<engine::RectTransform> _overviewRootTransform, _unlocksRootTransform;
    engine::Ref<RichTextAnimator> _unlocksTextAnimator;
    engine::Ref<engine::Image> _unlocksImage;
    engine::Ref<engine::RectTransform> _statisticsRootTransform;
    engine::Color _statisticsButtonHighlightedColor = engine::Color::white;

    /// Shows the end of the mission (called once, when the victory or defeat takes effect).
    void SetMissionState(MissionState missionState, int finalScore, int starCount, bool firstCompletion,
                         bool lastLevel);
    /// The statistics page when the overview shows, else the overview.
    void ToggleDetails();
    /// The unlock page once after a first win with unlocks, else back to the campaign map
    /// (through the credits after the first win of the last level).
    void Continue();
    /// Makes one of the three pages current; any other rectangle throws
    /// `ArgumentOutOfRangeError` naming "panel".
    void SetCurrentPanel(engine::RectTransform* panel);

    engine::RectTransform* rootTransform() const { return _rootTransform.get(); }
    engine::RectTransform* currentPanel() const { return _currentPanel.get(); }
    MissionState presentedMissionState() const { return _presentedMissionState; }
    MissionState missionState() const { return _presentedMissionState; }
    /// How many times a state was presented.
    int shown() const { return _shown; }
    bool firstCompletion() const { return _firstCompletion; }
    bool lastLevel() const { return _lastLevel; }
    int starCount() const { return _starCount; }
    int finalScore() const { return _finalScore; }

    void OnCreate() override;

private:
    void ShowBadge(const std::string& sprite);
    static void SetLabelsEnabled(const std::vector<engine::Ref<engine::TextLabel>>& labels, bool value);
    static void BackToMainMenu();

    engine::Ref<engine::RectTransform> _currentPanel;
    MissionState _presentedMissionState = MissionState::Unresolved;
    bool _firstCompletion = false;
    bool _lastLevel = false;
    int _starCount = 0;
    int _finalScore = 0;
    int _shown = 0;
};

}  // namespace game
