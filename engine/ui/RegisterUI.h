#pragma once

namespace engine {

class TypeRegistry;

/// Interface types by name: Canvas, CanvasGroup, RectTransform, Image, TextLabel.
void RegisterUI(TypeRegistry& registry);

}  // namespace engine
