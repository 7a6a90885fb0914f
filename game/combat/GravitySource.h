#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A placeholder with settings only: it has no behaviour yet. Made in a scene it logs that it
/// is not implemented and disables itself, so the scene still loads.
class GravitySource : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GravitySource>& f) {
        f.Base<engine::Behaviour>();
        f.Field("targetTags", &GravitySource::targetTags);
        f.Field("radius", &GravitySource::radius);
        f.Field("force", &GravitySource::force);
        f.Field("layerMask", &GravitySource::layerMask);
    }
    std::vector<std::string> targetTags;
    float radius = 2.0f;  ///< metres
    float force = 1.0f;
    engine::LayerMask layerMask;

    void OnCreate() override;
};

}  // namespace game
