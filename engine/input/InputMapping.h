#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputMapper.h"
#include "engine/input/InputPlayer.h"
#include "engine/serialize/PersistentEvent.h"

namespace engine {

/// The input-mapping layer of a world: player 0 (the game's only player) with its actions,
/// maps and rule sets from the input configuration, and the game controllers the raw input
/// reports. Created on first use with the shipped configuration (`InputConfig::Shipped`).
///
/// Each frame, in `World::RunFrame`'s "input sources updating" step (after the raw input of the
/// frame is applied, before the scene loads, the interface and the fixed steps):
///  1. controllers the raw input connected this frame join the known joysticks, enabled;
///     while `autoAssignJoysticks` is on they are assigned to player 0, else they stay
///     unassigned; `controllerConnected` is raised. Gone ones leave and raise
///     `controllerDisconnected`;
///  2. `inputSourcesUpdating` is raised: custom controllers write their axes then;
///  3. player 0's actions are evaluated.
class InputMapping : public WorldService {
public:
    static InputMapping& Of(World& world);
    static InputMapping& Current() { return Of(World::Current()); }

    InputMapping();
    ~InputMapping() override;

    InputPlayer& player() { return _player; }
    /// Player `id`: only 0 exists (misuse asserts).
    InputPlayer& GetPlayer(int id);

    /// Replaces the configuration (tests, tools); the joysticks stay.
    void Configure(const InputConfig& config) { _player.Configure(config); }

    bool autoAssignJoysticks() const { return _autoAssign; }
    /// Switching on assigns the unassigned joysticks to player 0 at once.
    void SetAutoAssignJoysticks(bool value);
    /// Enables or disables every known joystick, assigned or not.
    void SetAllJoysticksEnabled(bool enabled);
    /// Joysticks connected but not assigned to any player.
    const std::vector<Controller>& unassignedJoysticks() const { return _unassigned; }

    Event<const Controller&> controllerConnected;
    Event<const Controller&> controllerDisconnected;
    /// Raised once a frame before the actions are evaluated: feed custom controllers here.
    Event<> inputSourcesUpdating;

    void OnInputSourcesUpdating() override;

    /// The player's rebound joystick maps, kept in the data folder ("controllerMaps.json",
    /// `InputUserData`): read when the layer is created, over the shipped ones.
    static std::filesystem::path UserDataPath();
    /// Writes the player's joystick maps to `UserDataPath()`; false (logged) when it fails.
    bool SaveUserData();
    /// Gives the joystick maps back their shipped bindings and forgets the stored ones.
    void RestoreDefaultJoystickMaps();

    /// Input mappers listening: polled after the actions are evaluated (`InputMapper`).
    void StartPolling(InputMapper& mapper);
    void StopPolling(InputMapper& mapper);

private:
    void SyncJoysticks();
    std::vector<InputMapper*> _mappers, _polling;

    InputPlayer _player;
    std::vector<Controller> _unassigned;
    bool _autoAssign = true;
    World* _world = nullptr;
};

}  // namespace engine
