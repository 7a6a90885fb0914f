#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Describes one mission: its identity for the saved progress and its number.
/// Members so far: `uniqueId`, `title` and `number` (the ones the player profile and the
/// level-quit event read).
class MissionDefinition : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MissionDefinition>& f) {
        f.Base<engine::Behaviour>();
        f.Field("uniqueId", &MissionDefinition::uniqueId);
        f.Field("title", &MissionDefinition::title);
        f.Field("number", &MissionDefinition::number);
    }
    std::string uniqueId;  ///< key of the mission's record in the player profile
    std::string title;
    int number = 0;        ///< decides the first and the last level
};

}  // namespace game
