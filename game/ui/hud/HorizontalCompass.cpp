/*
 * Scrolls a raw image's texture sideways with the target's yaw.
 */
#include "game/ui/hud/HorizontalCompass.h"

namespace game {

void HorizontalCompass::OnCreated(engine::RawImage& rawImage) {
    rawImage.MakeOwnMaterial();
}

void HorizontalCompass::Present(engine::RawImage& rawImage, const engine::Transform& target) {
    // A yaw of 90 degrees gives offset 0.25.
    if (engine::Material* material = rawImage.ownMaterial())
        material->mainTextureOffset = engine::Vector2(target.eulerAngles().y / 360.0f, 0.0f);
}

}  // namespace game
