#include "game/camera/RegisterCamera.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/camera/CameraShakeSource.h"
#include "game/controls/ControllerConnectionConfirmationDialog.h"
#include "game/controls/VirtualJoystick.h"

namespace game {

void RegisterCamera(engine::TypeRegistry& r) {
    r.Register<CameraShakeSource>("CameraShakeSource");
    r.Register<ControllerConnectionConfirmationDialog>("ControllerConnectionConfirmationDialog");
    r.Register<VirtualJoystick>("VirtualJoystick");
}

}  // namespace game
