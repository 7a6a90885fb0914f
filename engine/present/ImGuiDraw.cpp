/*
 * Draws the world's finished ImGui draw data with a context that belongs to the presenter. Init
 * loads the GL pointers, creates that context on the shared font atlas and starts the OpenGL3 back
 * end; Draw then renders what the world's GuiSystem laid out. ContextScope wraps the back end
 * calls, because ImGui keeps its current context in a global that the worlds' layout also uses.
 */
#include "engine/present/ImGuiDraw.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/present/ImGuiGl.h"

namespace engine {

namespace imgui_gl {

#define GUNWARD_IMGUI_GL_DEFINE(type, name) PFNGL##type##PROC name = nullptr;
GUNWARD_IMGUI_GL_FUNCTIONS(GUNWARD_IMGUI_GL_DEFINE)
#undef GUNWARD_IMGUI_GL_DEFINE

bool Load(std::string& missing) {
#define GUNWARD_IMGUI_GL_LOAD(type, name)                                          \
    name = reinterpret_cast<PFNGL##type##PROC>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                                   \
        missing = "gl" #name;                                                      \
        return false;                                                              \
    }
    GUNWARD_IMGUI_GL_FUNCTIONS(GUNWARD_IMGUI_GL_LOAD)
#undef GUNWARD_IMGUI_GL_LOAD
    return true;
}

}  // namespace imgui_gl

namespace {
// Makes `context` current for a scope and gives back the one before.
class ContextScope {
public:
    // The previous context may be null, and null is then what the destructor restores.
    explicit ContextScope(ImGuiContext* context) : _previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(_previous); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* _previous;
};
}  // namespace

ImGuiDraw::~ImGuiDraw() {
    if (!_context) return;
    {
        // The back end finds its data through the current context. The scope closes before
        // DestroyContext, so the context being destroyed is not left current by it.
        ContextScope scope(_context);
        if (_backend) ImGui_ImplOpenGL3_Shutdown();
    }
    ImGui::DestroyContext(_context);
}

bool ImGuiDraw::Init(std::string& error) {
    std::string missing;
    if (!imgui_gl::Load(missing)) {
        error = "the immediate-mode interface needs " + missing;
        return false;
    }
    ImFontAtlas& atlas = GuiSystem::fontAtlas();
    {
        // With no context current, CreateContext leaves the new one current; the end of this scope
        // puts the caller's back. A context given an atlas does not own it, so destroying the
        // context leaves the shared atlas alive.
        ContextScope outer(nullptr);
        _context = ImGui::CreateContext(&atlas);
    }
    ContextScope scope(_context);
    ImGuiIO& io = ImGui::GetIO();
    // Null file names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    _backend = ImGui_ImplOpenGL3_Init("#version 330 core");
    // The device objects are made now rather than at a first frame, so that the font texture
    // exists when its id is read below.
    if (!_backend || !ImGui_ImplOpenGL3_CreateDeviceObjects()) {
        error = "the immediate-mode interface's shaders do not build";
        return false;
    }
    _fontTexture = reinterpret_cast<intptr_t>(atlas.TexID);
    return true;
}

void ImGuiDraw::Draw(World& world, int screenW, int screenH) {
    const GuiSystem* system = world.GetService<GuiSystem>();
    const ImDrawData* data = system ? system->gui().drawData() : nullptr;
    // A world without a GuiSystem, without a finished pass or with an empty one draws nothing.
    if (!_backend || !data || !data->Valid || data->CmdListsCount == 0) return;
    // Another presenter's back end, shut down, takes the atlas's texture with it: the next
    // pass lays out with this one's again.
    GuiSystem::fontAtlas().SetTexID(reinterpret_cast<ImTextureID>(_fontTexture));
    // Laid out for the screen the game last set; drawn over the whole picture.
    ImDrawData drawn = *data;
    // Only the copy is rescaled, so the world's data keeps its own scale. A layout of 1280 x 720
    // on a 1920 x 1080 screen gets a scale of 1.5 both ways; an empty display size skips the
    // division.
    if (drawn.DisplaySize.x > 0.0f && drawn.DisplaySize.y > 0.0f)
        drawn.FramebufferScale = ImVec2(static_cast<float>(screenW) / drawn.DisplaySize.x,
                                        static_cast<float>(screenH) / drawn.DisplaySize.y);
    ContextScope scope(_context);
    ImGui_ImplOpenGL3_RenderDrawData(&drawn);
}

}  // namespace engine
