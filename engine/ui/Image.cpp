/*
 * Resizes an image's rectangle to its sprite's pixel dimensions, and leaves it as it was when any
 * needed piece is missing.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (sprite.empty()) return;
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    auto texture = Texture2D::Load(sprite);
    if (!texture.ok()) {
        Log::Error("Image: the sprite of '" + gameObject().name + "' cannot be sized: " + texture.error().ToString(),
                   &gameObject());
        return;
    }
    // With the anchors apart, their span of the parent adds to this.
    rect->sizeDelta = Vector2(static_cast<float>(texture.value()->width), static_cast<float>(texture.value()->height));
}

}  // namespace engine
