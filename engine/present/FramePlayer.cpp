/*
 * Replays a frame's recorded render commands through OpenGL. Play and PlayCameras both feed
 * PlayCommand, which has the host draw a camera's scene or goes on to DrawBlit or DrawQuads; Play
 * passes over cameras that PlayCameras has already done and asks the host for canvases. GL objects
 * are made on first use and cached: framebuffers by texture id, programs by shader, pass and
 * keyword variant, volumes by texture instance. Play advances the frame count that TargetOf stamps
 * on targets and Prune compares. Init has to succeed, with the GL context current, before any
 * command is played.
 */
#include "engine/present/FramePlayer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/present/Gl.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The one 3D upload the presenter needs, loaded beside the shared function table.
PFNGLTEXIMAGE3DPROC TexImage3D = nullptr;
// Multisampled targets: drawn into renderbuffers, resolved by a framebuffer blit.
PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC RenderbufferStorageMultisample = nullptr;
PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;

// The pointer type is deduced from the variable passed in. Whatever SDL returns is stored
// untested, so Init checks the pointers after loading them.
template <typename F>
void LoadGl(F& function, const char* name) {
    function = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// Vertex colours in the target's 0..1 square (or through a camera), for immediate quads.
const char* kColoredVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uMatrix;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

const char* kColoredFragment = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

// One triangle over the whole target; uv runs 0..1 from the bottom left, as targets store
// rows. Every pass program of a shader is a fragment program under it.
const char* kFullScreenVertex = R"(#version 330 core
out vec2 uv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kCopyFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D _MainTex;
out vec4 outColor;
void main() { outColor = texture(_MainTex, uv); }
)";

// Blend factors by the numbers materials hold in "_SrcBlend" and "_DstBlend".
GLenum BlendFactor(int value) {
    // The index is the material's number: 5 gives GL_SRC_ALPHA and 10 gives
    // GL_ONE_MINUS_SRC_ALPHA, the usual pair for transparency.
    static const GLenum factors[] = {GL_ZERO,
                                     GL_ONE,
                                     GL_DST_COLOR,
                                     GL_SRC_COLOR,
                                     GL_ONE_MINUS_DST_COLOR,
                                     GL_SRC_ALPHA,
                                     GL_ONE_MINUS_SRC_COLOR,
                                     GL_DST_ALPHA,
                                     GL_ONE_MINUS_DST_ALPHA,
                                     GL_SRC_ALPHA_SATURATE,
                                     GL_ONE_MINUS_SRC_ALPHA};
    // A number outside the table falls back to GL_ONE instead of reading past its end.
    return value >= 0 && value <= 10 ? factors[value] : GL_ONE;
}


// A camera's rectangle of the screen in pixels, as the presenter lays cameras out.
Rect ScreenRect(const Camera& camera, int screenW, int screenH) {
    const float fw = static_cast<float>(screenW), fh = static_cast<float>(screenH);
    // The edges are clamped, not the size, so a rectangle hanging off the screen loses only the
    // part outside. With x -0.25 and width 0.5 on 1000 pixels the edges become 0 and 0.25, and the
    // result is 250 pixels wide.
    const float x0 = std::clamp(camera.rect.x, 0.0f, 1.0f), y0 = std::clamp(camera.rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(camera.rect.x + camera.rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(camera.rect.y + camera.rect.height, 0.0f, 1.0f);
    // A rectangle wholly off the screen has both edges clamped to the same side and comes out with
    // size zero, which BindDestination turns into a skipped draw.
    return Rect{x0 * fw, y0 * fh, std::max(0.0f, x1 - x0) * fw, std::max(0.0f, y1 - y0) * fh};
}

constexpr GLint kFirstSpareUnit = 8;   // above what a blit binds
constexpr uint64_t kIdleFrames = 300;  // a target unused this long loses its framebuffer

}  // namespace

// Deletes the GL objects but leaves their names standing in the struct, so the caller must drop
// the Target afterwards. The renderbuffer function is reached only for names that exist, and those
// are made only with the pointers Init loaded.
void FramePlayer::Free(Target& t) {
    gl::DeleteFramebuffers(1, &t.fbo);
    gl::DeleteTextures(1, &t.color);
    if (t.depth) gl::DeleteTextures(1, &t.depth);
    if (t.msFbo) gl::DeleteFramebuffers(1, &t.msFbo);
    if (t.msColor) DeleteRenderbuffers(1, &t.msColor);
    if (t.msDepth) DeleteRenderbuffers(1, &t.msDepth);
}

// The GL context must still be current here. The zero tests let a player whose Init stopped half
// way be destroyed as well.
FramePlayer::~FramePlayer() {
    for (auto& [id, t] : _targets) Free(t);
    for (auto& p : _programs)
        if (p.id) gl::DeleteProgram(p.id);
    for (auto& [id, v] : _volumes) gl::DeleteTextures(1, &v.id);
    if (_copy) gl::DeleteProgram(_copy);
    if (_colored) gl::DeleteProgram(_colored);
    if (_emptyVao) gl::DeleteVertexArrays(1, &_emptyVao);
    if (_quadVao) gl::DeleteVertexArrays(1, &_quadVao);
    if (_quadVbo) gl::DeleteBuffers(1, &_quadVbo);
}

// Returns false with a reason in `error` at the first thing missing. What was built before that
// stays in the members for the destructor to delete.
bool FramePlayer::Init(std::string& error) {
    TexImage3D = reinterpret_cast<PFNGLTEXIMAGE3DPROC>(SDL_GL_GetProcAddress("glTexImage3D"));
    if (!TexImage3D) {
        error = "the driver has no glTexImage3D";
        return false;
    }
    LoadGl(GenRenderbuffers, "glGenRenderbuffers");
    LoadGl(BindRenderbuffer, "glBindRenderbuffer");
    LoadGl(RenderbufferStorageMultisample, "glRenderbufferStorageMultisample");
    LoadGl(FramebufferRenderbuffer, "glFramebufferRenderbuffer");
    LoadGl(DeleteRenderbuffers, "glDeleteRenderbuffers");
    LoadGl(BlitFramebuffer, "glBlitFramebuffer");
    if (!GenRenderbuffers || !BindRenderbuffer || !RenderbufferStorageMultisample ||
        !FramebufferRenderbuffer || !DeleteRenderbuffers || !BlitFramebuffer) {
        error = "the driver has no multisampled renderbuffers";
        return false;
    }
    // Kept as a member because ProgramFor links every pass program against this same vertex stage.
    _vertexSource = kFullScreenVertex;
    std::string log;
    // Built ahead of any shader pass, since this is what DrawBlit falls back to when a pass has no
    // usable program.
    _copy = gl::Program(_vertexSource.c_str(), kCopyFragment, log);
    if (!_copy) {
        error = "the copy program does not build: " + log;
        return false;
    }
    _copyTex = gl::GetUniformLocation(_copy, "_MainTex");
    _colored = gl::Program(kColoredVertex, kColoredFragment, log);
    if (!_colored) {
        error = "the vertex colour program does not build: " + log;
        return false;
    }
    _coloredMatrix = gl::GetUniformLocation(_colored, "uMatrix");
    // Stays without attributes: the full-screen triangle takes its corners from gl_VertexID, but a
    // core profile still wants a vertex array bound to draw.
    gl::GenVertexArrays(1, &_emptyVao);
    gl::GenVertexArrays(1, &_quadVao);
    gl::GenBuffers(1, &_quadVbo);
    gl::BindVertexArray(_quadVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    // Seven floats a vertex, 28 bytes: position at offset 0, colour at offset 12. DrawQuads must
    // append its floats in this same order.
    const GLsizei stride = 7 * sizeof(float);
    gl::EnableVertexAttribArray(0);
    // The attribute remembers the buffer bound at this moment, so _quadVbo has to be bound first.
    // Later draws then need only bind _quadVao.
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl::BindVertexArray(0);
    return true;
}

// Finds the GL side of a render texture, making it on first use, and stamps it as used in this
// frame. Null means the driver refused it; nothing is cached then, so the next command tries again
// while the log keeps a single message. The pointer stays good while other targets are added,
// because an unordered_map does not move its elements, but not once Prune erases it. Making a
// target changes the framebuffer binding, so callers bind their own after this call.
FramePlayer::Target* FramePlayer::TargetOf(RenderTexture& texture) {
    auto it = _targets.find(texture.id());
    if (it == _targets.end()) {
        Target t;
        t.width = texture.width();
        t.height = texture.height();
        const bool hdr = texture.format() == RenderTextureFormat::DefaultHDR;
        gl::GenTextures(1, &t.color);
        gl::BindTexture(GL_TEXTURE_2D, t.color);
        // Null pixels only reserve the storage; the clear below gives it its contents.
        gl::TexImage2D(GL_TEXTURE_2D, 0, hdr ? GL_RGBA16F : GL_RGBA8, t.width, t.height, 0, GL_RGBA,
                       hdr ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and with only level 0 present the texture
        // would be incomplete and could not be sampled.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::GenFramebuffers(1, &t.fbo);
        gl::BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        if (texture.depth() > 0) {
            gl::GenTextures(1, &t.depth);
            gl::BindTexture(GL_TEXTURE_2D, t.depth);
            gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, t.width, t.height, 0, GL_DEPTH_COMPONENT,
                           GL_UNSIGNED_INT, nullptr);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
        }
        // A new target starts black, not with what the driver left in its memory.
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // glClear obeys the depth mask, so a mask left off would keep the depth buffer from being
        // cleared.
        gl::DepthMask(GL_TRUE);
        gl::Clear(GL_COLOR_BUFFER_BIT | (t.depth ? GL_DEPTH_BUFFER_BIT : 0));
        gl::BindTexture(GL_TEXTURE_2D, 0);
        bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Half float targets stay at one sample; the multisampled colour buffer below is RGBA8.
        if (complete && texture.antiAliasing() > 1 && !hdr) {
            GLint most = 1;
            gl::GetIntegerv(GL_MAX_SAMPLES, &most);
            // The driver's limit wins over the request: 8 samples asked where it allows 4 gives 4.
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires.
            t.samples = std::clamp(texture.antiAliasing(), 1, std::max(most, 1));
        }
        if (complete && t.samples > 1) {
            gl::GenFramebuffers(1, &t.msFbo);
            gl::BindFramebuffer(GL_FRAMEBUFFER, t.msFbo);
            GenRenderbuffers(1, &t.msColor);
            BindRenderbuffer(GL_RENDERBUFFER, t.msColor);
            RenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_RGBA8, t.width, t.height);
            FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msColor);
            // The multisampled side gets a depth buffer even when the texture asked for none, so a
            // scene drawn there can be depth tested either way.
            GenRenderbuffers(1, &t.msDepth);
            BindRenderbuffer(GL_RENDERBUFFER, t.msDepth);
            RenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_DEPTH_COMPONENT24, t.width,
                                           t.height);
            FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.msDepth);
            BindRenderbuffer(GL_RENDERBUFFER, 0);
            complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            // Uses the black clear colour and the open depth mask set above.
            if (complete) gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        if (!complete) {
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            Free(t);
            // Built after Free, which is fine because Free leaves the size and sample count alone.
            const std::string what = "The render target " + std::to_string(t.width) + "x" +
                                     std::to_string(t.height) + (hdr ? " (half float)" : "") +
                                     (t.samples > 1 ? " at " + std::to_string(t.samples) + " samples" : "") +
                                     " cannot be made by the driver";
            // The text itself is the key, so the same size, format and sample count is logged once
            // however many textures or frames run into it.
            if (std::find(_reported.begin(), _reported.end(), what) == _reported.end()) {
                _reported.push_back(what);
                Log::Error(what);
            }
            return nullptr;
        }
        // Target has no destructor, so this copy simply hands the GL names over to the map, and
        // the local going out of scope deletes nothing.
        it = _targets.emplace(texture.id(), t).first;
    }
    // Each use renews the stamp, which is what holds Prune off.
    it->second.lastFrame = _frame;
    return &it->second;
}

// On success the framebuffer is bound, the viewport is set and _viewport holds the rectangle
// before rounding. False means draw nothing: there is no target, the driver could not make it, or
// the rectangle rounds to no pixels.
bool FramePlayer::BindDestination(const RenderCommand& c, int screenW, int screenH) {
    if (c.toScreen) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        const Camera* camera = c.camera.get();
        // Only screen output follows the camera's rectangle; a target texture is always covered
        // whole.
        _viewport = camera ? ScreenRect(*camera, screenW, screenH)
                           : Rect{0.0f, 0.0f, static_cast<float>(screenW), static_cast<float>(screenH)};
    } else {
        RenderTexture* texture = c.target.get();
        Target* t = texture ? TargetOf(*texture) : nullptr;
        if (!t) return false;
        // Blits and quads go to the single-sample framebuffer even on a multisampled target, since
        // only a camera's scene is drawn with samples.
        gl::BindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        _viewport = Rect{0.0f, 0.0f, static_cast<float>(t->width), static_cast<float>(t->height)};
    }
    const GLint x = static_cast<GLint>(std::lround(_viewport.x)),
                y = static_cast<GLint>(std::lround(_viewport.y));
    // Both edges are rounded and then subtracted, so neighbouring cameras meet without a gap or an
    // overlap. Two halves of 1001 pixels share the edge 500.5, which rounds to 501 for both: one
    // is 501 wide, the other 500.
    const GLsizei w = static_cast<GLsizei>(std::lround(_viewport.x + _viewport.width)) - x;
    const GLsizei h = static_cast<GLsizei>(std::lround(_viewport.y + _viewport.height)) - y;
    if (w <= 0 || h <= 0) return false;
    gl::Viewport(x, y, w, h);
    return true;
}

// Remembers a uniform's location in a program by property id. A miss is stored as -1 too, so
// absent names are asked of the driver once; setting a uniform at -1 is silently ignored by GL.
GLint FramePlayer::Location(Program& p, int id) {
    for (const auto& [k, loc] : p.locations)
        if (k == id) return loc;
    const GLint loc = gl::GetUniformLocation(p.id, Shader::IDToName(id).c_str());
    p.locations.emplace_back(id, loc);
    return loc;
}

// Picks or builds the program for a shader's pass under the keywords set in `state`. Null tells
// DrawBlit to copy the picture. The pointer goes into the _programs vector, so it is good only
// until the next call, which may add an entry and move them.
FramePlayer::Program* FramePlayer::ProgramFor(const Material& material, int pass,
                                              const MaterialState& state) {
    const Shader* shader = material.shaderAsset.get();
    if (!shader) {
        const std::string what = "The material '" + material.name + "' has no shader program (shader '" +
                                 material.shader + "'); its blits copy the picture through";
        if (std::find(_reported.begin(), _reported.end(), what) == _reported.end()) {
            _reported.push_back(what);
            Log::Error(what);
        }
        return nullptr;
    }
    // The shader's keyword ids, looked up once (a name lookup builds a string).
    const std::vector<int>* ids = nullptr;
    // Keyed by instance id. The list is taken once, so keywords added to the shader afterwards
    // would not be noticed.
    for (const auto& [owner, list] : _keywordIds)
        if (owner == shader->GetInstanceID()) ids = &list;
    if (!ids) {
        std::vector<int> list;
        for (const std::string& k : shader->keywords) list.push_back(Shader::PropertyToID(k));
        _keywordIds.emplace_back(shader->GetInstanceID(), std::move(list));
        ids = &_keywordIds.back().second;
    }
    // Bit k stands for the shader's keyword k. With keywords A, B and C and a state enabling A and
    // C the variant is 1 + 4 = 5. Enabled keywords the shader does not list change nothing, and
    // only the first 32 count.
    uint32_t variant = 0;
    for (size_t k = 0; k < ids->size() && k < 32; ++k)
        if (std::find(state.keywords.begin(), state.keywords.end(), (*ids)[k]) != state.keywords.end())
            variant |= 1u << k;
    // Failed builds are found here as well, with id 0, so a broken pass does not read its file and
    // compile again on every blit.
    for (auto& p : _programs)
        if (p.shader == shader->GetInstanceID() && p.pass == pass && p.variant == variant)
            return p.id ? &p : nullptr;
    Program p;
    p.shader = shader->GetInstanceID();
    p.pass = pass;
    p.variant = variant;
    // A pass out of range gets an empty name, which is reported below as a missing pass.
    const std::string passName = pass >= 0 && pass < static_cast<int>(shader->passes.size())
                                     ? shader->passes[static_cast<size_t>(pass)]
                                     : "";
    std::string failure;
    std::string body;
    const auto file = Paths::assetsRoot() / "shaders" / (passName + ".frag");
    if (passName.empty()) {
        failure = "has no pass " + std::to_string(pass);
    } else if (!gl::ReadSource(file, body)) {
        failure = "pass " + std::to_string(pass) + " has no program '" + file.string() + "'";
    } else {
        // GLSL wants the version line before anything else, so the keyword defines go between it
        // and the file's text.
        std::string source = "#version 330 core\n";
        for (size_t k = 0; k < shader->keywords.size() && k < 32; ++k)
            if (variant & (1u << k)) source += "#define " + shader->keywords[k] + "\n";
        source += body;
        std::string log;
        p.id = gl::Program(_vertexSource.c_str(), source.c_str(), log);
        if (p.id) {
            // The values a material can set: the program's own uniforms by property id.
            for (const gl::ActiveUniform& u : gl::ActiveUniforms(p.id)) {
                // Plain floats and vec4s are all DrawBlit fills from the material's properties.
                // Samplers are bound separately, and other types are left alone.
                if (u.type != GL_FLOAT && u.type != GL_FLOAT_VEC4) continue;
                const GLint loc = gl::GetUniformLocation(p.id, u.name.c_str());
                if (loc >= 0) p.values.push_back({Shader::PropertyToID(u.name), loc, u.type == GL_FLOAT_VEC4});
            }
            // Samplers of different kinds may not share a unit: each named one starts on its
            // own (an unset table then reads black instead of failing the draw).
            gl::UseProgram(p.id);
            GLint unit = kFirstSpareUnit;
            for (const char* sampler : {"_BaseTex", "_SuperBlurTexture", "_ClutTex"}) {
                const GLint loc = gl::GetUniformLocation(p.id, sampler);
                if (loc >= 0) gl::Uniform1i(loc, unit);
                // Counts on even when the program lacks the sampler, so each name keeps its unit:
                // _BaseTex 8, _SuperBlurTexture 9, _ClutTex 10.
                ++unit;
            }
        }
        if (!p.id) failure = "pass " + std::to_string(pass) + " ('" + passName + "') does not build: " + log;
    }
    if (!failure.empty()) {
        // Once per shader and pass: every variant of a broken program fails alike.
        const std::string what =
            "The shader '" + shader->shaderName + "' " + failure + "; its blits copy the picture through";
        // The key leaves out both the variant and the reason, so the first failure of a pass is
        // the one that gets logged.
        const std::string key = shader->shaderName + "#" + std::to_string(pass);
        if (std::find(_reported.begin(), _reported.end(), key) == _reported.end()) {
            _reported.push_back(key);
            Log::Error(what);
        }
    }
    // Stored whether it built or not, as the lookup above relies on finding failures too.
    _programs.push_back(std::move(p));
    return _programs.back().id ? &_programs.back() : nullptr;
}

// Returns the GL copy of a 3D texture, uploading again only when its revision has changed. It
// binds on the active texture unit, so the caller selects the unit first.
GLuint FramePlayer::VolumeOf(const Texture3D& texture) {
    Volume& v = _volumes[texture.GetInstanceID()];
    if (!v.id) {
        gl::GenTextures(1, &v.id);
        gl::BindTexture(GL_TEXTURE_3D, v.id);
        gl::TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    }
    // A new Volume has revision -1, so a texture whose count starts at 0 is uploaded the first
    // time through.
    if (v.revision != texture.revision) {
        v.revision = texture.revision;
        gl::BindTexture(GL_TEXTURE_3D, v.id);
        // Rows are packed tightly in `pixels`; a larger alignment left set elsewhere could make GL
        // skip bytes between them.
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Specifies the whole level again, so a revision may also change the texture's size.
        TexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, texture.width(), texture.height(), texture.depth(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, texture.pixels.data());
    }
    return v.id;
}

// Draws the source over the destination through the material's pass, or through the copy program
// when ProgramFor gives none. A source not drawn into yet is made here and reads black.
void FramePlayer::DrawBlit(const RenderCommand& c, const MaterialState* state, int screenW, int screenH) {
    RenderTexture* source = c.source.get();
    Target* from = source ? TargetOf(*source) : nullptr;
    if (!from) return;
    // Comes after the source lookup, because making a new target would leave that target's
    // framebuffer bound.
    if (!BindDestination(c, screenW, screenH)) return;
    const Material* material = c.material.get();
    Program* p = material && state ? ProgramFor(*material, c.pass, *state) : nullptr;
    // The triangle has to replace every pixel of the viewport, so nothing earlier commands left on
    // may reject or mix it.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::DepthMask(GL_FALSE);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, from->color);
    if (!p) {
        gl::UseProgram(_copy);
        gl::Uniform1i(_copyTex, 0);
    } else {
        gl::UseProgram(p->id);
        static const int mainTex = Shader::PropertyToID("_MainTex");
        static const int texel = Shader::PropertyToID("_MainTex_TexelSize");
        gl::Uniform1i(Location(*p, mainTex), 0);
        // For a 1920x1080 source this is (1/1920, 1/1080, 1920, 1080), so a pass can step by whole
        // texels or read the size.
        gl::Uniform4f(Location(*p, texel), 1.0f / static_cast<float>(from->width),
                      1.0f / static_cast<float>(from->height), static_cast<float>(from->width),
                      static_cast<float>(from->height));
        const ShaderProperties& values = state->properties;
        for (const Program::Value& u : p->values) {
            if (!u.vector) {
                // Floats are set on every draw. A vec4 is set only when the state holds a colour
                // or a vector under its id, and the colour wins if it holds both.
                gl::Uniform1f(u.location, values.GetFloat(u.id));
            } else if (values.HasColor(u.id)) {
                const Color v = values.GetColor(u.id);
                gl::Uniform4f(u.location, v.r, v.g, v.b, v.a);
            } else if (values.HasVector(u.id)) {
                const Vector4 v = values.GetVector(u.id);
                gl::Uniform4f(u.location, v.x, v.y, v.z, v.w);
            }
        }
        // Unit 0 holds the source. The others are handed out only to textures that are really
        // bound, so skipped entries leave no holes.
        GLint unit = 1;
        for (const auto& binding : state->textures) {
            // The blit's source takes the place of any main texture held by the material.
            if (binding.id == mainTex) continue;
            const GLint loc = Location(*p, binding.id);
            if (loc < 0) continue;
            Object* o = binding.texture.get();
            if (!o) continue;
            gl::ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            switch (binding.kind) {
                case Material::TextureKind::RenderTexture: {
                    Target* t = TargetOf(*static_cast<RenderTexture*>(o));
                    // White stands in when the driver could not make the target.
                    gl::BindTexture(GL_TEXTURE_2D, t ? t->color : _textures.white());
                    break;
                }
                case Material::TextureKind::Texture2D:
                    gl::BindTexture(GL_TEXTURE_2D, _textures.Get(*static_cast<Texture2D*>(o)));
                    break;
                case Material::TextureKind::Texture3D:
                    gl::BindTexture(GL_TEXTURE_3D, VolumeOf(*static_cast<Texture3D*>(o)));
                    break;
            }
            gl::Uniform1i(loc, unit);
            ++unit;
        }
        // Unit 0 is made current again, since TargetOf and others bind textures on whichever unit
        // is active.
        gl::ActiveTexture(GL_TEXTURE0);
    }
    gl::BindVertexArray(_emptyVao);
    // Three corners at -1 and 3 cover the whole clip square, and the part outside is clipped away.
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::BindVertexArray(0);
    // Depth writes go back on, because clears and later depth writes depend on the mask.
    gl::DepthMask(GL_TRUE);
}

// Draws immediate quads as triangles, with blending and depth taken from the material state.
// Without a state they are opaque and untested. The frame service holds the vertices; the command
// only names a range of them.
void FramePlayer::DrawQuads(World& world, const RenderCommand& c, const MaterialState* state, int screenW,
                            int screenH) {
    RenderFrame* frame = world.GetService<RenderFrame>();
    if (!frame || c.vertexCount < 4) return;
    if (!BindDestination(c, screenW, screenH)) return;
    const auto& vertices = frame->vertices();
    _quadVertices.clear();
    auto put = [&](const ImmediateVertex& v) {
        _quadVertices.insert(_quadVertices.end(), {v.position.x, v.position.y, v.position.z, v.color.r,
                                                   v.color.g, v.color.b, v.color.a});
    };
    // Only whole quads are drawn: 10 vertices give 2 quads and the last 2 vertices are dropped.
    for (int q = 0; q + 3 < c.vertexCount; q += 4) {
        const size_t i = static_cast<size_t>(c.firstVertex + q);
        // Stops at the end of the recorded vertices, so a range running past it draws only the
        // quads that are complete.
        if (i + 3 >= vertices.size()) break;
        // A core profile has no quads, so corners 0 1 2 3 become triangles 0 1 2 and 0 2 3, six
        // vertices in place of four.
        for (size_t k : {i, i + 1, i + 2, i, i + 2, i + 3}) put(vertices[k]);
    }
    if (_quadVertices.empty()) return;
    // Stays the identity when the command is neither ortho nor has a camera, and positions are
    // then taken as clip coordinates.
    Matrix4x4 matrix(1.0f);
    if (c.ortho) {
        // 0..1 from the bottom left onto the clip square.
        matrix[0][0] = 2.0f;
        matrix[1][1] = 2.0f;
        // The fourth column carries the shift, so x goes to 2x - 1: 0 lands on -1, 0.5 on 0 and 1
        // on 1.
        matrix[3][0] = -1.0f;
        matrix[3][1] = -1.0f;
    } else if (const Camera* camera = c.camera.get()) {
        matrix = camera->projectionMatrix() * camera->worldToCameraMatrix();
    }
    gl::Stream(_quadVbo, _quadBytes, _quadVertices.data(), _quadVertices.size() * sizeof(float));
    gl::UseProgram(_colored);
    gl::UniformMatrix4fv(_coloredMatrix, 1, GL_FALSE, &matrix[0][0]);
    static const int srcBlend = Shader::PropertyToID("_SrcBlend");
    static const int dstBlend = Shader::PropertyToID("_DstBlend");
    static const int zTest = Shader::PropertyToID("_ZTest");
    static const int zWrite = Shader::PropertyToID("_ZWrite");
    const ShaderProperties* values = state ? &state->properties : nullptr;
    // A state that holds no _SrcBlend is drawn opaque, whatever else it sets.
    if (values && values->HasFloat(srcBlend)) {
        gl::Enable(GL_BLEND);
        // Alpha has its own factors, so drawing over an opaque picture keeps it opaque: source
        // alpha 0.25 over 1 gives 0.25 + 1 * 0.75 = 1.
        gl::BlendFuncSeparate(BlendFactor(values->GetInt(srcBlend)), BlendFactor(values->GetInt(dstBlend)),
                              GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl::Disable(GL_BLEND);
    }
    // Test 8 passes always; the letterbox lies over everything.
    if (values && values->HasFloat(zTest) && values->GetInt(zTest) != 8) {
        // Any test number other than 8 is played as less-or-equal.
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
    } else {
        gl::Disable(GL_DEPTH_TEST);
    }
    // Writes are held back only when _ZWrite is present and 0. With the depth test off GL writes
    // no depth anyway, so the mask matters only together with the test.
    gl::DepthMask(values && values->HasFloat(zWrite) && values->GetInt(zWrite) == 0 ? GL_FALSE : GL_TRUE);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(_quadVao);
    // Seven floats make one vertex: a single quad puts in 42 floats and draws 6 vertices.
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_quadVertices.size() / 7));
    gl::BindVertexArray(0);
    // Leaves blending and the depth test off and depth writes on, so this material's state does
    // not leak into the next command.
    gl::Disable(GL_BLEND);
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
}

// Only looks: it neither makes a target nor renews its stamp, so asking for the texture does not
// keep it from being pruned.
GLuint FramePlayer::ColorOf(const RenderTexture& texture) const {
    const auto it = _targets.find(texture.id());
    return it == _targets.end() ? 0 : it->second.color;
}

void FramePlayer::Prune() {
    for (auto it = _targets.begin(); it != _targets.end();) {
        // A target last used in frame 100 is kept through frame 400 and freed in 401. Adding to
        // the stamp, where subtracting from _frame would wrap below zero in the first 300 frames,
        // keeps the unsigned compare right.
        if (it->second.lastFrame + kIdleFrames < _frame) {
            Free(it->second);
            it = _targets.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws into the command's destination and may leave that framebuffer bound; Play and PlayCameras
// bind the screen again when they are done.
void FramePlayer::PlayCommand(World& world, const RenderCommand& c, const MaterialState* state, int screenW,
                              int screenH, FrameHost& host) {
    const Camera* camera = c.camera.get();
    switch (c.kind) {
        case RenderCommand::Kind::DrawCamera:
            if (!camera) break;
            if (c.toScreen) {
                gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
                // The host gets the full screen size here, not the camera's rectangle.
                host.DrawScene(*camera, screenW, screenH);
            } else if (RenderTexture* target = c.target.get()) {
                if (Target* t = TargetOf(*target)) {
                    gl::BindFramebuffer(GL_FRAMEBUFFER, t->samples > 1 ? t->msFbo : t->fbo);
                    host.DrawScene(*camera, t->width, t->height);
                    if (t->samples > 1) {
                        // Resolved at once: what reads the target next reads one sample a pixel.
                        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, t->msFbo);
                        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, t->fbo);
                        // Only colour is resolved. Both rectangles must have the same size, as GL
                        // does not scale while resolving samples.
                        BlitFramebuffer(0, 0, t->width, t->height, 0, 0, t->width, t->height,
                                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
                        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
                    }
                }
            }
            break;
        case RenderCommand::Kind::Blit:
            DrawBlit(c, state, screenW, screenH);
            break;
        case RenderCommand::Kind::Quads:
            DrawQuads(world, c, state, screenW, screenH);
            break;
        case RenderCommand::Kind::Discard:
            // Nothing to draw; the target's picture is left as it is.
            break;
    }
}

bool FramePlayer::PlayedThisFrame(const Camera* camera) const {
    // The frame test makes a list from an earlier frame count for nothing. The stored pointers are
    // only compared, never followed, so a camera destroyed since does no harm. Commands without a
    // camera are never taken as played.
    if (!camera || _playedFrame != Time::frameCount()) return false;
    return std::find(_played.begin(), _played.end(), camera) != _played.end();
}

void FramePlayer::PlayCameras(World& world, std::span<const Camera* const> cameras, int screenW, int screenH,
                              FrameHost& host) {
    RenderFrame* frame = world.GetService<RenderFrame>();
    // Noted before the frame service is looked at, so the cameras count as played even when
    // nothing was recorded. Another call in the same frame replaces the list, it does not add to
    // it.
    _played.assign(cameras.begin(), cameras.end());
    _playedFrame = Time::frameCount();
    if (!frame) return;
    const auto& commands = frame->commands();
    for (const RenderCommand& c : commands) {
        const Camera* camera = c.camera.get();
        // Commands without a camera are left for Play.
        if (!camera || std::find(cameras.begin(), cameras.end(), camera) == cameras.end()) continue;
        // A negative index means the command was recorded without a material state.
        PlayCommand(world, c, c.state >= 0 ? &frame->state(c.state) : nullptr, screenW, screenH, host);
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, screenW, screenH);
    gl::ActiveTexture(GL_TEXTURE0);
}

// Works only on a target the player already keeps; on false `rgba` is left untouched. It reads the
// single-sample framebuffer, as glReadPixels cannot read a multisampled one. Half float colours
// are clamped to 0..1 on their way to bytes.
bool FramePlayer::ReadBack(const RenderTexture& texture, std::vector<uint8_t>& rgba) {
    auto it = _targets.find(texture.id());
    if (it == _targets.end()) return false;
    const Target& t = it->second;
    rgba.resize(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4);
    gl::BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    // Keeps rows tight. With an alignment of 8, a picture 3 pixels wide would pad its 12-byte rows
    // to 16 and overrun the buffer sized above.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool FramePlayer::Play(World& world, int screenW, int screenH, FrameHost& host) {
    RenderFrame* frame = world.GetService<RenderFrame>();
    if (!frame || frame->commands().empty()) return false;
    // Counted before any command runs, so targets used below carry this frame's stamp when Prune
    // looks at them. An empty frame returned earlier and ages nothing.
    ++_frame;
    const auto& commands = frame->commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const RenderCommand& c = commands[i];
        const MaterialState* state = c.state >= 0 ? &frame->state(c.state) : nullptr;
        const Camera* camera = c.camera.get();
        if (!PlayedThisFrame(camera)) PlayCommand(world, c, state, screenW, screenH, host);
        // A camera's canvases go over its finished picture, after its filters.
        // (Discards name no camera: they do not end one.)
        bool lastOfCamera = camera != nullptr;
        // Looks only as far as the next command that is not a discard. For A, discard, A, B the
        // first A is not the last but the second is, and B is because the list ends. A camera's
        // commands are expected in one run: coming back after another camera, it would get its
        // canvases again.
        for (size_t j = i + 1; j < commands.size() && lastOfCamera; ++j) {
            if (commands[j].kind == RenderCommand::Kind::Discard) continue;
            lastOfCamera = commands[j].camera.get() != camera;
            break;
        }
        if (lastOfCamera) {
            // The last command may have left a target bound with that target's viewport, and
            // canvases belong on the screen.
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            gl::Viewport(0, 0, screenW, screenH);
            host.DrawCanvases(*camera, ScreenRect(*camera, screenW, screenH), screenW, screenH);
        }
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, screenW, screenH);
    gl::ActiveTexture(GL_TEXTURE0);
    // Runs after the last command, when no Target pointer is held any more.
    Prune();
    return true;
}

}  // namespace engine
