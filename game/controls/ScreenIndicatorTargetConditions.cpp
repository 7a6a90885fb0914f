/*
 * Keeps one of two indicator targets enabled to match the mission's stage. It applies the current
 * stage on creation and every later one through a listener, which it removes on destruction.
 */
#include "game/controls/ScreenIndicatorTargetConditions.h"

#include "game/controls/ScreenIndicatorTarget.h"
#include "game/missions/MissionController.h"
#include "game/shell/foundation/Errors.h"

namespace game {

namespace {

void Switch(ScreenIndicatorTarget* target, bool on) {
    // A missing target is allowed, and one already in the wanted state is not switched again.
    if (target && target->enabled() != on) target->SetEnabled(on);
}

}  // namespace

void ScreenIndicatorTargetConditions::OnCreate() {
    MissionController* mission = MissionController::instance.get();
    // Without a mission there is no listener, and both targets stay as they were.
    if (!mission) return;
    _source = mission;
    _listener = mission->OnMissionStageChanged.AddListener([this](MissionStage s) { Apply(s); });
    // The listener hears only later changes, so the present stage is applied by hand.
    Apply(mission->missionStage);
}

void ScreenIndicatorTargetConditions::OnDestroy() {
    // The listener captures this object, so it must not outlive it.
    if (MissionController* mission = _source.get()) mission->OnMissionStageChanged.RemoveListener(_listener);
}

void ScreenIndicatorTargetConditions::Apply(MissionStage missionStage) {
    switch (missionStage) {
        case MissionStage::Preparation:
            Switch(_screenIndicatorTargetStage1.get(), true);
            Switch(_screenIndicatorTargetStage2.get(), false);
            break;
        case MissionStage::Conflict:
            Switch(_screenIndicatorTargetStage1.get(), false);
            Switch(_screenIndicatorTargetStage2.get(), true);
            break;
        default:
            throw ArgumentOutOfRangeError("missionStage", static_cast<long long>(missionStage));
    }
}

}  // namespace game
