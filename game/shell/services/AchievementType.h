#pragma once

namespace game {

/// The game's achievements; each is paired with a game-services id by its achievement asset.
enum class AchievementType {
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

}  // namespace game
