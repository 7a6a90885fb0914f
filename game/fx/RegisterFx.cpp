/*
 * Ties the component types of the effects group to the names the type registry knows them by, then
 * passes the same registry on to the developer tools. It is a plain sequence of calls that keeps
 * no state between them.
 */
#include "game/fx/RegisterFx.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/fx/AggregatorToUberBinding.h"
#include "game/fx/AnimatedBlur.h"
#include "game/fx/Aurora.h"
#include "game/fx/LightAnimation.h"
#include "game/fx/BreakableSurface.h"
#include "game/fx/ObjectRotationAnimator.h"
#include "game/fx/ParticleEffects.h"
#include "game/fx/ProceduralGrid.h"
#include "game/fx/TransformAnimators.h"
#include "game/fx/TextureAnimators.h"
#include "game/fx/BlackBars.h"
#include "game/fx/MaterialAnimators.h"
#include "game/fx/ObjectRotationAnimator.h"
#include "game/fx/SpriteAnimation.h"
#include "game/fx/SuperBlur.h"
#include "game/fx/Uber.h"
#include "game/fx/Vignette.h"
#include "game/fx/devtools/RegisterDevtools.h"

namespace game {

// The names are string literals, independent of the C++ identifiers: renaming a class leaves its
// name here unchanged, while editing a string cuts off content that still uses the old one.
void RegisterFx(engine::TypeRegistry& r) {
    r.Register<AggregatorToUberBinding>("AggregatorToUberBinding");
    r.Register<AnimatedBlur>("AnimatedBlur");
    r.Register<Aurora>("Aurora");
    r.Register<BlackBars>("BlackBars");
    r.Register<GlowingAnimation>("GlowingAnimation");
    // This name and the next carry their nested namespace as a dotted prefix, which is part of the
    // string to be matched.
    r.Register<ImageEffects::SuperBlur>("ImageEffects.SuperBlur");
    r.Register<ImageEffects::SuperBlurFast>("ImageEffects.SuperBlurFast");
    r.Register<ObjectRotationAnimator>("ObjectRotationAnimator");
    r.Register<LightAnimation>("LightAnimation");
    r.Register<LookAtCamera>("LookAtCamera");
    r.Register<ObjectMovementAnimator>("ObjectMovementAnimator");
    r.Register<CameraFacingBillboard>("CameraFacingBillboard");
    r.Register<Orbiter>("Orbiter");
    r.Register<ConveyorBelt>("ConveyorBelt");
    r.Register<ProceduralGrid>("ProceduralGrid");
    r.Register<HierarchicalMeshCombiner>("HierarchicalMeshCombiner");
    r.Register<BreakableSurface>("BreakableSurface");
    r.Register<BreakableSurfaceEnabler>("BreakableSurfaceEnabler");
    r.Register<BreakableSurfaceCamera>("BreakableSurfaceCamera");
    r.Register<ParticlePlexus>("ParticlePlexus");
    r.Register<ParticleSeek>("ParticleSeek");
    // Unlike the blur types, this one is registered without its namespace, under the bare class
    // name.
    r.Register<KestruneGames::General::CustomParticleSystemCulling>("CustomParticleSystemCulling");
    r.Register<VolcanicEruption>("VolcanicEruption");
    r.Register<ShieldEffect>("ShieldEffect");
    r.Register<TextureOffsetAnimator>("TextureOffsetAnimator");
    r.Register<TextureGeneralAnimator>("TextureGeneralAnimator");
    r.Register<RenderQueueEnforcer>("RenderQueueEnforcer");
    r.Register<SkyboxRotation>("SkyboxRotation");
    // Just the two concrete flip-books are registered; their shared base has a pure virtual
    // `SetCurrentSprite` and cannot be instantiated.
    r.Register<SpriteAnimation>("SpriteAnimation");
    r.Register<SpriteImageAnimation>("SpriteImageAnimation");
    r.Register<Uber>("Uber");
    r.Register<Vignette>("Vignette");
    RegisterDevtools(r);
}

}  // namespace game
