/*
 * Listens for the next input on one type of controller and turns it into a binding of the chosen
 * action. Start checks the request, registers with the mapping and records which axes are already
 * pushed. Each Poll then scans the devices; the first hit goes through Bind and ends the
 * listening, and otherwise the timeout runs on.
 */
#include "engine/input/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
constexpr float kPastHalf = 0.5f;
// A motion of 6 pixels gives 0.6 and passes kPastHalf, while 4 pixels give 0.4 and do not.
constexpr float kMouseAxisPerPixel = 0.1f;  // as the player reads the mouse's motion
}  // namespace

// Unregisters so that the mapping keeps no pointer to a dead mapper; stopped is not raised here.
InputMapper::~InputMapper() {
    if (_mapping) _mapping->StopPolling(*this);
}

bool InputMapper::Start(const Context& context) {
    // Ends a running session first, so its stopped event fires even when the new request is then
    // refused.
    Stop();
    InputMapping& mapping = InputMapping::Current();
    InputPlayer& player = mapping.player();
    const InputAction* action = player.FindAction(context.actionName);
    if (!action || !player.GetMap(context.mapType, context.category, context.layout)) return false;
    _context = context;
    _axisAction = action->kind == ActionKind::Axis;
    // True for an axis action's full-range row, which takes whole axes only: keys and buttons are
    // passed over in Scan.
    _axisRow = _axisAction && context.actionRange == AxisRange::Full;
    _elapsed = 0.0f;
    _previous.clear();
    _previous.reserve(8);
    _listening = true;
    _mapping = &mapping;
    mapping.StartPolling(*this);
    // What is held now (the press that asked for this) is where listening starts from.
    Found ignored;
    Scan(player, InputSystem::Current().state(), true, ignored);
    return true;
}

void InputMapper::Stop() {
    if (!_listening) return;
    // Cleared before the event, so a stopped handler that calls Stop again returns at once.
    _listening = false;
    if (_mapping) _mapping->StopPolling(*this);
    _mapping = nullptr;
    stopped.Invoke();
}

// Drops the link without calling back into the mapping or raising stopped; afterwards Stop and the
// destructor do nothing.
void InputMapper::Detach() {
    _listening = false;
    _mapping = nullptr;
}

bool InputMapper::Scan(InputPlayer& player, const InputState& input, bool baseline, Found& found) {
    bool hit = false;
    auto offer = [&](std::string_view element, float value, bool axis) {
        // The first offer wins, so axes go before buttons and mouse x before y.
        if (hit) return;
        hit = true;
        found = Found{element, value, axis};
    };
    switch (_context.mapType) {
        case ControllerType::Joystick:
            for (const Controller& joystick : player.joysticks()) {
                if (!joystick.enabled || !joystick.isConnected) continue;
                const GameControllerState* pad = input.GetController(joystick.id);
                if (!pad) continue;
                auto previous = std::find_if(_previous.begin(), _previous.end(),
                                             [&](const Previous& p) { return p.id == joystick.id; });
                if (previous == _previous.end()) {
                    // A pad that joins while listening starts from what it holds now.
                    _previous.push_back(Previous{joystick.id, 0});
                    // push_back may reallocate, so the iterator is taken afresh.
                    previous = _previous.end() - 1;
                    baseline = true;
                }
                uint64_t bits = 0;
                const auto axes = ControllerAxisNames();
                for (size_t i = 0; i < axes.size(); ++i) {
                    const float v = pad->GetAxis(axes[i]);
                    if (std::fabs(v) <= kPastHalf) continue;
                    // Two bits per axis, one for each direction: axis 1 at -0.8 sets bit 3.
                    const uint64_t bit = uint64_t{1} << (2 * i + (v < 0.0f ? 1 : 0));
                    bits |= bit;
                    // Only a push that was not there at the last scan counts, so a stick held from
                    // the start must first come back to half or less.
                    if (!baseline && !(previous->bits & bit)) offer(axes[i], v, true);
                }
                previous->bits = bits;
                if (baseline || _axisRow) continue;
                for (std::string_view button : ControllerButtonNames())
                    if (pad->GetButtonDown(button)) offer(button, 1.0f, false);
            }
            break;
        case ControllerType::Keyboard:
            if (baseline || _axisRow) break;
            for (std::string_view key : KeyNames())
                if (input.GetKeyDown(key)) offer(key, 1.0f, false);
            break;
        case ControllerType::Mouse: {
            // There is nothing to record for the mouse, so the first pass skips it.
            if (baseline) break;
            const Vector2 motion = input.mouseDelta() * kMouseAxisPerPixel;
            // Motion has no rest to come back from: any push past half-way counts.
            if (!options.ignoreMouseXAxis && std::fabs(motion.x) > kPastHalf) offer("x", motion.x, true);
            if (!options.ignoreMouseYAxis && std::fabs(motion.y) > kPastHalf) offer("y", motion.y, true);
            if (_axisRow) break;
            constexpr std::string_view kButtons[] = {"left", "right", "middle"};
            for (int b = 0; b < 3; ++b)
                if (input.GetMouseButtonDown(b)) offer(kButtons[b], 1.0f, false);
            break;
        }
        case ControllerType::Custom:
            break;
    }
    return hit;
}

void InputMapper::Bind(InputPlayer& player, const Found& found) {
    ControllerMap* map = player.GetMap(_context.mapType, _context.category, _context.layout);
    // The map is looked up again because it may have gone since Start; then nothing is bound, but
    // Poll still stops.
    if (!map) return;
    ActionElementMap binding;
    binding.action = _context.actionName;
    binding.element = std::string(found.element);
    if (_axisRow) {
        binding.range = AxisRange::Full;
    } else if (found.axis) {
        // Half of an axis: the half that was moved. On an axis action's direction row it is
        // turned, where needed, to push that direction.
        const AxisRange half = found.value < 0.0f ? AxisRange::Negative : AxisRange::Positive;
        binding.range = half;
        const AxisRange wanted =
            _context.actionRange == AxisRange::Negative ? AxisRange::Negative : AxisRange::Positive;
        // On a Positive row, a stick moved to -0.8 binds its Negative half with invert set; on a
        // Negative row the same move needs no invert. Button actions are never inverted.
        binding.invert = _axisAction && half != wanted;
    } else {
        // A key or button gives no direction of its own, so the row decides: Negative stays
        // Negative, the others become Full.
        binding.range = _context.actionRange == AxisRange::Negative ? AxisRange::Negative : AxisRange::Full;
    }
    if (ActionElementMap* replaced = map->FindBinding(_context.replaceBindingId)) {
        // The old id is copied first because the next line overwrites the whole entry; the binding
        // keeps its identity and place in the map.
        binding.id = replaced->id;
        *replaced = binding;
    } else {
        binding.id = player.NextBindingId();
        map->bindings.push_back(binding);
    }
    // The map already holds the binding when the player and then the listeners hear of it.
    player.NotifyBindingsChanged();
    inputMapped.Invoke(binding);
}

void InputMapper::Poll(InputPlayer& player, const InputState& input, float realDelta) {
    if (!_listening) return;
    Found found;
    if (Scan(player, input, false, found)) {
        Bind(player, found);
        Stop();
        return;
    }
    _elapsed += realDelta;
    // A timeout of zero or less never expires. With 1 second and polls of 0.25, the fourth poll
    // without input stops.
    if (options.timeout > 0.0f && _elapsed >= options.timeout) Stop();
}

}  // namespace engine
