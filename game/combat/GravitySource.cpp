#include "game/combat/GravitySource.h"

#include "game/shell/StabilityAPI.h"
#include "game/shell/foundation/Errors.h"

namespace game {

void GravitySource::OnCreate() {
    // Logged as the error it is rather than thrown: a throw here would end the scene's load.
    StabilityAPI::Log(NotImplementedError("GravitySource: the method or operation is not implemented."),
                      this);
    SetEnabled(false);
}

}  // namespace game
