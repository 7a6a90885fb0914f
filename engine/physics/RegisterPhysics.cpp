/*
 * Binds the concrete physics types to the string names content uses, in the registry the caller
 * passes in.
 */
#include "engine/physics/RegisterPhysics.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettingsAsset.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

void RegisterPhysics(TypeRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    // This name lacks the class's Asset suffix, so changing it to match the class would break
    // content that uses it.
    registry.Register<PhysicsSettingsAsset>("PhysicsSettings");
}

}  // namespace engine
