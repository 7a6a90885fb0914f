#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/missions/MissionStage.h"

namespace game {

/// The end-of-mission panel. Members so far: `SetMissionState` and what it was shown (the
/// badges, stars and score count-up come with the interface).
class MissionStatePresenter : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MissionStatePresenter>& f) { f.Base<engine::Behaviour>(); }

    /// Stores the outcome and the two flags and shows the panel. `Unresolved` logs the error
    /// "Mission state is still unresolved.".
    void SetMissionState(MissionState missionState, int finalScore, int starCount, bool firstCompletion,
                         bool lastLevel) {
        _missionState = missionState;
        _finalScore = finalScore;
        _starCount = starCount;
        _firstCompletion = firstCompletion;
        _lastLevel = lastLevel;
        ++_shown;
        switch (missionState) {
            case MissionState::Victory:
            case MissionState::Defeat:
                gameObject().SetActive(true);
                return;
            case MissionState::Unresolved:
                engine::Log::Error("Mission state is still unresolved.", &gameObject());
                return;
        }
        engine::Log::Error(
            "Unhandled mission state '" + std::to_string(static_cast<int>(missionState)) + "'.",
            &gameObject());
    }

    MissionState missionState() const { return _missionState; }
    int finalScore() const { return _finalScore; }
    int starCount() const { return _starCount; }
    bool firstCompletion() const { return _firstCompletion; }
    bool lastLevel() const { return _lastLevel; }
    /// How many times the panel was opened.
    int shown() const { return _shown; }

private:
    MissionState _missionState = MissionState::Unresolved;
    int _finalScore = 0;
    int _starCount = 0;
    bool _firstCompletion = false;
    bool _lastLevel = false;
    int _shown = 0;
};

}  // namespace game
