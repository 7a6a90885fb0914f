#include "game/fx/RegisterFx.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/fx/AnimatedBlur.h"
#include "game/fx/ObjectRotationAnimator.h"
#include "game/fx/TextureAnimators.h"
#include "game/fx/Uber.h"

namespace game {

void RegisterFx(engine::TypeRegistry& r) {
    r.Register<AnimatedBlur>("AnimatedBlur");
    r.Register<ObjectRotationAnimator>("ObjectRotationAnimator");
    r.Register<TextureOffsetAnimator>("TextureOffsetAnimator");
    r.Register<TextureGeneralAnimator>("TextureGeneralAnimator");
    r.Register<Uber>("Uber");
}

}  // namespace game
