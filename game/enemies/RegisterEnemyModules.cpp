/*
 * Binds each enemy module, boss and companion class to a name in the type registry it is handed,
 * in one function that keeps no state of its own.
 */
#include "game/enemies/RegisterEnemyModules.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/enemies/AddForceAtPosition.h"
#include "game/enemies/ArmorModule.h"
#include "game/enemies/DestructionDirector.h"
#include "game/enemies/EnergyShield.h"
#include "game/enemies/HealingField.h"
#include "game/enemies/SphericalArmorModule.h"
#include "game/enemies/SpotlightModule.h"
#include "game/enemies/StructuralPartDefinition.h"
#include "game/enemies/TankWheelsAndTreads.h"
#include "game/enemies/TankerBoss.h"
#include "game/enemies/WheelerBoss.h"

namespace game {

void RegisterEnemyModules(engine::TypeRegistry& r) {
    // The string, not the C++ class name, is the key content refers to. Renaming a class needs a
    // change in the angle brackets alone, while changing a string cuts off content that uses it.
    r.Register<ArmorModule>("ArmorModule");
    r.Register<SphericalArmorModule>("SphericalArmorModule");
    r.Register<EnergyShield>("EnergyShield");
    r.Register<HealingField>("HealingField");
    r.Register<SpotlightModule>("SpotlightModule");
    r.Register<SpotlightAI>("SpotlightAI");
    r.Register<StructuralPartDefinition>("StructuralPartDefinition");
    r.Register<DestructionDirector>("DestructionDirector");
    r.Register<TankerBoss>("TankerBoss");
    r.Register<WheelerBoss>("WheelerBoss");
    r.Register<TankWheelsAndTreads>("TankWheelsAndTreads");
    r.Register<AddForceAtPosition>("AddForceAtPosition");
}

}  // namespace game
