/*
 * Blurs a camera's picture with repeated pairs of material blits and sends it to the camera's
 * output, to a backdrop texture read by the interface material, or to both. The shared base holds
 * the materials, the backdrop and the blur loop. One variant filters a reduced copy of the
 * finished picture in `OnRenderImage`; the other makes the camera render straight into a reduced
 * texture, swapped in by `OnPreCull` and taken out again by `OnPostRender`, so those two must run
 * as a pair.
 */
#include "game/fx/SuperBlur.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

namespace game::ImageEffects {

using engine::Graphics;
using engine::RenderTexture;

void SuperBlurBase::OnCreate() {
    if (!engine::GraphicsCaps::supportsImageEffects) {
        SetEnabled(false);
        return;
    }
    _idRadius = engine::Shader::PropertyToID("_Radius");
    _idBackgroundTexture = engine::Shader::PropertyToID("_SuperBlurTexture");
    if (!_blurMaterial && blurShader) _blurMaterial = std::make_unique<engine::Material>(blurShader.get());
    if (!_uiMaterial && uiShader) {
        // `_ownUiMaterial` holds only a material made here; one that was already set is used but
        // not owned.
        _ownUiMaterial = std::make_unique<engine::Material>(uiShader.get());
        _uiMaterial = _ownUiMaterial.get();
    }
}

void SuperBlurBase::OnDestroy() {
    _blurMaterial.reset();
    _uiMaterial = nullptr;
    _ownUiMaterial.reset();
    _backdrop.reset();
}

bool SuperBlurBase::HasMaterials() {
    if (_blurMaterial && _uiMaterial) return true;
    if (!_reportedMissing) {
        engine::Log::Error("The blur on '" + gameObject().name +
                               "' has no blur or interface material: the picture goes through unblurred",
                           &gameObject());
        _reportedMissing = true;
    }
    return false;
}

void SuperBlurBase::Blur(RenderTexture* source, RenderTexture* destination) {
    // Set one way or the other on each blur, since the keyword is switched on the shader class and
    // not on this material.
    if (gammaCorrection)
        engine::Shader::EnableKeyword("GAMMA_CORRECTION");
    else
        engine::Shader::DisableKeyword("GAMMA_CORRECTION");
    engine::Material& m = *_blurMaterial;
    RenderTexture* u = RenderTexture::GetTemporary(source->width(), source->height(), 0, source->format());
    // Each kernel uses two neighbouring passes, `kernel + 1` and then `kernel + 2`; pass 0 is not
    // part of the loop.
    const int kernel = static_cast<int>(kernelSize);
    const int count = std::max(1, iterations);
    for (int i = 0; i < count; ++i) {
        // The radius widens each round: `interpolation` 0.5 with three iterations gives 0.5, 1.0,
        // 1.5.
        m.SetFloat(_idRadius, interpolation * static_cast<float>(i + 1));
        Graphics::Blit(source, u, &m, kernel + 1);
        // `source` doubles as scratch space between rounds, so callers must pass a texture whose
        // picture they no longer need.
        source->DiscardContents();
        if (i == count - 1) {
            Graphics::Blit(u, destination, &m, kernel + 2);
        } else {
            Graphics::Blit(u, source, &m, kernel + 2);
            u->DiscardContents();
        }
    }
    RenderTexture::ReleaseTemporary(u);
}

void SuperBlurBase::BlurToBackdrop(RenderTexture* source) {
    // The backdrop is kept between frames because the interface material samples it after this
    // call; it is remade only when size or format changes.
    if (!_backdrop || _backdrop->width() != source->width() || _backdrop->height() != source->height() ||
        _backdrop->format() != source->format()) {
        _backdrop = std::make_unique<RenderTexture>(source->width(), source->height(), 0, source->format());
        _backdrop->name = gameObject().name + " backdrop";
    }
    Blur(source, _backdrop.get());
    _uiMaterial->SetTexture(_idBackgroundTexture, _backdrop.get());
}

void SuperBlur::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!HasMaterials()) {
        Graphics::Blit(source, destination);
    } else {
        // Each step halves both sides: 1920 wide with a shift of 2 becomes 480. The clamp keeps
        // the shift count valid for an int.
        const int shift = std::clamp(downsample, 0, 30);
        RenderTexture* r = RenderTexture::GetTemporary(source->width() >> shift, source->height() >> shift, 0,
                                                       source->format());
        Graphics::Blit(source, r);
        switch (renderMode) {
            case RenderMode::Screen:
                Blur(r, destination);
                break;
            case RenderMode::UI:
                BlurToBackdrop(r);
                Graphics::Blit(source, destination);
                break;
            case RenderMode::OnlyUI:
                BlurToBackdrop(r);
                break;
        }
        RenderTexture::ReleaseTemporary(r);
    }
    // Acted on after the picture is done, so a pending disable still lets this last frame refresh
    // the output or backdrop.
    if (_disable) {
        SetEnabled(false);
        _disable = false;
    }
}

void SuperBlurFast::OnEnable() {
    m_Camera = gameObject().GetComponent<engine::Camera>();
}

void SuperBlurFast::OnPreCull(engine::Camera& camera) {
    // Returning here leaves `rt` null, which makes `OnPostRender` leave the camera's target alone.
    if (!_blurMaterial || !_uiMaterial) return;
    const int shift = std::clamp(downsample, 0, 30);
    // The scene itself is drawn into this texture, so it needs a depth buffer, unlike the blur's
    // own temporaries.
    rt = RenderTexture::GetTemporary(engine::Screen::width() >> shift, engine::Screen::height() >> shift, 24);
    _previousTarget = camera.targetTexture;
    camera.targetTexture = rt;
}

void SuperBlurFast::OnPostRender(engine::Camera& camera) {
    if (!rt) return;
    camera.targetTexture = _previousTarget;
    RenderTexture* const destination = _previousTarget.get();
    _previousTarget = nullptr;
    if (HasMaterials()) {
        switch (renderMode) {
            case RenderMode::Screen:
                Blur(rt, destination);
                break;
            case RenderMode::UI:
                BlurToBackdrop(rt);
                // The blur has used `rt` as scratch by now, so the picture is taken from the
                // backdrop.
                Graphics::Blit(_backdrop.get(), destination, _blurMaterial.get(), 0);
                break;
            case RenderMode::OnlyUI:
                BlurToBackdrop(rt);
                break;
        }
    }
    RenderTexture::ReleaseTemporary(rt);
    rt = nullptr;
}

}  // namespace game::ImageEffects
