#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The controller layer's per-frame mode switch. Members so far: the shared test whether a
/// usable game controller is connected and the answer to the controller question (the mode
/// switch and the action dispatch come with the controls).
class JoystickController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<JoystickController>& f) { f.Base<engine::Behaviour>(); }

    /// True when player 0 has a joystick that is enabled and connected; unless `ignoreBlock`,
    /// also only while the controller question was answered with "use controllers". The
    /// hardware is looked at once a frame, whoever asks.
    static bool IsAnyJoystickConnected(bool ignoreBlock = false);
    /// The answer to the controller question: unset (not answered), false (use controllers),
    /// true (touch only). Lasts for the run; never stored.
    static std::optional<bool> blockControllerControls() { return _blockControllerControls; }
    static void SetBlockControllerControls(std::optional<bool> value) { _blockControllerControls = value; }
    /// Forgets the run's answer and cache (tests run several worlds in one process).
    static void ResetStaticState();

private:
    static inline std::optional<bool> _blockControllerControls;
    static inline bool _isAnyJoystickConnected = false;
    static inline int64_t _isAnyJoystickConnectedFrameCount = -1;
    static inline const engine::World* _cachedWorld = nullptr;
};

}  // namespace game
