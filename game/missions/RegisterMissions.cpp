#include "game/missions/RegisterMissions.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/missions/TutorialController.h"

namespace game {

void RegisterMissions(engine::TypeRegistry& r) {
    r.Register<MissionController>("MissionController");
    r.Register<MissionDefinition>("MissionDefinition");
    r.Register<TutorialController>("TutorialController");
}

}  // namespace game
