#include "game/shell/services/SocialManager.h"

#include "game/shell/StabilityAPI.h"

namespace game {

void SocialManager::SaveToCloud(std::shared_ptr<PlayerProfile> playerProfile,
                                std::function<void(bool)> callback) {
    if (!playerProfile)
        StabilityAPI::Log(LogEntrySeverity::Warning,
                          "[Saved Games] SaveToCloud failed. Player profile is null.");
    else
        // No sign-in exists yet, so the player is never authenticated.
        StabilityAPI::Log(LogEntrySeverity::Warning,
                          "[Saved Games] SaveToCloud failed. Player not authenticated.");
    if (callback) callback(false);
}

}  // namespace game
