#pragma once

#include <memory>

#include "engine/serialize/Fields.h"

#include "engine/core/Engine.h"
#include "engine/render/CameraCallbacks.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {
class Camera;
}

namespace game::ImageEffects {

enum class BlurKernelSize { Small = 0, Medium = 2, Big = 4 };
inline void DescribeEnum(engine::EnumValues<BlurKernelSize>& e) {
    e.Value("Small", BlurKernelSize::Small)
        .Value("Medium", BlurKernelSize::Medium)
        .Value("Big", BlurKernelSize::Big);
}
/// Where the blurred picture goes: the screen, the interface material as its backdrop while
/// the screen shows the camera's own picture, or only the interface material.
enum class RenderMode { Screen = 0, UI = 1, OnlyUI = 2 };
inline void DescribeEnum(engine::EnumValues<RenderMode>& e) {
    e.Value("Screen", RenderMode::Screen).Value("UI", RenderMode::UI).Value("OnlyUI", RenderMode::OnlyUI);
}

/// A camera blur at a size reduced by `downsample` halvings, `iterations` times a separable
/// pass pair of `kernelSize`. For the interface it blurs into a backdrop texture of its own
/// that lives as long as the component ("_SuperBlurTexture" of `uiShader`'s material), so the
/// interface never draws from a temporary handed back at the frame's end.
class SuperBlurBase : public engine::Behaviour, public engine::CameraCallbacks {
public:
    template <typename T>
    static void DescribeBase(engine::Fields<T>& f) {
        f.template Base<engine::Behaviour>();
        f.Field("renderMode", &T::renderMode);
        f.Field("kernelSize", &T::kernelSize);
        f.Field("interpolation", &T::interpolation).Min(0.0);
        f.Field("downsample", &T::downsample).Min(0).Max(30);
        f.Field("iterations", &T::iterations).Min(1);
        f.Field("gammaCorrection", &T::gammaCorrection);
        f.Field("blurShader", &T::blurShader);
        f.Field("uiShader", &T::uiShader);
        f.Field("_uiMaterial", &T::_uiMaterial);
    }

    RenderMode renderMode = RenderMode::Screen;
    BlurKernelSize kernelSize = BlurKernelSize::Small;
    float interpolation = 1.0f;
    int downsample = 1;
    int iterations = 1;
    bool gammaCorrection = true;
    engine::Ref<engine::Shader> blurShader;
    engine::Ref<engine::Shader> uiShader;
    /// The interface material: the one the scene gives (shared with the panels that show the
    /// backdrop), else one made from `uiShader`.
    engine::Ref<engine::Material> _uiMaterial;

    engine::Material* blurMaterial() const { return _blurMaterial.get(); }
    engine::Material* uiMaterial() const { return _uiMaterial.get(); }
    /// The picture the interface draws behind itself, or null before the first blur for it.
    engine::RenderTexture* backdrop() const { return _backdrop.get(); }

    void OnCreate() override;
    void OnDestroy() override;

protected:
    /// Blurs `source` (whose contents it spends) into `destination` (null: the screen; may be
    /// `source`).
    void Blur(engine::RenderTexture* source, engine::RenderTexture* destination);
    /// `source` blurred into the backdrop, which the interface material is handed.
    void BlurToBackdrop(engine::RenderTexture* source);
    /// True when both materials exist; logs their absence once.
    bool HasMaterials();

    std::unique_ptr<engine::Material> _blurMaterial, _ownUiMaterial;
    std::unique_ptr<engine::RenderTexture> _backdrop;
    int _idRadius = 0;
    int _idBackgroundTexture = 0;
    bool _reportedMissing = false;
};

/// The blur as the camera's image filter. `Disable` blurs one more frame, then switches off.
/// Without a material the picture goes through unblurred.
class SuperBlur : public SuperBlurBase {
public:
    static void Describe(engine::Fields<SuperBlur>& f) { DescribeBase(f); }
    void Enable() {
        _disable = false;
        SetEnabled(true);
    }
    void Disable() { _disable = true; }

    bool hasImageFilter() const override { return true; }
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

private:
    bool _disable = false;
};

/// The blur with the camera drawing straight at the reduced size.
class SuperBlurFast : public SuperBlurBase {
public:
    static void Describe(engine::Fields<SuperBlurFast>& f) { DescribeBase(f); }
    void OnEnable() override;
    void OnPreCull(engine::Camera& camera) override;
    void OnPostRender(engine::Camera& camera) override;

private:
    engine::Ref<engine::Camera> m_Camera;
    engine::RenderTexture* rt = nullptr;
    // The camera's own target while it draws into `rt`: the blur goes there, and it is
    // given back after.
    engine::Ref<engine::RenderTexture> _previousTarget;
};

}  // namespace game::ImageEffects
