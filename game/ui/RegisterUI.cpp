#include "game/ui/RegisterUI.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/ui/hud/EnemySpawnerVisualizer.h"
#include "game/ui/hud/CrosshairHub.h"
#include "game/ui/hud/FloatingScoreOverview.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "game/ui/hud/LaserCrosshair.h"
#include "game/ui/hud/EnemyApproachProgressBars.h"
#include "game/ui/hud/NotificationDisplay.h"
#include "game/ui/hud/ObjectivesOverview.h"
#include "game/ui/hud/WaveCompletedAnimation.h"
#include "game/ui/hud/WaveNumberDisplay.h"
#include "game/ui/kit/AutoSelectElement.h"
#include "game/ui/kit/Dialog.h"
#include "game/ui/kit/DialogContext.h"
#include "game/ui/kit/RadialMenu.h"
#include "game/ui/kit/RadialMenuItem.h"
#include "game/ui/menus/CreditsDisplay.h"
#include "game/ui/menus/Menu.h"
#include "game/ui/menus/MissionStatePresenter.h"
#include "game/ui/menus/MissionUnlocksDetails.h"

namespace game {

void RegisterUI(engine::TypeRegistry& r) {
    r.Register<DialogContext>("DialogContext");
    r.Register<Dialog>("Dialog");
    r.Register<Menu>("Menu");
    r.Register<CreditsDisplay>("CreditsDisplay");
    r.Register<MissionUnlocksDetails>("MissionUnlocksDetails");
    r.Register<MissionStatePresenter>("MissionStatePresenter");
    // Heads-up display.
    r.Register<FloatingScoreOverview>("FloatingScoreOverview");
    r.Register<NotificationDisplay>("NotificationDisplay");
    r.Register<EnemyApproachProgressBars>("EnemyApproachProgressBars");
    r.Register<ObjectivesOverview>("ObjectivesOverview");
    r.Register<WaveNumberDisplay>("WaveNumberDisplay");
    r.Register<WaveCompletedAnimation>("WaveCompletedAnimation");
    r.Register<EnemySpawnerVisualizer>("EnemySpawnerVisualizer");
    r.Register<GunnerCameraGui>("GunnerCameraGui");
    r.Register<CrosshairHub>("CrosshairHub");
    r.Register<LaserCrosshair>("LaserCrosshair");
    r.Register<AutoSelectElement>("AutoSelectElement");
    r.Register<RadialMenu>("RadialMenu");
    r.Register<RadialMenuItem>("RadialMenuItem");
}

}  // namespace game
