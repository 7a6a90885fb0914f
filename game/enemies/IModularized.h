#pragma once

namespace engine {
class Collider;
}

namespace game {

class Health;
class IModule;

/// The owner of enemy modules. Members so far: `health`, `isAlive`, `objectiveHit`, the three
/// module-outbreak values, `OnContactEnter` and `OnModuleKilled` (the modules come later).
class IModularized {
public:
    virtual ~IModularized() = default;
    virtual Health* health() const = 0;
    virtual bool isAlive() const = 0;
    virtual bool objectiveHit() const = 0;
    virtual float moduleExplosionOutbreakYAxisOffsetOnExplosion() const = 0;
    virtual float moduleExplosionOutbreakForceOnExplosion() const = 0;
    virtual float moduleExplosionOutbreakTorqueScaleOnExplosion() const = 0;
    /// A module's own trigger contact, forwarded to its owner.
    virtual void OnContactEnter(engine::Collider& other) = 0;
    virtual void OnModuleKilled(IModule& module) = 0;
};

}  // namespace game
