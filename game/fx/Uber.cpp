/*
 * Draws a camera into a temporary texture and composes glitch, vignette, colour grading, bloom and
 * blur from it into the final picture. OnCreate resolves property ids and materials, OnStart
 * settles the colour lookup table, and OnFrame passes the current settings to the materials.
 * OnPreRender then redirects the camera, and OnPostRender restores its target and runs the passes.
 * _sourceTexture carries the picture between those two hooks and must be released on every path.
 * The lookup table is used through _converted3DLut, while its owner is either this component or
 * the mission.
 */
#include "game/fx/Uber.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/missions/MissionController.h"
#include "game/shell/Options.h"
#include "game/shell/foundation/MaterialHelper.h"

namespace game {

using engine::Graphics;
using engine::Material;
using engine::RenderTexture;
using engine::RenderTextureFormat;
using engine::Shader;
using engine::Texture3D;

namespace {
constexpr const char* kChromaticAberrationKeyword = "_CHROMATIC_ABERRATION";
constexpr const char* kVignetteKeyword = "_VIGNETTE";
constexpr const char* kColorGradingKeyword = "_COLOR_GRADING";
constexpr const char* kGammaCorrectionKeyword = "GAMMA_CORRECTION";

// Gives null for a missing shader; the users of these materials test for that to skip the effect.
std::unique_ptr<Material> MaterialFor(engine::Shader* shader) {
    return shader ? std::make_unique<Material>(shader) : nullptr;
}
}  // namespace

// Needs both the component's own switch and the High option. At any other setting except Off, the
// uber material still runs, just without bloom.
bool Uber::bloomEnabled() const {
    return _bloomEnabled && Options::postProcessing() == PostProcessing::High;
}

void Uber::OnCreate() {
    // Leaves before any id or material is made, so OnFrame finds no uber material and returns if
    // the component is enabled later.
    if (!engine::GraphicsCaps::supportsImageEffects) {
        SetEnabled(false);
        return;
    }
    _idScanLineJitter = Shader::PropertyToID("_ScanLineJitter");
    _idVerticalJump = Shader::PropertyToID("_VerticalJump");
    _idHorizontalShake = Shader::PropertyToID("_HorizontalShake");
    _idColorDrift = Shader::PropertyToID("_ColorDrift");
    _idVignettePower = Shader::PropertyToID("_VignettePower");
    _idClutTex = Shader::PropertyToID("_ClutTex");
    _idAmount = Shader::PropertyToID("_Amount");
    _idTintColor = Shader::PropertyToID("_TintColor");
    _idHue = Shader::PropertyToID("_Hue");
    _idSaturation = Shader::PropertyToID("_Saturation");
    _idBrightness = Shader::PropertyToID("_Brightness");
    _idContrast = Shader::PropertyToID("_Contrast");
    _idScale = Shader::PropertyToID("_Scale");
    _idOffset = Shader::PropertyToID("_Offset");
    _idBloomThreshold = Shader::PropertyToID("_Threshold");
    _idBloomCurve = Shader::PropertyToID("_Curve");
    _idBloomPrefilterOffs = Shader::PropertyToID("_PrefilterOffs");
    _idBloomSampleScale = Shader::PropertyToID("_SampleScale");
    _idBloomIntensity = Shader::PropertyToID("_Intensity");
    _idBloomBaseTex = Shader::PropertyToID("_BaseTex");
    _idBlurRadius = Shader::PropertyToID("_Radius");
    if (!_uberMaterial) _uberMaterial = MaterialFor(_uberShader.get());
    if (!_bloomMaterial) _bloomMaterial = MaterialFor(_bloomShader.get());
    if (!_blurMaterial) _blurMaterial = MaterialFor(_blurShader.get());
}

// A lookup texture that is already set wins over the mission's. If neither yields one, the amount
// drops to 0, which keeps grading off.
void Uber::OnStart() {
    MissionController* mission = MissionController::instance.get();
    if (!_lookupTexture && mission && mission->missionDefinition &&
        !mission->missionDefinition->lookupTexture.empty()) {
        const std::string& name = mission->missionDefinition->lookupTexture;
        engine::Result<engine::Texture2D*> strip = engine::Texture2D::Load(name, /*readable=*/true);
        if (strip)
            _lookupTexture = strip.value();
        else
            engine::Log::Error(
                "The mission's lookup texture could not be loaded: " + strip.error().ToString(),
                &gameObject());
    }
    if (!_lookupTexture) amount = 0.0f;
    Refresh();
}

void Uber::Refresh() {
    // Two null textures count as unchanged, so nothing is converted for them. Otherwise the same
    // texture is converted once.
    if (_lookupTexture.get() == _lookupTextureOld.get() && (_converted || !_lookupTexture)) return;
    _lookupTextureOld = _lookupTexture;
    Convert(_lookupTexture.get());
    // Set even when the conversion failed, so a rejected strip is not tried again until another
    // texture is assigned.
    _converted = true;
    _colorGradingParametersChanged = true;
}

// Turns a flat strip into an n x n x n colour table. A table already cached by the mission is
// taken first, whatever strip was passed; a null strip gives an identity table. On a failed strip
// _converted3DLut stays null, and OnFrame then keeps grading off.
void Uber::Convert(engine::Texture2D* strip) {
    if (!engine::GraphicsCaps::supports3DTextures) {
        engine::Log::Error("System does not support 3D textures");
        return;
    }
    MissionController* mission = MissionController::instance.get();
    if (mission && mission->cachedLut()) {
        _ownLut.reset();
        _converted3DLut = mission->cachedLut();
        _lutSize = mission->cachedLut()->width();
        return;
    }
    if (!strip) {
        constexpr int n = 16;
        auto table = std::make_unique<Texture3D>(n, n, n);
        table->name = "Identity LUT";
        for (int z = 0; z < n; ++z)
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    auto& t = table->at(x, y, z);
                    // Spreads 0..15 evenly over 0..255 in steps of 17, so x = 5 stores 85 and each
                    // colour maps to itself.
                    t.r = static_cast<uint8_t>(std::lround(x / 15.0f * 255.0f));
                    t.g = static_cast<uint8_t>(std::lround(y / 15.0f * 255.0f));
                    t.b = static_cast<uint8_t>(std::lround(z / 15.0f * 255.0f));
                    t.a = 255;
                }
        table->Apply();
        Cache(std::move(table));
        return;
    }
    // The old table is dropped before the checks, so a rejected strip does not leave the previous
    // grading in use.
    _ownLut.reset();
    _converted3DLut = nullptr;
    if (strip->mipmapCount > 1) {
        engine::Log::Error("Lookup texture must not have mipmaps", &gameObject());
        return;
    }
    // The height n is also the tile count. Because the root is rounded down, n tiles of n columns
    // always fit in one row: a 256 x 16 strip passes with n = 16.
    if (strip->height != static_cast<int>(std::floor(std::sqrt(static_cast<double>(strip->width))))) {
        engine::Log::Error(
            "Lookup texture dimensions must be a power of two. The height must equal the square root of the "
            "width.",
            &gameObject());
        return;
    }
    const int n = strip->height;
    try {
        const std::vector<uint8_t>& px = strip->GetPixels();
        auto table = std::make_unique<Texture3D>(n, n, n);
        table->name = strip->name + " (LUT)";
        // Our rows run from the top, so the bottom-up row n - 1 - g is row g here.
        for (int b = 0; b < n; ++b)
            for (int g = 0; g < n; ++g)
                for (int r = 0; r < n; ++r) {
                    // Blue picks the tile, green the row and red the column within the tile, at
                    // four bytes a pixel. In a 256 x 16 strip, r = 3, g = 2, b = 1 is pixel 2 *
                    // 256 + 3 + 16 = 531, so byte 2124.
                    const size_t i = (static_cast<size_t>(g) * strip->width + r + b * n) * 4;
                    auto& t = table->at(r, g, b);
                    t.r = px[i], t.g = px[i + 1], t.b = px[i + 2], t.a = px[i + 3];
                }
        table->Apply();
        Cache(std::move(table));
    } catch (const std::exception& e) {
        engine::Log::Error(
            std::string(
                "Unable to convert texture to LUT texture, make sure it is read/write enabled. Error: ") +
                e.what(),
            &gameObject());
    }
}

// Decides who owns a fresh table. The mission takes it when it has none yet, so later conversions
// can reuse it; otherwise this component keeps it in _ownLut.
void Uber::Cache(std::unique_ptr<Texture3D> table) {
    _lutSize = table->width();
    MissionController* mission = MissionController::instance.get();
    if (!mission) {
        // No mission to share it with (the campaign map): the table stays with this camera.
        _ownLut = std::move(table);
        _converted3DLut = _ownLut.get();
        return;
    }
    if (mission->cachedLut()) {
        engine::Log::Error("The LUT is already cached.", &gameObject());
        _ownLut = std::move(table);
        _converted3DLut = _ownLut.get();
        return;
    }
    // The raw pointer is taken before the move, since the unique_ptr is null afterwards.
    _converted3DLut = table.get();
    mission->SetCachedLut(std::move(table));
}

// Glitch and vignette values are sent each frame, but grading values only after
// _colorGradingParametersChanged is set. Code that changes a grading field must therefore set that
// flag, or the material keeps the old value.
void Uber::OnFrame() {
    Material* uber = _uberMaterial.get();
    if (!uber) return;
    const bool glitch = scanLineJitter > 0.0001f || verticalJump > 0.0001f || horizontalShake > 0.0001f ||
                        colorDrift > 0.0001f;
    // Keywords are switched only when the state flips; the Old fields remember what the material
    // was last told.
    if (glitch != _chromaticAberrationEnabledOld) {
        MaterialHelper::SetShaderKeywordEnabled(*uber, kChromaticAberrationKeyword, glitch);
        _chromaticAberrationEnabledOld = glitch;
    }
    // The phase wraps within 0..1 and advances in proportion to verticalJump, so it stands still
    // at 0.
    _verticalJumpTime =
        engine::Mathf::Repeat(_verticalJumpTime + engine::Time::deltaTime() * verticalJump * 11.3f, 1.0f);
    // The cube keeps small settings subtle: 0.5 gives a displacement of 0.00625 and a threshold of
    // 0.4. The threshold reaches 0 at about 0.83 and stays there.
    uber->SetVector(_idScanLineJitter, {scanLineJitter * scanLineJitter * scanLineJitter * 0.05f,
                                        engine::Mathf::Clamp01(1.0f - 1.2f * scanLineJitter), 0.0f, 0.0f});
    uber->SetVector(_idVerticalJump, {verticalJump, _verticalJumpTime, 0.0f, 0.0f});
    uber->SetFloat(_idHorizontalShake, horizontalShake * 0.2f);
    uber->SetVector(_idColorDrift, {colorDrift * 0.04f, 0.0f, 0.0f, 0.0f});

    const bool vignette = vignettePower > 0.0001f;
    if (vignette != _vignetteEnabledOld) {
        MaterialHelper::SetShaderKeywordEnabled(*uber, kVignetteKeyword, vignette);
        _vignetteEnabledOld = vignette;
    }
    uber->SetFloat(_idVignettePower, std::clamp(vignettePower, 0.0f, 6.0f));

    // Without a table there is nothing to grade through (a missing table samples black).
    const bool grading = amount > 0.0001f && _converted3DLut;
    if (grading != _colorGradingEnabledOld) {
        MaterialHelper::SetShaderKeywordEnabled(*uber, kColorGradingKeyword, grading);
        _colorGradingEnabledOld = grading;
    }
    if (_colorGradingParametersChanged) {
        uber->SetTexture(_idClutTex, _converted3DLut.get());
        uber->SetFloat(_idAmount, amount);
        uber->SetColor(_idTintColor, tintColor);
        uber->SetFloat(_idHue, hue);
        // These three fields are offsets around 0, so a field value of 0 reaches the shader as 1.
        uber->SetFloat(_idSaturation, saturation + 1.0f);
        uber->SetFloat(_idBrightness, brightness + 1.0f);
        uber->SetFloat(_idContrast, contrast + 1.0f);
        // Scale and offset map 0..1 onto the centres of the first and last texels, so filtering
        // does not blend past the table's edge. For n = 16 they are 0.9375 and 0.03125, which
        // gives 0.03125..0.96875. The lower bound of 1 avoids a division by zero while no table
        // has set a size.
        const float n = static_cast<float>(std::max(1, _lutSize));
        uber->SetFloat(_idScale, (n - 1.0f) / n);
        uber->SetFloat(_idOffset, 1.0f / (2.0f * n));
        _colorGradingParametersChanged = false;
    }
    if (Material* blur = _blurMaterial.get()) {
        if (gammaCorrection)
            blur->EnableKeyword(kGammaCorrectionKeyword);
        else
            blur->DisableKeyword(kGammaCorrectionKeyword);
    }
}

// Saves the camera's target and swaps in a temporary of the camera's pixel size with a depth
// buffer. OnPostRender must follow, as it puts the target back and hands the temporary on.
void Uber::OnPreRender(engine::Camera& camera) {
    _previousTarget = camera.targetTexture;
    _sourceTexture = RenderTexture::GetTemporary(camera.pixelWidth(), camera.pixelHeight(), 24);
    camera.targetTexture = _sourceTexture;
}

// The target is restored before any early return, so the camera does not stay bound to the
// temporary. With post-processing Off, the picture is copied or blurred without the uber material.
// Otherwise the order is bloom, uber material, then blur, each stage releasing its input once it
// has been read.
void Uber::OnPostRender(engine::Camera& camera) {
    camera.targetTexture = _previousTarget;
    // Copied out first, because the member is cleared on the next line and the passes still need
    // the target.
    RenderTexture* const destination = _previousTarget.get();
    _previousTarget = nullptr;
    if (!_sourceTexture) return;
    const PostProcessing option = Options::postProcessing();
    const bool blur = blurOn() && _blurMaterial;
    if (option == PostProcessing::Off) {
        if (blur) {
            BlurChain(_sourceTexture, destination);
        } else {
            Graphics::Blit(_sourceTexture, destination);
            RenderTexture::ReleaseTemporary(_sourceTexture);
            _sourceTexture = nullptr;
        }
        return;
    }
    const bool bloom = bloomEnabled() && _bloomMaterial;
    if (bloom || blur) {
        if (bloom) {
            RenderTexture* bloomed =
                RenderTexture::GetTemporary(_sourceTexture->width(), _sourceTexture->height(), 24);
            Bloom(_sourceTexture, bloomed);
            RenderTexture::ReleaseTemporary(_sourceTexture);
            // The bloomed picture takes the source's place, so the code below composes and
            // releases one texture whether or not bloom ran.
            _sourceTexture = bloomed;
        }
        // Blur needs the composed picture as a texture to read, so an intermediate is made only
        // for it. It has no depth buffer, as only full-screen passes draw into it.
        RenderTexture* composed =
            blur ? RenderTexture::GetTemporary(_sourceTexture->width(), _sourceTexture->height(), 0,
                                               _sourceTexture->format())
                 : nullptr;
        Graphics::Blit(_sourceTexture, composed, _uberMaterial.get(), -1);
        RenderTexture::ReleaseTemporary(_sourceTexture);
        _sourceTexture = nullptr;
        // BlurChain takes over the intermediate and releases it.
        if (blur) BlurChain(composed, destination);
        return;
    }
    Graphics::Blit(_sourceTexture, destination, _uberMaterial.get(), -1);
    RenderTexture::ReleaseTemporary(_sourceTexture);
    _sourceTexture = nullptr;
}

// Filters out the bright parts, shrinks them level by level, then adds the levels back up from the
// smallest and combines the result with the source. The source is read again in the final pass, so
// it must stay alive and differ from the destination. The caller releases it.
void Uber::Bloom(RenderTexture* source, RenderTexture* destination) {
    Material& m = *_bloomMaterial;
    const RenderTextureFormat format = engine::GraphicsCaps::isMobilePlatform
                                           ? RenderTextureFormat::Default
                                           : RenderTextureFormat::DefaultHDR;
    int w = source->width(), h = source->height();
    if (!_highQuality) {
        w /= 2;
        h /= 2;
    }
    // The level count follows the height, so the glow covers a similar share of the picture at any
    // resolution. A height of 540 with a _radius of 2.5 gives about 3.58, so 3 levels if
    // MaxIterations allows, and the fraction 0.58 goes into a sample scale of about 1.08. That
    // lets the width grow smoothly between whole levels.
    const float logh = std::log2(static_cast<float>(h)) + _radius - 8.0f;
    const int logi = static_cast<int>(std::trunc(logh));
    const int levels = std::clamp(logi, 1, MaxIterations);

    const float t = engine::GammaToLinearSpace(std::max(_threshold, 0.0f));
    m.SetFloat(_idBloomThreshold, t);
    // The small constant keeps 0.25 / knee finite when the soft knee or threshold is 0. With t = 1
    // and a soft knee of 0.5, the curve is about (0.5, 1, 0.5).
    const float knee = t * _softKnee + 0.00001f;
    m.SetVector(_idBloomCurve, {t - knee, knee * 2.0f, 0.25f / knee, 0.0f});
    m.SetFloat(_idBloomPrefilterOffs, !_highQuality && _antiFlicker ? -0.5f : 0.0f);
    m.SetFloat(_idBloomSampleScale, 0.5f + logh - static_cast<float>(logi));
    m.SetFloat(_idBloomIntensity, std::max(_intensity, 0.0f));

    RenderTexture* prefiltered = RenderTexture::GetTemporary(w, h, 0, format);
    Graphics::Blit(source, prefiltered, &m, _antiFlicker ? 1 : 0);

    RenderTexture* last = prefiltered;
    // Each level halves the one before and stays in _blurBuffer1, because the way up reads it
    // again. The first level uses its own pass, chosen by the anti-flicker setting.
    for (int level = 0; level < levels; ++level) {
        _blurBuffer1[level] = RenderTexture::GetTemporary(last->width() / 2, last->height() / 2, 0, format);
        const int pass = level == 0 ? (_antiFlicker ? 3 : 2) : 4;
        Graphics::Blit(last, _blurBuffer1[level], &m, pass);
        last = _blurBuffer1[level];
    }
    // Starts one below the smallest level, which is already in last. With 3 levels it runs for 1
    // and 0; with a single level it does not run, and that level goes straight to the final pass.
    for (int level = levels - 2; level >= 0; --level) {
        RenderTexture* base = _blurBuffer1[level];
        m.SetTexture(_idBloomBaseTex, base);
        _blurBuffer2[level] = RenderTexture::GetTemporary(base->width(), base->height(), 0, format);
        Graphics::Blit(last, _blurBuffer2[level], &m, _highQuality ? 6 : 5);
        last = _blurBuffer2[level];
    }
    m.SetTexture(_idBloomBaseTex, source);
    Graphics::Blit(last, destination, &m, _highQuality ? 8 : 7);

    // Runs over all slots and tests each, since unused levels and the top slot of _blurBuffer2 are
    // null. Clearing them keeps a released texture from being released again next frame. The
    // prefiltered texture is in neither array and is released separately.
    for (int i = 0; i < MaxIterations; ++i) {
        if (_blurBuffer1[i]) RenderTexture::ReleaseTemporary(_blurBuffer1[i]);
        if (_blurBuffer2[i]) RenderTexture::ReleaseTemporary(_blurBuffer2[i]);
        _blurBuffer1[i] = nullptr;
        _blurBuffer2[i] = nullptr;
    }
    RenderTexture::ReleaseTemporary(prefiltered);
}

// Blurs source into destination and uses source up: it is released and the caller's pointer is set
// to null, so the caller must not release it again. The work is done at reduced size, for example
// 960 x 540 for a 1920 x 1080 picture with a downsample of 1.
void Uber::BlurChain(RenderTexture*& source, RenderTexture* destination) {
    Material& m = *_blurMaterial;
    const int shift = std::clamp(downsample, 0, 30);
    RenderTexture* t =
        RenderTexture::GetTemporary(source->width() >> shift, source->height() >> shift, 0, source->format());
    // A plain copy: drawing every pass would leave only the last one's blur, at seven
    // times the fill.
    Graphics::Blit(source, t, &m, 0);
    RenderTexture::ReleaseTemporary(source);
    source = nullptr;
    RenderTexture* u = RenderTexture::GetTemporary(t->width(), t->height(), 0, t->format());
    const int kernel = static_cast<int>(kernelSize);
    // At least one round runs, as the destination is written only in the last one.
    const int count = std::max(1, iterations);
    for (int i = 0; i < count; ++i) {
        // The radius grows with each round: an interpolation of 1 over three iterations gives 1, 2
        // and 3.
        m.SetFloat(_idBlurRadius, interpolation * static_cast<float>(i + 1));
        // Each kernel owns two neighbouring passes, one per direction: a kernelSize of 2 uses
        // passes 3 and 4. The first goes from t to u, the second back again or, in the last round,
        // straight to the destination, which saves a copy.
        Graphics::Blit(t, u, &m, kernel + 1);
        // The contents have just been read and the next draw into t replaces them, so they need
        // not be kept.
        t->DiscardContents();
        if (i == count - 1) {
            Graphics::Blit(u, destination, &m, kernel + 2);
        } else {
            Graphics::Blit(u, t, &m, kernel + 2);
            u->DiscardContents();
        }
    }
    RenderTexture::ReleaseTemporary(u);
    RenderTexture::ReleaseTemporary(t);
}

void Uber::OnDestroy() {
    // Still set only if the component goes between OnPreRender and OnPostRender. The temporary is
    // handed back only while there is a current world.
    if (_sourceTexture && engine::World::HasCurrent()) {
        RenderTexture::ReleaseTemporary(_sourceTexture);
        _sourceTexture = nullptr;
    }
    _uberMaterial.reset();
    _bloomMaterial.reset();
    _blurMaterial.reset();
    _ownLut.reset();  // the mission's shared table stays with the mission
    // May point into _ownLut, which was just freed, or at the mission's table, so it is cleared in
    // both cases.
    _converted3DLut = nullptr;
}

}  // namespace game
