#pragma once

#include <string>
#include <vector>

#include "engine/physics/PhysicsSettings.h"
#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace engine {

/// assets/config/physics.json seen as a configuration asset (type "PhysicsSettings"), so that
/// the content layer can read and check it like any other. The engine reads the same file
/// directly at start-up with `LoadPhysicsSettings`; this type adds nothing to that, it only
/// lets content tools and tests load it by name and `Apply` it.
class PhysicsSettingsAsset final : public Asset {
public:
    static void Describe(Fields<PhysicsSettingsAsset>& f) {
        f.Field("gravity", &PhysicsSettingsAsset::gravity);
        f.Field("queriesHitTriggers", &PhysicsSettingsAsset::queriesHitTriggers);
        f.Field("layers", &PhysicsSettingsAsset::layers);
        f.Field("ignoredLayerCollisions", &PhysicsSettingsAsset::ignoredLayerCollisions);
        f.Field("tags", &PhysicsSettingsAsset::tags);
    }

    PhysicsSettingsAsset();

    Vector3 gravity{0.0f, -9.81f, 0.0f};  ///< metres per second squared
    bool queriesHitTriggers = true;
    std::vector<std::string> layers;  ///< up to 32 names by layer number, "" for unused
    std::vector<LayerCollisionPair> ignoredLayerCollisions;
    std::vector<std::string> tags;

    /// Fails the load (throws) when the settings are not sound (see `ValidatePhysicsSettings`).
    void OnLoaded() override;
    PhysicsSettings ToSettings() const;
    void Apply() const { ApplyPhysicsSettings(ToSettings()); }
};

}  // namespace engine
