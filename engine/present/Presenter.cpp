/*
 * Opens an SDL window with an OpenGL 3.3 context, feeds its events to the world and draws the
 * world's cameras, effects and interface into it. Open builds the GL objects through Impl::Init,
 * and a failure there closes what was opened. Draw sends the lights first, then the shadow map,
 * which needs the light chosen there, and then the cameras in depth order, either through the
 * recorded frame or directly. The passes share one GL state machine, so each relies on what the
 * one before it leaves set. Pictures are read back from the window before Show swaps it.
 */
#include "engine/present/Presenter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <SDL.h>
#include <stb_image_write.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SystemInfo.h"
#include "engine/present/DrawList.h"
#include "engine/present/EffectList.h"
#include "engine/present/FramePlayer.h"
#include "engine/present/Gl.h"
#include "engine/present/ImGuiDraw.h"
#include "engine/present/InputFeed.h"
#include "engine/present/MeshShaders.h"
#include "engine/present/UiPass.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The light arrays in the mesh fragment shader are declared with a literal 8, so the two must
// change together.
constexpr int kMaxLights = 8;
constexpr int kShadowMapSize = 2048;        // texels on a side
// Spread over the map's 2048 texels, the largest radius gives 800 / 2048, about 0.39 units a
// texel.
constexpr float kMaxShadowRadius = 400.0f;  // metres: the map covers at most this far around its centre

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iUvTransform;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec4 vShadow;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out float vDistance;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vec4 view = uView * world;
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(iModel))) * aNormal;
    // Pushed out along the normal by about a shadow texel, so a lit surface does not shadow itself.
    vec3 n = normalize(vNormal + vec3(1e-6));
    vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    vec2 uv = aUv * iUvTransform.xy + iUvTransform.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);
    vColor = iColor;
    vEmission = iEmission.rgb;
    vDistance = length(view.xyz);
    gl_Position = uProj * view;
}
)";

// Lit is asked for directional lights alone, which fits SetLights choosing its shadow light among
// those. Point and spot light fades with the square of the remaining range: with range 10, a
// surface 5 away gets 0.5 * 0.5 = 0.25. Fog keeps exp(-f * f) of the surface colour, so density
// 0.01 at distance 100 leaves about 0.37 of it. The emission is added after lighting and before
// fog, so it shows in the dark but still fades with distance.
const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in float vDistance;
in vec4 vShadow;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightVector[8];  // xyz: direction travelled (w 0) or position (w 1)
uniform vec3 uLightColor[8];   // colour times intensity
uniform float uLightRange[8];
uniform vec4 uLightSpot[8];    // xyz: a spot light's axis, w: cos of its half angle; w below -1 for none
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform int uShadowLight;      // the light whose shadows the map holds; -1 none
uniform float uShadowStrength;
uniform int uShadowTaps;       // half the side of the filter, in texels
out vec4 outColor;
// The part of the shadow light that reaches this point: the depth comparisons of a square of
// texels around it (each already bilinear), averaged.
float Lit() {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    float count = 0.0;
    for (int y = -uShadowTaps; y <= uShadowTaps; ++y)
        for (int x = -uShadowTaps; x <= uShadowTaps; ++x) {
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z));
            count += 1.0;
        }
    return mix(1.0, sum / count, uShadowStrength);
}
void main() {
    vec4 base = vColor * texture(uTex, vUv);
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        if (uLightVector[i].w == 0.0) {
            float k = max(dot(n, -uLightVector[i].xyz), 0.0);
            if (i == uShadowLight && k > 0.0) k *= Lit();
            light += uLightColor[i] * k;
        } else {
            vec3 d = uLightVector[i].xyz - vWorld;
            float dist = length(d);
            float fade = clamp(1.0 - dist / max(uLightRange[i], 1e-4), 0.0, 1.0);
            float cone = 1.0;
            if (uLightSpot[i].w >= -1.0) {
                // A soft edge over the outer tenth of the cosine range.
                float c = dot(-d / max(dist, 1e-4), uLightSpot[i].xyz);
                float edge = max((1.0 - uLightSpot[i].w) * 0.1, 1e-4);
                cone = smoothstep(uLightSpot[i].w, uLightSpot[i].w + edge, c);
            }
            light += uLightColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fade * fade * cone;
        }
    }
    vec3 rgb = base.rgb * light + vEmission;
    if (uFog != 0) {
        float f = uFogDensity * vDistance;
        rgb = mix(uFogColor, rgb, exp(-f * f));
    }
    outColor = vec4(rgb, base.a);
}
)";

// Depth from the shadow light: only the positions matter.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (iModel * vec4(aPos, 1.0));
}
)";

// Empty because the shadow framebuffer has no colour attachment; the depth is written without it.
const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// The sky: one triangle over the whole picture, each pixel coloured by the height of its
// direction of view (a gradient dome at infinity), with a glow toward the sun.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Above the horizon the power 0.6 brings the zenith colour in quickly. Below it the blend is six
// times the downward slope, so d.y = -0.1 is 0.6 of the way to the lower colour and anything under
// about -0.17 has it fully. The sun is a narrow bright disc plus a wide faint glow.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;  // of the camera's rotation alone
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;
out vec4 outColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w);
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.6)) : mix(uHorizon, uBelow, min(-d.y * 6.0, 1.0));
    float sun = max(dot(d, uSunDirection), 0.0);
    c += uSunColor * (pow(sun, 800.0) * 2.0 + pow(sun, 12.0) * 0.25);
    outColor = vec4(c, 1.0);
}
)";

// Particles and ribbons: coloured, textured triangles; an untextured particle is a soft spot.
const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;
out vec2 vUv;
out vec2 vQuad;
out vec4 vColor;
void main() {
    vec2 uv = aUv * uUvTransform.xy + uUvTransform.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);
    vQuad = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The soft spot is measured on the quad's own coordinates, before the material's scale and offset,
// so these cannot move it. Its alpha falls with the squared distance from the centre: halfway to
// an edge it is 1 - 0.25 = 0.75, and at the edge and in the corners 0.
const char* kEffectFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vQuad;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uDisc;
out vec4 outColor;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    if (uDisc != 0) {
        vec2 d = vQuad * 2.0 - 1.0;
        c.a *= clamp(1.0 - dot(d, d), 0.0, 1.0);
    }
    outColor = c;
}
)";

// Red, green and blue of the three bands, laid out as float arrays so that they go straight to
// Uniform3fv.
struct Sky {
    float zenith[3], horizon[3], below[3];
};
// Planet: a blue day sky fading to a pale haze at the horizon; moon: black over a grey rim.
constexpr Sky kPlanetSky{{0.20f, 0.42f, 0.78f}, {0.72f, 0.80f, 0.88f}, {0.42f, 0.44f, 0.40f}};
constexpr Sky kMoonSky{{0.01f, 0.01f, 0.03f}, {0.22f, 0.22f, 0.26f}, {0.12f, 0.12f, 0.12f}};

// A mesh's buffers on the GPU. A zero vao means nothing was made yet; version is the mesh's
// version at the last upload, and indexCount counts the indices that were kept, which may be fewer
// than the mesh has.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint32_t version = 0;
};

// Per-instance data, as the vertex shader reads it.
struct Instance {
    // Column by column, as glm stores it and GLSL reads it. The whole struct is 28 floats, 112
    // bytes, with colour at byte 64, emission at 80 and the uv transform at 96.
    float model[16];
    float color[4];
    float emission[4];
    float uvTransform[4];
};

}  // namespace

// Holds the window, the GL objects and the state that the passes of a frame hand on to each other.
// The GL names start at 0 and the pointers null, which lets the destructor clean up after an Init
// that stopped halfway.
struct Presenter::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint program = 0, instanceVbo = 0;
    size_t instanceBytes = 0;
    GLint uView = -1, uProj = -1, uAmbient = -1, uLightCount = -1, uLightVector = -1, uLightColor = -1,
          uLightRange = -1, uLightSpot = -1, uFog = -1, uFogColor = -1, uFogDensity = -1, uTex = -1;
    GLuint shadowProgram = 0, shadowFbo = 0, shadowTexture = 0, shadowInstanceVbo = 0;
    std::vector<const Camera*> readBackCameras;  // this frame's, kept to spare the heap
    size_t shadowInstanceBytes = 0;
    GLint uShadowMatrix = -1, uShadowNormalOffset = -1, uShadowMap = -1, uShadowLight = -1,
          uShadowStrength = -1, uShadowTaps = -1, uLightViewProj = -1;
    GLuint skyProgram = 0, skyVao = 0;
    GLint uSkyInverse = -1, uSkyZenith = -1, uSkyHorizon = -1, uSkyBelow = -1, uSkySun = -1,
          uSkySunColor = -1;
    GLuint effectProgram = 0, effectVao = 0, effectVbo = 0;
    size_t effectBytes = 0;
    GLint uEffectViewProj = -1, uEffectUv = -1, uEffectTex = -1, uEffectDisc = -1;
    // Borrowed by reference by ui, frames and meshShaders, so it is created before them and
    // released after them.
    std::unique_ptr<gl::TextureCache> textures;
    std::unique_ptr<UiPass> ui;
    std::unique_ptr<FramePlayer> frames;  // the recorded frame's post effects
    std::unique_ptr<ImGuiDraw> imgui;     // the GUI pass, over everything
    std::unique_ptr<MeshShaders> meshShaders;  // materials drawn by their own shader
    bool sceneOnly = false;               // DrawCamera leaves the canvases to the player
    InputFeed input;
    // Keyed by the mesh's instance id. References to an unordered_map's elements survive later
    // insertions, so the one Upload returns stays valid when another mesh is added.
    std::unordered_map<int64_t, GpuMesh> meshes;
    DrawList drawList;
    DrawList casters;
    EffectList effects;
    // Kept between frames so that resizing it reuses the memory of earlier frames.
    std::vector<Instance> instances;
    std::vector<Instance> casterInstances;
    const Light* shadowLight = nullptr;  // this frame's, or null
    // The light's place in the arrays sent to the shader, not in the system's list: when a
    // disabled light comes first in the list, the second one has index 0 here.
    int shadowLightIndex = -1;
    // Set at the end of DrawShadowMap. While it is false the map holds nothing for this frame, and
    // DrawCamera tells the shader that no light casts shadows.
    bool shadowDrawn = false;
    Matrix4x4 shadowMatrix{1.0f};  // world to shadow-map texture coordinates and depth
    // How far the mesh vertex shader moves a point along its normal before looking it up in the
    // map, in world units.
    float shadowNormalOffset = 0.0f;
    std::vector<const Camera*> cameras;
    // Packed without gaps for the uniform calls: light i starts at 4 * i here and in lightSpot,
    // and at 3 * i in lightColor.
    float lightVector[kMaxLights * 4] = {};
    float lightColor[kMaxLights * 3] = {};
    float lightRange[kMaxLights] = {};
    float lightSpot[kMaxLights * 4] = {};

    ~Impl();
    bool Init(std::string& error);
    const GpuMesh& Upload(const Mesh& mesh);
    void SetLights(const RenderSystem& system);
    void DrawCamera(World& world, const RenderSystem& system, const Camera& camera, int screenW, int screenH);
    void DrawShadowMap(const RenderSystem& system);
    void DrawSky(const RenderSystem& system, const Camera& camera);
    void DrawEffects(World& world, const RenderSystem& system, const Camera& camera);
    void Size(int& w, int& h) const { SDL_GL_GetDrawableSize(window, &w, &h); }
};

// Releases the GL objects while their context still exists, then the context, then the window.
// Open may give up at any step, hence the tests. If gl::Load failed, the names are all still 0 and
// no GL function is called.
Presenter::Impl::~Impl() {
    if (context) {
        imgui.reset();
        frames.reset();
        meshShaders.reset();
        ui.reset();
        textures.reset();
        for (auto& [id, m] : meshes) {
            gl::DeleteVertexArrays(1, &m.vao);
            gl::DeleteBuffers(1, &m.vbo);
            gl::DeleteBuffers(1, &m.ibo);
        }
        if (instanceVbo) gl::DeleteBuffers(1, &instanceVbo);
        if (program) gl::DeleteProgram(program);
        if (shadowInstanceVbo) gl::DeleteBuffers(1, &shadowInstanceVbo);
        if (shadowFbo) gl::DeleteFramebuffers(1, &shadowFbo);
        if (shadowTexture) gl::DeleteTextures(1, &shadowTexture);
        if (shadowProgram) gl::DeleteProgram(shadowProgram);
        if (skyVao) gl::DeleteVertexArrays(1, &skyVao);
        if (skyProgram) gl::DeleteProgram(skyProgram);
        if (effectVao) gl::DeleteVertexArrays(1, &effectVao);
        if (effectVbo) gl::DeleteBuffers(1, &effectVbo);
        if (effectProgram) gl::DeleteProgram(effectProgram);
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    // SDL's video stays up for the rest of the process, with the GL driver (see `Open`):
    // closing the display unloads the driver's modules, and what they hold would then read
    // as leaks that cannot be told from ours.
}

// Returns null with the reason in error when there is no display, window, context or working
// shader; the local impl then closes what was already open. A controller failure is only logged,
// since the rest of input does not depend on it.
std::unique_ptr<Presenter> Presenter::Open(const PresenterOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Loaded once more than SDL unloads, so the GL driver stays for the whole process: SDL
    // would unload it with the last window, and the leak checker would then report what the
    // driver keeps with no way to tell it from ours.
    static const bool driverKept = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driverKept;
    // SDL falls back on its offscreen driver when no display answers: a window asked for
    // there would be shown to nobody, unless that driver was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A hidden window accepts any driver. A visible one takes offscreen or dummy only when
    // SDL_VIDEODRIVER names that same driver, so a run that asks for it by name still works.
    if (options.visible && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display (set DISPLAY or WAYLAND_DISPLAY)";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // With high DPI allowed, the drawable can have more pixels than the window has units. Size
    // therefore asks for the drawable, and PumpEvents passes both sizes on to the input.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
    if (options.visible && options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A width or height of zero or less becomes 1.
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, options.width), std::max(1, options.height), flags);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // Runs after the context is created because it loads the GL functions and builds objects in
    // that context.
    if (!impl->Init(error)) return nullptr;
    std::string inputError;
    if (!impl->input.Start(Paths::persistentDataPath() / "gamecontrollerdb.txt", inputError))
        Log::Warning(inputError + "; keyboard and mouse still work");
    std::unique_ptr<Presenter> presenter(new Presenter(std::move(impl)));
    // Must come before the next call, which reads it to decide whether the window may wait for the
    // display.
    presenter->_visible = options.visible;
    presenter->SetVSyncCount(1);  // until the game says otherwise
    // GetString can return null, which std::string must not be built from; that case gives an
    // empty text.
    const auto glText = [](unsigned name) {
        const auto* text = reinterpret_cast<const char*>(gl::GetString(name));
        return text ? std::string(text) : std::string();
    };
    SystemInfo::SetGraphicsDevice(glText(GL_VENDOR), glText(GL_RENDERER), 0);
    // Addresses open in the desktop's apps only with a window the player sees: a hidden one
    // (a headless run's pictures) opens nothing.
    if (options.visible)
        Application::SetPlatformURLOpener([](const std::string& address) {
            if (SDL_OpenURL(address.c_str()) != 0)
                Log::Warning(std::string("Cannot open the address: ") + SDL_GetError());
        });
    return presenter;
}

// Asks for one buffer swap per count refreshes, taking a negative count as 0. When the driver
// refuses, a count above 1 is tried again as 1, and if that fails too, waiting is turned off.
// _swapInterval holds what was settled on: asking for 2 on a driver that accepts only 1 leaves 1
// there.
void Presenter::SetVSyncCount(int count) {
    const int want = _visible ? std::max(0, count) : 0;  // a hidden window never waits
    // Nothing changes, so SDL is not called; a game may set the count each frame at no cost.
    if (want == _swapInterval) return;
    if (SDL_GL_SetSwapInterval(want) == 0) {
        _swapInterval = want;
    } else if (want > 1 && SDL_GL_SetSwapInterval(1) == 0) {
        _swapInterval = 1;
    } else {
        _swapInterval = 0;
        SDL_GL_SetSwapInterval(0);
    }
}

// Gives the window's display rate in hertz, or 0 when SDL cannot tell; SDL itself uses 0 for an
// unknown rate.
int Presenter::refreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(_impl->window, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 0;
}

Presenter::Presenter(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Takes back the two process-wide settings made by Open. The body runs before _impl is destroyed,
// so the window still exists at that point.
Presenter::~Presenter() {
    Application::SetPlatformURLOpener(nullptr);
    SystemInfo::SetGraphicsDevice({}, {}, 0);
}

// Builds the GL objects, stopping with a reason at the first failure and leaving what was made to
// the destructor. The function pointers must be loaded before any other gl call, and the texture
// cache must exist before the passes that borrow it.
bool Presenter::Impl::Init(std::string& error) {
    std::string missing;
    if (!gl::Load(missing)) {
        error = "no OpenGL 3.3: the driver lacks " + missing;
        return false;
    }
    std::string log;
    program = gl::Program(kMeshVertex, kMeshFragment, log);
    if (!program) {
        error = "the mesh shader does not build: " + log;
        return false;
    }
    // A name that the linked program does not use gives -1, and GL ignores a value set at -1, so
    // these need no checks.
    uView = gl::GetUniformLocation(program, "uView");
    uProj = gl::GetUniformLocation(program, "uProj");
    uAmbient = gl::GetUniformLocation(program, "uAmbient");
    uLightCount = gl::GetUniformLocation(program, "uLightCount");
    uLightVector = gl::GetUniformLocation(program, "uLightVector");
    uLightColor = gl::GetUniformLocation(program, "uLightColor");
    uLightRange = gl::GetUniformLocation(program, "uLightRange");
    uLightSpot = gl::GetUniformLocation(program, "uLightSpot");
    uFog = gl::GetUniformLocation(program, "uFog");
    uFogColor = gl::GetUniformLocation(program, "uFogColor");
    uFogDensity = gl::GetUniformLocation(program, "uFogDensity");
    uTex = gl::GetUniformLocation(program, "uTex");
    uShadowMatrix = gl::GetUniformLocation(program, "uShadowMatrix");
    uShadowNormalOffset = gl::GetUniformLocation(program, "uShadowNormalOffset");
    uShadowMap = gl::GetUniformLocation(program, "uShadowMap");
    uShadowLight = gl::GetUniformLocation(program, "uShadowLight");
    uShadowStrength = gl::GetUniformLocation(program, "uShadowStrength");
    uShadowTaps = gl::GetUniformLocation(program, "uShadowTaps");
    gl::GenBuffers(1, &instanceVbo);

    shadowProgram = gl::Program(kShadowVertex, kShadowFragment, log);
    if (!shadowProgram) {
        error = "the shadow shader does not build: " + log;
        return false;
    }
    uLightViewProj = gl::GetUniformLocation(shadowProgram, "uLightViewProj");
    gl::GenBuffers(1, &shadowInstanceVbo);
    gl::GenTextures(1, &shadowTexture);
    gl::BindTexture(GL_TEXTURE_2D, shadowTexture);
    // Storage without contents; DrawShadowMap clears it before each use.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                   GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering on a comparing depth texture blends the results of the neighbouring
    // comparisons, not the depths, so a single lookup already softens the edge.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup through sampler2DShadow return a comparison: 1 where the point's depth is at
    // most the stored one, which means lit, otherwise 0.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &shadowFbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // The framebuffer has depth alone. Without these two lines OpenGL 3.3 may call it incomplete
    // for want of a colour attachment.
    gl::DrawBuffer(GL_NONE);
    gl::ReadBuffer(GL_NONE);
    // Asked while the framebuffer is still bound; the window's is bound again before any return.
    const bool shadowsOk = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!shadowsOk) {
        error = "the driver cannot draw a shadow map";
        return false;
    }

    skyProgram = gl::Program(kSkyVertex, kSkyFragment, log);
    if (!skyProgram) {
        error = "the sky shader does not build: " + log;
        return false;
    }
    uSkyInverse = gl::GetUniformLocation(skyProgram, "uInverseViewProj");
    uSkyZenith = gl::GetUniformLocation(skyProgram, "uZenith");
    uSkyHorizon = gl::GetUniformLocation(skyProgram, "uHorizon");
    uSkyBelow = gl::GetUniformLocation(skyProgram, "uBelow");
    uSkySun = gl::GetUniformLocation(skyProgram, "uSunDirection");
    uSkySunColor = gl::GetUniformLocation(skyProgram, "uSunColor");
    // The sky shader makes its three corners from gl_VertexID, yet a core profile refuses to draw
    // without a vertex array bound, so an empty one serves.
    gl::GenVertexArrays(1, &skyVao);

    effectProgram = gl::Program(kEffectVertex, kEffectFragment, log);
    if (!effectProgram) {
        error = "the effect shader does not build: " + log;
        return false;
    }
    uEffectViewProj = gl::GetUniformLocation(effectProgram, "uViewProj");
    uEffectUv = gl::GetUniformLocation(effectProgram, "uUvTransform");
    uEffectTex = gl::GetUniformLocation(effectProgram, "uTex");
    uEffectDisc = gl::GetUniformLocation(effectProgram, "uDisc");
    gl::GenVertexArrays(1, &effectVao);
    gl::GenBuffers(1, &effectVbo);
    gl::BindVertexArray(effectVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, effectVbo);
    // The attributes expect nine floats: position at byte 0, uv at 12 and colour at 20.
    // EffectList::Vertex must keep that order. The vertex array remembers the buffer and the
    // layout, so DrawEffects only has to bind it.
    const GLsizei stride = sizeof(EffectList::Vertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    gl::BindVertexArray(0);
    textures = std::make_unique<gl::TextureCache>();
    ui = std::make_unique<UiPass>(*textures);
    if (!ui->Init(log)) {
        error = "the interface shader does not build: " + log;
        return false;
    }
    frames = std::make_unique<FramePlayer>(*textures);
    // Takes the mesh program so that it can select it again after drawing with another one;
    // program must therefore be built by now.
    meshShaders = std::make_unique<MeshShaders>(*textures, program);
    if (!frames->Init(error)) return false;
    // A plain pointer is passed; frames stays owned here.
    ui->SetFramePlayer(frames.get());
    imgui = std::make_unique<ImGuiDraw>();
    if (!imgui->Init(error)) return false;
    return true;
}

// Returns the mesh's buffers, filling them on first use and again when the mesh's version has
// changed. It leaves no vertex array bound after an upload, so callers bind the returned one
// themselves. A mesh without usable triangles comes back with indexCount 0, which callers skip.
const GpuMesh& Presenter::Impl::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.GetInstanceID()];
    // The usual path: the same version means the buffers still match. Code that edits a mesh
    // without changing its version keeps drawing the old shape.
    if (g.vao && g.version == mesh.version()) return g;
    if (!g.vao) {
        gl::GenVertexArrays(1, &g.vao);
        gl::GenBuffers(1, &g.vbo);
        gl::GenBuffers(1, &g.ibo);
    }
    // Interleaved position, normal, uv; missing normals or uvs read as zero.
    const size_t n = mesh.vertices.size();
    std::vector<float> data(n * 8, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        // Eight floats a vertex, 32 bytes: position at 0, normal at 12, uv at 24. A mesh of 100
        // vertices takes 3200 bytes.
        float* v = &data[i * 8];
        std::memcpy(v, &mesh.vertices[i], sizeof(float) * 3);
        if (i < mesh.normals.size()) std::memcpy(v + 3, &mesh.normals[i], sizeof(float) * 3);
        if (i < mesh.uv.size()) std::memcpy(v + 6, &mesh.uv[i], sizeof(float) * 2);
    }
    // Indices past the vertices would read outside the buffer: drop those triangles.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.triangles.size());
    // Steps by whole triangles and ignores one or two indices left at the end, so 7 indices give 2
    // triangles. With 4 vertices, the triangle 0, 1, 4 is dropped and 0, 1, 3 stays.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        if (mesh.triangles[t] < n && mesh.triangles[t + 1] < n && mesh.triangles[t + 2] < n)
            indices.insert(indices.end(), mesh.triangles.begin() + static_cast<long>(t),
                           mesh.triangles.begin() + static_cast<long>(t) + 3);
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                   GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array's state, so this must happen while
    // g.vao is bound.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                   indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Seven locations, 3 to 9: four matrix columns, colour, emission and uv transform. A divisor
    // of 1 moves them on per instance instead of per vertex. Where they read from is set by
    // BindInstances before each draw.
    for (int k = 0; k < 7; ++k) {
        gl::EnableVertexAttribArray(static_cast<GLuint>(3 + k));
        gl::VertexAttribDivisor(static_cast<GLuint>(3 + k), 1);
    }
    gl::BindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(indices.size());
    // Recorded after the upload; the next call compares against it.
    g.version = mesh.version();
    return g;
}

// Packs the first eight enabled lights and the scene's ambient and fog values into the mesh
// program's uniforms, and picks the light that casts shadows. It must run before DrawShadowMap and
// DrawCamera, which read that choice.
void Presenter::Impl::SetLights(const RenderSystem& system) {
    int count = 0;
    shadowLight = nullptr;
    shadowLightIndex = -1;
    for (const Light* l : system.lights()) {
        if (count == kMaxLights) break;
        if (!l->isActiveAndEnabled()) continue;
        // The first directional light with shadows wins; later ones still light the scene but cast
        // none. The index is taken before count moves on, so it matches the shader's loop.
        if (!shadowLight && l->type == LightType::Directional && l->shadows != LightShadows::None) {
            shadowLight = l;
            shadowLightIndex = count;
        }
        const Transform& t = l->transform();
        // A directional light sends the way its light travels, with w 0; others send their
        // position, with w 1. The shader tells them apart by w.
        const Vector3 v = l->type == LightType::Directional ? t.forward() : t.position();
        const float w = l->type == LightType::Directional ? 0.0f : 1.0f;
        const float k = l->intensity();
        const float vec[4] = {v.x, v.y, v.z, w};
        const float col[3] = {l->color.r * k, l->color.g * k, l->color.b * k};
        std::memcpy(lightVector + count * 4, vec, sizeof vec);
        std::memcpy(lightColor + count * 3, col, sizeof col);
        lightRange[count] = l->range;
        const Vector3 axis = t.forward();
        // spotAngle is the full cone in degrees, so half of it is turned into radians: 60 gives
        // cos(30 degrees), about 0.87. The value -2 lies below any cosine, and the shader reads it
        // as no cone.
        const float spot[4] = {
            axis.x, axis.y, axis.z,
            l->type == LightType::Spot ? std::cos(l->spotAngle * 0.5f * 0.01745329252f) : -2.0f};
        std::memcpy(lightSpot + count * 4, spot, sizeof spot);
        ++count;
    }
    if (count == 0) {
        // The default light: white, from above and in front, tilted to the side.
        const Vector3 d = Euler(50.0f, -30.0f, 0.0f) * Vector3(0.0f, 0.0f, 1.0f);
        // Range and cone are left as they were, since the shader does not read them for a light
        // whose w is 0. shadowLight stays null, so this light casts no shadows.
        const float vec[4] = {d.x, d.y, d.z, 0.0f};
        const float col[3] = {1.0f, 1.0f, 1.0f};
        std::memcpy(lightVector, vec, sizeof vec);
        std::memcpy(lightColor, col, sizeof col);
        count = 1;
    }
    // Uniform calls write to the program in use, so it has to be selected first.
    gl::UseProgram(program);
    gl::Uniform1i(uLightCount, count);
    // Sends all eight slots whatever the count; the shader's loop stops at uLightCount, so old
    // values in the rest do no harm.
    gl::Uniform4fv(uLightVector, kMaxLights, lightVector);
    gl::Uniform3fv(uLightColor, kMaxLights, lightColor);
    gl::Uniform1fv(uLightRange, kMaxLights, lightRange);
    gl::Uniform4fv(uLightSpot, kMaxLights, lightSpot);
    const float ambient[3] = {system.ambientLight.r, system.ambientLight.g, system.ambientLight.b};
    gl::Uniform3fv(uAmbient, 1, ambient);
    gl::Uniform1i(uFog, system.fog ? 1 : 0);
    const float fog[3] = {system.fogColor.r, system.fogColor.g, system.fogColor.b};
    gl::Uniform3fv(uFogColor, 1, fog);
    gl::Uniform1f(uFogDensity, system.fogDensity);
    // The two samplers differ in type, and GL refuses to draw when samplers of different types
    // share a unit. The shadow map therefore has unit 1 for itself.
    gl::Uniform1i(uTex, 0);
    gl::Uniform1i(uShadowMap, 1);
}

namespace {
// Points the per-instance attributes of the bound vertex array at `base` bytes into `vbo`.
void BindInstances(GLuint vbo, size_t base) {
    // VertexAttribPointer records the buffer bound at the time, so this comes first. OpenGL 3.3
    // cannot start a draw at a given instance, so the pointers are moved instead: a batch that
    // starts at item 10 passes a base of 1120 bytes. Since both passes call this before drawing,
    // one vertex array serves the shadow buffer and the scene buffer in turn.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
    // A mat4 attribute is four vec4 columns, here at bytes 0, 16, 32 and 48 of the instance.
    for (int k = 0; k < 4; ++k)
        gl::VertexAttribPointer(static_cast<GLuint>(3 + k), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                reinterpret_cast<void*>(base + sizeof(float) * 4 * k));
    gl::VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, color)));
    gl::VertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, emission)));
    gl::VertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, uvTransform)));
}

// Copies raw floats, so the colours and vectors of an Item must stay plain runs of four floats.
void Fill(Instance& out, const DrawList::Item& item) {
    std::memcpy(out.model, glm::value_ptr(item.model), sizeof(float) * 16);
    std::memcpy(out.color, &item.color, sizeof(float) * 4);
    std::memcpy(out.emission, &item.emission, sizeof(float) * 4);
    std::memcpy(out.uvTransform, &item.uvTransform, sizeof(float) * 4);
}
}  // namespace

// Fills the map with depth as seen from the light SetLights chose, and works out the matrix that
// DrawCamera needs to look it up. It leaves the window's framebuffer bound but the viewport at the
// map's size, so the caller must set its own again.
void Presenter::Impl::DrawShadowMap(const RenderSystem& system) {
    shadowDrawn = false;
    if (!shadowLight) return;
    // Only what some camera may show casts, so that objects kept out of sight cannot stretch
    // the map away from the scene.
    int seen = 0;
    for (const Camera* c : system.cameras())
        if (c->isActiveAndEnabled()) seen |= c->cullingMask;
    const Bounds around = casters.BuildCasters(system, seen);
    const auto& items = casters.items();
    // With nothing to cast, shadowDrawn stays false and the scene is lit without a lookup.
    if (items.empty()) return;
    // 1. An orthographic view from the light over a sphere around the casters (the mission's
    //    ground among them), capped so that a huge scene keeps usable texels.
    const Vector3 centre = around.center;
    // The length of the half extents is the radius of the sphere around the box: extents of 30, 10
    // and 30 give about 43.6. The lower limit keeps a tiny or flat scene from making an empty
    // projection.
    const float radius = std::clamp(glm::length(around.extents), 1.0f, kMaxShadowRadius);
    const Vector3 d = glm::normalize(shadowLight->transform().forward());
    // lookAt needs an up vector that is not parallel to the view. For a light shining almost
    // straight down or up, z takes the place of y.
    const Vector3 up = std::abs(d.y) > 0.99f ? Vector3(0.0f, 0.0f, 1.0f) : Vector3(0.0f, 1.0f, 0.0f);
    // The eye stands two radii back and the planes lie at 0.5 and 3.5 radii, half a radius clear
    // of the sphere on both sides. For radius 100 the sphere spans depths 100 to 300 between
    // planes at 50 and 350.
    const Matrix4x4 view = glm::lookAtRH(centre - d * (radius * 2.0f), centre, up);
    const Matrix4x4 proj = glm::orthoRH_NO(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    const Matrix4x4 toTexture =
        glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4x4(1.0f), Vector3(0.5f));
    // Applied from right to left: world to light, light to the range -1 to 1, then halved and
    // shifted to 0 to 1, which the texture lookup and the depth comparison both use.
    shadowMatrix = toTexture * proj * view;
    // The map is two radii wide, so radius 100 gives about 0.098 units a texel and an offset of
    // about 0.15.
    const float texel = 2.0f * radius / static_cast<float>(kShadowMapSize);
    shadowNormalOffset = texel * 1.5f;

    // 2. Depth alone, back faces of closed meshes, so lit fronts do not shade themselves.
    casterInstances.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) Fill(casterInstances[i], items[i]);
    // One upload holds the instances of all batches; each batch then reads from its own first
    // item.
    gl::Stream(shadowInstanceVbo, shadowInstanceBytes, casterInstances.data(),
               casterInstances.size() * sizeof(Instance));
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    gl::Viewport(0, 0, kShadowMapSize, kShadowMapSize);
    // Clearing depth obeys the depth mask, so writing must be on before the clear.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Stores depths slightly farther away, more so on steep slopes, so that rounding does not make
    // a surface shade itself. It works together with the normal offset in the mesh shader.
    gl::PolygonOffset(1.5f, 2.0f);
    gl::UseProgram(shadowProgram);
    const Matrix4x4 lightViewProj = proj * view;
    gl::UniformMatrix4fv(uLightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    for (const DrawList::Batch& b : casters.batches()) {
        // The items of a batch share a mesh, so the first one stands for them. Upload comes before
        // the binding below because it may unbind the vertex array.
        const GpuMesh& mesh = Upload(*items[b.first].mesh);
        if (mesh.indexCount == 0) continue;
        gl::BindVertexArray(mesh.vao);
        BindInstances(shadowInstanceVbo, static_cast<size_t>(b.first) * sizeof(Instance));
        gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(b.count));
    }
    gl::BindVertexArray(0);
    // The offset would otherwise shift the depths of the scene drawn next.
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::Disable(GL_DEPTH_TEST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowDrawn = true;
}

// Paints the gradient over the camera's viewport just after it was cleared. An orthographic camera
// looks the same way at each pixel, so it keeps its background colour, as does one that does not
// clear to the sky.
void Presenter::Impl::DrawSky(const RenderSystem& system, const Camera& camera) {
    const auto type = static_cast<SkyType>(system.sky);
    if (type == SkyType::None || camera.clearFlags != CameraClearFlags::Skybox || camera.orthographic) return;
    const Sky& sky = type == SkyType::Moon ? kMoonSky : kPlanetSky;
    Matrix4x4 rotation = camera.worldToCameraMatrix();
    // Dropping the translation leaves the camera's rotation alone, so the sky does not shift as
    // the camera moves.
    rotation[3] = Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    const Matrix4x4 inverse = glm::inverse(camera.projectionMatrix() * rotation);
    // The sun: the first enabled directional light, or the default one.
    Vector3 sun = -(Euler(50.0f, -30.0f, 0.0f) * Vector3(0.0f, 0.0f, 1.0f));
    Color sunColor = Color::white;
    for (const Light* l : system.lights())
        if (l->isActiveAndEnabled() && l->type == LightType::Directional) {
            // A light's forward is the way its light travels, so the sun lies the opposite way.
            // The search follows the order SetLights uses but does not ask for shadows, so the sun
            // may be another light than the shadow one.
            sun = -l->transform().forward();
            sunColor = l->color;
            break;
        }
    gl::UseProgram(skyProgram);
    gl::UniformMatrix4fv(uSkyInverse, 1, GL_FALSE, glm::value_ptr(inverse));
    gl::Uniform3fv(uSkyZenith, 1, sky.zenith);
    gl::Uniform3fv(uSkyHorizon, 1, sky.horizon);
    gl::Uniform3fv(uSkyBelow, 1, sky.below);
    const float sunV[3] = {sun.x, sun.y, sun.z};
    const float sunC[3] = {sunColor.r, sunColor.g, sunColor.b};
    gl::Uniform3fv(uSkySun, 1, sunV);
    gl::Uniform3fv(uSkySunColor, 1, sunC);
    gl::Disable(GL_DEPTH_TEST);
    // The sky leaves the cleared depth untouched, so whatever is drawn later passes the depth test
    // in front of it.
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(skyVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::BindVertexArray(0);
    // Later clears and solid surfaces need depth writing on again.
    gl::DepthMask(GL_TRUE);
}

// Builds the triangles for this camera and draws them after the meshes, so that the depth already
// there hides what lies behind a surface. It leaves blending and the depth test off and depth
// writing on, whereas an empty list returns before any state is touched.
void Presenter::Impl::DrawEffects(World& world, const RenderSystem& system, const Camera& camera) {
    effects.Build(world, system, camera);
    if (effects.batches().empty()) return;
    const auto& vertices = effects.vertices();
    // Streamed whole before the loop; each batch is a range of vertices in it.
    gl::Stream(effectVbo, effectBytes, vertices.data(), vertices.size() * sizeof(EffectList::Vertex));
    gl::UseProgram(effectProgram);
    const Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    gl::UniformMatrix4fv(uEffectViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl::Uniform1i(uEffectTex, 0);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    // Effects are tested against the scene but write no depth, so overlapping particles do not cut
    // holes in each other.
    gl::DepthMask(GL_FALSE);
    // Ribbons and particles may show either side, so none is culled.
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(effectVao);
    for (const EffectList::Batch& b : effects.batches()) {
        const Material* m = b.material;
        const Texture2D* texture = m ? m->mainTexture.get() : nullptr;
        gl::BindTexture(GL_TEXTURE_2D, texture ? textures->Get(*texture) : textures->white());
        // The wrap mode belongs to the texture object, which other passes share through the cache,
        // so it is set here at each use. Without repeat, a scale above 1 would smear the edge
        // texels.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        if (m)
            gl::Uniform4f(uEffectUv, m->mainTextureScale.x, m->mainTextureScale.y, m->mainTextureOffset.x,
                          m->mainTextureOffset.y);
        else
            gl::Uniform4f(uEffectUv, 1.0f, 1.0f, 0.0f, 0.0f);
        gl::Uniform1i(uEffectDisc, b.disc ? 1 : 0);
        if (b.additive)
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_DEPTH_TEST);
}

// Draws one camera in this order: clear, sky, meshes, effects and, unless sceneOnly is set, its
// canvases. It draws into the framebuffer bound by the caller, whose size is screenW by screenH.
// SetLights and DrawShadowMap must have run for the frame. The viewport is the whole picture again
// at the end.
void Presenter::Impl::DrawCamera(World& world, const RenderSystem& system, const Camera& camera, int screenW,
                                 int screenH) {
    // The camera's rectangle of the drawable picture: the window is what is shown, whatever
    // size the game last asked the screen to be.
    const float fw = static_cast<float>(screenW), fh = static_cast<float>(screenH);
    // The edges are clamped rather than the size, so a rectangle reaching outside the picture is
    // cut: x -0.25 with width 0.5 covers 0 to 0.25.
    const float x0 = std::clamp(camera.rect.x, 0.0f, 1.0f), y0 = std::clamp(camera.rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(camera.rect.x + camera.rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(camera.rect.y + camera.rect.height, 0.0f, 1.0f);
    const Rect r{x0 * fw, y0 * fh, std::max(0.0f, x1 - x0) * fw, std::max(0.0f, y1 - y0) * fh};
    // Rounds both edges and takes the difference, so neighbouring cameras meet without a gap or
    // overlap. In a picture 1001 wide, the left half gets pixels 0 to 501 and the right half
    // starts at 501 and is 500 wide.
    const GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(r.x + r.width)) - x;
    const GLsizei h = static_cast<GLsizei>(std::lround(r.y + r.height)) - y;
    // Nothing of the camera is visible, and the projection has no use for an empty viewport.
    if (w <= 0 || h <= 0) return;
    gl::Viewport(x, y, w, h);
    // Clearing ignores the viewport; without the scissor one camera would wipe the pictures of the
    // others.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(x, y, w, h);
    gl::DepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color c = camera.backgroundColor;
        gl::ClearColor(c.r, c.g, c.b, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        gl::Clear(GL_DEPTH_BUFFER_BIT);
    }
    gl::Disable(GL_SCISSOR_TEST);
    DrawSky(system, camera);

    drawList.Build(system, camera);
    const auto& items = drawList.items();
    if (!items.empty()) {
        instances.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) Fill(instances[i], items[i]);
        // Must precede the batch loop, where BindInstances points into this buffer.
        gl::Stream(instanceVbo, instanceBytes, instances.data(), instances.size() * sizeof(Instance));

        gl::UseProgram(program);
        gl::UniformMatrix4fv(uView, 1, GL_FALSE, glm::value_ptr(camera.worldToCameraMatrix()));
        gl::UniformMatrix4fv(uProj, 1, GL_FALSE, glm::value_ptr(camera.projectionMatrix()));
        gl::UniformMatrix4fv(uShadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
        gl::Uniform1f(uShadowNormalOffset, shadowNormalOffset);
        // The shader compares its loop index with this number, and -1 matches no light, so the
        // map's old contents are not read.
        gl::Uniform1i(uShadowLight, shadowDrawn ? shadowLightIndex : -1);
        gl::Uniform1f(uShadowStrength, shadowLight ? shadowLight->shadowStrength : 0.0f);
        // One tap to each side averages 3 * 3 = 9 lookups for soft shadows; 0 leaves a single one.
        gl::Uniform1i(uShadowTaps, shadowLight && shadowLight->shadows == LightShadows::Soft ? 1 : 0);
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, shadowTexture);
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::Enable(GL_CULL_FACE);
        gl::CullFace(GL_BACK);
        gl::FrontFace(GL_CW);  // clockwise seen from the front, as the left-handed world winds
        // The loop binds main textures without naming a unit, so unit 0 must be active. Otherwise
        // the first one would go to unit 1.
        gl::ActiveTexture(GL_TEXTURE0);
        for (const DrawList::Batch& b : drawList.batches()) {
            const DrawList::Item& first = items[b.first];
            // A mesh changed since its last use is uploaded again here, in the middle of the loop.
            // That is why its vertex array is bound only further down.
            const GpuMesh& mesh = Upload(*first.mesh);
            if (mesh.indexCount == 0) continue;
            const Texture2D* texture = first.material ? first.material->mainTexture.get() : nullptr;
            gl::BindTexture(GL_TEXTURE_2D, texture ? textures->Get(*texture) : textures->white());
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            if (first.transparent) {
                gl::Enable(GL_BLEND);
                if (first.material && first.material->blend == BlendMode::Additive)
                    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                else
                    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                          GL_ONE_MINUS_SRC_ALPHA);
                // Transparent surfaces are hidden by solid ones but do not hide what is drawn
                // after them.
                gl::DepthMask(GL_FALSE);
            } else {
                gl::Disable(GL_BLEND);
                gl::DepthMask(GL_TRUE);
            }
            gl::BindVertexArray(mesh.vao);
            BindInstances(instanceVbo, static_cast<size_t>(b.first) * sizeof(Instance));
            // False means nothing was drawn and the presenter's program is still selected, so the
            // plain draw can follow with the same bindings. A material's own shader thus inherits
            // the blending, depth and culling set above.
            if (!meshShaders->Draw(first.material, camera, mesh.indexCount, static_cast<GLsizei>(b.count)))
                gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                          static_cast<GLsizei>(b.count));
        }
        gl::BindVertexArray(0);
        // Puts back the state the following passes and the next camera's clear start from; the
        // last batch may have left depth writing off.
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
        gl::Disable(GL_CULL_FACE);
        gl::Disable(GL_DEPTH_TEST);
    }
    DrawEffects(world, system, camera);
    // The canvases get the camera's rectangle as an argument and are drawn with the viewport over
    // the whole picture.
    gl::Viewport(0, 0, screenW, screenH);
    if (!sceneOnly) ui->Draw(system, &camera, r, screenW, screenH);
}

// Handles the events waiting in SDL's queue without blocking, and returns false once the player
// has asked to close the window. The remaining events are still handled in that case.
bool Presenter::PumpEvents(World& world) {
    bool open = true;
    InputSystem& input = InputSystem::Of(world);
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(_impl->window, &windowW, &windowH);
    _impl->Size(pixelW, pixelH);
    // The game hides the system cursor while its own controller cursor shows.
    const int wantCursor = Cursor::visible() ? SDL_ENABLE : SDL_DISABLE;
    // SDL is asked first so that the cursor is set only on a change. The same goes for the grab
    // below.
    if (SDL_ShowCursor(SDL_QUERY) != wantCursor) SDL_ShowCursor(wantCursor);
    // A confined cursor stays inside the window: the window grabs the pointer meanwhile.
    const bool confine = Cursor::lockState() == CursorLockMode::Confined;
    if (confine != pointerGrabbed()) SDL_SetWindowGrab(_impl->window, confine ? SDL_TRUE : SDL_FALSE);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The input sees each event before the window handling does, so keys such as F11 reach it
        // too.
        _impl->input.Handle(e, input, windowW, windowH, pixelW, pixelH);
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                // The game hears when the player comes back (from a page opened in the browser).
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SendApplicationFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SendApplicationFocus(false);
                break;
            case SDL_KEYDOWN: {
                const bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
                // Repeats are ignored, or holding the key would flip the window in and out of
                // fullscreen.
                if ((e.key.keysym.sym == SDLK_F11 || altEnter) && !e.key.repeat) {
                    const bool full = SDL_GetWindowFlags(_impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(_impl->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                break;
            }
            default:
                break;
        }
    }
    // After the loop, so that a size changed by the events above is the one the game sees.
    TakeScreenSize(world);
    SDL_DisplayMode mode;
    // A display that cannot be found makes the query fail, and the last known size stays.
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(_impl->window), &mode) == 0 && mode.w > 0 &&
        mode.h > 0)
        Display::SetSystemSize(mode.w, mode.h);
    return open;
}

// Tells the render system the drawable's size in pixels. A zero size, which a window may briefly
// have, is ignored so that the game does not divide by it.
void Presenter::TakeScreenSize(World& world) {
    int w = 0, h = 0;
    _impl->Size(w, h);
    RenderSystem& rs = RenderSystem::Of(world);
    if (w > 0 && h > 0 && (w != rs.screenWidth || h != rs.screenHeight)) {
        rs.screenWidth = w;
        rs.screenHeight = h;
    }
}

namespace {
// What the frame player borrows of the presenter: a camera's scene, and its canvases.
struct SceneHost final : FrameHost {
    // Plain references: a host lives on the stack for one Play or PlayCameras call and owns
    // nothing.
    Presenter::Impl& m;
    World& world;
    const RenderSystem& system;
    SceneHost(Presenter::Impl& impl, World& w, const RenderSystem& s) : m(impl), world(w), system(s) {}
    void DrawScene(const Camera& c, int tw, int th) override {
        // Raised for this one call, so that DrawCamera stops after the effects and the player can
        // place the canvases itself through DrawCanvases.
        m.sceneOnly = true;
        m.DrawCamera(world, system, c, tw, th);
        m.sceneOnly = false;
    }
    void DrawCanvases(const Camera& c, const Rect& r, int sw, int sh) override {
        m.ui->Draw(system, &c, r, sw, sh);
    }
};
}  // namespace

// Draws the whole frame into the window's back buffer; Show then makes it visible.
void Presenter::Draw(World& world) {
    Impl& m = *_impl;
    int w = 0, h = 0;
    m.Size(w, h);
    const RenderSystem& system = RenderSystem::Of(world);
    gl::Viewport(0, 0, w, h);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Cameras may cover just a part of the window, or there may be none, so the rest must not show
    // an earlier frame.
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m.SetLights(system);
    m.DrawShadowMap(system);
    // The shadow pass left the viewport at 2048 by 2048.
    gl::Viewport(0, 0, w, h);
    m.cameras.clear();
    // A camera with a target draws into it, not to the screen.
    for (const Camera* c : system.cameras())
        if (c->isActiveAndEnabled() && !c->targetTexture) m.cameras.push_back(c);
    // By depth, keeping the enabling order among equals; an insertion sort, as the few cameras
    // need no buffer (a stable sort would take one from the heap every frame).
    for (size_t i = 1; i < m.cameras.size(); ++i)
        for (size_t j = i; j > 0 && m.cameras[j]->depth < m.cameras[j - 1]->depth; --j)
            std::swap(m.cameras[j], m.cameras[j - 1]);
    // The recorded frame, with its cameras' targets and post effects; as before without one.
    SceneHost host(m, world, system);
    // When the player has no recorded frame to play, the cameras gathered above are drawn straight
    // to the window.
    if (!m.frames->Play(world, w, h, host))
        for (const Camera* c : m.cameras) m.DrawCamera(world, system, *c, w, h);
    gl::Viewport(0, 0, w, h);
    // With no camera given, this draws the interface over the whole window, after the cameras and
    // their own canvases.
    m.ui->Draw(system, nullptr, Rect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)}, w, h);
    m.imgui->Draw(world, w, h);
}

// Draws the cameras whose target texture is to be read by the program and copies the pixels into
// its memory. Each target is read once per frame number, even when several cameras share it or the
// call is repeated.
void Presenter::DrawCameraTargets(World& world) {
    Impl& m = *_impl;
    const RenderSystem& system = RenderSystem::Of(world);
    m.readBackCameras.clear();
    for (const Camera* c : system.cameras()) {
        const RenderTexture* t = c->targetTexture.get();
        if (c->isActiveAndEnabled() && t && t->readBack) m.readBackCameras.push_back(c);
    }
    // Leaves before the lights and the shadow map, so a frame without such cameras costs next to
    // nothing.
    if (m.readBackCameras.empty()) return;
    // By depth, as on the screen: a later camera draws over an earlier one into the same target.
    for (size_t i = 1; i < m.readBackCameras.size(); ++i)
        for (size_t j = i; j > 0 && m.readBackCameras[j]->depth < m.readBackCameras[j - 1]->depth; --j)
            std::swap(m.readBackCameras[j], m.readBackCameras[j - 1]);
    const int64_t frame = Time::frameCount();
    m.SetLights(system);
    m.DrawShadowMap(system);
    int w = 0, h = 0;
    m.Size(w, h);
    // The frame's own commands for these cameras (their post effects too), played once: the
    // screen's `Draw` leaves them out.
    SceneHost host(m, world, system);
    // Called once for the sorted list, before any reading, so a target shared by several cameras
    // is complete when it is copied.
    m.frames->PlayCameras(world, m.readBackCameras, w, h, host);
    for (const Camera* camera : m.readBackCameras) {
        RenderTexture& texture = *camera->targetTexture.get();
        // The frame number is tested first, so a target already copied is not read again. A failed
        // read leaves drawnFrame alone, and a later call tries again.
        if (texture.drawnFrame == frame || !m.frames->ReadBack(texture, texture.pixels)) continue;
        const int tw = texture.width(), th = texture.height();
        // The flip below reaches every row by its computed place, so a buffer of another size must
        // not get there.
        if (texture.pixels.size() != static_cast<size_t>(tw) * static_cast<size_t>(th) * 4) continue;
        // GL's rows run from the bottom; the texture's from the top, opaque as seen.
        const size_t row = static_cast<size_t>(tw) * 4;
        // Swaps rows from both ends toward the middle: with 4 rows, 0 with 3 and 1 with 2. With an
        // odd height the middle row stays where it is.
        for (int y = 0; y < th / 2; ++y)
            std::swap_ranges(texture.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                             texture.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                             texture.pixels.begin() + static_cast<std::ptrdiff_t>((th - 1 - y) * row));
        for (size_t i = 3; i < texture.pixels.size(); i += 4) texture.pixels[i] = 255;
        texture.drawnFrame = frame;
    }
    // The window's framebuffer is bound again for whatever is drawn next.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Swaps the buffers and may wait for the display, as set by SetVSyncCount. The back buffer's
// contents are undefined afterwards, so ReadPixels and SaveScreenshot belong between Draw and this
// call.
void Presenter::Show() {
    SDL_GL_SwapWindow(_impl->window);
}

// Copies the bound framebuffer into rgba, four bytes a pixel with the top row first, and sets
// width and height to the drawable's size. The copy waits until the GPU has finished drawing.
void Presenter::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    _impl->Size(width, height);
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows follow each other without padding, as the buffer's size and the row arithmetic below
    // assume.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run from the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    // One spare row is enough to swap in place; the middle row of an odd height is not touched.
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

// Saves what ReadPixels returns as a PNG. The alpha left by blending is replaced first, since it
// would make parts of the saved picture see-through.
bool Presenter::SaveScreenshot(const std::string& file, std::string& error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ReadPixels(rgba, w, h);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the picture as seen, opaque
    // The last argument is the length of a row in bytes. The function returns 0 when the file
    // cannot be written.
    if (!stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4)) {
        error = "cannot write the screenshot '" + file + "'";
        return false;
    }
    return true;
}

// Asks SDL instead of keeping a flag, so PumpEvents compares the wanted state with the window's
// real one.
bool Presenter::pointerGrabbed() const {
    return (SDL_GetWindowFlags(_impl->window) & SDL_WINDOW_MOUSE_GRABBED) != 0;
}

// In drawable pixels, like height, so on a high-DPI display it can exceed the size the window was
// opened with.
int Presenter::width() const {
    int w = 0, h = 0;
    _impl->Size(w, h);
    return w;
}

int Presenter::height() const {
    int w = 0, h = 0;
    _impl->Size(w, h);
    return h;
}

}  // namespace engine
