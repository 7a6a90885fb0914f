#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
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
    /// One step, packed: a script of a million steps is read into tens of megabytes. Texts (key
    /// and button names, object paths) are kept once each in the script and named by index.
    struct Step {
        int64_t frame = 1;
        std::string_view kind;         ///< "key down", "press", ... (the reader's own names)
        Vector2 position{0.0f, 0.0f};  ///< mouse or touch position, the wheel's scroll
        float value = 0.0f;            ///< a controller axis's value
        int32_t id = 0;                ///< mouse button, finger or controller; a call's index
        uint32_t text = 0;             ///< key, button or axis name, controller name, path
        uint32_t number = 0;           ///< 1-based position in the file
        InputEventKind event = InputEventKind::KeyDown;
        enum class Does : uint8_t { Input, Press, Call } does = Does::Input;
        /// "step 3 ("press" at frame 12)", for messages.
        std::string Describe() const;
    };
    /// What a "call" step names; its argument is none, a bool, a number or a text.
    struct Call {
        uint32_t component = 0, method = 0, argumentText = 0;
        enum class Argument : uint8_t { None, Bool, Number, Text } argument = Argument::None;
        bool flag = false;
        double number = 0.0;
    };

    /// Reads a script file; errors name the file and the step.
    static Result<InputScript> Load(const std::filesystem::path& path);
    /// Reads a script from text; `file` names it in errors.
    static Result<InputScript> Parse(std::string_view text, std::string file);

    const std::string& file() const { return _file; }
    const std::vector<Step>& steps() const { return _steps; }
    /// A text a step names by index.
    const std::string& Text(uint32_t index) const { return _texts[index]; }

    /// The event an input step queues; `mouse` is where the script left the mouse, which a
    /// move updates (its motion is the difference).
    InputEvent EventOf(const Step& step, Vector2& mouse) const;
    /// Runs an action step (a press or a call) after its frame's input is applied; returns an
    /// error message, empty on success.
    std::string Run(const Step& step) const;

private:
    std::string _file;
    std::vector<Step> _steps;
    std::deque<std::string> _texts;  ///< each distinct text once; a deque so that views of it stay put
    std::vector<Call> _calls;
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
    Vector2 _mouse{0.0f, 0.0f};             ///< where the steps fed so far left the mouse
    std::string _error;
};

/// The object at `path` ("Canvas/Menu/Play": a root's name, then child names) in the loaded
/// scenes, then the kept scene; inactive objects included. Null when there is none.
GameObject* FindObjectAtPath(std::string_view path);

}  // namespace engine
