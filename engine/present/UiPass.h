#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/present/Gl.h"
#include "engine/ui/Font.h"

namespace engine {

class Camera;
class Canvas;
class FramePlayer;
class Image;
class RawImage;
class RenderSystem;
class TextLabel;
class Transform;

/// Draws canvases: each object's `RectTransform` laid out in the canvas's target rectangle,
/// turned and scaled about its pivot by its transform's local rotation and scale (children
/// follow), images as textured rectangles and labels as glyphs of their font, with the alpha of
/// the canvas groups above them; an image whose material holds the blurred backdrop shows the
/// part of it behind the image. Geometry is gathered into one reused vertex list per canvas and
/// drawn in runs of one texture.
class UiPass {
public:
    explicit UiPass(gl::TextureCache& textures) : _textures(textures) {}
    ~UiPass();
    bool Init(std::string& log);

    /// Where the render textures' pictures are found (the blurred backdrop); none: such images
    /// are left out.
    void SetFramePlayer(const FramePlayer* frames) { _frames = frames; }

    /// The root canvases drawn over `camera` (null: the overlays), sorted by order, into
    /// `target` (pixels) of a framebuffer of `screenW` x `screenH`.
    void Draw(const RenderSystem& system, const Camera* camera, const Rect& target, int screenW, int screenH);

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    /// Target pixels of a point laid out in canvas pixels: p' = (a, b) x + (c, d) y + (tx, ty).
    struct Affine {
        float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
        Vector2 operator()(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
        bool identity() const {
            return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && tx == 0.0f && ty == 0.0f;
        }
    };
    struct Run {
        GLuint texture;
        size_t first, count;
        bool repeat = false;  ///< the texture wraps (raw images)
    };
    void Walk(const Transform& t, const Rect& parent, float alpha, float scale);
    void WalkChildren(const Transform& t, const Rect& r, float alpha, float scale);
    /// The axis-aligned bounds of `r` as drawn (under the current turn and scale).
    Rect DrawnBounds(const Rect& r) const;
    void AddImage(const Image& image, const Rect& r, float alpha);
    void AddRawImage(const RawImage& image, const Rect& r, float alpha);
    /// An image whose material holds the blur's backdrop ("_SuperBlurTexture", a render
    /// texture): the part of the blurred picture under its rectangle, times its colour and the
    /// material's, as opaque as the material's colour. True when the image is one (drawn, or
    /// left out while the backdrop is not drawn yet).
    bool AddBackdropImage(const Image& image, const Rect& r, float alpha);
    /// The shown sector of a radial fill, as a fan of triangles from the centre.
    void AddRadialFill(const Image& image, GLuint texture, const Rect& r, const Color& c);
    void AddTriangle(GLuint texture, const Vector2 (&p)[3], const Vector2 (&uv)[3], const Color& c);
    void AddText(const TextLabel& label, const Rect& r, float alpha, float scale);
    void AddQuad(GLuint texture, Rect r, float s0, float t0, float s1, float t1, const Color& c,
                 const Rect* clip, bool repeat = false);
    GLuint AtlasTexture(const FontAtlas& atlas);
    const Texture2D* Sprite(const std::string& name);
    /// A label's inline picture by its name in the markup.
    const Texture2D* InlineSprite(const std::string& name);
    void Flush(int screenW, int screenH);
    /// Draws what is batched and starts an empty batch, so the scissor can change.
    void FlushBatch();

    gl::TextureCache& _textures;
    const FramePlayer* _frames = nullptr;
    Rect _target;  ///< the rectangle the current canvases are laid out in
    GLuint _program = 0, _vao = 0, _vbo = 0;
    GLint _uScreen = -1, _uTex = -1;
    size_t _vboBytes = 0;
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
    std::vector<const Canvas*> _roots;
    int _screenW = 0, _screenH = 0;
    Rect _scissor;  ///< the current clip in target pixels: the target, narrowed by masks
    Affine _place;  ///< laid-out pixels to drawn pixels: the turns and scales of the objects above
    std::map<std::string, const Texture2D*, std::less<>> _sprites;  // null: failed, logged once
    std::map<std::string, const Texture2D*, std::less<>> _inlineSprites;
    std::unordered_map<const FontAtlas*, GLuint> _atlasTextures;
};

}  // namespace engine
