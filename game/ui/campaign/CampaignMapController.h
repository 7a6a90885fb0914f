#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The campaign map's controller. Members so far: `instance`, which the controller layer reads
/// to know the map is showing (the map itself comes with the campaign).
class CampaignMapController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CampaignMapController>& f) { f.Base<engine::Behaviour>(); }
    static inline engine::Ref<CampaignMapController> instance;

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace game
