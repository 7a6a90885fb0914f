#pragma once

#include <vector>

#include "engine/math/Types.h"
#include "game/combat/GunType.h"

namespace engine {
class GameObject;
}

namespace game {

struct Barrel;
class IFireAbility;
class TargetInfo;
class Tower;

/// A gun of a weapon slot: its tower, its type, its barrels, its fire ability and its aim point.
class IGun {
public:
    virtual ~IGun() = default;
    virtual engine::GameObject* sceneObject() const = 0;
    /// The tower the gun belongs to: the one it was given, else the first on its object or a parent.
    virtual Tower* tower() = 0;
    virtual void SetTower(Tower* tower) = 0;
    virtual GunType gunType() const = 0;
    /// One record per muzzle, in the order of the fire ability's barrels.
    virtual const std::vector<Barrel>& gunBarrels() const = 0;
    virtual IFireAbility* GetFireAbility() = 0;
    /// The point the slot's pitch part must aim its forward axis at to hit the target.
    virtual engine::Vector3 GetAimPosition(const TargetInfo& targetInfo) = 0;
};

}  // namespace game
