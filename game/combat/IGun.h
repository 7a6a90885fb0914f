#pragma once

#include "game/combat/GunType.h"

namespace game {

/// A gun of a tower. Members so far: `gunType` (the barrels, fire ability and aim come with the
/// guns).
class IGun {
public:
    virtual ~IGun() = default;
    virtual GunType gunType() const = 0;
};

}  // namespace game
