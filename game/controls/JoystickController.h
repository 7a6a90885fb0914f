#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/input/MapEnabler.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace game {

class MissionController;

/// The controller layer: each frame it picks the interaction mode that fits the situation and
/// enables that mode's rule set of player 0 (the other four off), asks once per run whether a
/// detected controller should be used, keeps the controller's focus visible in menus, turns
/// mapped actions into the presses the touch interface makes (the gunner display's buttons,
/// the start-wave button, the menu, the objectives panel) and shows the controller cursor in
/// the preparation stage. The actions come from the keyboard and the mouse too, with or
/// without a controller; none is dispatched under an overlay dialog or while paused. Also the
/// shared test whether a usable controller is connected.
class JoystickController : public engine::Behaviour {
public:
    enum class InteractionMode { None = 0, Touch = 1, CampaignMap = 2, UI = 3, TD = 4, FPS = 5 };

    static void Describe(engine::Fields<JoystickController>& f) {
        f.Base<engine::Behaviour>();
        f.Field("canvasVirtualCursor", &JoystickController::canvasVirtualCursor);
    }
    engine::Ref<engine::Canvas> canvasVirtualCursor;  ///< holds the controller cursor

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

    InteractionMode interactionMode() const { return _interactionMode; }
    /// The mode for the situation (first match): Touch without a controller; UI under an
    /// overlay dialog; CampaignMap on the map; UI outside a running mission; FPS in the
    /// conflict stage; in preparation UI while the build menu is open, else TD.
    static InteractionMode GetDesiredInteractionMode(bool connected);
    /// Enables the mode's rule set and disables the other four (None: all off), then applies
    /// them. A value outside the enumeration throws `ArgumentOutOfRangeError` on "interactionMode".
    void SetInteractionMode(InteractionMode mode);

    /// The stop a station step leads to: `current` + `step` wrapped into 0..count-1 (floored),
    /// the last for "previous" and the first for "next" without a current stop, and -1 (no
    /// move) without stops.
    static int StepStationIndex(int current, int count, int step);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void UpdateSelection(bool usable);
    void UpdateGeneralControls();
    void UpdateMissionControls();
    bool PressedOnInterfaceControl();
    void PressStartWaveButton(MissionController& mission);
    void UpdateVirtualCursor();
    void TrySelectWeapon(int index);
    void SetCursorVisible(bool visible);
    void MoveToStation(int step);
    engine::EventSystem* eventSystem();

    static inline std::optional<bool> _blockControllerControls;
    static inline bool _isAnyJoystickConnected = false;
    static inline int64_t _isAnyJoystickConnectedFrameCount = -1;
    static inline const engine::World* _cachedWorld = nullptr;

    // Which of the five rule sets start-up found. They are switched by tag: the map enabler's
    // list may grow and shrink (the remapping page's temporary set), so no pointer is kept.
    bool _ruleSetFound[5] = {false, false, false, false, false};
    InteractionMode _interactionMode = InteractionMode::None;
    engine::Ref<engine::EventSystem> _eventSystem;
    engine::Ref<engine::GameObject> _previousSelectedElement;
};

}  // namespace game
