#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/controls/VirtualJoystick.h"
#include "game/missions/MissionDefinition.h"

namespace game {

/// The hub of a mission scene. So far only `instance`, `joystick` and `missionDefinition` exist
/// (the application controller and the options use them).
class MissionController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MissionController>& f) {
        f.Base<engine::Behaviour>();
        f.Field("joystick", &MissionController::joystick);
        f.Field("missionDefinition", &MissionController::missionDefinition);
    }
    static inline engine::Ref<MissionController> instance;
    engine::Ref<VirtualJoystick> joystick;
    engine::Ref<MissionDefinition> missionDefinition;

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace game
