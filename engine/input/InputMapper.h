#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/serialize/PersistentEvent.h"

namespace engine {

class InputMapping;
class InputPlayer;
class InputState;
struct Controller;

/// Listens for the next element a person moves on a map's controller and binds it to an
/// action there: the controls page's rebinding. While listening it is polled once a frame by
/// the input-mapping layer, after the actions are evaluated.
///
/// An element counts when it goes past half its travel after listening started (one held at the
/// start must be let go first, so the press that asked for the rebinding is not taken). An axis
/// row (an axis action's whole range) takes only a stick or trigger, whole; any other row takes a
/// button, a key, a mouse button or half of an axis. Joystick maps listen to every enabled,
/// connected joystick of the player, keyboard maps to the keys, mouse maps to the mouse's
/// buttons and, unless ignored, its motion.
///
/// The binding with `replaceBindingId` in the map is rewritten (element, range, invert), or
/// a new binding with a fresh id is added when there is none; then `inputMapped` is raised with
/// it and listening stops. Listening also stops after `timeout` seconds of real time without a
/// match, and on `Stop`; each stop raises `stopped` once.
class InputMapper {
public:
    struct Options {
        float timeout = 5.0f;  ///< real seconds; 0 or less: no time-out
        bool ignoreMouseXAxis = false;
        bool ignoreMouseYAxis = false;
    };
    /// What to bind, and where: the map of `mapType`, `category` and `layout`.
    struct Context {
        std::string actionName;
        ControllerType mapType = ControllerType::Joystick;
        std::string category;
        std::string layout = "Default";
        AxisRange actionRange = AxisRange::Full;
        int replaceBindingId = -1;  ///< -1: add a binding
    };

    InputMapper() = default;
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;
    ~InputMapper();

    Options options;

    /// Starts listening on the input-mapping layer of the current world (a listening mapper
    /// stops first). False, without listening, when the action or the map does not exist.
    bool Start(const Context& context);
    /// Ends listening; raises `stopped` when it was listening.
    void Stop();
    bool isListening() const { return _listening; }
    const Context& context() const { return _context; }

    Event<const ActionElementMap&> inputMapped;
    Event<> stopped;

    /// Called by the input-mapping layer once a frame while listening.
    void Poll(InputPlayer& player, const InputState& input, float realDelta);
    /// The layer goes away first: listening ends silently.
    void Detach();

private:
    struct Found {
        std::string_view element;
        float value = 0.0f;  // the sign tells the half of an axis
        bool axis = false;
    };
    bool Scan(InputPlayer& player, const InputState& input, bool baseline, Found& found);
    void Bind(InputPlayer& player, const Found& found);

    Context _context;
    InputMapping* _mapping = nullptr;
    bool _listening = false;
    bool _axisRow = false;
    bool _axisAction = false;
    float _elapsed = 0.0f;
    // What was past half-way in the last poll, so only a new movement counts: per joystick
    // (by id) a bit per button and per axis half; the keyboard and mouse keep their own.
    struct Previous {
        int id = 0;
        uint64_t bits = 0;
    };
    std::vector<Previous> _previous;
};

}  // namespace engine
