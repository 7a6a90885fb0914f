// The interface's panels over the blurred backdrop: an image drawn with the backdrop material
// shows the blur's picture of what lies behind it, so the panel reads as frosted glass.

#include <algorithm>

#include "engine/present/FramePlayer.h"
#include "engine/present/UiPass.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"

namespace engine {

bool UiPass::AddBackdropImage(const Image& image, const Rect& r, float alpha) {
    static const int backdropId = Shader::PropertyToID("_SuperBlurTexture");
    static const int colorId = Shader::PropertyToID("_Color");
    const Material* m = image.material.get();
    if (!m) return false;
    const RenderTexture* backdrop = m->GetTexture<RenderTexture>(backdropId);
    if (!backdrop) return false;
    // Until the blur's picture has been drawn there is nothing to show.
    const GLuint texture = _frames ? _frames->ColorOf(*backdrop) : 0;
    if (!texture || _target.width <= 0.0f || _target.height <= 0.0f) return true;
    // The backdrop is the whole camera picture: the image shows the part under its drawn corners.
    const Vector2 lo = _place(r.x, r.y), hi = _place(r.x + r.width, r.y + r.height);
    const float s0 = (lo.x - _target.x) / _target.width, t0 = (lo.y - _target.y) / _target.height;
    const float s1 = (hi.x - _target.x) / _target.width, t1 = (hi.y - _target.y) / _target.height;
    // The material's colour darkens it (a grey, as the backdrop shader's, when it has none) and
    // gives its opacity: a panel left clear where no blur runs shows the backdrop where one does.
    const Color tint =
        m->properties().HasColor(colorId) ? m->GetColor(colorId) : Color(0.6f, 0.6f, 0.6f, 1.0f);
    Color c = image.color * image.stateTint * tint;
    c.a = tint.a * alpha;
    AddQuad(texture, r, std::clamp(s0, 0.0f, 1.0f), std::clamp(t0, 0.0f, 1.0f), std::clamp(s1, 0.0f, 1.0f),
            std::clamp(t1, 0.0f, 1.0f), c, nullptr);
    return true;
}

}  // namespace engine
