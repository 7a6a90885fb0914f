/*
 * Looks up the property id and builds the material once at creation, then passes it the power,
 * clamped every frame, on each image pass.
 */
#include "game/fx/Vignette.h"

#include <algorithm>

#include "engine/render/Graphics.h"

namespace game {

void Vignette::OnCreate() {
    if (!engine::GraphicsCaps::supportsImageEffects) {
        SetEnabled(false);
        return;
    }
    _idVignettePower = engine::Shader::PropertyToID("_VignettePower");
    if (!_material && shader) _material = std::make_unique<engine::Material>(shader.get());
}

void Vignette::OnFrame() {
    vignettePower = std::clamp(vignettePower, 0.0f, 6.0f);
}

void Vignette::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    if (!_material) {
        // The copy is still needed here, since nothing else in this method fills `destination`.
        engine::Graphics::Blit(source, destination);
        return;
    }
    _material->SetFloat(_idVignettePower, vignettePower);
    engine::Graphics::Blit(source, destination, _material.get(), -1);
}

}  // namespace game
