/*
 * Registers InputConfigAsset with the given type registry under the name "InputConfiguration".
 */
#include "engine/input/RegisterInput.h"

#include "engine/input/InputConfigAsset.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

void RegisterInput(TypeRegistry& registry) {
    registry.Register<InputConfigAsset>("InputConfiguration");
}

}  // namespace engine
