/*
 * Runs the interface's update from a world service, at frame begin and again at render, and
 * whenever Run is called directly. Scale factors come before layout and layout before labels,
 * because a label's room depends on the layout.
 */
#include "engine/ui/CanvasUpdate.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {
class InterfaceService : public WorldService {
public:
    void OnFrameBegin() override {
        CanvasUpdate::Run();
        if (EventSystem* es = EventSystem::current()) es->UpdateModules();
    }
    void OnRender() override { CanvasUpdate::Run(); }
};

float ScaleFactor(const CanvasScaler& s) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A reference side of 0 or less has no usable ratio or logarithm, so the scale falls back to
    // 1.
    if (s.referenceResolution.x <= 0.0f || s.referenceResolution.y <= 0.0f) return 1.0f;
    const float lw = std::log2(w / s.referenceResolution.x), lh = std::log2(h / s.referenceResolution.y);
    // For a 1600 x 600 screen and an 800 x 600 reference, lw = 1 and lh = 0, so a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * s.matchWidthOrHeight);
}
}  // namespace

void CanvasUpdate::Ensure(World& world) {
    if (!world.GetService<InterfaceService>()) world.AddService(std::make_unique<InterfaceService>());
}

void CanvasUpdate::Run() {
    for (Canvas* canvas : RenderSystem::Current().canvases()) {
        if (&canvas->rootCanvas() != canvas) continue;
        const auto* scaler = canvas->gameObject().GetComponent<CanvasScaler>();
        // A canvas that fails this test keeps its current scaleFactor; nothing resets it to 1.
        if (scaler && scaler->enabled() && scaler->uiScaleMode == ScaleMode::ScaleWithScreenSize)
            canvas->scaleFactor = ScaleFactor(*scaler);
    }
    LayoutRebuilder::RebuildAll();
    // Indexed, with the size read again on each pass, so a list that changes during an update
    // leaves no stale iterator.
    for (size_t i = 0; i < TextLabel::registered().size(); ++i) TextLabel::registered()[i]->ForceMeshUpdate();
    for (Selectable* s : Selectable::allSelectables()) s->UpdateSelectionState();
    for (Graphic* g : Graphic::registered()) g->UpdateCrossFade();
}

}  // namespace engine
