#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "tests/support/TestWorld.h"

namespace fxtest {

/// The effects' shaders as the content names them, with their pass counts.
struct Shaders {
    engine::Shader uber{"Hidden/Uber", {"uber"}};
    engine::Shader bloom{"Hidden/Bloom", {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"}};
    engine::Shader blur{"Hidden/Blur", {"b0", "b1", "b2", "b3", "b4", "b5", "b6"}};
    engine::Shader ui{"Hidden/Backdrop", {"backdrop"}};
    engine::Shader vignette{"Hidden/Vignette", {"vignette"}};
};

/// A camera object made inactive, so a test sets a component's fields before it is created.
inline engine::GameObject* CameraObject(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<engine::Camera>();
    return go;
}

inline std::string Side(const engine::RenderTexture* t) {
    if (!t) return "screen";
    return std::to_string(t->width()) + "x" + std::to_string(t->height());
}

/// The frame's draws as "<shader>/<pass>>target" ("copy>target" without a material), the
/// camera's own draw as "scene>target" and immediate quads as "quads>target".
inline std::vector<std::string> Trace(const engine::RenderFrame& frame) {
    std::vector<std::string> out;
    for (const engine::RenderCommand& c : frame.commands()) {
        using K = engine::RenderCommand::Kind;
        if (c.kind == K::Discard) continue;
        std::string what;
        if (c.kind == K::DrawCamera)
            what = "scene";
        else if (c.kind == K::Quads)
            what = "quads";
        else if (!c.material)
            what = "copy";
        else {
            std::string shader = c.material->shader;
            what = shader.substr(shader.find('/') + 1) + "/" + std::to_string(c.pass);
        }
        out.push_back(what + ">" + Side(c.target.get()));
    }
    return out;
}

/// The material values of the first draw of `shader`/`pass` in the frame, or null.
inline const engine::MaterialState* StateOf(const engine::RenderFrame& frame, const std::string& shaderName,
                                            int pass) {
    for (const engine::RenderCommand& c : frame.commands())
        if (c.kind == engine::RenderCommand::Kind::Blit && c.material && c.material->shader == shaderName &&
            c.pass == pass && c.state >= 0)
            return &frame.state(c.state);
    return nullptr;
}

}  // namespace fxtest
