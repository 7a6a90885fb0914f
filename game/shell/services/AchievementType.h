#pragma once

#include "engine/serialize/Fields.h"

namespace game {

/// The game's achievements; each is paired with a game-services id by its achievement asset.
enum class AchievementType : unsigned char {
    FirstBlood = 0,
    KillEnemiesOne = 1,
    KillEnemiesTwo = 2,
    KillEnemiesThree = 3,
    BuildTowersOne = 4,
    BuildTowersTwo = 5,
    BuildTowersThree = 6,
    KillBossWorldOne = 7,
    KillBossWorldTwo = 8,
    KillBossWorldThree = 9,
    AbsoluteAccuracy = 10,
};

inline void DescribeEnum(engine::EnumValues<AchievementType>& e) {
    e.Value("FirstBlood", AchievementType::FirstBlood)
        .Value("KillEnemiesOne", AchievementType::KillEnemiesOne)
        .Value("KillEnemiesTwo", AchievementType::KillEnemiesTwo)
        .Value("KillEnemiesThree", AchievementType::KillEnemiesThree)
        .Value("BuildTowersOne", AchievementType::BuildTowersOne)
        .Value("BuildTowersTwo", AchievementType::BuildTowersTwo)
        .Value("BuildTowersThree", AchievementType::BuildTowersThree)
        .Value("KillBossWorldOne", AchievementType::KillBossWorldOne)
        .Value("KillBossWorldTwo", AchievementType::KillBossWorldTwo)
        .Value("KillBossWorldThree", AchievementType::KillBossWorldThree)
        .Value("AbsoluteAccuracy", AchievementType::AbsoluteAccuracy);
}

/// The value's name ("FirstBlood"), or its number for a value without one.
const char* AchievementTypeName(AchievementType type);

}  // namespace game
