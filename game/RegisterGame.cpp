#include "game/RegisterGame.h"

#include "game/shell/RegisterShell.h"

namespace game {

void RegisterGame(engine::TypeRegistry& registry) {
    RegisterShell(registry);
}

}  // namespace game
