/*
 * Turns a pitch such as 350 into -10: fmod leaves 170, and 180 is subtracted.
 */
#include "game/shell/foundation/Vector3Extensions.h"

#include <cmath>

namespace game {

float Vector3Extensions::CalcEulerSafeX(float x) {
    if (x >= -90.0f && x <= 90.0f) return x;
    const float r = std::fmod(x, 180.0f);
    return r > 0.0f ? r - 180.0f : r + 180.0f;
}

}  // namespace game
