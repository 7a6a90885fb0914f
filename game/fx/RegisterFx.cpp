#include "game/fx/RegisterFx.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/fx/AnimatedBlur.h"
#include "game/fx/LightAnimation.h"
#include "game/fx/BreakableSurface.h"
#include "game/fx/ObjectRotationAnimator.h"
#include "game/fx/ParticleEffects.h"
#include "game/fx/ProceduralGrid.h"
#include "game/fx/TransformAnimators.h"
#include "game/fx/TextureAnimators.h"
#include "game/fx/Uber.h"

namespace game {

void RegisterFx(engine::TypeRegistry& r) {
    r.Register<AnimatedBlur>("AnimatedBlur");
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
    r.Register<KestruneGames::General::CustomParticleSystemCulling>("CustomParticleSystemCulling");
    r.Register<VolcanicEruption>("VolcanicEruption");
    r.Register<ShieldEffect>("ShieldEffect");
    r.Register<TextureOffsetAnimator>("TextureOffsetAnimator");
    r.Register<TextureGeneralAnimator>("TextureGeneralAnimator");
    r.Register<Uber>("Uber");
}

}  // namespace game
