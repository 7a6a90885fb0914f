#pragma once

#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

class Material;
class RenderTexture;

/// Drawing a picture onto another: `source` is bound as "_MainTex" and a quad covering the
/// destination (null: the screen) is drawn through `material` with `pass`; pass -1 draws every
/// pass of the material's shader in order, each as its own draw. Without a material it is a
/// plain copy. Recorded into the frame's commands; a presenter plays them.
class Graphics {
public:
    static void Blit(RenderTexture* source, RenderTexture* destination);
    static void Blit(RenderTexture* source, RenderTexture* destination, Material* material, int pass = -1);
};

/// Immediate drawing in the rendering callbacks: `PushMatrix`, `LoadOrtho` (0..1 from the
/// bottom left of the target), a material's `SetPass`, `Begin(QUADS)`, `Color`/`Vertex3` per
/// corner, `End`, `PopMatrix`. Recorded as one quad list per `End`, into the target the camera
/// has at that moment.
class GL {
public:
    static constexpr int QUADS = 7;
    static void PushMatrix();
    static void PopMatrix();
    static void LoadOrtho();
    static void Begin(int mode);
    static void Color(const engine::Color& c);
    static void Vertex3(float x, float y, float z);
    static void End();
};

}  // namespace engine
