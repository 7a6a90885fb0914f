#pragma once

#include "game/ui/hud/MissileDisplayIndicator.h"

namespace game {

/// The compass band of the steerable-missile display: its raw image's own material is shifted
/// by the missile camera's yaw, one turn being one repeat of the texture (offset 0..1).
class HorizontalCompass : public MissileDisplayIndicator {
public:
    static void Describe(engine::Fields<HorizontalCompass>& f) { f.Base<MissileDisplayIndicator>(); }

protected:
    /// Gives the image a material of its own, so the shift is this band's alone.
    void OnCreated(engine::RawImage& rawImage) override;
    void Present(engine::RawImage& rawImage, const engine::Transform& target) override;
};

}  // namespace game
