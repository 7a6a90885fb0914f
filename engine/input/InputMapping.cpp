/*
 * Keeps one input layer per world, made on first request and stored as a world service. Each frame
 * it matches its joystick lists to the pads in the raw input state, lets listeners feed custom
 * controllers, evaluates the player's actions and then polls the listening mappers. That order
 * matters, because actions read the joystick list and mappers run on input that has already been
 * evaluated. A joystick sits either in the player's list or in the unassigned one, and both are
 * kept up by the same sync.
 */
#include "engine/input/InputMapping.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputUserData.h"
#include "engine/platform/Paths.h"

namespace engine {

InputMapping& InputMapping::Of(World& world) {
    if (auto* s = world.GetService<InputMapping>()) return *s;
    auto owned = std::make_unique<InputMapping>();
    InputMapping* s = owned.get();
    // The constructor has no world to work with, so this must be set before SyncJoysticks, which
    // reads the input state through it.
    s->_world = &world;
    world.AddService(std::move(owned));
    // Created mid-frame by a first reader: this frame's actions are valid at once.
    s->SyncJoysticks();
    // A zero delta fills in the actions without adding any active time for a frame that is already
    // under way.
    s->_player.Evaluate(InputSystem::Of(world).state(), 0.0f);
    return *s;
}

InputMapping::InputMapping() {
    _player.Configure(InputConfig::Shipped());
    _unassigned.reserve(8);
    _player.joysticks().reserve(8);
    _mappers.reserve(4);
    _polling.reserve(4);
    // Loading comes after Configure because the stored bindings go over the shipped maps, which
    // must exist by then.
    InputUserData::Load(_player, UserDataPath());
}

InputMapping::~InputMapping() {
    // Detach must not call StopPolling here: erasing from _mappers would invalidate this loop's
    // iterators.
    for (InputMapper* m : _mappers) m->Detach();
}

std::filesystem::path InputMapping::UserDataPath() {
    return Paths::persistentDataPath() / InputUserData::kFileName;
}

bool InputMapping::SaveUserData() {
    return InputUserData::Save(_player, UserDataPath());
}

void InputMapping::RestoreDefaultJoystickMaps() {
    _player.RestoreDefaultMaps(ControllerType::Joystick);
    std::error_code ec;
    // A file that does not exist is no error for remove, so the warning is logged only when a real
    // removal fails.
    std::filesystem::remove(UserDataPath(), ec);
    if (ec)
        Log::Warning(UserDataPath().string() + ": the stored controller maps cannot be removed (" +
                     ec.message() + ")");
}

// Adding a mapper twice has no effect, so it is polled at most once a frame.
void InputMapping::StartPolling(InputMapper& mapper) {
    if (std::find(_mappers.begin(), _mappers.end(), &mapper) == _mappers.end()) _mappers.push_back(&mapper);
}

void InputMapping::StopPolling(InputMapper& mapper) {
    _mappers.erase(std::remove(_mappers.begin(), _mappers.end(), &mapper), _mappers.end());
}

InputPlayer& InputMapping::GetPlayer(int id) {
    assert(id == 0 && "the input-mapping layer has one player, 0");
    return _player;
}

// Switching off affects only joysticks that connect later; those the player already has stay
// assigned.
void InputMapping::SetAutoAssignJoysticks(bool value) {
    _autoAssign = value;
    if (!value) return;
    for (Controller& c : _unassigned) _player.joysticks().push_back(std::move(c));
    _unassigned.clear();
}

void InputMapping::SetAllJoysticksEnabled(bool enabled) {
    for (Controller& c : _player.joysticks()) c.enabled = enabled;
    for (Controller& c : _unassigned) c.enabled = enabled;
}

void InputMapping::SyncJoysticks() {
    const InputState& input = InputSystem::Of(*_world).state();
    auto known = [&](int id) {
        auto same = [id](const Controller& c) { return c.id == id; };
        return std::any_of(_player.joysticks().begin(), _player.joysticks().end(), same) ||
               std::any_of(_unassigned.begin(), _unassigned.end(), same);
    };
    // Gone first, so a controller id that SDL hands out again joins as a new one.
    for (auto* list : {&_player.joysticks(), &_unassigned})
        for (size_t i = 0; i < list->size();) {
            // The index advances only past a pad that is kept. With ids 3 and 5, erasing 3 moves 5
            // to index 0, where it is checked next.
            if (input.GetController((*list)[i].id)) {
                ++i;
                continue;
            }
            // Moved out before the erase, so listeners get a valid object that is no longer in
            // either list.
            Controller gone = std::move((*list)[i]);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            gone.isConnected = false;
            controllerDisconnected.Invoke(gone);
        }
    for (const GameControllerState& pad : input.controllers()) {
        if (known(pad.id)) continue;
        Controller c;
        c.type = ControllerType::Joystick;
        c.id = pad.id;
        c.name = pad.name;
        auto& list = _autoAssign ? _player.joysticks() : _unassigned;
        list.push_back(std::move(c));
        controllerConnected.Invoke(list.back());
    }
}

void InputMapping::OnInputSourcesUpdating() {
    SyncJoysticks();
    inputSourcesUpdating.Invoke();
    const InputState& input = InputSystem::Of(*_world).state();
    // Unscaled time keeps active times and mapper time-outs running when the game's time scale
    // changes.
    const float realDelta = _world->clock().unscaledDeltaTime;
    _player.Evaluate(input, realDelta);
    // A mapper's events may stop it or start another: poll a copy, skipping the ones gone.
    _polling = _mappers;
    // A mapper started by an event during this loop is not in the copy, so its first poll comes
    // next frame.
    for (InputMapper* m : _polling)
        if (std::find(_mappers.begin(), _mappers.end(), m) != _mappers.end())
            m->Poll(_player, input, realDelta);
}

}  // namespace engine
