#include "game/controls/JoystickController.h"

#include "engine/input/InputMapping.h"

namespace game {

bool JoystickController::IsAnyJoystickConnected(bool ignoreBlock) {
    const int64_t frame = engine::Time::frameCount();
    engine::World& world = engine::World::Current();
    if (frame != _isAnyJoystickConnectedFrameCount || &world != _cachedWorld) {
        _isAnyJoystickConnectedFrameCount = frame;
        _cachedWorld = &world;
        _isAnyJoystickConnected = false;
        for (const engine::Controller& j : engine::InputMapping::Of(world).player().joysticks())
            if (j.enabled && j.isConnected) {
                _isAnyJoystickConnected = true;
                break;
            }
    }
    if (!ignoreBlock && (!_blockControllerControls || *_blockControllerControls)) return false;
    return _isAnyJoystickConnected;
}

void JoystickController::ResetStaticState() {
    _blockControllerControls.reset();
    _isAnyJoystickConnected = false;
    _isAnyJoystickConnectedFrameCount = -1;
    _cachedWorld = nullptr;
}

}  // namespace game
