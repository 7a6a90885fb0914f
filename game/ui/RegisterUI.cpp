#include "game/ui/RegisterUI.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/ui/kit/Dialog.h"
#include "game/ui/kit/DialogContext.h"
#include "game/ui/menus/CreditsDisplay.h"
#include "game/ui/menus/Menu.h"
#include "game/ui/menus/MissionUnlocksDetails.h"

namespace game {

void RegisterUI(engine::TypeRegistry& r) {
    r.Register<DialogContext>("DialogContext");
    r.Register<Dialog>("Dialog");
    r.Register<Menu>("Menu");
    r.Register<CreditsDisplay>("CreditsDisplay");
    r.Register<MissionUnlocksDetails>("MissionUnlocksDetails");
}

}  // namespace game
