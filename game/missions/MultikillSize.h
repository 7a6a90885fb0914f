#pragma once

#include "engine/serialize/Fields.h"

namespace game {

/// The sizes of a multi-kill chain the challenges ask for; the value is the number of kills.
enum class MultikillSize {
    DoubleKill = 2,
    TripleKill = 3,
    QuadraKill = 4,
    PentaKill = 5,
    HexaKill = 6,
    HeptaKill = 7,
};

inline void DescribeEnum(engine::EnumValues<MultikillSize>& e) {
    e.Value("DoubleKill", MultikillSize::DoubleKill)
        .Value("TripleKill", MultikillSize::TripleKill)
        .Value("QuadraKill", MultikillSize::QuadraKill)
        .Value("PentaKill", MultikillSize::PentaKill)
        .Value("HexaKill", MultikillSize::HexaKill)
        .Value("HeptaKill", MultikillSize::HeptaKill);
}

}  // namespace game
