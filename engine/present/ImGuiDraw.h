#pragma once

#include <cstdint>
#include <string>

struct ImGuiContext;

namespace engine {

class World;

/// Draws the world's GUI pass (Dear ImGui's draw data, see `GuiSystem`) over the picture,
/// after the cameras and the interface, with ImGui's OpenGL3 back end. The back end lives in
/// an ImGui context of its own, which holds its GL objects and the texture of the font atlas
/// all worlds share; the worlds' contexts only lay out.
class ImGuiDraw {
public:
    ImGuiDraw() = default;
    ~ImGuiDraw();
    ImGuiDraw(const ImGuiDraw&) = delete;
    ImGuiDraw& operator=(const ImGuiDraw&) = delete;

    /// Loads GL through SDL and makes the back end's objects; false with the reason.
    bool Init(std::string& error);
    /// Draws the last pass of `world` into the bound framebuffer of `screenW` x `screenH`.
    void Draw(World& world, int screenW, int screenH);

private:
    ImGuiContext* _context = nullptr;
    intptr_t _fontTexture = 0;
    bool _backend = false;
};

}  // namespace engine
