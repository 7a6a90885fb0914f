/*
 * Scrolls the ladder texture with the pitch; 90 degrees gives -0.5.
 */
#include "game/ui/hud/VerticalAttitudeIndicator.h"

namespace game {

void VerticalAttitudeIndicator::Present(engine::RawImage& rawImage, const engine::Transform& target) {
    rawImage.uvRect.y = target.eulerAngles().x / -180.0f;
}

}  // namespace game
