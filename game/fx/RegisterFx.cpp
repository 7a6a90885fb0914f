#include "game/fx/RegisterFx.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/fx/AnimatedBlur.h"
#include "game/fx/ObjectRotationAnimator.h"
#include "game/fx/ProceduralGrid.h"
#include "game/fx/TransformAnimators.h"
#include "game/fx/Uber.h"

namespace game {

void RegisterFx(engine::TypeRegistry& r) {
    r.Register<AnimatedBlur>("AnimatedBlur");
    r.Register<ObjectRotationAnimator>("ObjectRotationAnimator");
    r.Register<LookAtCamera>("LookAtCamera");
    r.Register<ObjectMovementAnimator>("ObjectMovementAnimator");
    r.Register<CameraFacingBillboard>("CameraFacingBillboard");
    r.Register<Orbiter>("Orbiter");
    r.Register<ConveyorBelt>("ConveyorBelt");
    r.Register<ProceduralGrid>("ProceduralGrid");
    r.Register<HierarchicalMeshCombiner>("HierarchicalMeshCombiner");
    r.Register<Uber>("Uber");
}

}  // namespace game
