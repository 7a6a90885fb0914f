#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/campaign/CampaignMapMission.h"

namespace game {

/// One tip: its rich text, how long it shows, and the campaign-map mission that unlocks it.
struct GameTip {
    static void Describe(engine::Fields<GameTip>& f) {
        f.Field("_unlockWith", &GameTip::_unlockWith);
        f.Field("_richText", &GameTip::_richText);
        f.Field("_duration", &GameTip::_duration);
    }
    engine::Ref<CampaignMapMission> _unlockWith;  ///< none: always unlocked
    std::string _richText;
    float _duration = 3.0f;  ///< seconds of real time

    const std::string& richText() const { return _richText; }
    float duration() const { return _duration; }
    /// True without a campaign map in the scene, or when the map does not list the mission (none
    /// set, or one of another scene); else while that mission is not locked.
    bool GetIsUnlocked() const;
};

/// Shows the unlocked tips one after another in a shuffled order, each for its own time,
/// fading by a curve; a click on the label or the next button skips to the next. A tip's
/// clock stands still while its panel is faded out.
class GameTipDisplay : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static void Describe(engine::Fields<GameTipDisplay>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_gameTips", &GameTipDisplay::_gameTips);
        f.Field("_richText", &GameTipDisplay::_richText);
        f.Field("_alphaCurve", &GameTipDisplay::_alphaCurve);
        f.Field("_buttonNextGameTip", &GameTipDisplay::_buttonNextGameTip);
    }

    void SelectNextTip();
    void OnPointerClick(engine::PointerEventData&) override { SelectNextTip(); }

    const std::vector<GameTip>& gameTips() const { return _gameTips; }
    void SetGameTips(std::vector<GameTip> tips) { _gameTips = std::move(tips); }
    void SetRichText(engine::TextLabel* label) { _richText = label; }
    void SetAlphaCurve(engine::AnimationCurve curve) { _alphaCurve = std::move(curve); }
    void SetButtonNextGameTip(engine::Button* button) { _buttonNextGameTip = button; }
    int currentGameTipIndex() const { return _currentGameTipIndex; }
    float currentGameTipStartTime() const { return _currentGameTipStartTime; }

    void OnStart() override;
    void OnFrame() override;

private:
    int _currentGameTipIndex = -1;
    float _currentGameTipStartTime = -1.0f;
    engine::Ref<engine::CanvasGroup> _parentCanvasGroup;
    std::vector<GameTip> _gameTips;
    engine::Ref<engine::TextLabel> _richText;
    engine::AnimationCurve _alphaCurve;
    engine::Ref<engine::Button> _buttonNextGameTip;
};

}  // namespace game
