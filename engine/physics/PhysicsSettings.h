#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/serialize/Fields.h"

namespace engine {

/// Two layers that do not collide (and raise no contact events).
struct LayerCollisionPair {
    static void Describe(Fields<LayerCollisionPair>& f) {
        f.Field("layer", &LayerCollisionPair::layer);
        f.Field("otherLayer", &LayerCollisionPair::otherLayer);
    }
    std::string layer;
    std::string otherLayer;
};

/// The project's physics settings, as read from assets/config/physics.json:
///
///     {"type": "PhysicsSettings",
///      "fields": {"gravity": {"x": 0, "y": -9.81, "z": 0},
///                 "queriesHitTriggers": true,
///                 "layers": ["Default", "TransparentFX", ...],      (32 names, "" for unused)
///                 "ignoredLayerCollisions": [{"layer": "Debris", "otherLayer": "Enemy"}, ...],
///                 "tags": ["Untagged", ...]}}
struct PhysicsSettings {
    std::array<std::string, 32> layers;
    std::vector<LayerCollisionPair> ignoredLayerCollisions;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    std::vector<std::string> tags;

    /// The settings last applied (the built-in defaults before any).
    static const PhysicsSettings& Current();
};

/// What is wrong with the settings ("key 'fields.tags[3]': \"Enemy\" is listed twice"), or ""
/// when they are sound: layer names unique, tags unique and not empty, ignored pairs naming
/// layers that exist.
std::string ValidatePhysicsSettings(const PhysicsSettings& settings);

/// Reads settings from JSON text. `source` names the file in errors. On bad input returns
/// nothing and sets `error` to a message naming the source and the key ("physics.json: key
/// 'fields.layers[3]': expected a string").
std::optional<PhysicsSettings> ParsePhysicsSettings(std::string_view json, const std::string& source,
                                                    std::string& error);
/// Makes the settings current: layer names and the collision matrix (`Layers`), the tag list,
/// and gravity and the trigger default for physics worlds created from now on and for the current
/// world's physics when it has one.
void ApplyPhysicsSettings(const PhysicsSettings& settings);
/// Reads and applies a settings file. On error logs it, changes nothing and returns false.
bool LoadPhysicsSettings(const std::filesystem::path& path);

/// The tag list of the current settings.
const std::vector<std::string>& Tags();
bool IsDefinedTag(std::string_view tag);

}  // namespace engine
