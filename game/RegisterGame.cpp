#include "game/RegisterGame.h"

namespace game {

void RegisterGame(engine::TypeRegistry& registry) { (void)registry; }

}  // namespace game
