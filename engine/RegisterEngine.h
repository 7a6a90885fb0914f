#pragma once

namespace engine {

class TypeRegistry;

/// Registers the engine's own component and asset types (Transform is built in), area by
/// area. Called by app/ and the tests, with `game::RegisterGame` after it.
void RegisterEngine(TypeRegistry& registry);

}  // namespace engine
