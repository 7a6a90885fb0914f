/*
 * Hands the one registry to the registration function of each subsystem in turn; a new subsystem
 * takes part once its include and its call are added here.
 */
#include "game/RegisterGame.h"

#include "game/camera/RegisterCamera.h"
#include "game/combat/RegisterCombat.h"
#include "game/fx/RegisterFx.h"
#include "game/missions/RegisterMissions.h"
#include "game/shell/RegisterShell.h"
#include "game/ui/RegisterUI.h"

namespace game {

void RegisterGame(engine::TypeRegistry& registry) {
    // In the order of the subsystems.
    RegisterShell(registry);
    RegisterCombat(registry);
    RegisterMissions(registry);
    RegisterCamera(registry);
    RegisterUI(registry);
    RegisterFx(registry);
}

}  // namespace game
