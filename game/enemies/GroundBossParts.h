#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/physics/BoxCollider.h"
#include "game/enemies/NavigationAgentStepper.h"
#include "game/shell/foundation/StandardShaderPropertyAccessor.h"

namespace engine {
class Transform;
}

namespace game {

/// What the two ground bosses share: their crush zones, the share of full speed they drive
/// forward with, and the emission they give their lights with it.
class GroundBossParts {
public:
    static constexpr size_t DeadlyZoneResultsCapacity = 32;
    using DeadlyZoneResults = std::array<engine::Collider*, DeadlyZoneResultsCapacity>;

    /// Force-kills every live health (not a boss's, nor below a boss) among the colliders on
    /// `layerMask` in the zone's box, at most 32 of them; returns how many it killed.
    static int CrushZone(const engine::BoxCollider* zone, int layerMask, DeadlyZoneResults& results);
    /// 0 standing or reversing, 1 at full speed forward.
    static float ForwardSpeedShare(const NavigationAgentStepper* stepper, const engine::Transform& boss);
    /// Sets the accessor's emission-map intensity when its object is active and it grants the lock.
    static void SetEmission(StandardShaderPropertyAccessor* accessor, engine::Component* holder, float value);
    /// Refuses a set-up that would leave a boss that can never fall, or one that never stops
    /// counting: a fade-out, else `fault` (empty: none). Logged naming the boss, which is disabled.
    static void RefuseBrokenSetUp(engine::Behaviour& boss, std::string_view kind, bool hasFadeOut, std::string fault);
};

}  // namespace game
