#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

/// How the presenter's window is made.
struct PresenterOptions {
    int width = 1280;
    int height = 720;
    /// A window on the display; false draws into a hidden one (SDL's offscreen driver when no
    /// display is asked for: the same picture, for screenshots and tests).
    bool visible = true;
    bool fullscreen = false;
    std::string title = "Gunward";
};

/// Shows a world: the only code that talks to SDL's video and to OpenGL. It reads the world's
/// state after the frame's rendering phase (`Draw`) and changes nothing in it but the screen
/// size, which follows the window (`PumpEvents`).
///
/// `Draw` draws every enabled camera in `depth` order into its rectangle (clearing as the
/// camera asks), the mesh renderers it sees batched by mesh and material, lit by the scene's
/// lights (one default directional light while none is enabled) and the ambient light, with
/// the scene's fog; then the camera canvases of each camera and the overlay canvases (see
/// `Canvas`). F11 or Alt+Enter switches a window between full screen and windowed.
class Presenter {
public:
    /// Opens the video subsystem, a window and an OpenGL 3.3 core context. On failure returns
    /// null and says why in `error` (no display, no OpenGL 3.3).
    static std::unique_ptr<Presenter> Open(const PresenterOptions& options, std::string& error);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    /// Handles the window's events; false once the window was asked to close. Then sets the
    /// screen size as `TakeScreenSize` does.
    bool PumpEvents(World& world);
    /// The screen the game lays out for is the picture's: sets the world's screen size to the
    /// drawable size, taking back a size the game set (the window is not resized for it). A
    /// run without window events (a hidden window) calls it before each frame.
    void TakeScreenSize(World& world);
    /// Asks the swap to wait for `count` display refreshes (0: no wait), as the game's
    /// vertical-sync count says; falls back to 1 when the driver refuses more. Only a visible
    /// window waits. Cheap when the count is unchanged.
    void SetVSyncCount(int count);
    /// The refreshes a swap is asked to wait for (the driver may still not wait).
    int swapInterval() const { return _swapInterval; }
    /// The window's display refresh rate in Hz, or 0 when the display does not say.
    int refreshRate() const;
    /// Draws the world as it stands (call after `World::RunFrame`); `Show` puts it on screen.
    void Draw(World& world);
    /// Draws each enabled camera whose `targetTexture` asks for a read-back into that target,
    /// in `depth` order, through the frame's recorded commands (its post effects too; a
    /// multisampled target resolved), and copies the picture into the texture's `pixels`
    /// (call after `World::RunFrame`, before `Draw`, which then does not draw them again).
    void DrawCameraTargets(World& world);
    void Show();
    /// The picture last drawn, as RGBA rows from the top (read before `Show`).
    void ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    /// Writes the picture last drawn as a PNG file (read before `Show`).
    bool SaveScreenshot(const std::string& file, std::string& error);

    int width() const;
    int height() const;
    /// The window holds the pointer inside it (while the game's cursor is confined).
    bool pointerGrabbed() const;

    struct Impl;

private:
    explicit Presenter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
    bool _visible = true;
    int _swapInterval = -1;  // not set yet
};

}  // namespace engine
