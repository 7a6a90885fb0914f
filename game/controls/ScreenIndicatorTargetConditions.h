#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "game/missions/MissionStage.h"

namespace game {

class MissionController;
class ScreenIndicatorTarget;

/// Switches a world object between two markers, one for each mission stage.
class ScreenIndicatorTargetConditions : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScreenIndicatorTargetConditions>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_screenIndicatorTargetStage1",
                &ScreenIndicatorTargetConditions::_screenIndicatorTargetStage1);
        f.Field("_screenIndicatorTargetStage2",
                &ScreenIndicatorTargetConditions::_screenIndicatorTargetStage2);
    }
    engine::Ref<ScreenIndicatorTarget> _screenIndicatorTargetStage1;  ///< shown in preparation
    engine::Ref<ScreenIndicatorTarget> _screenIndicatorTargetStage2;  ///< shown in conflict

    /// Enables the stage's target and disables the other; `ArgumentOutOfRangeError` for another stage.
    void Apply(MissionStage missionStage);

    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Ref<MissionController> _source;
    engine::ListenerId _listener = 0;
};

}  // namespace game
