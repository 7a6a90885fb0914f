#include "engine/present/Presenter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <SDL.h>
#include <stb_image_write.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Paths.h"
#include "engine/present/DrawList.h"
#include "engine/present/Gl.h"
#include "engine/present/InputFeed.h"
#include "engine/present/UiPass.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

constexpr int kMaxLights = 8;

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uView;
uniform mat4 uProj;
out vec3 vWorld;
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
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = iColor;
    vEmission = iEmission.rgb;
    vDistance = length(view.xyz);
    gl_Position = uProj * view;
}
)";

const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in float vDistance;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightVector[8];  // xyz: direction travelled (w 0) or position (w 1)
uniform vec3 uLightColor[8];   // colour times intensity
uniform float uLightRange[8];
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    vec4 base = vColor * texture(uTex, vUv);
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        if (uLightVector[i].w == 0.0) {
            light += uLightColor[i] * max(dot(n, -uLightVector[i].xyz), 0.0);
        } else {
            vec3 d = uLightVector[i].xyz - vWorld;
            float dist = length(d);
            float fade = clamp(1.0 - dist / max(uLightRange[i], 1e-4), 0.0, 1.0);
            light += uLightColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fade * fade;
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

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint32_t version = 0;
};

// Per-instance data, as the vertex shader reads it.
struct Instance {
    float model[16];
    float color[4];
    float emission[4];
};

}  // namespace

struct Presenter::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint program = 0, instanceVbo = 0;
    size_t instanceBytes = 0;
    GLint uView = -1, uProj = -1, uAmbient = -1, uLightCount = -1, uLightVector = -1, uLightColor = -1,
          uLightRange = -1, uFog = -1, uFogColor = -1, uFogDensity = -1, uTex = -1;
    std::unique_ptr<gl::TextureCache> textures;
    std::unique_ptr<UiPass> ui;
    InputFeed input;
    std::unordered_map<int64_t, GpuMesh> meshes;
    DrawList drawList;
    std::vector<Instance> instances;
    std::vector<const Camera*> cameras;
    float lightVector[kMaxLights * 4] = {};
    float lightColor[kMaxLights * 3] = {};
    float lightRange[kMaxLights] = {};

    ~Impl();
    bool Init(std::string& error);
    const GpuMesh& Upload(const Mesh& mesh);
    void SetLights(const RenderSystem& system);
    void DrawCamera(const RenderSystem& system, const Camera& camera, int screenW, int screenH);
    void Size(int& w, int& h) const { SDL_GL_GetDrawableSize(window, &w, &h); }
};

Presenter::Impl::~Impl() {
    if (context) {
        ui.reset();
        textures.reset();
        for (auto& [id, m] : meshes) {
            gl::DeleteVertexArrays(1, &m.vao);
            gl::DeleteBuffers(1, &m.vbo);
            gl::DeleteBuffers(1, &m.ibo);
        }
        if (instanceVbo) gl::DeleteBuffers(1, &instanceVbo);
        if (program) gl::DeleteProgram(program);
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    // SDL's video stays up for the rest of the process, with the GL driver (see `Open`):
    // closing the display unloads the driver's modules, and what they hold would then read
    // as leaks that cannot be told from ours.
}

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
    if (options.visible && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display (set DISPLAY or WAYLAND_DISPLAY)";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
    if (options.visible && options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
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
    if (!impl->Init(error)) return nullptr;
    std::string inputError;
    if (!impl->input.Start(Paths::persistentDataPath() / "gamecontrollerdb.txt", inputError))
        Log::Warning(inputError + "; keyboard and mouse still work");
    std::unique_ptr<Presenter> presenter(new Presenter(std::move(impl)));
    presenter->_visible = options.visible;
    presenter->SetVSyncCount(1);  // until the game says otherwise
    return presenter;
}

void Presenter::SetVSyncCount(int count) {
    const int want = _visible ? std::max(0, count) : 0;  // a hidden window never waits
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

int Presenter::refreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(_impl->window, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 0;
}

Presenter::Presenter(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Presenter::~Presenter() = default;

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
    uView = gl::GetUniformLocation(program, "uView");
    uProj = gl::GetUniformLocation(program, "uProj");
    uAmbient = gl::GetUniformLocation(program, "uAmbient");
    uLightCount = gl::GetUniformLocation(program, "uLightCount");
    uLightVector = gl::GetUniformLocation(program, "uLightVector");
    uLightColor = gl::GetUniformLocation(program, "uLightColor");
    uLightRange = gl::GetUniformLocation(program, "uLightRange");
    uFog = gl::GetUniformLocation(program, "uFog");
    uFogColor = gl::GetUniformLocation(program, "uFogColor");
    uFogDensity = gl::GetUniformLocation(program, "uFogDensity");
    uTex = gl::GetUniformLocation(program, "uTex");
    gl::GenBuffers(1, &instanceVbo);
    textures = std::make_unique<gl::TextureCache>();
    ui = std::make_unique<UiPass>(*textures);
    if (!ui->Init(log)) {
        error = "the interface shader does not build: " + log;
        return false;
    }
    return true;
}

const GpuMesh& Presenter::Impl::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.GetInstanceID()];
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
        float* v = &data[i * 8];
        std::memcpy(v, &mesh.vertices[i], sizeof(float) * 3);
        if (i < mesh.normals.size()) std::memcpy(v + 3, &mesh.normals[i], sizeof(float) * 3);
        if (i < mesh.uv.size()) std::memcpy(v + 6, &mesh.uv[i], sizeof(float) * 2);
    }
    // Indices past the vertices would read outside the buffer: drop those triangles.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.triangles.size());
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        if (mesh.triangles[t] < n && mesh.triangles[t + 1] < n && mesh.triangles[t + 2] < n)
            indices.insert(indices.end(), mesh.triangles.begin() + static_cast<long>(t),
                           mesh.triangles.begin() + static_cast<long>(t) + 3);
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                   GL_STATIC_DRAW);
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
    for (int k = 0; k < 6; ++k) {
        gl::EnableVertexAttribArray(static_cast<GLuint>(3 + k));
        gl::VertexAttribDivisor(static_cast<GLuint>(3 + k), 1);
    }
    gl::BindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(indices.size());
    g.version = mesh.version();
    return g;
}

void Presenter::Impl::SetLights(const RenderSystem& system) {
    int count = 0;
    for (const Light* l : system.lights()) {
        if (count == kMaxLights) break;
        if (!l->isActiveAndEnabled()) continue;
        const Transform& t = l->transform();
        const Vector3 v = l->type == LightType::Directional ? t.forward() : t.position();
        const float w = l->type == LightType::Directional ? 0.0f : 1.0f;
        const float k = l->intensity();
        const float vec[4] = {v.x, v.y, v.z, w};
        const float col[3] = {l->color.r * k, l->color.g * k, l->color.b * k};
        std::memcpy(lightVector + count * 4, vec, sizeof vec);
        std::memcpy(lightColor + count * 3, col, sizeof col);
        lightRange[count] = l->range;
        ++count;
    }
    if (count == 0) {
        // The default light: white, from above and in front, tilted to the side.
        const Vector3 d = Euler(50.0f, -30.0f, 0.0f) * Vector3(0.0f, 0.0f, 1.0f);
        const float vec[4] = {d.x, d.y, d.z, 0.0f};
        const float col[3] = {1.0f, 1.0f, 1.0f};
        std::memcpy(lightVector, vec, sizeof vec);
        std::memcpy(lightColor, col, sizeof col);
        count = 1;
    }
    gl::UseProgram(program);
    gl::Uniform1i(uLightCount, count);
    gl::Uniform4fv(uLightVector, kMaxLights, lightVector);
    gl::Uniform3fv(uLightColor, kMaxLights, lightColor);
    gl::Uniform1fv(uLightRange, kMaxLights, lightRange);
    const float ambient[3] = {system.ambientLight.r, system.ambientLight.g, system.ambientLight.b};
    gl::Uniform3fv(uAmbient, 1, ambient);
    gl::Uniform1i(uFog, system.fog ? 1 : 0);
    const float fog[3] = {system.fogColor.r, system.fogColor.g, system.fogColor.b};
    gl::Uniform3fv(uFogColor, 1, fog);
    gl::Uniform1f(uFogDensity, system.fogDensity);
    gl::Uniform1i(uTex, 0);
}

void Presenter::Impl::DrawCamera(const RenderSystem& system, const Camera& camera, int screenW, int screenH) {
    // The camera's rectangle of the drawable picture: the window is what is shown, whatever
    // size the game last asked the screen to be.
    const float fw = static_cast<float>(screenW), fh = static_cast<float>(screenH);
    const float x0 = std::clamp(camera.rect.x, 0.0f, 1.0f), y0 = std::clamp(camera.rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(camera.rect.x + camera.rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(camera.rect.y + camera.rect.height, 0.0f, 1.0f);
    const Rect r{x0 * fw, y0 * fh, std::max(0.0f, x1 - x0) * fw, std::max(0.0f, y1 - y0) * fh};
    const GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(r.x + r.width)) - x;
    const GLsizei h = static_cast<GLsizei>(std::lround(r.y + r.height)) - y;
    if (w <= 0 || h <= 0) return;
    gl::Viewport(x, y, w, h);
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

    drawList.Build(system, camera);
    const auto& items = drawList.items();
    if (!items.empty()) {
        instances.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            std::memcpy(instances[i].model, glm::value_ptr(items[i].model), sizeof(float) * 16);
            std::memcpy(instances[i].color, &items[i].color, sizeof(float) * 4);
            std::memcpy(instances[i].emission, &items[i].emission, sizeof(float) * 4);
        }
        gl::Stream(instanceVbo, instanceBytes, instances.data(), instances.size() * sizeof(Instance));

        gl::UseProgram(program);
        gl::UniformMatrix4fv(uView, 1, GL_FALSE, glm::value_ptr(camera.worldToCameraMatrix()));
        gl::UniformMatrix4fv(uProj, 1, GL_FALSE, glm::value_ptr(camera.projectionMatrix()));
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::Enable(GL_CULL_FACE);
        gl::CullFace(GL_BACK);
        gl::FrontFace(GL_CW);  // clockwise seen from the front, as the left-handed world winds
        gl::ActiveTexture(GL_TEXTURE0);
        for (const DrawList::Batch& b : drawList.batches()) {
            const DrawList::Item& first = items[b.first];
            const GpuMesh& mesh = Upload(*first.mesh);
            if (mesh.indexCount == 0) continue;
            const Texture2D* texture = first.material ? first.material->mainTexture.get() : nullptr;
            gl::BindTexture(GL_TEXTURE_2D, texture ? textures->Get(*texture) : textures->white());
            if (first.transparent) {
                gl::Enable(GL_BLEND);
                gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                gl::DepthMask(GL_FALSE);
            } else {
                gl::Disable(GL_BLEND);
                gl::DepthMask(GL_TRUE);
            }
            gl::BindVertexArray(mesh.vao);
            gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            const size_t base = static_cast<size_t>(b.first) * sizeof(Instance);
            for (int k = 0; k < 4; ++k)
                gl::VertexAttribPointer(static_cast<GLuint>(3 + k), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                        reinterpret_cast<void*>(base + sizeof(float) * 4 * k));
            gl::VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                    reinterpret_cast<void*>(base + offsetof(Instance, color)));
            gl::VertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                    reinterpret_cast<void*>(base + offsetof(Instance, emission)));
            gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                      static_cast<GLsizei>(b.count));
        }
        gl::BindVertexArray(0);
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
        gl::Disable(GL_CULL_FACE);
        gl::Disable(GL_DEPTH_TEST);
    }
    gl::Viewport(0, 0, screenW, screenH);
    ui->Draw(system, &camera, r, screenW, screenH);
}

bool Presenter::PumpEvents(World& world) {
    bool open = true;
    InputSystem& input = InputSystem::Of(world);
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(_impl->window, &windowW, &windowH);
    _impl->Size(pixelW, pixelH);
    // The game hides the system cursor while its own controller cursor shows.
    const int wantCursor = Cursor::visible() ? SDL_ENABLE : SDL_DISABLE;
    if (SDL_ShowCursor(SDL_QUERY) != wantCursor) SDL_ShowCursor(wantCursor);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        _impl->input.Handle(e, input, windowW, windowH, pixelW, pixelH);
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            case SDL_KEYDOWN: {
                const bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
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
    TakeScreenSize(world);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(_impl->window), &mode) == 0 && mode.w > 0 &&
        mode.h > 0)
        Display::SetSystemSize(mode.w, mode.h);
    return open;
}

void Presenter::TakeScreenSize(World& world) {
    int w = 0, h = 0;
    _impl->Size(w, h);
    RenderSystem& rs = RenderSystem::Of(world);
    if (w > 0 && h > 0 && (w != rs.screenWidth || h != rs.screenHeight)) {
        rs.screenWidth = w;
        rs.screenHeight = h;
    }
}

void Presenter::Draw(World& world) {
    Impl& m = *_impl;
    int w = 0, h = 0;
    m.Size(w, h);
    const RenderSystem& system = RenderSystem::Of(world);
    gl::Viewport(0, 0, w, h);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m.SetLights(system);
    m.cameras.clear();
    for (const Camera* c : system.cameras())
        if (c->isActiveAndEnabled()) m.cameras.push_back(c);
    std::stable_sort(m.cameras.begin(), m.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* c : m.cameras) m.DrawCamera(system, *c, w, h);
    gl::Viewport(0, 0, w, h);
    m.ui->Draw(system, nullptr, Rect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)}, w, h);
}

void Presenter::Show() {
    SDL_GL_SwapWindow(_impl->window);
}

void Presenter::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    _impl->Size(width, height);
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run from the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

bool Presenter::SaveScreenshot(const std::string& file, std::string& error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ReadPixels(rgba, w, h);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the picture as seen, opaque
    if (!stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4)) {
        error = "cannot write the screenshot '" + file + "'";
        return false;
    }
    return true;
}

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
