#pragma once

#include <functional>
#include <memory>

namespace game {

class PlayerProfile;

/// The game's single front to the game services (sign-in, achievements, the cloud saved game).
/// Members so far: `SaveToCloud`, whose signed-out branch is all there is until sign-in exists.
class SocialManager {
public:
    /// Commits the profile as the cloud saved game "Autosave"; `callback` (optional) receives
    /// true when the commit succeeded. With no profile, or while the player is not signed in,
    /// logs a warning and calls back false.
    static void SaveToCloud(std::shared_ptr<PlayerProfile> playerProfile,
                            std::function<void(bool)> callback = nullptr);
};

}  // namespace game
