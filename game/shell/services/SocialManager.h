#pragma once

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/shell/services/AchievementType.h"

namespace game {

class PlayerProfile;

/// The game's single front to the game services (sign-in, achievements, the cloud saved game).
/// Members so far: `SaveToCloud`, whose signed-out branch is all there is until sign-in exists,
/// what the application controller uses (`instance`, the sign-in flags, `Authenticate`,
/// `LoadFromCloud`) and `AddProgress`; with no game-services package yet it is never initialized, and its
/// operations report failure.
class SocialManager : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SocialManager>& f) { f.Base<engine::Behaviour>(); }
    static inline engine::Ref<SocialManager> instance;

    /// Commits the profile as the cloud saved game "Autosave"; `callback` (optional) receives
    /// true when the commit succeeded. With no profile, or while the player is not signed in,
    /// logs a warning and calls back false.
    static void SaveToCloud(std::shared_ptr<PlayerProfile> playerProfile,
                            std::function<void(bool)> callback = nullptr);

    [[nodiscard]] bool initialized() const { return _initialized; }
    [[nodiscard]] bool authenticating() const { return _authenticating; }
    [[nodiscard]] bool authenticated() const { return _authenticated; }
    void Authenticate(bool silent, bool interactiveIfSilentFails, std::function<void(bool)> callback) {
        (void)silent;
        (void)interactiveIfSilentFails;
        if (callback) callback(false);
    }
    /// The game services' achievements screen, signing in first when not signed in; with no
    /// game-services package the sign-in fails and a warning says so.
    void ShowAchievementsUI() {
        if (_authenticated) return;
        Authenticate(false, true, [](bool success) {
            if (!success) engine::Log::Warning("[SocialManager] Achievements are not available: not signed in.");
        });
    }
    void LoadFromCloud(std::function<void(bool)> callback) {
        if (callback) callback(false);
    }
    /// Adds `value` to the achievement's progress and reports it; before a successful sign-in
    /// (so far always) it counts nothing.
    void AddProgress(AchievementType achievementType, int value) {
        (void)achievementType;
        (void)value;
    }

private:
    bool _initialized = false;
    bool _authenticating = false;
    bool _authenticated = false;
};

}  // namespace game
