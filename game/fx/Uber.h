#pragma once

#include <array>
#include <memory>

#include "engine/serialize/Fields.h"

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/CameraCallbacks.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Camera;
}

namespace game {

/// The post-effect stack of a game camera: the camera draws into a temporary, and after it has
/// drawn, the stack composes the screen from it: glitch with colour drift, vignette, grading
/// through a 3D lookup table, bloom, and the menu's separable blur. How much runs follows the
/// player's post-processing option, read every frame (`Off` keeps only the blur).
///
/// The lookup table is converted once per mission and shared through the mission controller,
/// which owns it: an `Uber` destroys only a table it holds alone (one made outside a mission,
/// or one refused because another was cached first). Without 3D textures grading stays off.
class Uber : public engine::Behaviour, public engine::CameraCallbacks {
public:
    enum class BlurKernelSize { Small = 0, Medium = 2, Big = 4 };
    static constexpr int MaxIterations = 16;

    static void Describe(engine::Fields<Uber>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_uberShader", &Uber::_uberShader);
        f.Field("_bloomShader", &Uber::_bloomShader);
        f.Field("_blurShader", &Uber::_blurShader);
        f.Field("scanLineJitter", &Uber::scanLineJitter).Min(0.0);
        f.Field("verticalJump", &Uber::verticalJump).Min(0.0);
        f.Field("horizontalShake", &Uber::horizontalShake).Min(0.0);
        f.Field("colorDrift", &Uber::colorDrift).Min(0.0);
        f.Field("vignettePower", &Uber::vignettePower).Min(0.0);
        f.Field("amount", &Uber::amount);
        f.Field("tintColor", &Uber::tintColor);
        f.Field("hue", &Uber::hue);
        f.Field("saturation", &Uber::saturation);
        f.Field("brightness", &Uber::brightness);
        f.Field("contrast", &Uber::contrast);
        f.Field("_bloomEnabled", &Uber::_bloomEnabled);
        f.Field("_threshold", &Uber::_threshold);
        f.Field("_softKnee", &Uber::_softKnee);
        f.Field("_radius", &Uber::_radius);
        f.Field("_intensity", &Uber::_intensity);
        f.Field("_highQuality", &Uber::_highQuality);
        f.Field("_antiFlicker", &Uber::_antiFlicker);
        f.Field("kernelSize", &Uber::kernelSize);
        f.Field("interpolation", &Uber::interpolation);
        f.Field("downsample", &Uber::downsample).Min(0).Max(30);
        f.Field("iterations", &Uber::iterations).Min(1);
        f.Field("gammaCorrection", &Uber::gammaCorrection);
    }

    // Editor-set.
    engine::Ref<engine::Shader> _uberShader;
    engine::Ref<engine::Shader> _bloomShader;
    engine::Ref<engine::Shader> _blurShader;
    float scanLineJitter = 0.0f;
    float verticalJump = 0.0f;
    float horizontalShake = 0.0f;
    float colorDrift = 0.0f;
    float vignettePower = 0.15f;
    float amount = 1.0f;
    engine::Color tintColor = engine::Color::white;
    float hue = 0.0f;
    float saturation = 0.0f;
    float brightness = 0.0f;
    float contrast = 0.0f;
    bool _bloomEnabled = false;
    float _threshold = 0.8f;
    float _softKnee = 0.5f;
    float _radius = 2.5f;
    float _intensity = 0.8f;
    bool _highQuality = true;
    bool _antiFlicker = true;
    BlurKernelSize kernelSize = BlurKernelSize::Small;
    float interpolation = 1.0f;
    int downsample = 1;
    int iterations = 1;
    bool gammaCorrection = false;

    engine::Texture2D* lookupTexture() const { return _lookupTexture.get(); }
    /// Sets the strip and converts it when it differs from the last one converted.
    void SetLookupTexture(engine::Texture2D* strip) {
        _lookupTexture = strip;
        Refresh();
    }
    /// True when `_bloomEnabled` and the option is `High`.
    bool bloomEnabled() const;
    void SetBloomEnabled(bool on) { _bloomEnabled = on; }
    void Refresh();

    /// The table grading reads now (the mission's shared one or this component's), or null.
    engine::Texture3D* converted3DLut() const { return _converted3DLut.get(); }
    int lutSize() const { return _lutSize; }
    engine::Material* uberMaterial() const { return _uberMaterial.get(); }
    engine::Material* bloomMaterial() const { return _bloomMaterial.get(); }
    engine::Material* blurMaterial() const { return _blurMaterial.get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnPreRender(engine::Camera& camera) override;
    void OnPostRender(engine::Camera& camera) override;

private:
    void Convert(engine::Texture2D* strip);
    void Cache(std::unique_ptr<engine::Texture3D> table);
    void Bloom(engine::RenderTexture* source, engine::RenderTexture* destination);
    /// Blurs `source` (released) into `destination` (null: the screen).
    void BlurChain(engine::RenderTexture*& source, engine::RenderTexture* destination);
    bool blurOn() const { return interpolation > 0.0001f; }

    std::unique_ptr<engine::Material> _uberMaterial, _bloomMaterial, _blurMaterial;
    engine::RenderTexture* _sourceTexture = nullptr;
    // The camera's own target while this draws it into `_sourceTexture` (a capture's, or none
    // for the screen): the composed picture goes there, and it is given back after.
    engine::Ref<engine::RenderTexture> _previousTarget;
    bool _chromaticAberrationEnabledOld = false;
    bool _vignetteEnabledOld = false;
    bool _colorGradingEnabledOld = false;
    float _verticalJumpTime = 0.0f;
    engine::Ref<engine::Texture2D> _lookupTexture;
    engine::Ref<engine::Texture2D> _lookupTextureOld;
    bool _converted = false;                     // a conversion ran (the identity counts)
    std::unique_ptr<engine::Texture3D> _ownLut;  // a table this component alone holds
    engine::Ref<engine::Texture3D> _converted3DLut;
    int _lutSize = 0;
    bool _colorGradingParametersChanged = true;
    std::array<engine::RenderTexture*, MaxIterations> _blurBuffer1{};
    std::array<engine::RenderTexture*, MaxIterations> _blurBuffer2{};

    int _idScanLineJitter = 0, _idVerticalJump = 0, _idHorizontalShake = 0, _idColorDrift = 0;
    int _idVignettePower = 0;
    int _idClutTex = 0, _idAmount = 0, _idTintColor = 0, _idHue = 0, _idSaturation = 0, _idBrightness = 0,
        _idContrast = 0, _idScale = 0, _idOffset = 0;
    int _idBloomThreshold = 0, _idBloomCurve = 0, _idBloomPrefilterOffs = 0, _idBloomSampleScale = 0,
        _idBloomIntensity = 0, _idBloomBaseTex = 0;
    int _idBlurRadius = 0;
};

inline void DescribeEnum(engine::EnumValues<Uber::BlurKernelSize>& e) {
    e.Value("Small", Uber::BlurKernelSize::Small)
        .Value("Medium", Uber::BlurKernelSize::Medium)
        .Value("Big", Uber::BlurKernelSize::Big);
}

}  // namespace game
