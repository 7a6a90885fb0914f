/*
 * Holds the one generator shared by all shuffles, so successive shuffles continue a single random
 * sequence.
 */
#include "game/shell/foundation/EnumerableExtensions.h"

#include <chrono>

namespace game {

std::mt19937& EnumerableExtensions::Random() {
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace game
