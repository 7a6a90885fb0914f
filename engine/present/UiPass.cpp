/*
 * Turns a scene's canvases into coloured, textured triangles and draws them with one small shader.
 * `Draw` picks and sorts the root canvases, then `Walk` and `WalkChildren` descend each hierarchy,
 * laying out rectangles and handing graphics to the Add functions. Those append to `_vertices`,
 * opening a new entry in `_runs` when the texture or its wrapping changes, and `Flush` uploads and
 * draws the lot. The walk keeps its turn and clip in `_place` and `_scissor`, and each level puts
 * back what it changed before its siblings are visited. `Init` must have succeeded, with the
 * OpenGL context current, before anything is drawn.
 */
#include "engine/present/UiPass.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/serialize/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// Positions arrive in framebuffer pixels with y growing upwards. On a 1280 wide screen x = 640
// becomes 640 / 1280 * 2 - 1 = 0, the middle of clip space.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = texture(uTex, vUv) * vColor; }
)";

// A material with "_MaskT" hides its graphic as the value rises: opacity × (1 − "_MaskT"), or
// for a straight fill its length × (1 − "_MaskT").
float MaskOpacity(const Graphic& g) {
    static const int maskT = Shader::PropertyToID("_MaskT");
    const Material* m = g.material.get();
    // A result of 1 leaves the graphic unmasked. A "_MaskT" of 0.25 gives 0.75, and values outside
    // 0..1 count as the nearer end.
    if (!m || !m->HasProperty(maskT)) return 1.0f;
    return 1.0f - std::clamp(m->GetFloat(maskT), 0.0f, 1.0f);
}

// Rectangles that do not meet give a zero size, not a negative one: 0..10 and 20..30 give x0 = 20,
// x1 = 10 and a width of 0, so a mask outside its parent mask hides everything under it.
Rect Overlap(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void SetScissor(const Rect& r) {
    // Whole pixels covering the rectangle's inside.
    const GLint x0 = static_cast<GLint>(std::floor(r.x + 0.5f)),
                y0 = static_cast<GLint>(std::floor(r.y + 0.5f));
    // The far edge is rounded by itself instead of rounding the width, so rectangles that share an
    // edge share its pixel. With x = 10.4 and width 5.3 the edges are 10 and 16, six pixels wide,
    // where a rounded width would give five.
    const GLint x1 = static_cast<GLint>(std::floor(r.x + r.width + 0.5f));
    const GLint y1 = static_cast<GLint>(std::floor(r.y + r.height + 0.5f));
    gl::Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// A canvas below another active canvas is drawn while that one is walked, so it must not be
// started again from `Draw`. A disabled canvas above does not count, which lets the one below
// become a root.
bool IsRootCanvas(const Canvas& c) {
    for (const Transform* p = c.transform().parent(); p; p = p->parent())
        if (const Canvas* above = p->gameObject().GetComponent<Canvas>();
            above && above->isActiveAndEnabled())
            return false;
    return true;
}

}  // namespace

// Frees the objects made here, including the atlas textures; those got from `_textures` stay with
// that cache. The ids are tested because they are still 0 when `Init` failed or never ran. The
// OpenGL context has to be current.
UiPass::~UiPass() {
    if (_program) gl::DeleteProgram(_program);
    if (_vbo) gl::DeleteBuffers(1, &_vbo);
    if (_vao) gl::DeleteVertexArrays(1, &_vao);
    for (auto& [atlas, id] : _atlasTextures) gl::DeleteTextures(1, &id);
}

bool UiPass::Init(std::string& log) {
    _program = gl::Program(kVertex, kFragment, log);
    if (!_program) return false;
    _uScreen = gl::GetUniformLocation(_program, "uScreen");
    _uTex = gl::GetUniformLocation(_program, "uTex");
    gl::GenVertexArrays(1, &_vao);
    gl::GenBuffers(1, &_vbo);
    gl::BindVertexArray(_vao);
    // The buffer must be bound before the attribute pointers are set, since each pointer call
    // records the currently bound buffer in the vertex array.
    gl::BindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl::EnableVertexAttribArray(0);
    // The three attributes mirror `Vertex` and the shader's locations: position at float 0, uv at
    // 2, colour at 4, with a stride of 8 floats. A change to one needs the same change in the
    // others.
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    gl::BindVertexArray(0);
    return true;
}

void UiPass::Draw(const RenderSystem& system, const Camera* camera, const Rect& target, int screenW,
                  int screenH) {
    _roots.clear();
    for (const Canvas* c : system.canvases()) {
        // `own` starts null and is passed to `DrawnOver` to be filled in. A canvas left with null
        // matches a null `camera`, which is the overlay pass.
        const Camera* own = nullptr;
        if (!c->isActiveAndEnabled() || !IsRootCanvas(*c) || !c->DrawnOver(own)) continue;
        if (own == camera) _roots.push_back(c);
    }
    if (_roots.empty()) return;
    // The stable sort keeps canvases of equal order in the sequence the render system lists them,
    // so overlapping ones do not swap from frame to frame.
    std::stable_sort(_roots.begin(), _roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // What is drawn later covers what came before, so depth plays no part. Culling is off because
    // a negative scale mirrors a quad and reverses its winding.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so the target's coverage builds up properly: 0.5 drawn over an
    // opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75 and leave a
    // hole in the picture.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Enable(GL_SCISSOR_TEST);
    // Kept in members so that `FlushBatch` can draw in the middle of the walk, when a mask changes
    // the clip.
    _screenW = screenW;
    _screenH = screenH;
    _scissor = target;
    _target = target;
    SetScissor(_scissor);
    for (const Canvas* c : _roots) {
        _vertices.clear();
        _runs.clear();
        _place = Affine{};
        const float scale = c->scaleFactor > 0.0f ? c->scaleFactor : 1.0f;
        Walk(c->transform(), target, 1.0f, scale);
        Flush(screenW, screenH);
    }
    // Depth testing and culling stay off on return; scissor and blending are the two states
    // switched back.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);
}

// Draws an object's own graphics first and its children after, so children lie on top and later
// siblings cover earlier ones. An inactive object hides its whole subtree, and one without a
// `RectTransform` hands its parent's rectangle on unchanged.
void UiPass::Walk(const Transform& t, const Rect& parent, float alpha, float scale) {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    Rect r = parent;
    const auto* rt = go.GetComponent<RectTransform>();
    // A root canvas fills the target, so its own anchors, turn and scale are ignored.
    const bool root = go.GetComponent<Canvas>() && IsRootCanvas(*go.GetComponent<Canvas>());
    if (rt && !root) {
        const Vector2 ps(parent.width, parent.height);
        // Anchors are fractions of the parent's size, while offsets are in canvas units and need
        // `scale`. For a parent 1000 wide at x = 0, anchors 0.5 to 1, an offset of 10, a size
        // delta of -20 and scale 2: the left edge is 500 + 20 = 520 and the width 500 - 40 = 460,
        // a margin of 20 on both sides.
        const Vector2 lo = parent.min() + ps * rt->anchorMin + rt->offsetMin() * scale;
        const Vector2 size = ps * (rt->anchorMax - rt->anchorMin) + rt->sizeDelta * scale;
        r = {lo.x, lo.y, size.x, size.y};
    }
    // The object's turn and scale about its pivot, in the canvas's plane (seen straight on).
    const Affine outerPlace = _place;
    if (rt && !root) {
        const Quaternion& q = t.localRotation();
        const Vector3& s = t.localScale();
        // Skipping the plain case keeps `_place` exactly the identity, which `DrawnBounds` tests
        // for. The rectangle itself is never turned; `_place` is applied as vertices are added.
        if (q != QuaternionIdentity() || s.x != 1.0f || s.y != 1.0f) {
            // Where the unit axes land after scaling, then turning. Their z is dropped, so a turn
            // of 60 degrees about y shows the object at half its width.
            const Vector3 ax = q * Vector3(s.x, 0.0f, 0.0f), ay = q * Vector3(0.0f, s.y, 0.0f);
            // The pivot is the point that stays put. With scale 2 and a pivot at x = 100 the shift
            // is 100 - 200 = -100, so 100 maps to 100 and 110 to 120.
            const Vector2 p = r.min() + Vector2(r.width, r.height) * rt->pivot;
            // local(v) = M (v - p) + p, then the outer placement.
            const Affine local{
                ax.x, ax.y, ay.x, ay.y, p.x - (ax.x * p.x + ay.x * p.y), p.y - (ax.y * p.x + ay.y * p.y)};
            const Affine& o = outerPlace;
            // The product applies `local` first and the outer placement second. Swapped, a child
            // would be turned about the wrong point whenever a parent is turned too.
            _place = {o.a * local.a + o.c * local.b,          o.b * local.a + o.d * local.b,
                      o.a * local.c + o.c * local.d,          o.b * local.c + o.d * local.d,
                      o.a * local.tx + o.c * local.ty + o.tx, o.b * local.tx + o.d * local.ty + o.ty};
        }
    }
    if (const auto* group = go.GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled())
        alpha = (group->ignoreParentGroups ? 1.0f : alpha) * std::clamp(group->alpha, 0.0f, 1.0f);
    // A fully clear object still has its children walked, because a group further down may ignore
    // its parents' alpha and be visible.
    if (alpha > 0.0f) {
        for (const auto& c : go.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get()))
                AddImage(*image, r, alpha);
            else if (const auto* raw = dynamic_cast<const RawImage*>(c.get()))
                AddRawImage(*raw, r, alpha);
            else if (const auto* label = dynamic_cast<const TextLabel*>(c.get()))
                AddText(*label, r, alpha, scale);
        }
    }
    WalkChildren(t, r, alpha, scale);
    // Siblings must start from the parent's placement again.
    _place = outerPlace;
}

void UiPass::WalkChildren(const Transform& t, const Rect& r, float alpha, float scale) {
    // A mask clips what lies under it to its rectangle (and to the masks above it); a turned mask
    // clips to its drawn rectangle's bounds.
    const GameObject& go = t.gameObject();
    const auto* mask = go.GetComponent<RectTransform>() ? go.GetComponent<RectMask2D>() : nullptr;
    if (!mask || !mask->isActiveAndEnabled()) {
        for (int i = 0; i < t.childCount(); ++i) Walk(*t.GetChild(i), r, alpha, scale);
        return;
    }
    const Rect outer = _scissor;
    // The scissor acts at the moment of drawing and is not stored with the vertices, so what is
    // gathered so far must be drawn under the old clip. That includes the mask object's own
    // graphics, which its mask therefore does not cut.
    FlushBatch();
    _scissor = Overlap(outer, DrawnBounds(r));
    SetScissor(_scissor);
    for (int i = 0; i < t.childCount(); ++i) Walk(*t.GetChild(i), r, alpha, scale);
    // The children have to be drawn before the outer clip returns, or they would escape the mask.
    FlushBatch();
    _scissor = outer;
    SetScissor(_scissor);
}

// A 100 x 100 square turned by 45 degrees gives a box about 141 wide, so a turned mask lets
// through more than its drawn shape.
Rect UiPass::DrawnBounds(const Rect& r) const {
    if (_place.identity()) return r;
    const Vector2 corners[4] = {_place(r.x, r.y), _place(r.x + r.width, r.y), _place(r.x, r.y + r.height),
                                _place(r.x + r.width, r.y + r.height)};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void UiPass::FlushBatch() {
    Flush(_screenW, _screenH);
    // `Flush` leaves the lists filled; without clearing them the next flush would draw the same
    // geometry twice.
    _vertices.clear();
    _runs.clear();
}

void UiPass::AddImage(const Image& image, const Rect& r, float alpha) {
    if (AddBackdropImage(image, r, alpha)) return;
    GLuint texture = _textures.white();
    if (!image.sprite.empty())
        if (const Texture2D* sprite = Sprite(image.sprite)) texture = _textures.Get(*sprite);
    Color c = image.color * image.stateTint;  // a selectable's state tint
    // A straight fill (a gauge) is masked by its length: "_MaskT" shortens the fill. Anything
    // else fades with it.
    const bool straightFill =
        image.type == Image::Type::Filled && (image.fillMethod == Image::FillMethod::Horizontal ||
                                              image.fillMethod == Image::FillMethod::Vertical);
    const float mask = MaskOpacity(image);
    c.a *= alpha * (straightFill ? 1.0f : mask);
    // With a fill of 0.8 and a mask of 0.75, a straight fill is drawn 0.6 long at full opacity,
    // while a radial one keeps 0.8 and fades to 0.75.
    const float fillAmount = straightFill ? image.fillAmount * mask : image.fillAmount;
    if (image.type != Image::Type::Filled || fillAmount >= 1.0f) {
        AddQuad(texture, r, 0.0f, 1.0f, 1.0f, 0.0f, c, nullptr);
        return;
    }
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    // Sprites are stored top row first: v runs 1 at the bottom to 0 at the top.
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal: {
            // Origin 1 fills from the right: f = 0.3 starts at 0.7 and shows u from 0.7 to 1. The
            // uv range shrinks with the quad, so the sprite is cropped and not squeezed.
            const float x0 = image.fillOrigin == 1 ? 1.0f - f : 0.0f;
            AddQuad(texture, {r.x + r.width * x0, r.y, r.width * f, r.height}, x0, 1.0f, x0 + f, 0.0f, c,
                    nullptr);
            return;
        }
        case Image::FillMethod::Vertical: {
            // Origin 1 fills from the top: f = 0.25 starts at 0.75, with v from 0.25 at its lower
            // edge to 0 at its upper.
            const float y0 = image.fillOrigin == 1 ? 1.0f - f : 0.0f;
            AddQuad(texture, {r.x, r.y + r.height * y0, r.width, r.height * f}, 0.0f, 1.0f - y0, 1.0f,
                    1.0f - y0 - f, c, nullptr);
            return;
        }
        case Image::FillMethod::Radial360:
            AddRadialFill(image, texture, r, c);
            return;
    }
}

void UiPass::AddRawImage(const RawImage& image, const Rect& r, float alpha) {
    GLuint texture = _textures.white();
    if (!image.texture.empty())
        if (const Texture2D* t = Sprite(image.texture)) texture = _textures.Get(*t);
    Color c = image.color * image.stateTint;
    c.a *= alpha;
    Vector2 offset(0.0f), scale(1.0f);
    if (const Material* m = image.ownMaterial()) {
        offset = m->mainTextureOffset;
        scale = m->mainTextureScale;
    }
    // uv (0, 0) is the texture's lower left; the stored rows run top first.
    const float u0 = (image.uvRect.x) * scale.x + offset.x,
                u1 = (image.uvRect.x + image.uvRect.width) * scale.x + offset.x;
    const float v0 = (image.uvRect.y) * scale.y + offset.y,
                v1 = (image.uvRect.y + image.uvRect.height) * scale.y + offset.y;
    // Repeating is asked for because offset and scale can carry uv past 0..1: an offset of 0.5
    // makes u run from 0.5 to 1.5, and clamping would smear the edge.
    AddQuad(texture, r, u0, 1.0f - v0, u1, 1.0f - v1, c, nullptr, true);
}

void UiPass::AddRadialFill(const Image& image, GLuint texture, const Rect& r, const Color& c) {
    // Angles are taken in the rectangle's own 0..1 square, as `Image::FillContains` takes them:
    // between the start, the corners passed and the end the border is straight, so one triangle
    // from the centre per stretch draws the sector exactly.
    constexpr float kDegrees = 57.29578f;
    const float direction = image.fillClockwise ? -1.0f : 1.0f;
    const float sweep = std::clamp(image.fillAmount, 0.0f, 1.0f) * 360.0f;
    const float start = image.FillStartAngle();
    auto border = [](float degrees) {
        const float dx = std::cos(degrees / kDegrees), dy = std::sin(degrees / kDegrees);
        // Stretches the direction until its longer part reaches 0.5, the square's edge: 0 degrees
        // gives (1, 0.5) and 45 degrees the corner (1, 1).
        const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return Vector2(0.5f + dx * k, 0.5f + dy * k);
    };
    auto place = [&](Vector2 n) { return Vector2(r.x + r.width * n.x, r.y + r.height * n.y); };
    auto uv = [](Vector2 n) { return Vector2(n.x, 1.0f - n.y); };
    const Vector2 centre(0.5f, 0.5f);
    Vector2 previous = border(start);
    float done = 0.0f;
    // A half fill going clockwise from 90 degrees takes steps of 45, 90 and 45, stopping at the
    // corners 45 and -45 and ending at -90: three triangles.
    while (done < sweep) {
        // The next corner along the way (corners lie at 45 + 90k degrees), or the end.
        const float at = start + direction * done;
        float m = std::fmod(at - 45.0f, 90.0f);
        // `fmod` keeps the sign of its input, so negative angles are brought into 0..90 here.
        if (m < 0.0f) m += 90.0f;
        float toCorner = direction > 0.0f ? 90.0f - m : m;
        // Standing on a corner, the way to go is a full side. A step of zero would never end the
        // loop.
        if (toCorner < 1e-4f) toCorner = 90.0f;
        const float step = std::min(toCorner, sweep - done);
        done += step;
        const Vector2 next = border(start + direction * done);
        const Vector2 p[3] = {place(centre), place(previous), place(next)};
        const Vector2 t[3] = {uv(centre), uv(previous), uv(next)};
        AddTriangle(texture, p, t, c);
        previous = next;
    }
}

void UiPass::AddTriangle(GLuint texture, const Vector2 (&p)[3], const Vector2 (&uv)[3], const Color& c) {
    if (c.a <= 0.0f) return;
    if (_runs.empty() || _runs.back().texture != texture || _runs.back().repeat)
        _runs.push_back({texture, _vertices.size(), 0, false});
    for (int i = 0; i < 3; ++i) {
        // The placement is baked into each vertex, so a later change of `_place` needs no flush,
        // unlike a change of the scissor.
        const Vector2 q = _place(p[i].x, p[i].y);
        _vertices.push_back({q.x, q.y, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a});
    }
    _runs.back().count += 3;
}

void UiPass::AddText(const TextLabel& label, const Rect& r, float alpha, float scale) {
    // Drawn from the label's own layout (the interface's update of the frame made it), so what
    // shows is what the game measured.
    const TextInfo& info = label.textInfo();
    if (info.characterCount == 0 || r.width <= 0.0f || r.height <= 0.0f) return;
    Font* regular = label.layoutFont(false);
    if (!regular) return;
    // Glyphs are taken at their size on screen, not stretched: a font size of 24 at scale 1.5 uses
    // the 36 pixel atlas.
    const int pixels = std::clamp(static_cast<int>(std::lround(label.fontSize * scale)), 1, 512);
    Font* bold = label.layoutFont(true);
    const FontAtlas& atlas = regular->Atlas(pixels);
    const FontAtlas& boldAtlas = bold ? bold->Atlas(pixels) : atlas;
    const GLuint texture = AtlasTexture(atlas);
    const GLuint boldTexture = AtlasTexture(boldAtlas);
    const Color tint = label.stateTint;
    for (int i = 0; i < info.characterCount; ++i) {
        const TextCharacterInfo& ch = info.characterInfo[static_cast<size_t>(i)];
        if (!ch.isVisible) continue;
        // The colour comes from the label's mesh data when it has an entry for this character,
        // otherwise from the character itself. One entry is read, so a glyph has a single colour.
        const auto& colors = info.meshInfo[static_cast<size_t>(ch.materialIndex)].colors32;
        const Color32 c32 = static_cast<size_t>(ch.vertexIndex) < colors.size()
                                ? colors[static_cast<size_t>(ch.vertexIndex)]
                                : ch.color;
        Color c = Color(c32) * tint;
        c.a *= alpha;
        if (ch.elementType == TextElementType::Sprite) {
            const Texture2D* sprite =
                ch.spriteIndex >= 0 ? InlineSprite(info.spriteNames[static_cast<size_t>(ch.spriteIndex)])
                                    : nullptr;
            if (!sprite) continue;
            const Rect pic{r.x + ch.bottomLeft.x * scale, r.y + ch.bottomLeft.y * scale,
                           (ch.topRight.x - ch.bottomLeft.x) * scale,
                           (ch.topRight.y - ch.bottomLeft.y) * scale};
            AddQuad(_textures.Get(*sprite), pic, 0.0f, 1.0f, 1.0f, 0.0f, c, &r);
            continue;
        }
        const FontAtlas& a = ch.materialIndex == 1 ? boldAtlas : atlas;
        float x = ch.origin * scale;
        // Glyph quads are measured downwards from the rectangle's top, the layout upwards from its
        // bottom. A height of 100 with the baseline at 30 and scale 1.5 gives 55; `glyph` below
        // turns the quad back the other way.
        const float baseline = std::floor((r.height - ch.baseLine * scale));
        const FontAtlas::Quad q = a.Glyph(ch.character, x, baseline);
        if (q.x1 <= q.x0) continue;
        const Rect glyph{r.x + q.x0, r.y + r.height - q.y1, q.x1 - q.x0, q.y1 - q.y0};
        AddQuad(ch.materialIndex == 1 ? boldTexture : texture, glyph, q.s0, q.t1, q.s1, q.t0, c, &r);
    }
}

void UiPass::AddQuad(GLuint texture, Rect r, float s0, float t0, float s1, float t1, const Color& c,
                     const Rect* clip, bool repeat) {
    // (s0, t0) belongs to the lower-left corner, (s1, t1) to the upper right.
    if (clip) {
        const float x0 = std::max(r.x, clip->x), y0 = std::max(r.y, clip->y);
        const float x1 = std::min(r.x + r.width, clip->x + clip->width);
        const float y1 = std::min(r.y + r.height, clip->y + clip->height);
        // Leaving here also covers a quad of zero width or height, which would otherwise be
        // divided by just below.
        if (x1 <= x0 || y1 <= y0) return;
        const auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
        // Texture coordinates are cut in step with the edges: a quad from 90 to 110 clipped at 100
        // keeps s from 0 to 0.5. The clip is in laid-out pixels, before `_place`, so turned text
        // is cut along its own rectangle.
        const float ns0 = lerp(s0, s1, (x0 - r.x) / r.width), ns1 = lerp(s0, s1, (x1 - r.x) / r.width);
        const float nt0 = lerp(t0, t1, (y0 - r.y) / r.height), nt1 = lerp(t0, t1, (y1 - r.y) / r.height);
        r = {x0, y0, x1 - x0, y1 - y0};
        s0 = ns0, s1 = ns1, t0 = nt0, t1 = nt1;
    }
    if (r.width <= 0.0f || r.height <= 0.0f || c.a <= 0.0f) return;
    // Just the last run can be extended. Textures A, B, A make three runs, since joining the two
    // A's would change what covers what.
    if (_runs.empty() || _runs.back().texture != texture || _runs.back().repeat != repeat)
        _runs.push_back({texture, _vertices.size(), 0, repeat});
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const Vector2 p00 = _place(x0, y0), p10 = _place(x1, y0), p11 = _place(x1, y1), p01 = _place(x0, y1);
    const Vertex v[6] = {
        {p00.x, p00.y, s0, t0, c.r, c.g, c.b, c.a}, {p10.x, p10.y, s1, t0, c.r, c.g, c.b, c.a},
        {p11.x, p11.y, s1, t1, c.r, c.g, c.b, c.a}, {p00.x, p00.y, s0, t0, c.r, c.g, c.b, c.a},
        {p11.x, p11.y, s1, t1, c.r, c.g, c.b, c.a}, {p01.x, p01.y, s0, t1, c.r, c.g, c.b, c.a}};
    _vertices.insert(_vertices.end(), v, v + 6);
    _runs.back().count += 6;
}

void UiPass::Flush(int screenW, int screenH) {
    if (_vertices.empty()) return;
    gl::UseProgram(_program);
    gl::Uniform2f(_uScreen, static_cast<float>(screenW), static_cast<float>(screenH));
    gl::Uniform1i(_uTex, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(_vao);
    gl::Stream(_vbo, _vboBytes, _vertices.data(), _vertices.size() * sizeof(Vertex));
    for (const Run& run : _runs) {
        gl::BindTexture(GL_TEXTURE_2D, run.texture);
        const GLint wrap = run.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // Wrapping is stored in the texture object, and the same texture may serve a clamped image
        // and a repeating raw image, so it is set for each run.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    gl::BindVertexArray(0);
}

// Uploads an atlas on first use and finds it by address afterwards, so the atlas must stay alive
// and unchanged for as long as its entry is used.
GLuint UiPass::AtlasTexture(const FontAtlas& atlas) {
    if (auto it = _atlasTextures.find(&atlas); it != _atlasTextures.end()) return it->second;
    // White with the glyph's coverage as alpha: a coverage of 128 becomes (255, 255, 255, 128),
    // and the shader's product then gives the vertex colour at about half opacity.
    std::vector<uint8_t> rgba(atlas.alpha.size() * 4, 255);
    for (size_t i = 0; i < atlas.alpha.size(); ++i) rgba[i * 4 + 3] = atlas.alpha[i];
    const GLuint id = gl::TextureCache::Make(atlas.width, atlas.height, rgba.data(), true, false);
    _atlasTextures.emplace(&atlas, id);
    return id;
}

const Texture2D* UiPass::InlineSprite(const std::string& name) {
    if (auto it = _inlineSprites.find(name); it != _inlineSprites.end()) return it->second;
    const Texture2D* sprite = Sprite(TextLabel::SpriteTexture(name));
    _inlineSprites.emplace(name, sprite);
    return sprite;
}

const Texture2D* UiPass::Sprite(const std::string& name) {
    if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
    Result<Texture2D*> t = Texture2D::Load(name);
    if (!t) Log::Error("Cannot load sprite: " + t.error().ToString());
    const Texture2D* sprite = t ? t.value() : nullptr;
    // A failed load is stored as null too, so it is neither retried nor logged again for each
    // frame that shows it.
    _sprites.emplace(name, sprite);
    return sprite;
}

}  // namespace engine
