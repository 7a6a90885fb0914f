#include "game/fx/devtools/RegisterDevtools.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/fx/devtools/VirtualConsole.h"
#include "game/fx/devtools/VirtualConsoleInitializer.h"

namespace game {

void RegisterDevtools(engine::TypeRegistry& r) {
    r.Register<VirtualConsole>("VirtualConsole");
    r.Register<VirtualConsoleInitializer>("VirtualConsoleInitializer");
}

}  // namespace game
