#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Throws a pooled shell casing out of the ejection port (its forward axis) a short delay after
/// each shot, spinning. Enabled only while an ejection is pending.
class ProjectileShellEjector : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ProjectileShellEjector>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_projectileCasingTemplate", &ProjectileShellEjector::_projectileCasingTemplate);
        f.Field("_ejectForce", &ProjectileShellEjector::_ejectForce);
        f.Field("_randomFactorForce", &ProjectileShellEjector::_randomFactorForce).Min(0.0).Max(1.0);
        f.Field("_projectileCasingRotation", &ProjectileShellEjector::_projectileCasingRotation);
        f.Field("_ejectTorque", &ProjectileShellEjector::_ejectTorque);
        f.Field("_randomFactorTorque", &ProjectileShellEjector::_randomFactorTorque);
        f.Field("_randomFactorDirectionSpread", &ProjectileShellEjector::_randomFactorDirectionSpread);
        f.Field("_ejectDelay", &ProjectileShellEjector::_ejectDelay).Min(0.0);
    }
    engine::Ref<engine::GameObject> _projectileCasingTemplate;  ///< a rigid body with gravity and a TimedDisable
    float _ejectForce = 10.0f;
    float _randomFactorForce = 0.8f;  ///< the impulse is scaled by a uniform factor in this..1
    engine::Vector3 _projectileCasingRotation{0.0f};  ///< Euler degrees, relative to the ejector's parent
    float _ejectTorque = 10.0f;
    float _randomFactorTorque = 0.8f;
    float _randomFactorDirectionSpread = 0.3f;
    float _ejectDelay = 0.3f;  ///< seconds after the shot

    /// Schedules an ejection; one still pending is replaced (and logged as too fast).
    void InvokeEject();
    bool ejectionPending() const { return _ejectTime >= 0.0f; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void Eject();

    float _ejectTime = -1.0f;
    bool _hasPool = false;
};

}  // namespace game
