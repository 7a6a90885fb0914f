#pragma once

#include "game/enemies/EnemyBase.h"

namespace game {

/// The base of every boss (bombers and the airborne boss are bosses). Members so far: none;
/// the mission's boss test looks for the component on an enemy template.
class Boss : public EnemyBase {
public:
    static void Describe(engine::Fields<Boss>& f) { f.Base<engine::Behaviour>(); }
};

}  // namespace game
