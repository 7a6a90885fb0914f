#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Health;
class IModule;

/// The owner of enemy modules, as a module sees it. Components of the owner are reached
/// through `sceneObject().GetComponent<T>()`.
class IModularized {
public:
    virtual ~IModularized() = default;
    virtual engine::GameObject& sceneObject() const = 0;
    virtual engine::Transform& transform() const = 0;
    virtual Health* health() const = 0;
    virtual bool isAlive() const = 0;
    /// The owner has reached an objective: its modules never die after that.
    virtual bool objectiveHit() const = 0;
    virtual float moduleExplosionOutbreakYAxisOffsetOnExplosion() const = 0;
    virtual float moduleExplosionOutbreakForceOnExplosion() const = 0;
    virtual float moduleExplosionOutbreakTorqueScaleOnExplosion() const = 0;
    /// A module's own trigger contact, forwarded to its owner.
    virtual void OnContactEnter(engine::Collider& other) = 0;
    virtual void OnModuleKilled(IModule& module) = 0;
};

}  // namespace game
