#pragma once

#include <vector>

#include "engine/core/World.h"

namespace engine {

class Camera;

/// The world's rendering state: the screen size and the enabled cameras. Added to the world on
/// first use.
class RenderSystem : public WorldService {
public:
    /// The world's render system, created on first use.
    static RenderSystem& Of(World& world);
    static RenderSystem& Current() { return Of(World::Current()); }

    int screenWidth = 1920;
    int screenHeight = 1080;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    const std::vector<Camera*>& cameras() const { return _cameras; }

private:
    std::vector<Camera*> _cameras;  // enabled, in the order they were enabled
};

}  // namespace engine
