#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// The root of a piece of interface. Headless nothing is drawn; the state is what other
/// code reads and tests observe (which canvas shows, in what order).
class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  ///< higher draws on top; up to 32767
    bool overrideSorting = false;
    float scaleFactor = 1.0f;  ///< canvas units to pixels
};

}  // namespace engine
