#include "game/fx/RegisterFx.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/fx/AnimatedBlur.h"

namespace game {

void RegisterFx(engine::TypeRegistry& r) {
    r.Register<AnimatedBlur>("AnimatedBlur");
}

}  // namespace game
