#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The base of every enemy unit. Members so far: none; damage records carry the enemy that
/// caused them (the navigation, status-effect targets, death and score come with the enemies).
class EnemyBase : public engine::Behaviour {
public:
    ~EnemyBase() override = default;
};

}  // namespace game
