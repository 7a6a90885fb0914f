/*
 * Carries physics settings through the asset loader: the constructor fills in starting values, and
 * OnLoaded converts the loaded fields with ToSettings and throws on the first problem found.
 */
#include "engine/physics/PhysicsSettingsAsset.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

PhysicsSettingsAsset::PhysicsSettingsAsset() {
    // Fields missing from the file keep the engine's built-in layer names and tags.
    const PhysicsSettings& builtIn = PhysicsSettings::Current();
    // Trailing unused layers are trimmed, but gaps stay because position is the layer number.
    layers.assign(builtIn.layers.begin(), builtIn.layers.end());
    while (!layers.empty() && layers.back().empty()) layers.pop_back();
    tags = builtIn.tags;
}

PhysicsSettings PhysicsSettingsAsset::ToSettings() const {
    PhysicsSettings s;
    std::copy_n(layers.begin(), std::min(layers.size(), s.layers.size()), s.layers.begin());
    s.ignoredLayerCollisions = ignoredLayerCollisions;
    s.gravity = gravity;
    s.queriesHitTriggers = queriesHitTriggers;
    s.tags = tags;
    return s;
}

void PhysicsSettingsAsset::OnLoaded() {
    // Checked before converting, since ToSettings copies at most 32 names and would silently drop
    // the rest.
    if (layers.size() > 32)
        throw std::runtime_error("key 'fields.layers': has " + std::to_string(layers.size()) +
                                 " entries; there are 32 layers");
    if (std::string problem = ValidatePhysicsSettings(ToSettings()); !problem.empty())
        throw std::runtime_error(problem);
}

}  // namespace engine
