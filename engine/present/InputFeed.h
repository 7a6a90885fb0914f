#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class InputSystem;

/// SDL's keyboard, mouse, touch and game-controller events turned into the engine's input
/// events (as `InputEvent` describes the mapping), pushed on the world's `InputSystem` between
/// frames exactly as an input script pushes them. Positions are flipped to the bottom-left
/// origin and scaled to drawable pixels; the mouse events SDL makes from touches are dropped,
/// the touches themselves being fed. Key repeats are dropped: a held key is state.
class InputFeed {
public:
    InputFeed() = default;
    ~InputFeed();
    InputFeed(const InputFeed&) = delete;
    InputFeed& operator=(const InputFeed&) = delete;

    /// Starts SDL's game-controller subsystem (with its built-in mapping database) and adds
    /// the mappings of `mappingFile` when it exists. False with the reason when controllers
    /// cannot be read at all; the rest of input works without them.
    bool Start(const std::filesystem::path& mappingFile, std::string& error);

    /// Pushes the event's input, if it is one. `windowW/H` are the window's size in SDL's
    /// coordinates, `pixelW/H` its drawable size.
    void Handle(const SDL_Event& e, InputSystem& input, int windowW, int windowH, int pixelW, int pixelH);

private:
    bool _started = false;
    std::vector<_SDL_GameController*> _controllers;
};

/// Why one line of an SDL controller mapping file ("GUID,name,a:b0,...,platform:Linux,")
/// is refused, or "" when it is well formed: a 32-digit hex GUID, a name of 1..128 printable
/// characters, and fields "target:source" with SDL's button and axis names as targets (a half
/// axis with "+" or "-") and button (bN), axis (aN, with "+", "-" and "~") or hat (hN.M)
/// sources, numbers below 256; "platform:" with a platform SDL knows. At most 1024 characters.
std::string ControllerMappingProblem(std::string_view line);

/// Reads a mapping file (at most 1 MB and 10,000 lines) and hands its good lines to SDL;
/// each refused line is logged with the file and line number. Returns the lines added.
int AddControllerMappings(const std::filesystem::path& file);

}  // namespace engine
