#pragma once

#include <memory>

#include "engine/serialize/Fields.h"

#include "engine/core/Engine.h"
#include "engine/render/CameraCallbacks.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace game {

/// A one-value vignette as the camera's image filter; without a material the picture goes
/// through unchanged. The power is kept to 0..6.
class Vignette : public engine::Behaviour, public engine::CameraCallbacks {
public:
    static void Describe(engine::Fields<Vignette>& f) {
        f.Base<engine::Behaviour>();
        f.Field("shader", &Vignette::shader);
        f.Field("vignettePower", &Vignette::vignettePower);
    }
    engine::Ref<engine::Shader> shader;
    float vignettePower = 0.15f;

    engine::Material* material() const { return _material.get(); }

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override { _material.reset(); }
    bool hasImageFilter() const override { return true; }
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

private:
    int _idVignettePower = 0;
    std::unique_ptr<engine::Material> _material;
};

}  // namespace game
