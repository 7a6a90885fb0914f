#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControllerMap.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputController.h"
#include "engine/input/MapEnabler.h"

namespace engine {

class InputState;

/// A player of the input-mapping layer (the game has one, player 0): its actions, its
/// controllers and their maps, and the map enabler. Actions are evaluated once a frame, after
/// the raw input is applied and the custom controllers are fed, before the fixed steps, so every
/// hook of a frame reads the same values.
///
/// A binding gives its element's value: 1 for a held key or button, a stick or trigger value
/// (joystick maps: dead zone applied), the mouse's motion x 0.1 per pixel ("x", "y") or wheel
/// notches x 0.1 ("wheel"; bound to a button action, 1 in the frame of any notch, -1 turned
/// down), a custom axis as written. `range` keeps a half (a button with
/// `Negative` gives -1), `invert` negates. An axis action takes the binding value of largest
/// size among the enabled maps of the enabled, connected controllers; a button action is held
/// while any binding's value is beyond 0.5 either way. A key or button pressed and released
/// within one frame makes its button action read down and up in that frame, but not held.
class InputPlayer {
public:
    InputPlayer();
    InputPlayer(const InputPlayer&) = delete;
    InputPlayer& operator=(const InputPlayer&) = delete;

    int id = 0;

    // ---- Actions (an action the configuration lacks is logged once and reads idle)
    bool GetButton(std::string_view action) const;
    bool GetButtonDown(std::string_view action) const;
    bool GetButtonUp(std::string_view action) const;
    float GetAxis(std::string_view action) const;
    /// Real seconds the axis has been non-zero: 0 on its first non-zero frame, 0 while at rest.
    float GetAxisTimeActive(std::string_view action) const;
    const std::vector<InputAction>& actions() const { return _actions; }
    /// The action with this name, or null (no log).
    const InputAction* FindAction(std::string_view name) const;
    std::vector<const InputAction*> ActionsInCategory(std::string_view category) const;

    // ---- Controllers
    Controller& keyboard() { return _keyboard; }
    Controller& mouse() { return _mouse; }
    /// The game controllers assigned to this player, in the order they came.
    const std::vector<Controller>& joysticks() const { return _joysticks; }
    std::vector<Controller>& joysticks() { return _joysticks; }
    std::vector<CustomController>& customControllers() { return _custom; }
    CustomController* FindCustomController(std::string_view tag);

    // ---- Maps
    std::vector<ControllerMap>& maps() { return _maps; }
    const std::vector<ControllerMap>& maps() const { return _maps; }
    /// The map of a controller type, category and layout, or null. Custom maps also match by tag.
    ControllerMap* GetMap(ControllerType type, std::string_view category, std::string_view layout = "Default",
                          std::string_view controllerTag = {});
    MapEnabler& mapEnabler() { return _enabler; }

    /// Takes the actions, custom controllers, maps and rule sets of a configuration; the
    /// joysticks stay. Every binding gets an id (0, 1, ... across the maps in file order); the
    /// maps as configured are kept as the defaults. Every action reads idle until the next
    /// evaluation.
    void Configure(const InputConfig& config);
    /// Works out every action from the raw input of this frame; `realDelta` advances the
    /// axes' active time. Allocates nothing once the bindings are resolved (at `Configure` and
    /// after a map's bindings change).
    void Evaluate(const InputState& input, float realDelta);

    /// Whoever changes a binding in place (its element, range or the whole list) calls this, so
    /// the next evaluation reads the new bindings. A change of the bindings' count is noticed
    /// without it.
    void NotifyBindingsChanged() { ++_revision; }
    /// Counts the changes announced above.
    uint64_t revision() const { return _revision; }
    /// An id no binding of the player has.
    int NextBindingId() const;
    /// Gives every map of this controller type back the bindings it was configured with.
    void RestoreDefaultMaps(ControllerType type);
    /// The maps as configured.
    const std::vector<ControllerMap>& defaultMaps() const { return _defaultMaps; }

private:
    enum class ElementKind : uint8_t {
        Key,
        MouseButton,
        MouseX,
        MouseY,
        MouseWheel,
        MouseWheelNotch,
        JoyButton,
        JoyAxis,
        CustomAxis
    };
    struct Resolved {
        int map = 0;
        int action = 0;
        ElementKind kind = ElementKind::Key;
        int index = 0;    // mouse button, controller button or axis, custom axis
        int custom = -1;  // custom controller
        std::string key;  // keyboard
        AxisRange range = AxisRange::Full;
        bool invert = false;
    };
    struct ActionState {
        bool held = false, down = false, up = false;
        float value = 0.0f;
        float timeActive = 0.0f;
    };
    const ActionState* StateOf(std::string_view action) const;
    void Resolve();
    size_t BindingCount() const;
    float ElementValue(const Resolved& r, const InputState& input, const Controller* joystick,
                       float deadZone) const;
    /// A key or button pressed and released within this frame (down and up, not held).
    static bool Tapped(const Resolved& r, const InputState& input, const Controller* joystick);

    std::vector<InputAction> _actions;
    std::vector<ActionState> _states;
    std::vector<float> _values;    // per action, this evaluation
    std::vector<uint8_t> _tapped;  // per action, this evaluation
    std::vector<ControllerMap> _maps;
    MapEnabler _enabler;
    std::vector<ControllerMap> _defaultMaps;
    std::vector<Resolved> _resolved;
    size_t _resolvedCount = 0;
    uint64_t _revision = 0, _resolvedRevision = 0;
    Controller _keyboard, _mouse;
    std::vector<Controller> _joysticks;
    std::vector<CustomController> _custom;
    mutable std::vector<std::string> _reportedUnknown;
};

}  // namespace engine
