#pragma once

#include <memory>

#include "engine/math/Gradient.h"
#include "engine/render/Material.h"
#include "game/ui/hud/Crosshair.h"

namespace game {

/// The crosshair of the laser guns, with an overheat gauge: the foreground image is cut by its
/// own material's "_MaskT" (1 - the overheat fraction) and blinks through a gradient when the
/// laser overheats. On an object with a `RectTransform` (the energy ball aims at its centre).
class LaserCrosshair final : public Crosshair {
public:
    static void Describe(engine::Fields<LaserCrosshair>& f) {
        f.Base<Crosshair>();
        f.Field("_overheatImageBackground", &LaserCrosshair::_overheatImageBackground);
        f.Field("_overheatImageForeground", &LaserCrosshair::_overheatImageForeground);
        f.Field("_overheatedBlinkDuration", &LaserCrosshair::_overheatedBlinkDuration);
        f.Field("_overheatedBlinkGradient", &LaserCrosshair::_overheatedBlinkGradient);
    }

    float overheatT() const { return _overheatT; }
    /// Clamped to 0..1; a change sets "_MaskT"; the foreground shows while above 0, shown or not.
    void SetOverheatT(float value);
    /// Starts the overheated blink at the current unscaled time.
    void Blink();
    bool isBlinking() const { return _overheatedBlinkStartTime >= 0.0f; }
    /// The gauge foreground's own material, the one it is drawn with (made on creation).
    engine::Material* foregroundMaterial() const { return _foregroundMaterial.get(); }

    void Show() override;
    void Hide() override;
    void OnFrame() override;

    engine::Ref<engine::Image> _overheatImageBackground;
    engine::Ref<engine::Image> _overheatImageForeground;
    float _overheatedBlinkDuration = 0.5f;  ///< seconds; 0 or less ends a blink at once
    engine::Gradient _overheatedBlinkGradient;

protected:
    void OnCreated() override;

private:
    float _overheatT = 0.0f;
    float _overheatedBlinkStartTime = -1.0f;
    engine::Ref<engine::Material> _foregroundMaterial;
};

}  // namespace game
