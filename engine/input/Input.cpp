#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

const InputState& Input::state() {
    return InputSystem::Current().state();
}

}  // namespace engine
