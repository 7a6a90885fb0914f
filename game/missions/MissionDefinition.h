#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Describes one mission: its identity for the saved progress and its number.
/// Members so far: `uniqueId` and `number` (the ones the player profile reads).
class MissionDefinition : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MissionDefinition>& f) {
        f.Base<engine::Behaviour>();
        f.Field("uniqueId", &MissionDefinition::uniqueId);
        f.Field("number", &MissionDefinition::number);
    }
    std::string uniqueId;  ///< key of the mission's record in the player profile
    int number = 0;        ///< decides the first and the last level
};

}  // namespace game
