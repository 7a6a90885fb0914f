#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"
#include "game/controls/ScreenIndicator.h"

namespace game {

/// A world object that a screen indicator marks. While enabled it borrows one indicator from
/// the pool of its template (made when the target is created) and binds it; disabled or
/// destroyed it gives the indicator back, fading it unless it was made in this very frame.
class ScreenIndicatorTarget final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScreenIndicatorTarget>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_screenIndicatorTemplate", &ScreenIndicatorTarget::_screenIndicatorTemplate);
        f.Field("_manualYOffsetOverride", &ScreenIndicatorTarget::_manualYOffsetOverride);
        f.Field("_manualYOffsetRenderer", &ScreenIndicatorTarget::_manualYOffsetRenderer);
        f.Field("_additionalYOffset", &ScreenIndicatorTarget::_additionalYOffset);
    }

    ScreenIndicator* screenIndicatorInstance() const { return _screenIndicatorInstance.get(); }
    ScreenIndicator* screenIndicatorTemplate() const { return _screenIndicatorTemplate.get(); }
    void SetScreenIndicatorTemplate(ScreenIndicator* value) { _screenIndicatorTemplate = value; }
    bool manualYOffsetOverride() const { return _manualYOffsetOverride; }
    void SetManualYOffsetOverride(bool value) { _manualYOffsetOverride = value; }
    engine::Renderer* manualYOffsetRenderer() const { return _manualYOffsetRenderer.get(); }
    void SetManualYOffsetRenderer(engine::Renderer* value) { _manualYOffsetRenderer = value; }
    float additionalYOffset() const { return _additionalYOffset; }
    /// Stores the offset and recomputes the live indicator's `yOffset`.
    void SetAdditionalYOffset(float value);
    /// The centre of the object's renderer's bounds when it has one, else its position.
    engine::Vector3 position() const;

    /// Gives back the indicator when it still follows this target: at once when `immediately`
    /// says so; without a value, at once only in the rendered frame the target was created in.
    void DisableScreenIndicatorInstance(std::optional<bool> immediately = std::nullopt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { DisableScreenIndicatorInstance(); }
    void OnDestroy() override { DisableScreenIndicatorInstance(); }

private:
    engine::Ref<engine::Renderer> _renderer;
    int64_t _creationRenderedFrameCount = 0;
    engine::Ref<ScreenIndicator> _screenIndicatorInstance;
    engine::Ref<ScreenIndicator> _screenIndicatorTemplate;
    bool _manualYOffsetOverride = false;
    engine::Ref<engine::Renderer> _manualYOffsetRenderer;
    float _additionalYOffset = 0.0f;  ///< world units above the top of the bounds
};

}  // namespace game
