#pragma once

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The titles of the gun types and the titles and descriptions of the tower types. So far only
/// the asset exists (the application controller hands it out); its texts come with the
/// mission-end panel.
class MissionUnlocksDetails : public engine::Asset {
public:
    static void Describe(engine::Fields<MissionUnlocksDetails>&) {}
};

}  // namespace game
