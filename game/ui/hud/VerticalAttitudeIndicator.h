#pragma once

#include "game/ui/hud/MissileDisplayIndicator.h"

namespace game {

/// The pitch ladder of the steerable-missile display: the y of its raw image's UV rectangle
/// follows the missile camera's pitch (Euler x in degrees / -180, so -2..0; the ladder texture
/// repeats, one repeat being 180 degrees); x, width and height stay as authored.
class VerticalAttitudeIndicator : public MissileDisplayIndicator {
public:
    static void Describe(engine::Fields<VerticalAttitudeIndicator>& f) { f.Base<MissileDisplayIndicator>(); }

protected:
    void Present(engine::RawImage& rawImage, const engine::Transform& target) override;
};

}  // namespace game
