#pragma once

namespace engine {

class TypeRegistry;

/// Interface types by name: the canvas, layout, graphic, control and event types.
void RegisterUI(TypeRegistry& registry);

}  // namespace engine
