#pragma once

namespace game {

class Vector3Extensions {
public:
    /// A pitch angle folded into -90..90 the way Euler decomposition would give it: unchanged
    /// inside that range; otherwise r = fmod(x, 180) and the result is r - 180 when r > 0, else
    /// r + 180.
    static float CalcEulerSafeX(float x);
};

}  // namespace game
