/*
 * Shows a fade as a change of layout width and retires the icon once it has faded out.
 */
#include "game/ui/hud/StatusEffectIcon.h"

#include "engine/math/Mathf.h"
#include "game/shell/foundation/ObjectPool.h"
#include "game/shell/foundation/PooledObject.h"

namespace game {

void StatusEffectIcon::OnCreate() {
    _image = gameObject().GetComponent<engine::Image>();
    _layoutElement = gameObject().GetComponent<engine::LayoutElement>();
    // Read before any fade, because Lerp overwrites preferredWidth; a width of 40 becomes 20 at t
    // = 0.5.
    if (engine::LayoutElement* element = _layoutElement.get())
        _initialPreferredWidth = element->preferredWidth;
}

void StatusEffectIcon::Lerp(float t) {
    if (engine::LayoutElement* element = _layoutElement.get())
        element->preferredWidth = engine::Mathf::Lerp(0.0f, _initialPreferredWidth, t);
}

void StatusEffectIcon::OnFaded(FadeDirection direction) {
    if (direction != FadeDirection::Out) return;
    // A pooled icon goes back under its pool's object; any other one just switches off.
    PooledObject* pooled = gameObject().GetComponent<PooledObject>();
    // A pooled component without a parent pool counts as unpooled.
    if (pooled && pooled->parentPool())
        pooled->Disable();
    else
        gameObject().SetActive(false);
}

}  // namespace game
