#pragma once

#include "engine/serialize/Fields.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/InterfaceTree.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
inline void DescribeEnum(EnumValues<RenderMode>& e) {
    e.Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .Value("WorldSpace", RenderMode::WorldSpace);
}

/// The root of a piece of interface. Headless nothing is drawn; the state is what other
/// code reads and tests observe (which canvas shows, in what order).
///
/// A presenter draws the root canvases (those with no canvas above them; a canvas inside
/// another is drawn as part of it) by `sortingOrder`, lowest first: overlay canvases over the
/// whole screen after every camera; a camera canvas (`ScreenSpaceCamera` with a `worldCamera`)
/// over that camera's rectangle right after the camera's own drawing, so later cameras and the
/// overlays cover it. A camera canvas without a camera is drawn as an overlay; one whose camera
/// is disabled is not drawn (switching the interface camera off hides its interface, as a cut
/// scene does). World-space canvases are not drawn. Within a canvas, objects are drawn depth first in child
/// order.
class Canvas : public Behaviour {
public:
    static void Describe(Fields<Canvas>& f) {
        f.Base<Behaviour>();
        f.Field("renderMode", &Canvas::renderMode);
        f.Field("sortingOrder", &Canvas::sortingOrder).Min(-32768).Max(32767);
        f.Field("overrideSorting", &Canvas::overrideSorting);
        f.Field("sortingLayerName", &Canvas::sortingLayerName);
        f.Field("scaleFactor", &Canvas::scaleFactor).Min(0.0);
        f.Field("worldCamera", &Canvas::worldCamera);
        f.Field("planeDistance", &Canvas::planeDistance);
    }
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  ///< higher draws on top; up to 32767
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    float scaleFactor = 1.0f;      ///< canvas units to pixels
    Ref<Camera> worldCamera;       ///< the camera of a `ScreenSpaceCamera` canvas
    float planeDistance = 100.0f;  ///< metres in front of that camera (informative: drawn over its picture)

    /// The canvas whose order this one draws in: itself when it is a root or overrides the
    /// sorting, else the one above it that does.
    /// Where the presenter draws this canvas when it is a root: false when it is not drawn
    /// (world space, or its camera is disabled); else `camera` is the camera it is drawn over,
    /// null for the overlays.
    bool DrawnOver(const Camera*& camera) const;

    const Canvas& sortingCanvas() const;
    const Canvas& rootCanvas() const;
    /// The rank of a sorting layer: the project's layers, in draw order, are "Default" alone
    /// so far; an unknown name ranks as "Default".
    static int SortingLayerRank(const std::string& name);
    /// Runs the interface's update of the frame now (scalers, selectable states).
    static void ForceUpdateCanvases();

    /// The interface's default material of the current world.
    static Material& GetDefaultCanvasMaterial();

    void OnEnable() override;
    void OnDisable() override;

private:
    /// The nearest canvas above this one's object, kept between calls (see `InterfaceTree`).
    const Canvas* parentCanvas() const;
    mutable FoundAbove<Canvas> _parentCanvas;
};

}  // namespace engine
