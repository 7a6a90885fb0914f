#include "game/fx/RegisterFx.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/fx/AggregatorToUberBinding.h"
#include "game/fx/AnimatedBlur.h"
#include "game/fx/BlackBars.h"
#include "game/fx/MaterialAnimators.h"
#include "game/fx/ObjectRotationAnimator.h"
#include "game/fx/SpriteAnimation.h"
#include "game/fx/SuperBlur.h"
#include "game/fx/Uber.h"
#include "game/fx/Vignette.h"

namespace game {

void RegisterFx(engine::TypeRegistry& r) {
    r.Register<AggregatorToUberBinding>("AggregatorToUberBinding");
    r.Register<AnimatedBlur>("AnimatedBlur");
    r.Register<BlackBars>("BlackBars");
    r.Register<GlowingAnimation>("GlowingAnimation");
    r.Register<ImageEffects::SuperBlur>("ImageEffects.SuperBlur");
    r.Register<ImageEffects::SuperBlurFast>("ImageEffects.SuperBlurFast");
    r.Register<ObjectRotationAnimator>("ObjectRotationAnimator");
    r.Register<RenderQueueEnforcer>("RenderQueueEnforcer");
    r.Register<SkyboxRotation>("SkyboxRotation");
    r.Register<SpriteAnimation>("SpriteAnimation");
    r.Register<SpriteImageAnimation>("SpriteImageAnimation");
    r.Register<Uber>("Uber");
    r.Register<Vignette>("Vignette");
}

}  // namespace game
