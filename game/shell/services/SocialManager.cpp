/*
 * Keeps one live manager that signs the player in, binds the achievement definitions, and moves
 * the profile between the running game, the save file and the saves folder. The services answer
 * from `Pump`, which `OnFrame` calls, so each step of a load or save continues in a callback of
 * the step before. A load opens the saved game, reads it, merges it with the save file and then
 * saves the result back. When an open meets a conflict, `MergeSavedGames` settles it and may leave
 * the result in the static `_mergedByConflictHandler`; a save uploads that profile, while a load
 * or delete drops it.
 */
#include "game/shell/services/SocialManager.h"

#include <ctime>

#include "engine/platform/PlayerPrefs.h"
#include "game/shell/Achievement.h"
#include "game/shell/AchievementsPage.h"
#include "game/shell/GameController.h"
#include "game/shell/PlayerProfile.h"
#include "game/shell/StabilityAPI.h"

namespace game {

namespace {

void Info(const std::string& message) {
    StabilityAPI::Log(LogEntrySeverity::Info, message);
}

// A null profile gives empty text, so the log lines that use it need no check of their own.
std::string MissionCount(const std::shared_ptr<PlayerProfile>& profile) {
    return profile ? std::to_string(profile->missions.Count()) : std::string();
}

std::string StatusLine(const char* operation, SavedGameRequestStatus status) {
    return std::string("[Saved Games] ") + operation + " status=" + ToString(status);
}

// The profile in the bytes, or null when there are none or they cannot be decoded (logged).
std::shared_ptr<PlayerProfile> Decode(const engine::Bytes& bytes) {
    // Empty bytes are what a game without any saved version reads as, so they are not logged as a
    // decoding failure.
    if (bytes.empty()) return nullptr;
    try {
        return PlayerProfile::FromByteArray(bytes);
    } catch (const std::exception& e) {
        StabilityAPI::Log(e);
        Info(std::string("[Saved Games] Could not decode cloud saved game data. Reason: ") + e.what());
        return nullptr;
    }
}

// `MergeSavedGames` has two overloads, and the cast picks the one that takes a resolver; a
// `std::function` could not choose between them from the bare name.
ConflictHandler ConflictHandlerOfGame() {
    using Handler = void (*)(ConflictResolver&, const SavedGameMetadataPtr&, const engine::Bytes&,
                             const SavedGameMetadataPtr&, const engine::Bytes&);
    return static_cast<Handler>(&SocialManager::MergeSavedGames);
}

// Gives code that has no manager object at hand the services of the live one, or null when there
// is none.
GameServices* Services() {
    SocialManager* social = SocialManager::instance.get();
    return social ? &social->services() : nullptr;
}

// The game's profile merged with `side` becomes the controller's and the save file's.
std::shared_ptr<PlayerProfile> MergeIntoGame(std::shared_ptr<PlayerProfile> side) {
    GameController* game = GameController::instance.get();
    // With no running game or no profile in it, the side comes back unchanged and nothing is
    // stored.
    if (!game || !game->playerProfile) return side;
    // The game's profile goes in as the second argument, which wins a tie in the mission count, so
    // with equal counts the game keeps the object it already has.
    std::shared_ptr<PlayerProfile> merged =
        SocialManager::MergeSavedGames(std::move(side), game->playerProfile);
    game->playerProfile = merged;
    return merged;
}

}  // namespace

// Drops what would otherwise carry over in static members, including a merged profile that no save
// has picked up yet.
void SocialManager::ResetStaticState() {
    instance = nullptr;
    _mergedByConflictHandler = nullptr;
    Achievement::ResetStaticState();
}

std::string SocialManager::SavedGameDescription() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // `strftime` returns 0 when the text does not fit and then leaves the buffer's contents
    // unspecified, so it is made an empty string.
    if (std::strftime(text, sizeof text, "%c", &local) == 0) text[0] = '\0';
    return std::string("Saved Game at ") + text;
}

// ---------------------------------------------------------------- lifecycle

void SocialManager::OnCreate() {
    // A second copy destroys its own object and returns before `_isInstance` is set; `OnStart` and
    // `OnDestroy` test that flag and leave the live manager's state alone.
    if (SocialManager* live = instance.get(); live && live != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _isInstance = true;
    instance = this;
    // The page is looked up when the screen is asked for, not here, so a page that is gone by then
    // is simply not shown.
    _services.showAchievementsScreen = [this] {
        if (AchievementsPage* page = _achievementsPage.get()) page->Show(*this);
    };
}

void SocialManager::OnDestroy() {
    if (!_isInstance) return;  // a second copy: the live manager keeps its definitions bound
    // The definitions are shared assets that outlive this manager and its services.
    for (const engine::Ref<Achievement>& definition : _achievementDefinitions)
        if (Achievement* a = definition.get()) a->Unbind();
    if (instance == this) instance = nullptr;
}

// Signs in and then loads the cloud save. Each path that ends early has to set
// `_startupCloudLoadFinished`, or code waiting on `StartupCloudLoadFinished` would wait forever.
void SocialManager::OnStart() {
    if (!_isInstance) return;
    try {
        if (!initialized() && !Initialize()) {
            StabilityAPI::Log(LogEntrySeverity::Error,
                              "[SocialManager] Initial authentication skipped. Initialization failed.");
            _startupCloudLoadFinished = true;
            return;
        }
        Authenticate(true, true, [this](bool success) {
            if (success)
                Info("[SocialManager] Initial authentication successful.");
            else
                StabilityAPI::Log(LogEntrySeverity::Error, "[SocialManager] Initial authentication failed.");
            // Without a saves folder there is nothing to load, so the wait ends here even though
            // the sign-in succeeded.
            if (!success || !_services.savedGamesAvailable()) {
                _startupCloudLoadFinished = true;
                return;
            }
            // Another machine's progress comes in before the campaign map shows.
            LoadFromCloud([this](bool) { _startupCloudLoadFinished = true; });
        });
    } catch (const std::exception& e) {
        StabilityAPI::Log(e, &gameObject());
        _startupCloudLoadFinished = true;
    }
}

void SocialManager::OnFrame() {
    // Sign-in, loads and saves move on only through this call. Each chained request takes another
    // frame, because a request posted from a completion waits for the next `Pump`.
    _services.Pump();
}

// Without a manager no load will ever run, so the answer is true and nobody is kept waiting.
bool SocialManager::StartupCloudLoadFinished() {
    const SocialManager* social = instance.get();
    return !social || social->_startupCloudLoadFinished;
}

// ---------------------------------------------------------------- sign-in

bool SocialManager::Initialize() {
    if (initialized()) return true;
    try {
        _services.SetDebugLogging(false);
        _services.Initialize(true);
        return true;
    } catch (const std::exception& e) {
        StabilityAPI::Log(e, &gameObject());
        return false;
    }
}

void SocialManager::Authenticate(bool silent, bool interactiveIfSilentFails,
                                 std::function<void(bool)> callback) {
    if (!initialized()) Initialize();
    // One sign-in at a time: a call made meanwhile is told false at once and is not queued behind
    // the running one. An existing sign-in likewise answers at once, so a caller must be ready for
    // its callback to run before this method returns.
    if (_authenticating) {
        if (callback) callback(false);
        return;
    }
    if (authenticated()) {
        if (callback) callback(true);
        return;
    }
    _authenticating = true;
    try {
        _services.Authenticate(
            silent, [this, silent, interactiveIfSilentFails, callback](bool success, std::string message) {
                CompleteSignIn(silent, interactiveIfSilentFails, callback, success, message);
            });
    } catch (const std::exception& e) {
        // Cleared because no completion will come after a throw, and the flag left set would make
        // each later sign-in fail.
        _authenticating = false;
        StabilityAPI::Log(e, &gameObject());
        if (callback) callback(false);
    }
}

void SocialManager::CompleteSignIn(bool silent, bool interactiveIfSilentFails,
                                   std::function<void(bool)> callback, bool success,
                                   const std::string& message) {
    // Cleared before anything else, since the retry below calls `Authenticate` again and would be
    // refused while the flag is set.
    _authenticating = false;
    if (!success) {
        StabilityAPI::Log(LogEntrySeverity::Warning, "[SocialManager] Login NOT successful! -> " + message);
        if (silent && interactiveIfSilentFails) {
            // The retry passes false for both flags, so a second failure ends in the callback:
            // there are at most two attempts.
            Authenticate(false, false, std::move(callback));
            return;
        }
        if (callback) callback(false);
        return;
    }
    Info("[SocialManager] Login successful! Reason: " + message);
    // The definitions are bound once the stored achievements are in, so counts go on from them.
    Achievement::InitializeNativeAchievements(_services, [this, callback = std::move(callback)] {
        // Filled on the side and moved into `_achievementMap` when complete, so that lookups find
        // either no map or a finished one.
        auto map = std::make_unique<std::map<AchievementType, engine::Ref<Achievement>>>();
        for (const engine::Ref<Achievement>& definition : _achievementDefinitions) {
            Achievement* a = definition.get();
            if (!a) continue;
            // The first definition of a type wins. A later one is not initialised either, which
            // keeps two definitions from counting for the same type.
            if (map->contains(a->achievementType())) {
                StabilityAPI::Log(LogEntrySeverity::Error,
                                  std::string("[SocialManager] A second achievement of type '") +
                                      AchievementTypeName(a->achievementType()) + "' ('" + a->id() +
                                      "') is skipped.");
                continue;
            }
            a->Initialize(_services);
            map->emplace(a->achievementType(), a);
        }
        _achievementMap = std::move(map);
        Info("[SocialManager] The '_achievementMap' has been initialized.");
        if (callback) callback(true);
    });
}

// ---------------------------------------------------------------- achievements

void SocialManager::ShowAchievementsUI() {
    // A player who is not signed in is asked to sign in first, and the screen opens only if that
    // works; a failure shows nothing.
    if (authenticated()) {
        _services.ShowAchievementsUI();
        return;
    }
    Authenticate(false, false, [this](bool success) {
        if (success) _services.ShowAchievementsUI();
    });
}

Achievement* SocialManager::GetAchievement(AchievementType type) const {
    // There is no map until a sign-in has completed, so callers have to expect null then as well
    // as for a type without a definition.
    if (!_achievementMap) return nullptr;
    auto it = _achievementMap->find(type);
    return it == _achievementMap->end() ? nullptr : it->second.get();
}

void SocialManager::AddProgress(AchievementType achievementType, int value) {
    // Progress made before the sign-in has completed is dropped without a log line; a type that is
    // missing from an existing map is logged as an error.
    if (!_achievementMap) return;
    auto it = _achievementMap->find(achievementType);
    if (it == _achievementMap->end() || !it->second) {
        StabilityAPI::Log(LogEntrySeverity::Error, std::string("[SocialManager] Achievement '") +
                                                       AchievementTypeName(achievementType) + "' not found.");
        return;
    }
    Achievement& a = *it->second;
    a.setCurrentValue(a.currentValue() + value);
}

// ---------------------------------------------------------------- the cloud saved game

void SocialManager::SaveToCloud(std::shared_ptr<PlayerProfile> playerProfile,
                                std::function<void(bool)> callback) {
    // The refusals below call back before this method returns, while the outcome of a started save
    // arrives from a later `Pump`.
    auto fail = [&callback] {
        if (callback) callback(false);
    };
    GameServices* services = Services();
    if (!playerProfile) {
        StabilityAPI::Log(LogEntrySeverity::Warning,
                          "[Saved Games] SaveToCloud failed. Player profile is null.");
        return fail();
    }
    // Without a saves folder there is no cloud to write to, and nothing is wrong.
    if (services ? !services->savedGamesAvailable()
                 : engine::PlayerPrefs::GetString(GameServices::kSavedGamesFolderKey).empty()) {
        // Tested ahead of the sign-in, so that playing without a saves folder logs this
        // information line and not a warning at each save.
        Info("[Saved Games] No saves folder is set: the game is saved in the data folder only.");
        return fail();
    }
    if (!services || !services->IsAuthenticated()) {
        StabilityAPI::Log(LogEntrySeverity::Warning,
                          "[Saved Games] SaveToCloud failed. Player not authenticated.");
        return fail();
    }
    Info("[Saved Games] Saving game to cloud.");
    services->OpenWithManualConflictResolution(
        SavedGameName, ConflictHandlerOfGame(),
        [services, playerProfile, callback](SavedGameRequestStatus status, SavedGameMetadataPtr metadata) {
            // What a conflict handler merged during this open is what goes to the cloud.
            std::shared_ptr<PlayerProfile> profile =
                _mergedByConflictHandler ? _mergedByConflictHandler : playerProfile;
            // Taken and cleared before the status check; left in place after a failed open, it
            // would replace the profile of some later save.
            _mergedByConflictHandler = nullptr;
            if (status != SavedGameRequestStatus::Success) {
                StabilityAPI::Log(LogEntrySeverity::Error,
                                  StatusLine("OpenWithManualConflictResolution", status));
                if (callback) callback(false);
                return;
            }
            Info("[Saved Games] Saving to " + metadata->ToString() + ".");
            SavedGameMetadataUpdate update;
            // Play time and bytes come from the same `profile`, so the metadata describes the data
            // actually sent, even when a conflict replaced the caller's profile.
            update.playedTime = profile->totalPlayTime;
            update.description = SavedGameDescription();
            services->CommitUpdate(metadata, update, PlayerProfile::ToByteArray(*profile),
                                   [callback](SavedGameRequestStatus status, SavedGameMetadataPtr) {
                                       if (status == SavedGameRequestStatus::Success) {
                                           Info("[Saved Games] Game saved to cloud.");
                                           if (callback) callback(true);
                                           return;
                                       }
                                       StabilityAPI::Log(LogEntrySeverity::Error,
                                                         StatusLine("CommitUpdate", status));
                                       if (callback) callback(false);
                                   });
        });
}

// With no conflict, a load that finds data spans four `Pump` calls: the open, the read, then the
// open and the commit of the save that follows. The callback runs in the second, so its caller
// does not wait for the upload.
void SocialManager::LoadFromCloud(std::function<void(bool)> callback) {
    try {
        if (!authenticated()) {
            StabilityAPI::Log(LogEntrySeverity::Warning,
                              "[Saved Games] LoadFromCloud failed. Player not authenticated.");
            if (callback) callback(false);
            return;
        }
        if (!_services.savedGamesAvailable()) {
            Info("[Saved Games] No saves folder is set: there is no cloud saved game to load.");
            if (callback) callback(false);
            return;
        }
        Info("[Saved Games] Loading game from cloud.");
        _services.OpenWithManualConflictResolution(
            SavedGameName, ConflictHandlerOfGame(),
            [this, callback](SavedGameRequestStatus status, SavedGameMetadataPtr metadata) {
                // The handler has already put its merge into the game and the save file, and this
                // load reads both sides again, so the kept profile is not needed. It has to go, or
                // the next save would send it in place of its own.
                _mergedByConflictHandler = nullptr;
                // A failed open or read commits nothing: the cloud keeps what it has.
                if (status != SavedGameRequestStatus::Success) {
                    StabilityAPI::Log(LogEntrySeverity::Error,
                                      StatusLine("OpenWithManualConflictResolution", status));
                    if (callback) callback(false);
                    return;
                }
                _services.ReadBinaryData(
                    metadata, [callback](SavedGameRequestStatus status, engine::Bytes bytes) {
                        if (status != SavedGameRequestStatus::Success) {
                            StabilityAPI::Log(LogEntrySeverity::Error, StatusLine("ReadBinaryData", status));
                            if (callback) callback(false);
                            return;
                        }
                        // Read only now, because a conflict settled during the open may have
                        // rewritten the save file; a copy taken earlier would lack that progress.
                        std::shared_ptr<PlayerProfile> local = PlayerProfile::LoadFromFile();
                        // Nothing is in the cloud yet, which counts as a successful load, and the
                        // local profile is sent up as the first save.
                        if (bytes.empty()) {
                            Info("[Saved Games] Cloud saved game data empty.");
                            if (callback) callback(true);
                            SaveToCloud(local);
                            return;
                        }
                        Info("[Saved Games] Decoding cloud saved game data.");
                        std::shared_ptr<PlayerProfile> cloud = Decode(bytes);
                        // Ends without saving, so bytes that this game cannot decode are not
                        // overwritten by the local profile.
                        if (!cloud) {
                            if (callback) callback(false);
                            return;
                        }
                        Info(
                            "[Saved Games] Merging decoded cloud saved game data with file saved game. There "
                            "are " +
                            MissionCount(cloud) + " missions complete in the cloud player profile and " +
                            MissionCount(local) + " missions complete in the local player profile.");
                        std::shared_ptr<PlayerProfile> merged = MergeSavedGames(cloud, local);
                        // Set before the callback, so that whatever the callback reloads already
                        // sees the merged progress.
                        if (GameController* game = GameController::instance.get())
                            game->playerProfile = merged;
                        Info("[Saved Games] Game loaded from cloud. There are " + MissionCount(merged) +
                             " missions complete in the merged player profile.");
                        // True means that the merge is done; how the file write and the upload
                        // below turn out is not part of this answer.
                        if (callback) callback(true);
                        Info("[Saved Games] Saving to file after game loaded from cloud.");
                        PlayerProfile::SaveToFile(merged);
                        Info("[Saved Games] Saved to file after game loaded from cloud.");
                        // Sends the union back up, so that progress known only to this machine
                        // reaches the others. No callback is passed, and a failure shows only in
                        // the log.
                        SaveToCloud(merged);
                    });
            });
    } catch (const std::exception& e) {
        StabilityAPI::Log(e, &gameObject());
        if (callback) callback(false);
    }
}

void SocialManager::DeleteSavedGame() {
    if (!authenticated()) {
        StabilityAPI::Log(LogEntrySeverity::Warning,
                          "[Saved Games] DeleteSavedGame failed. Player not authenticated.");
        return;
    }
    if (!_services.savedGamesAvailable()) return;
    Info("[Saved Games] Deleting game from cloud.");
    // Opening supplies the metadata that `Delete` needs. It also settles any conflict first, which
    // can still merge the other side's progress into the running game and the save file before the
    // cloud copy goes.
    _services.OpenWithManualConflictResolution(
        SavedGameName, ConflictHandlerOfGame(),
        [this](SavedGameRequestStatus status, SavedGameMetadataPtr metadata) {
            _mergedByConflictHandler = nullptr;
            if (status != SavedGameRequestStatus::Success) {
                StabilityAPI::Log(LogEntrySeverity::Error,
                                  StatusLine("OpenWithManualConflictResolution", status));
                return;
            }
            _services.Delete(metadata);
            Info("[Saved Games] Game deleted.");
        });
}

// Settles a conflict in one of two ways. If a side is empty or cannot be decoded, the other is
// chosen whole; if both decode, they are merged with each other, then with the running game's
// profile, and the result is passed on as new data. `ChooseMetadata` or `ResolveConflict` is
// called before returning, since the services fail the open otherwise.
void SocialManager::MergeSavedGames(ConflictResolver& resolver, const SavedGameMetadataPtr& originalMetadata,
                                    const engine::Bytes& originalData,
                                    const SavedGameMetadataPtr& unmergedMetadata,
                                    const engine::Bytes& unmergedData) {
    Info("[Saved Games] Merging saved games.");
    // One side chosen whole; the game's own profile still takes it in, so the commit after
    // the open loses nothing of it.
    auto choose = [&resolver](const SavedGameMetadataPtr& chosen, const engine::Bytes& data) {
        resolver.ChooseMetadata(chosen);
        // If the chosen side cannot be decoded, or no game profile exists, only the choice is
        // recorded: the save file stays as it is and a pending save keeps its own profile.
        if (std::shared_ptr<PlayerProfile> side = Decode(data);
            side && GameController::instance && GameController::instance->playerProfile) {
            std::shared_ptr<PlayerProfile> merged = MergeIntoGame(side);
            PlayerProfile::SaveToFile(merged);
            _mergedByConflictHandler = merged;
        }
    };
    // When both sides are empty this picks the unmerged one, and `Decode` then returns null, so
    // nothing is merged.
    if (originalData.empty()) {
        Info("[Saved Games] Original data empty.");
        return choose(unmergedMetadata, unmergedData);
    }
    if (unmergedData.empty()) {
        Info("[Saved Games] Unmerged data empty.");
        return choose(originalMetadata, originalData);
    }
    std::shared_ptr<PlayerProfile> original = Decode(originalData);
    if (!original) {
        Info("[Saved Games] Original player profile empty.");
        return choose(unmergedMetadata, unmergedData);
    }
    std::shared_ptr<PlayerProfile> unmerged = Decode(unmergedData);
    if (!unmerged) {
        Info("[Saved Games] Unmerged player profile empty.");
        return choose(originalMetadata, originalData);
    }
    std::shared_ptr<PlayerProfile> merged = MergeSavedGames(original, unmerged);
    // Compared before the game's profile comes in, because that merge may return the game's
    // object, which is neither side. The pointer test works because merging returns one of its two
    // arguments, not a copy.
    const bool isOriginal = merged == original;
    merged = MergeIntoGame(merged);
    SavedGameMetadataUpdate update;
    update.playedTime = merged->totalPlayTime;
    update.description = SavedGameDescription();
    const engine::Bytes bytes = PlayerProfile::ToByteArray(*merged);
    Info("[Saved Games] Saved games merged.");
    resolver.ResolveConflict(isOriginal ? originalMetadata : unmergedMetadata, update, bytes);
    Info("[Saved Games] Saving to file after saved games merged.");
    PlayerProfile::SaveToFile(merged);
    Info("[Saved Games] Saved to file after saved games merged.");
    // Kept only when a running game's profile took part. Without one, the pending save sends the
    // profile its caller gave it.
    if (GameController::instance && GameController::instance->playerProfile)
        _mergedByConflictHandler = merged;
}

// Updates the profile with more missions in place and returns it; the other is only read. Each
// value is a maximum and missing missions are added, so merging the same pair again changes
// nothing. If one side is null the other is returned, which means null when both are.
std::shared_ptr<PlayerProfile> SocialManager::MergeSavedGames(std::shared_ptr<PlayerProfile> playerProfileA,
                                                              std::shared_ptr<PlayerProfile> playerProfileB) {
    if (!playerProfileA) return playerProfileB;
    if (!playerProfileB) return playerProfileA;
    // Needs strictly more missions for A to be the target: 5 against 3 picks A, while 4 against 4
    // picks B.
    const bool aIsTarget = playerProfileB->missions.Count() < playerProfileA->missions.Count();
    std::shared_ptr<PlayerProfile> target = aIsTarget ? playerProfileA : playerProfileB;
    const std::shared_ptr<PlayerProfile>& source = aIsTarget ? playerProfileB : playerProfileA;
    // Both pointers may name one profile, for instance when the game's own is merged with itself;
    // there is nothing to combine then.
    if (target == source) return target;
    for (const auto& [key, record] : source->missions) {
        if (!record) continue;
        if (std::shared_ptr<CampaignMapMissionModel> mine = target->missions.TryGetValue(key)) {
            // Score and stars are raised separately, so the result can join two plays: 900 points
            // with 2 stars and 700 points with 3 stars give 900 and 3.
            mine->highscore = std::max(mine->highscore, record->highscore);
            mine->highestStarCount = std::max(mine->highestStarCount, record->highestStarCount);
        } else if (!target->missions.ContainsKey(key)) {
            // Progress made only on the other side is kept too.
            target->missions.Add(key, std::make_shared<CampaignMapMissionModel>(*record));
        }
    }
    // The larger time is kept, not the sum, because both sides may contain the same hours: 100 and
    // 140 give 140, where adding would grow the time at each merge.
    if (source->totalPlayTime > target->totalPlayTime) target->totalPlayTime = source->totalPlayTime;
    // Comes last because the loop may have raised star counts or added missions, which the total
    // has to reflect.
    target->RefreshTotalStarCount();
    return target;
}

}  // namespace game
