/*
 * Looks up one input module through a chain of fallbacks, checking each step for null, and keeps
 * no state between calls.
 */
#include "game/shell/PlayerInputModule.h"

#include "engine/ui/EventSystem.h"
#include "game/shell/GameController.h"
#include "game/shell/GameControllerPersistent.h"

namespace game {

engine::UIInputModule* FindPlayerInputModule() {
    GameController* application = GameController::instance.get();
    if (GameControllerPersistent* companion = application ? application->persistentInstance() : nullptr)
        if (auto* module = companion->gameObject().GetComponentInChildren<engine::UIInputModule>(true))
            return module;
    // Also reached when the companion exists but has no module beneath it.
    engine::EventSystem* events = engine::EventSystem::current();
    return events ? events->currentInputModule() : nullptr;
}

}  // namespace game
