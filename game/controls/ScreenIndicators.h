#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ScreenIndicator;

/// The single root of a mission's screen indicators. Each template's indicators live in
/// canvases of their own under the root, at most `MaxScreenIndicatorCountPerCanvas` active
/// ones per canvas, drawn in the order of the template's priority (sorting order
/// priority - 1000).
class ScreenIndicators final : public engine::Behaviour {
public:
    static constexpr int MaxScreenIndicatorCountPerCanvas = 10;

    static void Describe(engine::Fields<ScreenIndicators>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_rootRectTransform", &ScreenIndicators::_rootRectTransform);
    }
    static inline engine::Ref<ScreenIndicators> instance;

    engine::RectTransform* rootRectTransform() const { return _rootRectTransform.get(); }

    /// The canvas for an indicator: its current one while that holds fewer than 11 active
    /// children (itself counted), else the first of its template's with room, else a new one.
    engine::Transform* GetParent(ScreenIndicator& screenIndicator);
    /// `instance->GetParent`, or none with an error logged once per run when the scene has no root.
    static engine::Transform* GetParentOrLog(ScreenIndicator& screenIndicator);
    /// Enables or disables the canvas of every direct child of the root.
    void ShowAll() { SetCanvasesEnabled(true); }
    void HideAll() { SetCanvasesEnabled(false); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Transform* CreateCanvas(const ScreenIndicator& templateIndicator);
    void SetCanvasesEnabled(bool value);

    std::unordered_map<int64_t, std::vector<engine::Ref<engine::Canvas>>> _parentsByType;
    engine::Ref<engine::RectTransform> _rootRectTransform;
};

}  // namespace game
