#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A stand-alone prototype turret placed in test scenes: its yaw part and pitch part face the
/// target at once every frame, and it fires a test projectile from its muzzle every second.
/// Nothing else in the game creates or calls it.
class TowerBase : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TowerBase>& f) {
        f.Base<engine::Behaviour>();
        f.Field("target", &TowerBase::target);
        f.Field("lateralTurret", &TowerBase::lateralTurret);
        f.Field("barrel", &TowerBase::barrel);
        f.Field("effectiveTargetPosition", &TowerBase::effectiveTargetPosition);
        f.Field("effectiveTargetElevation", &TowerBase::effectiveTargetElevation);
        f.Field("projectileTemplate", &TowerBase::projectileTemplate);
        f.Field("barrelVirtual", &TowerBase::barrelVirtual);
    }
    engine::Ref<engine::Transform> target;               ///< replaced on start by a raised aim point
    engine::Ref<engine::Transform> lateralTurret;        ///< the yaw part, turning about its own up axis
    engine::Ref<engine::Transform> barrel;               ///< the pitch part, turning about its own right axis
    engine::Vector3 effectiveTargetPosition{0.0f};       ///< the target on the yaw part's horizontal plane
    engine::Vector3 effectiveTargetElevation{0.0f};      ///< the target on the pitch part's vertical plane
    engine::Ref<engine::GameObject> projectileTemplate;  ///< carries a rigid body
    engine::Ref<engine::Transform> barrelVirtual;        ///< the muzzle the test shots leave from

    /// Launch speed of the test shots, in metres a second (also their impulse on a unit mass).
    static constexpr float kLaunchSpeed = 100.0f;
    /// Seconds of game time after which a test shot is destroyed: the turret fires forever.
    static constexpr float kShotLifetime = 10.0f;

    /// The elevation in degrees at which a shot of `kLaunchSpeed` from `barrel` reaches
    /// `target` under the physics settings' gravity; 0 (logging "No Solution") when none does.
    float CalculateProjectileFiringSolution() const;
    /// The point where the line (any direction length) meets the plane; false (and the zero
    /// vector) when the line is parallel to it.
    static bool LinePlaneIntersection(engine::Vector3& intersection, const engine::Vector3& linePoint,
                                      const engine::Vector3& lineVec, const engine::Vector3& planeNormal,
                                      const engine::Vector3& planePoint);
    /// +1 when `targetDir` lies clockwise of `fwd` seen down `up` (the sign of
    /// (fwd x targetDir) . up), -1 the other way, 0 when in line.
    static float AngleDir(const engine::Vector3& fwd, const engine::Vector3& targetDir,
                          const engine::Vector3& up);
    void SetTarget(engine::Transform* value) { target = value; }

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Routine StartShootingBrah();
    engine::Ref<engine::GameObject> _raisedTarget;  // made on start, ours to destroy
};

}  // namespace game
