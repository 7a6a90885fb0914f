#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <GL/glcorearb.h>

#include "engine/math/Rect.h"
#include "engine/math/Types.h"

namespace engine {

class Camera;
class Material;
class RenderTexture;
class Shader;
class Texture3D;
class World;
struct MaterialState;
struct RenderCommand;

namespace gl {
class TextureCache;
}

/// What the presenter lends the player: its scene drawing and its canvases.
class FrameHost {
public:
    virtual ~FrameHost() = default;
    /// Draws `camera`'s scene (no canvases) into the bound framebuffer of `width` x `height`.
    virtual void DrawScene(const Camera& camera, int width, int height) = 0;
    /// Draws the canvases of `camera` over its rectangle `rect` of the screen.
    virtual void DrawCanvases(const Camera& camera, const Rect& rect, int screenW, int screenH) = 0;
};

/// Plays the frame's recorded render commands on the GPU: cameras drawing into their target
/// textures (RGBA8 or RGBA16F framebuffers, with a 24-bit depth buffer when asked), blits
/// through a material's pass, immediate quads; a camera's canvases go on the screen after its
/// last command, so they stay out of its image filters.
///
/// The programs of a shader's passes are its assets/shaders/<pass>.frag, fragment programs
/// under one full-screen triangle (`uv` 0..1 from the bottom left, "_MainTex" the source,
/// "_MainTex_TexelSize" its texel and size), compiled once per keyword variant (a `#define`
/// per enabled keyword the shader lists). A pass that is missing or does not build is
/// logged once and copies its source through, so a broken shader never leaves a black or an
/// unwritten picture.
class FramePlayer {
public:
    explicit FramePlayer(gl::TextureCache& textures) : _textures(textures) {}
    ~FramePlayer();
    FramePlayer(const FramePlayer&) = delete;
    FramePlayer& operator=(const FramePlayer&) = delete;

    bool Init(std::string& error);
    /// Plays `world`'s recorded frame onto the screen; false (and nothing drawn) when the
    /// frame recorded no commands. Cameras already played this frame (`PlayCameras`) are
    /// not drawn again; their canvases still go on the screen.
    bool Play(World& world, int screenW, int screenH, FrameHost& host);
    /// The colour texture the player keeps for `texture` (what the recorded commands drew into
    /// it, this frame or lately), or 0 when it keeps none.
    GLuint ColorOf(const RenderTexture& texture) const;
    /// Plays the recorded commands of `cameras` alone, this frame: their scenes and image
    /// filters into their targets, without their canvases (the screen's, in `Play`).
    void PlayCameras(World& world, std::span<const Camera* const> cameras, int screenW, int screenH,
                     FrameHost& host);
    /// `texture`'s picture as last drawn, RGBA rows from the bottom; false when it has none.
    /// A multisampled target is read resolved.
    bool ReadBack(const RenderTexture& texture, std::vector<uint8_t>& rgba);

private:
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        // With more than one sample a camera draws into these, resolved into `color` after.
        GLuint msFbo = 0, msColor = 0, msDepth = 0;
        int samples = 1;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
    };
    struct Program {
        int64_t shader = 0;  // the shader's instance id: an address may be reused
        int pass = 0;
        uint32_t variant = 0;
        GLuint id = 0;  // 0: failed, copies through
        std::vector<std::pair<int, GLint>> locations;
        struct Value {
            int id;
            GLint location;
            bool vector;  // vec4 (colour or vector), else float
        };
        std::vector<Value> values;
    };
    struct Volume {
        GLuint id = 0;
        int revision = -1;
    };

    Target* TargetOf(RenderTexture& texture);
    static void Free(Target& t);
    /// Draws one command (no canvases).
    void PlayCommand(World& world, const RenderCommand& c, const MaterialState* state, int screenW,
                     int screenH, FrameHost& host);
    bool PlayedThisFrame(const Camera* camera) const;
    /// Binds the command's destination and sets the viewport; false when it is gone.
    bool BindDestination(const RenderCommand& c, int screenW, int screenH);
    void DrawBlit(const RenderCommand& c, const MaterialState* state, int screenW, int screenH);
    void DrawQuads(World& world, const RenderCommand& c, const MaterialState* state, int screenW,
                   int screenH);
    Program* ProgramFor(const Material& material, int pass, const MaterialState& state);
    GLint Location(Program& p, int id);
    GLuint VolumeOf(const Texture3D& texture);
    void Prune();

    gl::TextureCache& _textures;
    GLuint _copy = 0, _colored = 0, _emptyVao = 0, _quadVao = 0, _quadVbo = 0;
    size_t _quadBytes = 0;
    GLint _copyTex = -1, _coloredMatrix = -1;
    std::string _vertexSource;
    std::unordered_map<int, Target> _targets;
    std::vector<Program> _programs;
    std::vector<std::pair<int64_t, std::vector<int>>> _keywordIds;  // by shader instance
    std::unordered_map<int64_t, Volume> _volumes;
    std::vector<std::string> _reported;  // what was logged once
    std::vector<float> _quadVertices;
    uint64_t _frame = 0;
    std::vector<const Camera*> _played;  // by `PlayCameras`, in the world's frame `_playedFrame`
    int64_t _playedFrame = -1;
    Rect _viewport{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
