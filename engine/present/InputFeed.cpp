/*
 * Turns SDL events into the engine's input events and manages game controllers. Start brings up
 * SDL's controller subsystem and loads extra mappings from a file, checking each line with
 * ControllerMappingProblem before SDL sees it. Handle then translates one event at a time and
 * pushes the result into the InputSystem, with positions in pixels from the bottom left.
 * Controllers opened by Handle stay in _controllers until they are unplugged or the feed is
 * destroyed.
 */
#include "engine/present/InputFeed.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <system_error>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

// Limits on the mapping file: 1024 bytes a line, 1 MiB (1048576 bytes) in all and 10000 lines.
// They bound the work and the log output that a wrong file can cause.
constexpr size_t kMaxLine = 1024;
constexpr std::size_t kMaxFileBytes = 1u << 20;
constexpr int kMaxLines = 10000;

// Accepts 0 to 255 in one to three digits: "255" passes, while "256", "0255" and an empty string
// fail. The length check comes first so that std::stoi cannot overflow.
bool SmallNumber(std::string_view s) {
    if (s.empty() || s.size() > 3) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return std::stoi(std::string(s)) < 256;
}

// "b3", "a2", "+a1", "-a0~", "a5~", "h0.4".
bool GoodSource(std::string_view v) {
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) v.remove_prefix(1);
    if (v.size() < 2) return false;
    const char kind = v[0];
    v.remove_prefix(1);
    if (kind == 'b') return SmallNumber(v);
    if (kind == 'a') {
        // The ~ suffix inverts an axis. A bare "a~" gets past the length check above, but is empty
        // once the suffix is off and fails as a number.
        if (!v.empty() && v.back() == '~') v.remove_suffix(1);
        return SmallNumber(v);
    }
    if (kind == 'h') {
        // In "h0.4" the hat is 0 and the mask 4. SDL gives each hat direction one bit (1 up, 2
        // right, 4 down, 8 left), so a diagonal such as "h0.3" is refused.
        const size_t dot = v.find('.');
        if (dot == std::string_view::npos || !SmallNumber(v.substr(0, dot))) return false;
        const std::string_view mask = v.substr(dot + 1);
        return mask == "1" || mask == "2" || mask == "4" || mask == "8";
    }
    return false;
}

}  // namespace

// Returns an empty string for a line that may go to SDL, otherwise the first problem found, worded
// for the log.
std::string ControllerMappingProblem(std::string_view line) {
    if (line.size() > kMaxLine) return "longer than " + std::to_string(kMaxLine) + " characters";
    std::vector<std::string_view> fields;
    // The <= lets a line that ends in a comma yield a last empty field: "a,b," splits into "a",
    // "b" and "". Where no comma is left, min turns npos into the line's length, so start moves
    // past the end and the loop stops.
    for (size_t start = 0; start <= line.size();) {
        const size_t comma = std::min(line.find(',', start), line.size());
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    // Just one empty field is dropped. With two trailing commas the other stays and is reported
    // below as not being target:source.
    if (!fields.empty() && fields.back().empty()) fields.pop_back();  // the trailing comma
    if (fields.size() < 3) return "expected GUID,name,mappings";
    const std::string_view guid = fields[0];
    if (guid.size() != 32 || !std::all_of(guid.begin(), guid.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        }))
        return "the GUID must be 32 hexadecimal digits";
    const std::string_view name = fields[1];
    // The unsigned comparison lets the bytes of UTF-8 names through, as they are 128 or more; as
    // signed chars they would be negative and fail.
    if (name.empty() || name.size() > 128 ||
        !std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 32; }))
        return "the name must be 1 to 128 printable characters";
    for (size_t i = 2; i < fields.size(); ++i) {
        const std::string_view f = fields[i];
        const size_t colon = f.find(':');
        if (colon == std::string_view::npos) return "field '" + std::string(f) + "' is not target:source";
        std::string_view target = f.substr(0, colon);
        const std::string_view source = f.substr(colon + 1);
        // platform and crc describe the mapping rather than a control, so they are settled before
        // the target is looked up as a button or axis.
        if (target == "platform") {
            static constexpr std::string_view kPlatforms[] = {"Windows", "Mac OS X", "Linux", "iOS",
                                                              "Android"};
            if (std::find(std::begin(kPlatforms), std::end(kPlatforms), source) == std::end(kPlatforms))
                return "unknown platform '" + std::string(source) + "'";
            continue;
        }
        if (target == "crc") {
            if (source.size() != 4 || !std::all_of(source.begin(), source.end(), [](char c) {
                    return std::isxdigit(static_cast<unsigned char>(c));
                }))
                return "crc must be 4 hexadecimal digits";
            continue;
        }
        // A sign before the target names half of an axis, as in "+leftx:b1". It comes off before
        // the lookup because the names are known without it.
        const bool half = !target.empty() && (target[0] == '+' || target[0] == '-');
        if (half) target.remove_prefix(1);
        const bool button = ControllerButtonIndex(target) >= 0;
        const bool axis = ControllerAxisIndex(target) >= 0;
        if (!button && !axis) return "unknown target '" + std::string(target) + "'";
        if (half && !axis) return "only an axis can be split into halves: '" + std::string(f) + "'";
        if (!GoodSource(source))
            return "source '" + std::string(source) + "' of '" + std::string(target) +
                   "' is not bN, aN or hN.M";
    }
    return "";
}

// Returns how many lines SDL accepted, including those that update a mapping it already had. A bad
// line is logged and skipped, so it does not cost the good ones after it.
int AddControllerMappings(const std::filesystem::path& file) {
    auto read = ReadTextFile(file, kMaxFileBytes);
    if (!read) {
        Log::Error("Controller mappings: " + read.error());
        return 0;
    }
    std::istringstream in(std::move(read).value());
    std::string line;
    int number = 0, added = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the numbers in the log match the file. The message
        // spells out the limit, so it must change along with kMaxLines.
        if (++number > kMaxLines) {
            Log::Error("Controller mappings " + file.string() +
                       ": more than 10000 lines; the rest is ignored");
            break;
        }
        // getline leaves the carriage return of a Windows line ending, which would otherwise
        // become part of the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (std::string problem = ControllerMappingProblem(line); !problem.empty()) {
            Log::Error("Controller mappings " + file.string() + ":" + std::to_string(number) + ": " +
                       problem);
            continue;
        }
        if (SDL_GameControllerAddMapping(line.c_str()) < 0)
            Log::Error("Controller mappings " + file.string() + ":" + std::to_string(number) + ": " +
                       SDL_GetError());
        else
            ++added;
    }
    return added;
}

// Controllers are closed while their subsystem still runs. SDL counts the starts of a subsystem,
// so the quit is made only when Start succeeded.
InputFeed::~InputFeed() {
    for (SDL_GameController* c : _controllers) SDL_GameControllerClose(c);
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Only a failing subsystem makes this return false. A missing mapping file is normal and passes
// silently, and bad lines in it are merely logged.
bool InputFeed::Start(const std::filesystem::path& mappingFile, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no game controllers: ") + SDL_GetError();
        return false;
    }
    _started = true;
    std::error_code ec;
    // The error_code form reports a failed check as false instead of throwing.
    if (std::filesystem::exists(mappingFile, ec)) AddControllerMappings(mappingFile);
    return true;
}

void InputFeed::Handle(const SDL_Event& e, InputSystem& input, int windowW, int windowH, int pixelW,
                       int pixelH) {
    // SDL reports the mouse in window units, which differ from pixels on a high-density display. A
    // window of no size falls back to a scale of 1 rather than dividing by zero.
    const float sx = windowW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1.0f;
    // Flips y so that it grows upward. In an 800 x 600 window with 1600 x 1200 pixels, the mouse
    // at (100, 50) becomes (200, 1100).
    const auto position = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * sx, static_cast<float>(windowH - y) * sy);
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;  // held keys are state, not new presses
            // The name comes from the key's symbol, so it follows the keyboard layout and not the
            // physical place of the key.
            input.Push(InputEvent::Key(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a touch already fed as one
            input.Push(InputEvent::MouseMove(
                position(e.motion.x, e.motion.y),
                {static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sy}));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL numbers left, middle, right from 1; input has left 0, right 1, middle 2.
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            // Other buttons, such as the side ones, are dropped.
            if (button < 0) break;
            // The position goes in ahead of the button so that the press applies where it
            // happened, even if no motion event came before it. The zero delta keeps this from
            // counting as movement.
            input.Push(InputEvent::MouseMove(position(e.button.x, e.button.y), {0.0f, 0.0f}));
            input.Push(InputEvent::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN));
            break;
        }
        case SDL_MOUSEWHEEL:
            input.Push(InputEvent::MouseWheel({e.wheel.preciseX, e.wheel.preciseY}));
            break;
        // Touch positions are fractions, so they scale by the pixel size directly: (0.25, 0.25) on
        // 1600 x 1200 pixels becomes (400, 900).
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives 0..1 of the window from the top left.
            const Vector2 at(e.tfinger.x * static_cast<float>(pixelW),
                             (1.0f - e.tfinger.y) * static_cast<float>(pixelH));
            const int finger = static_cast<int>(e.tfinger.fingerId);
            input.SetTouchSupported(true);
            input.Push(e.type == SDL_FINGERDOWN ? InputEvent::TouchBegin(finger, at)
                       : e.type == SDL_FINGERUP ? InputEvent::TouchEnd(finger, at)
                                                : InputEvent::TouchMove(finger, at));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In this event which is a device index, valid for opening only. The later events
            // carry the instance id, so that is the id given to the input system.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                _controllers.push_back(c);
                const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                const char* name = SDL_GameControllerName(c);
                input.Push(InputEvent::ControllerConnect(id, name ? name : "Controller"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here which is an instance id. The disconnect is pushed only for a controller that
            // was opened here, and the loop has to end after erase, which invalidates the
            // iterator.
            for (auto it = _controllers.begin(); it != _controllers.end(); ++it)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    _controllers.erase(it);
                    input.Push(InputEvent::ControllerDisconnect(e.cdevice.which));
                    break;
                }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL returns null for a button it has no name for, and the event is then dropped;
            // axes below work the same way.
            if (const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                input.Push(
                    InputEvent::ControllerButton(e.cbutton.which, name, e.type == SDL_CONTROLLERBUTTONDOWN));
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The axis range is -32768 to 32767, so full negative travel divides to slightly less
            // than -1 and the clamp brings it back to -1.
            if (const char* name =
                    SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis)))
                input.Push(InputEvent::ControllerAxis(
                    e.caxis.which, name,
                    std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f)));
            break;
        default:
            break;
    }
}

}  // namespace engine
