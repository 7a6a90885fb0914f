#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/serialize/LoadError.h"

namespace engine {

/// A scripted player: steps at frame numbers, read from JSON. The script is a list of steps,
/// each an object with "frame" (the `Time::frameCount` of the frame whose hooks see it, 1 or
/// more, never below the step before) and "step" (its kind), plus the kind's own keys:
///
///     [{"frame": 2, "step": "mouse move", "position": [640, 360]},
///      {"frame": 2, "step": "mouse down", "button": 0},
///      {"frame": 3, "step": "press", "path": "Canvas/Menu/Play"}]
///
///   "key down", "key up"                       "key": an SDL key name ("Space", "Left Shift")
///   "mouse down", "mouse up"                   "button": 0 left, 1 right, 2 middle
///   "mouse move"                               "position": [x, y] pixels from the bottom left
///   "wheel"                                    "scroll": [x, y] notches (y up)
///   "touch begin", "touch move", "touch end"   "finger": id, "position": [x, y]
///   "touch cancel"                             "finger"
///   "controller connect"                       "controller": id, "name"
///   "controller disconnect"                    "controller"
///   "controller button down", "... up"         "controller", "button": SDL's name ("a", "start")
///   "controller axis"                          "controller", "axis": SDL's name ("leftx"),
///                                              "value": -1..1
///   "press"                                    "path": object path of a `Button` (clicked) or
///                                              a `Toggle` (flipped), root first
///   "call"                                     "path", "component": registered type name,
///                                              "method": a name in its method table,
///                                              "argument" (optional): bool, number or text
///
/// Input steps of a frame are queued and applied before any hook of that frame, then its
/// actions (presses, calls) run in file order. A key, button, finger or controller must be in the
/// state a step expects (a key goes up only after it went down; a controller is connected
/// before its buttons), so no step is silently without effect. After the last step nothing
/// more is fed: what the script left held stays held.
class InputScript {
public:
    /// What an action step does at its frame; returns an error message, empty on success.
    using Action = std::function<std::string()>;

    struct Step {
        int number = 0;  ///< 1-based position in the file
        int64_t frame = 1;
        std::string kind;                ///< "key down", "press", ...
        std::vector<InputEvent> events;  ///< queued at the frame
        Action action;                   ///< run after the frame's input is applied, or empty
        /// "step 3 ("press" at frame 12)", for messages.
        std::string Describe() const;
    };

    /// Reads a script file; errors name the file and the step.
    static Result<InputScript> Load(const std::filesystem::path& path);
    /// Reads a script from text; `file` names it in errors.
    static Result<InputScript> Parse(std::string_view text, std::string file);

    const std::string& file() const { return _file; }
    const std::vector<Step>& steps() const { return _steps; }

private:
    std::string _file;
    std::vector<Step> _steps;
};

/// Plays a script into a world's input. Owned by the world's `InputSystem`; a step whose frame
/// has already passed when play begins plays at the next frame. A failing action (a press
/// that cannot click) logs an error naming the file and the step, and ends the play.
class InputScriptPlayer final : public InputSource {
public:
    static InputScriptPlayer& Play(World& world, InputScript script);

    explicit InputScriptPlayer(InputScript script) : _script(std::move(script)) {}

    bool finished() const { return _next >= _script.steps().size(); }
    bool failed() const { return !_error.empty(); }
    /// The logged error of the failed step, or empty.
    const std::string& error() const { return _error; }

    void Feed(InputSystem& input) override;
    void Act(InputSystem& input) override;

private:
    InputScript _script;
    size_t _next = 0;                       ///< first step not yet fed
    size_t _frameBegin = 0, _frameEnd = 0;  ///< the steps fed this frame
    std::string _error;
};

/// The object at `path` ("Canvas/Menu/Play": a root's name, then child names) in the loaded
/// scenes, then the kept scene; inactive objects included. Null when there is none.
GameObject* FindObjectAtPath(std::string_view path);

}  // namespace engine
