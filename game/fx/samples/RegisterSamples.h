#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// The sample scripts' component types.
void RegisterSamples(engine::TypeRegistry& registry);

}  // namespace game
