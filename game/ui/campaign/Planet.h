#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

class CampaignMapMission;

/// A planet of the campaign map with its missions in map order; a planet without missions
/// takes no part in the map.
class Planet : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Planet>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_planetName", &Planet::_planetName);
        f.Field("_missions", &Planet::_missions);
    }
    std::string _planetName;
    std::vector<engine::Ref<CampaignMapMission>> _missions;

    const std::string& planetName() const { return _planetName; }
    const std::vector<engine::Ref<CampaignMapMission>>& missions() const { return _missions; }
};

}  // namespace game
