/*
 * Finds the image beside the component on creation; without one, Show and Hide do nothing.
 */
#include "game/ui/hud/Crosshair.h"

namespace game {

void Crosshair::OnCreated() {
    _image = gameObject().GetComponent<engine::Image>();
}

void Crosshair::Show() {
    if (engine::Image* i = _image.get()) i->SetEnabled(true);
}

void Crosshair::Hide() {
    if (engine::Image* i = _image.get()) i->SetEnabled(false);
}

}  // namespace game
