#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class Renderer;

/// The world's rendering state: the screen size, the enabled cameras and the renderers. Added
/// to the world on first use. Headless rendering settles which renderers the cameras see and
/// raises the visibility callbacks.
class RenderSystem : public WorldService {
public:
    ~RenderSystem() override;

    /// The world's render system, created on first use.
    static RenderSystem& Of(World& world);
    static RenderSystem& Current() { return Of(World::Current()); }

    int screenWidth = 1920;
    int screenHeight = 1080;
    bool fullScreen = false;
    int refreshRate = 0;  ///< preferred, Hz; 0 = the display's own
    int displayWidth = 1920;
    int displayHeight = 1080;
    int masterTextureLimit = 0;
    /// The interface's default material (what canvases draw with unless told otherwise).
    Material defaultCanvasMaterial{"Default UI Material"};

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    const std::vector<Camera*>& cameras() const { return _cameras; }

    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);

    /// Settles each renderer's visibility and raises `OnBecameVisible` / `OnBecameInvisible`.
    void OnRender() override;

private:
    std::vector<Camera*> _cameras;      // enabled, in the order they were enabled
    std::vector<Renderer*> _renderers;  // created ones; nulled on removal, compacted after a pass
    bool _rendering = false;
    void CompactRenderers();
};

}  // namespace engine
