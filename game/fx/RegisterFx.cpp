#include "game/fx/RegisterFx.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/fx/AnimatedBlur.h"
#include "game/fx/BlackBars.h"
#include "game/fx/ObjectRotationAnimator.h"
#include "game/fx/Uber.h"

namespace game {

void RegisterFx(engine::TypeRegistry& r) {
    r.Register<AnimatedBlur>("AnimatedBlur");
    r.Register<BlackBars>("BlackBars");
    r.Register<ObjectRotationAnimator>("ObjectRotationAnimator");
    r.Register<Uber>("Uber");
}

}  // namespace game
