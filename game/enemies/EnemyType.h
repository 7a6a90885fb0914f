/*
 * Defines enemy kinds as single bits and groups as sums of those bits, so one mask test in
 * IsWithin tells whether a kind belongs to a group.
 */
#pragma once

#include <cstdint>

#include "engine/serialize/Fields.h"
#include "game/shell/foundation/FlagOperators.h"

namespace game {

/// The kind of an enemy template (exactly one bit), and the groups the kill statistics use.
enum class EnemyType : int32_t {
    SmallBike = 1,
    MediumBasic = 2,
    MediumFast = 4,
    MediumHeavy = 8,
    MediumBomber = 16,
    MediumHealer = 32,
    MediumShielder = 64,
    AirborneBomber = 128,
    BossWheeler = 256,
    BossTanker = 512,
    BossSpaceShip = 1024,
    // The groups must be kept in step with the kinds above: Medium is 2+4+8+16+32+64 = 126,
    // Airborne 128+1024 = 1152 and Boss 256+512+1024 = 1792. BossSpaceShip therefore belongs to
    // both Airborne and Boss.
    Small = 1,
    Medium = 126,
    Airborne = 1152,
    Boss = 1792,
};

template <>
inline constexpr bool kFlagEnum<EnemyType> = true;

/// True when `type` has no bit outside `group`.
constexpr bool IsWithin(EnemyType type, EnemyType group) {
    // BossSpaceShip in Airborne gives 1024 & ~1152 = 0, so true; BossTanker leaves 512, so false.
    return (static_cast<int32_t>(type) & ~static_cast<int32_t>(group)) == 0;
}

// Small has no entry of its own, since its value 1 is already named SmallBike.
inline void DescribeEnum(engine::EnumValues<EnemyType>& e) {
    e.Value("SmallBike", EnemyType::SmallBike)
        .Value("MediumBasic", EnemyType::MediumBasic)
        .Value("MediumFast", EnemyType::MediumFast)
        .Value("MediumHeavy", EnemyType::MediumHeavy)
        .Value("MediumBomber", EnemyType::MediumBomber)
        .Value("MediumHealer", EnemyType::MediumHealer)
        .Value("MediumShielder", EnemyType::MediumShielder)
        .Value("AirborneBomber", EnemyType::AirborneBomber)
        .Value("BossWheeler", EnemyType::BossWheeler)
        .Value("BossTanker", EnemyType::BossTanker)
        .Value("BossSpaceShip", EnemyType::BossSpaceShip)
        .Value("Medium", EnemyType::Medium)
        .Value("Airborne", EnemyType::Airborne)
        .Value("Boss", EnemyType::Boss);
}

}  // namespace game
