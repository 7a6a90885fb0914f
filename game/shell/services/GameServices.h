#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Files.h"

namespace game {

class SavedGamesFolder;

/// The player's progress toward one achievement as the game services keep it.
class ServiceAchievement {
public:
    std::string id;
    double percentCompleted = 0.0;
    bool completed = false;
};

/// Outcome of a saved-game request.
enum class SavedGameRequestStatus { Success, InternalError, BadInputError };
const char* ToString(SavedGameRequestStatus status);

/// One version of a saved game: whose it is, its revision, the other machines' revisions it
/// takes in, and what describes its data.
struct SavedGameMetadata {
    std::string name;
    std::string owner;                ///< the id of the data folder that wrote it; empty: none yet
    int revision = 0;                 ///< 0: there is no version yet
    std::map<std::string, int> held;  ///< other owners' revisions merged into it
    float playedTime = 0.0f;          ///< seconds
    std::string description;
    std::uint64_t dataLength = 0;
    std::uint32_t crc32 = 0;
    std::string ToString() const;
};
using SavedGameMetadataPtr = std::shared_ptr<const SavedGameMetadata>;

struct SavedGameMetadataUpdate {
    float playedTime = 0.0f;
    std::string description;
};

/// Settles a conflict met while opening: one version chosen whole, or merged data.
class ConflictResolver {
public:
    virtual ~ConflictResolver() = default;
    virtual void ChooseMetadata(const SavedGameMetadataPtr& chosen) = 0;
    virtual void ResolveConflict(const SavedGameMetadataPtr& chosen, const SavedGameMetadataUpdate& update,
                                 const engine::Bytes& data) = 0;
};
using ConflictHandler = std::function<void(
    ConflictResolver& resolver, const SavedGameMetadataPtr& original, const engine::Bytes& originalData,
    const SavedGameMetadataPtr& unmerged, const engine::Bytes& unmergedData)>;

/// The game services of this desktop build, all on this machine: the sign-in always succeeds,
/// achievements are kept in "achievements.json" in the data folder, and saved games live in
/// the saves folder (the preference "saved_games_folder"), which a file-synchronising tool may
/// share between machines. Completions are delivered by `Pump`, once a frame on the main
/// thread, never inside the call that asked for them.
class GameServices {
public:
    static constexpr const char* kAchievementsFileName = "achievements.json";
    static constexpr std::size_t kMaxStoreBytes = 1u << 20;
    static constexpr const char* kSavedGamesFolderKey = "saved_games_folder";
    static constexpr const char* kSavedGamesIdKey = "saved_games_id";

    GameServices();
    ~GameServices();

    // -- the package
    void SetDebugLogging(bool on) { _debugLogging = on; }
    /// Configures (saved games enabled) and activates the services.
    void Initialize(bool savedGamesEnabled);
    bool initialized() const { return _initialized; }
    bool IsAuthenticated() const { return _authenticated; }
    /// Whether a sign-in can succeed; on by default. Off stands for services that refuse the
    /// player (tests of the failure paths).
    void SetSignInAvailable(bool available) { _signInAvailable = available; }
    /// Signs in; `completion` gets the outcome and a message text.
    void Authenticate(bool silent, std::function<void(bool, std::string)> completion);

    // -- achievements
    std::shared_ptr<ServiceAchievement> CreateAchievement() const;
    /// The player's achievements as stored; none when not signed in.
    void LoadAchievements(
        std::function<void(std::optional<std::vector<std::shared_ptr<ServiceAchievement>>>)> completion);
    /// Stores the achievement's percentage (100 completes it). The store is written once at the
    /// end of the frame; `completion` says whether that write succeeded.
    void ReportProgress(const ServiceAchievement& achievement, std::function<void(bool)> completion);
    /// Opens the achievements screen (what the game gave `showAchievementsScreen`).
    void ShowAchievementsUI();
    std::function<void()> showAchievementsScreen;

    // -- saved games
    /// Whether a saves folder is set (saved games are kept only then).
    bool savedGamesAvailable() const;
    void OpenWithManualConflictResolution(
        const std::string& name, ConflictHandler conflictHandler,
        std::function<void(SavedGameRequestStatus, SavedGameMetadataPtr)> completion);
    void ReadBinaryData(const SavedGameMetadataPtr& metadata,
                        std::function<void(SavedGameRequestStatus, engine::Bytes)> completion);
    void CommitUpdate(const SavedGameMetadataPtr& metadata, const SavedGameMetadataUpdate& update,
                      engine::Bytes data,
                      std::function<void(SavedGameRequestStatus, SavedGameMetadataPtr)> completion);
    void Delete(const SavedGameMetadataPtr& metadata);
    SavedGamesFolder* savedGamesFolder() const { return _folder.get(); }

    /// Runs the completions due and writes the achievement store when it changed. Nothing is
    /// allocated when there is nothing to do.
    void Pump();
    bool idle() const { return _queue.empty() && _reports.empty(); }

private:
    void Post(std::function<void()> fn) { _queue.push_back(std::move(fn)); }
    void LoadStore();
    bool WriteStore();
    std::filesystem::path StorePath() const;
    void OpenFolder();

    bool _debugLogging = true;
    bool _initialized = false;
    bool _savedGamesEnabled = false;
    bool _authenticated = false;
    bool _signInAvailable = true;
    std::vector<std::function<void()>> _queue, _running;
    // The store as written last, and as it is now.
    struct Entry {
        double percent = 0.0;
        bool completed = false;
        bool operator==(const Entry&) const = default;
    };
    std::map<std::string, Entry> _written, _store;
    std::vector<std::function<void(bool)>> _reports, _reportsRunning;
    std::unique_ptr<SavedGamesFolder> _folder;
};

}  // namespace game
