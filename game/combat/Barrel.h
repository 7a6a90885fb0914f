#pragma once

#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/serialize/Fields.h"
#include "game/combat/AdditiveKickbackTarget.h"
#include "game/combat/Kickback.h"
#include "game/combat/KickbackConfiguration.h"
#include "game/combat/ProjectileShellEjector.h"
#include "game/combat/ReloadAnimation.h"

namespace game {

/// The parts of one muzzle of a gun: the part that recoils with it alone, the parts on which the
/// recoils of successive shots add up, the shell ejector and the revolving reload part.
struct Barrel {
    static void Describe(engine::Fields<Barrel>& f) {
        f.Field("kickbackBarrelTarget", &Barrel::kickbackBarrelTarget);
        f.Field("kickbackAdditiveTargets", &Barrel::kickbackAdditiveTargets);
        f.Field("projectileShellEjector", &Barrel::projectileShellEjector);
        f.Field("reloadAnimation", &Barrel::reloadAnimation);
    }
    engine::Ref<AdditiveKickbackTarget> kickbackBarrelTarget;                ///< optional
    std::vector<engine::Ref<AdditiveKickbackTarget>> kickbackAdditiveTargets;  ///< optional
    engine::Ref<ProjectileShellEjector> projectileShellEjector;              ///< optional
    engine::Ref<ReloadAnimation> reloadAnimation;                            ///< optional

    /// Run by the gun on creation: makes the kickbacks of the parts that are set.
    void Initialize(const KickbackConfiguration& barrelConfiguration,
                    const KickbackConfiguration& additiveConfiguration);
    /// The feedback of one shot: recoil, an ejected casing, one reload step.
    void OnShot();
    /// Advances every kickback; from the gun each frame.
    void Update();

    const std::optional<Kickback>& kickback() const { return _kickback; }
    const std::vector<Kickback>& kickbacksAdditive() const { return _kickbacksAdditive; }

private:
    KickbackConfiguration _kickbackBarrelConfiguration;
    KickbackConfiguration _kickbackAdditiveConfiguration;
    std::optional<Kickback> _kickback;
    std::vector<Kickback> _kickbacksAdditive;
};

}  // namespace game
