#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class Canvas;
class Light;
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
    int orientation = 3;               ///< `ScreenOrientation`, LandscapeLeft
    bool safeAreaSet = false;          ///< else the safe area is the whole screen
    float safeArea[4] = {0, 0, 0, 0};  ///< x, y, width, height in pixels
    /// The interface's default material (what canvases draw with unless told otherwise).
    Material defaultCanvasMaterial{"Default UI Material"};

    // RenderSettings.
    bool fog = RenderSettings::kDefaultFog;
    Color fogColor = RenderSettings::kDefaultFogColor;
    float fogDensity = RenderSettings::kDefaultFogDensity;
    Color ambientLight = RenderSettings::kDefaultAmbientLight;
    int sky = 0;  ///< `SkyType`
    Material skyboxMaterial{"Skybox"};
    /// Shader-global textures by property id (`Shader::SetGlobalTexture`).
    std::unordered_map<int, Ref<Texture2D>> globalTextures;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    const std::vector<Camera*>& cameras() const { return _cameras; }

    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    /// Every renderer created and not destroyed, in creation order (a presenter reads them
    /// after the rendering phase; they may be inactive or disabled).
    const std::vector<Renderer*>& renderers() const { return _renderers; }

    void AddLight(Light& light);
    void RemoveLight(Light& light);
    /// Enabled lights, in the order they were enabled.
    const std::vector<Light*>& lights() const { return _lights; }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    /// Enabled canvases, in the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return _canvases; }

    /// Settles each renderer's visibility and raises `OnBecameVisible` / `OnBecameInvisible`.
    void OnRender() override;

private:
    std::vector<Camera*> _cameras;      // enabled, in the order they were enabled
    std::vector<Renderer*> _renderers;  // created ones; nulled on removal, compacted after a pass
    std::vector<Light*> _lights;
    std::vector<Canvas*> _canvases;
    bool _rendering = false;
    void CompactRenderers();
    /// Whether any of the pass's views sees the renderer: settled again only when it moved,
    /// its local bounds or layer changed, or the views changed (`generation` counts that).
    static bool Seen(Renderer& renderer, const std::vector<Camera::CullView>& views, uint64_t generation);
};

}  // namespace engine
