#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/shell/Achievement.h"
#include "game/shell/AchievementsPage.h"
#include "game/shell/services/AchievementType.h"
#include "game/shell/services/GameServices.h"

namespace game {

class PlayerProfile;

/// The game's single front to the game services: sign-in, achievement progress and the cloud
/// saved game "Autosave". It lives on the application controller's persistent companion, so
/// the achievement table built by a sign-in lasts the whole run. On its first frame it signs
/// in and, with a saves folder, loads the cloud saved game once; the campaign map waits for
/// that load (`StartupCloudLoadFinished`).
class SocialManager : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SocialManager>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_achievementDefinitions", &SocialManager::_achievementDefinitions);
        f.Field("_achievementsPage", &SocialManager::_achievementsPage);
    }
    static constexpr const char* SavedGameName = "Autosave";

    static inline engine::Ref<SocialManager> instance;

    [[nodiscard]] bool initialized() const { return _services.initialized(); }
    [[nodiscard]] bool authenticating() const { return _authenticating; }
    [[nodiscard]] bool authenticated() const { return _services.IsAuthenticated(); }
    GameServices& services() { return _services; }
    const std::vector<engine::Ref<Achievement>>& achievementDefinitions() const {
        return _achievementDefinitions;
    }
    /// The definition of `type` in the table a sign-in built, or null.
    Achievement* GetAchievement(AchievementType type) const;
    AchievementsPage* achievementsPage() const { return _achievementsPage.get(); }

    /// Configures (saved games enabled) and activates the services once.
    bool Initialize();
    /// Signs in; with `interactiveIfSilentFails`, a failed silent attempt is retried once
    /// interactively. `callback` (optional) gets the outcome.
    void Authenticate(bool silent, bool interactiveIfSilentFails, std::function<void(bool)> callback);
    /// Opens the achievements page, signing in first when needed.
    void ShowAchievementsUI();
    /// Adds `value` to the achievement's count and reports it; nothing before a sign-in.
    void AddProgress(AchievementType achievementType, int value);

    /// Commits the profile as the cloud saved game; `callback` (optional) gets true when the
    /// commit succeeded.
    static void SaveToCloud(std::shared_ptr<PlayerProfile> playerProfile,
                            std::function<void(bool)> callback = nullptr);
    /// Reads the cloud saved game, merges it with the save file's profile and makes the result
    /// the application controller's, the save file's and the cloud's.
    void LoadFromCloud(std::function<void(bool)> callback);
    void DeleteSavedGame();
    /// The conflict handler of every open: the two versions and the game's profile merged,
    /// written to the save file and made the controller's.
    static void MergeSavedGames(ConflictResolver& resolver, const SavedGameMetadataPtr& originalMetadata,
                                const engine::Bytes& originalData,
                                const SavedGameMetadataPtr& unmergedMetadata,
                                const engine::Bytes& unmergedData);
    /// The union of both profiles' records, each field the larger, and the longer play time,
    /// in the profile with more records (on a tie `playerProfileB`); its star total recomputed.
    static std::shared_ptr<PlayerProfile> MergeSavedGames(std::shared_ptr<PlayerProfile> playerProfileA,
                                                          std::shared_ptr<PlayerProfile> playerProfileB);
    /// Whether the start-up's cloud load has called back (true without a manager or a folder).
    static bool StartupCloudLoadFinished();
    /// "Saved Game at {0}" with the local date and time.
    static std::string SavedGameDescription();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    static void ResetStaticState();

private:
    void CompleteSignIn(bool silent, bool interactiveIfSilentFails, std::function<void(bool)> callback,
                        bool success, const std::string& message);

    std::vector<engine::Ref<Achievement>> _achievementDefinitions;
    engine::Ref<AchievementsPage> _achievementsPage;
    bool _authenticating = false;
    bool _isInstance = false;
    bool _startupCloudLoadFinished = false;
    std::unique_ptr<std::map<AchievementType, engine::Ref<Achievement>>> _achievementMap;
    GameServices _services;
    // The profile a conflict handler merged during the open under way: the commit writes it.
    static inline std::shared_ptr<PlayerProfile> _mergedByConflictHandler;
};

}  // namespace game
