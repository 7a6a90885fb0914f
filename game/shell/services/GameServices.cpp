/*
 * Requests with a completion are queued and answered from `Pump`, so one posted inside a
 * completion waits for the next call. `Initialize` has to come first, since the sign-in fails
 * without it and the saves folder is opened there; the sign-in in turn loads the achievement
 * store. Progress lives in two maps: `_store` takes the new reports, `_written` mirrors the file,
 * and `Pump` either writes the difference or rolls it back. Saved games go through `_folder` and
 * stay unavailable while it is null.
 */
#include "game/shell/services/GameServices.h"

#include <charconv>
#include <cmath>
#include <random>
#include <system_error>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Json.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/shell/SavedGamesFolder.h"
#include "game/shell/StabilityAPI.h"

namespace game {

namespace fs = std::filesystem;

const char* ToString(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success:
            return "Success";
        case SavedGameRequestStatus::InternalError:
            return "InternalError";
        case SavedGameRequestStatus::BadInputError:
            return "BadInputError";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string SavedGameMetadata::ToString() const {
    // An empty owner means no version was written yet, so there is no revision to show. A game
    // named slot prints as "slot" (new) at first, and later as, for instance, "slot" of ab12,
    // revision 3.
    if (owner.empty()) return "\"" + name + "\" (new)";
    return "\"" + name + "\" of " + owner + ", revision " + std::to_string(revision);
}

// Constructor and destructor are defined here because the header only forward-declares
// `SavedGamesFolder`, and the `unique_ptr` needs the complete type to destroy it.
GameServices::GameServices() = default;
GameServices::~GameServices() = default;

void GameServices::Initialize(bool savedGamesEnabled) {
    _savedGamesEnabled = savedGamesEnabled;
    _initialized = true;
    if (_savedGamesEnabled) OpenFolder();
}

// An early return leaves `_folder` null, which the saved-game calls take as switched off. The
// error codes of the path calls are not looked at one by one: the directory check after them
// catches a failure of either.
void GameServices::OpenFolder() {
    const std::string folder = engine::PlayerPrefs::GetString(kSavedGamesFolderKey);
    if (folder.empty()) {
        StabilityAPI::Log(LogEntrySeverity::Info,
                          "[Saved Games] No saves folder is set: the saved game stays in the data folder.");
        return;
    }
    std::error_code ec;
    const fs::path path = fs::absolute(fs::path(folder), ec);
    fs::create_directories(path, ec);
    if (!fs::is_directory(path, ec)) {
        StabilityAPI::Log(LogEntrySeverity::Warning, "[Saved Games] The saves folder \"" + folder +
                                                         "\" is not a folder: saved games are off.");
        return;
    }
    std::string id = engine::PlayerPrefs::GetString(kSavedGamesIdKey);
    if (!SavedGamesFolder::IsPlainName(id)) {
        // A new id for this data folder: its own pair in the saves folder, written by it alone.
        std::random_device device;
        // Each `device()` call gives 32 bits; one shifted up by 32 and one below it fill the
        // 64-bit seed.
        std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
        char text[17];
        const std::uint64_t value = random();
        // Writes the value as 16 hex digits, highest first: i = 0 shifts by 60 and i = 15 by 0.
        // `assign` gets the length, so no terminator is needed.
        for (int i = 0; i < 16; ++i) text[i] = "0123456789abcdef"[(value >> (60 - 4 * i)) & 0xF];
        id.assign(text, 16);
        engine::PlayerPrefs::SetString(kSavedGamesIdKey, id);
        // Saved at once so that the next start finds the same id; with a lost one, this data
        // folder would go on under a new owner and see its own earlier versions as another
        // machine's.
        engine::PlayerPrefs::Save();
    }
    _folder = std::make_unique<SavedGamesFolder>(path, id);
    StabilityAPI::Log(LogEntrySeverity::Info, "[Saved Games] Saves folder \"" + path.string() +
                                                  "\", this data folder's id " + id + ".");
}

bool GameServices::savedGamesAvailable() const {
    return _initialized && _folder != nullptr;
}

// The flags are tested when the queued closure runs, not when the call is made, so what counts is
// their state at the next `Pump`.
void GameServices::Authenticate(bool silent, std::function<void(bool, std::string)> completion) {
    (void)silent;  // no account to ask for: the player on this machine is signed in at once
    Post([this, completion = std::move(completion)] {
        if (!_initialized) {
            if (completion) completion(false, "The game services are not initialised.");
            return;
        }
        if (!_signInAvailable) {
            if (completion) completion(false, "The game services refused the sign-in.");
            return;
        }
        // A repeated sign-in succeeds without loading again, because `LoadStore` clears both maps
        // and would drop reports that are not written yet.
        if (!_authenticated) {
            _authenticated = true;
            LoadStore();
        }
        if (completion) completion(true, "Signed in on this machine.");
    });
}

// ---------------------------------------------------------------- achievements

std::filesystem::path GameServices::StorePath() const {
    // An empty path stands for no usable data folder: `LoadStore` then leaves the store empty and
    // `WriteStore` fails.
    auto path = engine::DataFolder::File(kAchievementsFileName);
    return path ? *path : fs::path();
}

void GameServices::LoadStore() {
    _store.clear();
    _written.clear();
    const fs::path path = StorePath();
    if (path.empty()) return;
    engine::RemoveStaleTemporaries(path);
    // Moves the unreadable file aside before progress starts from nothing, as the next write would
    // otherwise replace it. Both maps are already empty here, so returning is enough.
    auto refuse = [&path](const std::string& why) {
        std::string where;
        if (auto aside = engine::KeepAside(path))
            where = " It was kept as \"" + aside.value().string() + "\".";
        StabilityAPI::Log(LogEntrySeverity::Warning, "[SocialManager] The achievements store \"" +
                                                         path.string() + "\" cannot be read: " + why +
                                                         "; progress starts from nothing." + where);
    };
    auto text = engine::ReadTextFile(path, kMaxStoreBytes);
    // No file is the normal state before the first write, so it is not logged as a problem.
    if (text.notFound()) return;
    if (!text) return refuse(text.error());
    std::string error;
    auto json = engine::ParseJson(text.value(), &error);
    if (!json || !json->isObject()) return refuse(json ? "it is not a JSON object" : error);
    for (std::size_t i = 0; i < json->keys().size(); ++i) {
        const std::string& id = json->keys()[i];
        const engine::JsonValue& value = json->values()[i];
        const engine::JsonValue* percentage = value.isObject() ? value.Find("percentage") : nullptr;
        const engine::JsonValue* completed = value.isObject() ? value.Find("completed") : nullptr;
        // A missing or non-numeric percentage becomes NAN, which the finite test below rejects
        // together with values out of range. One bad entry is skipped and the others still load.
        const double p = percentage && percentage->isNumber() ? percentage->AsNumber() : NAN;
        if (!std::isfinite(p) || p < 0.0 || p > 100.0 || (completed && !completed->isBool())) {
            StabilityAPI::Log(
                LogEntrySeverity::Warning,
                "[SocialManager] The achievements store's entry " + engine::QuoteJson(id) +
                    " is skipped: it needs a \"percentage\" from 0 to 100 and a \"completed\" flag.");
            continue;
        }
        Entry e;
        e.percent = p;
        // Either sign is enough: 100 percent completes an entry without the flag, and an entry
        // flagged as completed at 80 percent stays completed.
        e.completed = (completed && completed->AsBool()) || p >= 100.0;
        _store[id] = e;
    }
    // With both maps equal, `Pump` sees nothing to write. Skipped entries are in neither map, so
    // they leave the file at the next write.
    _written = _store;
}

bool GameServices::WriteStore() {
    const fs::path path = StorePath();
    if (path.empty()) return false;
    std::string json = "{";
    bool first = true;
    for (const auto& [id, e] : _store) {
        char number[32];
        // `to_chars` gives the shortest text that reads back as the same double, and ignores the
        // locale, so the decimal sign is a point as JSON requires.
        auto [end, ec] = std::to_chars(number, number + sizeof number, e.percent);
        json += std::string(first ? "\n  " : ",\n  ") + engine::QuoteJson(id) +
                ": {\"percentage\": " + std::string(number, ec == std::errc() ? end : number) +
                ", \"completed\": " + (e.completed ? "true" : "false") + "}";
        first = false;
    }
    json += "\n}\n";
    if (auto written = engine::WriteFileAtomic(path, std::string_view(json)); !written) {
        StabilityAPI::Log(LogEntrySeverity::Warning,
                          "[SocialManager] Could not write the achievements store: " + written.error());
        return false;
    }
    // Updated only after a successful write, since `Pump` uses `_written` to undo progress that
    // did not reach the file.
    _written = _store;
    return true;
}

std::shared_ptr<ServiceAchievement> GameServices::CreateAchievement() const {
    return std::make_shared<ServiceAchievement>();
}

void GameServices::LoadAchievements(
    std::function<void(std::optional<std::vector<std::shared_ptr<ServiceAchievement>>>)> completion) {
    Post([this, completion = std::move(completion)] {
        if (!completion) return;
        if (!_authenticated) return completion(std::nullopt);
        std::vector<std::shared_ptr<ServiceAchievement>> list;
        // Lists `_written` rather than `_store`, so progress reported but not yet in the file is
        // not shown.
        for (const auto& [id, e] : _written) {
            auto a = std::make_shared<ServiceAchievement>();
            a->id = id;
            a->percentCompleted = e.percent;
            a->completed = e.completed;
            list.push_back(std::move(a));
        }
        completion(std::move(list));
    });
}

void GameServices::ReportProgress(const ServiceAchievement& achievement,
                                  std::function<void(bool)> completion) {
    // Even a refusal is posted, which keeps the rule that no completion runs inside the call that
    // asked for it.
    if (!_authenticated || achievement.id.empty()) {
        Post([completion = std::move(completion)] {
            if (completion) completion(false);
        });
        return;
    }
    Entry& e = _store[achievement.id];
    // Progress never goes down: with 60 stored, a report of 45 leaves 60. Completion is kept in
    // the same way once reached.
    e.percent = std::max(e.percent, achievement.percentCompleted);
    e.completed = e.completed || e.percent >= 100.0;
    // Pushed even when the completion is empty, because `Pump` looks at the store only when there
    // is a report.
    _reports.push_back(std::move(completion));
}

void GameServices::ShowAchievementsUI() {
    if (showAchievementsScreen) showAchievementsScreen();
}

// ---------------------------------------------------------------- saved games

namespace {

// Only records the handler's decision; the writing is done after the handler returns. It is a
// local of one round, so the handler has to decide before returning and must not keep the
// reference.
class FolderResolver : public ConflictResolver {
public:
    void ChooseMetadata(const SavedGameMetadataPtr& chosen) override {
        this->chosen = chosen;
        done = true;
    }
    void ResolveConflict(const SavedGameMetadataPtr& chosen, const SavedGameMetadataUpdate& update,
                         const engine::Bytes& data) override {
        this->chosen = chosen;
        this->update = update;
        this->data = data;
        merged = true;
        done = true;
    }
    SavedGameMetadataPtr chosen;
    SavedGameMetadataUpdate update;
    engine::Bytes data;
    bool merged = false;
    bool done = false;
};

}  // namespace

void GameServices::OpenWithManualConflictResolution(
    const std::string& name, ConflictHandler conflictHandler,
    std::function<void(SavedGameRequestStatus, SavedGameMetadataPtr)> completion) {
    Post([this, name, conflictHandler = std::move(conflictHandler), completion = std::move(completion)] {
        auto done = [&completion](SavedGameRequestStatus status, SavedGameMetadataPtr metadata) {
            if (completion) completion(status, std::move(metadata));
        };
        if (!savedGamesAvailable() || !SavedGamesFolder::IsPlainName(name))
            return done(SavedGameRequestStatus::BadInputError, nullptr);
        std::vector<SavedGameMetadataPtr> versions = _folder->Scan(name);
        // Each settled conflict leaves one head fewer; a handler that settles nothing ends it.
        for (std::size_t round = 0; round <= versions.size(); ++round) {
            std::vector<SavedGameMetadataPtr> newest = SavedGamesFolder::Newest(versions);
            // One newest version, or none, means there is nothing to settle.
            if (newest.size() <= 1) break;
            SavedGameMetadataPtr original = newest[0], unmerged = newest[1];
            // The version written by this data folder, if it is among the newest, is passed as
            // `original`, and the first other one as `unmerged`. With the own version at index 1,
            // `unmerged` is index 0; with it at index 0, `unmerged` is index 1.
            for (std::size_t i = 0; i < newest.size(); ++i)
                if (newest[i]->owner == _folder->ownId()) {
                    original = newest[i];
                    unmerged = newest[i == 0 ? 1 : 0];
                }
            auto originalData = _folder->Read(*original);
            auto unmergedData = _folder->Read(*unmerged);
            FolderResolver resolver;
            // A side that cannot be read is handed over as empty bytes, leaving it to the handler
            // to prefer the other one.
            if (conflictHandler)
                conflictHandler(resolver, original, originalData ? originalData.value() : engine::Bytes{},
                                unmerged, unmergedData ? unmergedData.value() : engine::Bytes{});
            // Without a handler, or with one that chose nothing, the open fails and this round
            // writes nothing.
            if (!resolver.done || !resolver.chosen)
                return done(SavedGameRequestStatus::InternalError, nullptr);
            // Settled into the own pair, which then holds both sides.
            SavedGameMetadataUpdate update = resolver.update;
            engine::Bytes data = resolver.data;
            // A version chosen whole brings no data of its own, so its bytes are read again and
            // its play time and description are carried over.
            if (!resolver.merged) {
                auto chosenData = _folder->Read(*resolver.chosen);
                if (!chosenData) return done(SavedGameRequestStatus::InternalError, nullptr);
                data = std::move(chosenData).value();
                update.playedTime = resolver.chosen->playedTime;
                update.description = resolver.chosen->description;
            }
            auto written = _folder->Write(name, update, data, {original, unmerged});
            if (!written) {
                StabilityAPI::Log(
                    LogEntrySeverity::Warning,
                    "[Saved Games] Could not write the resolved saved game: " + written.error());
                return done(SavedGameRequestStatus::InternalError, nullptr);
            }
            // Scanned again because the write has changed which versions are newest; three
            // competing versions need a second round.
            versions = _folder->Scan(name, false);
        }
        std::vector<SavedGameMetadataPtr> newest = SavedGamesFolder::Newest(versions);
        if (newest.empty()) {
            // A game nobody has saved yet opens successfully with an empty owner and revision 0,
            // so that a first commit needs no special case.
            auto fresh = std::make_shared<SavedGameMetadata>();
            fresh->name = name;
            return done(SavedGameRequestStatus::Success, std::move(fresh));
        }
        done(SavedGameRequestStatus::Success, newest.front());
    });
}

void GameServices::ReadBinaryData(const SavedGameMetadataPtr& metadata,
                                  std::function<void(SavedGameRequestStatus, engine::Bytes)> completion) {
    Post([this, metadata, completion = std::move(completion)] {
        auto done = [&completion](SavedGameRequestStatus status, engine::Bytes bytes) {
            if (completion) completion(status, std::move(bytes));
        };
        if (!savedGamesAvailable() || !metadata) return done(SavedGameRequestStatus::BadInputError, {});
        // Matches the fresh metadata from opening: success with empty bytes tells the caller that
        // there is no save yet, as opposed to an error.
        if (metadata->owner.empty()) return done(SavedGameRequestStatus::Success, {});  // none yet
        auto bytes = _folder->Read(*metadata);
        if (!bytes) {
            StabilityAPI::Log(LogEntrySeverity::Warning,
                              "[Saved Games] Could not read " + metadata->ToString() + ": " + bytes.error());
            return done(SavedGameRequestStatus::InternalError, {});
        }
        // Reached only after a successful read, so a version whose bytes did not arrive is not
        // taken in.
        _folder->TakeIn(*metadata);
        done(SavedGameRequestStatus::Success, std::move(bytes).value());
    });
}

void GameServices::CommitUpdate(
    const SavedGameMetadataPtr& metadata, const SavedGameMetadataUpdate& update, engine::Bytes data,
    std::function<void(SavedGameRequestStatus, SavedGameMetadataPtr)> completion) {
    Post([this, metadata, update, data = std::move(data), completion = std::move(completion)] {
        auto done = [&completion](SavedGameRequestStatus status, SavedGameMetadataPtr m) {
            if (completion) completion(status, std::move(m));
        };
        if (!savedGamesAvailable() || !metadata) return done(SavedGameRequestStatus::BadInputError, nullptr);
        // Only the name is used from the metadata, so a fresh one with no owner can be committed
        // like any other.
        auto written = _folder->Write(metadata->name, update, data);
        if (!written) {
            StabilityAPI::Log(LogEntrySeverity::Warning,
                              "[Saved Games] Could not write the saved game: " + written.error());
            return done(SavedGameRequestStatus::InternalError, nullptr);
        }
        done(SavedGameRequestStatus::Success, std::move(written).value());
    });
}

// Works at once instead of through the queue and reports no outcome; without a folder or metadata
// it does nothing.
void GameServices::Delete(const SavedGameMetadataPtr& metadata) {
    if (savedGamesAvailable() && metadata) _folder->Delete(metadata->name);
}

// ---------------------------------------------------------------- delivery

void GameServices::Pump() {
    if (!_queue.empty()) {
        // Swapping first lets a completion post new requests without changing the vector being
        // walked; they run in the next call. Both vectors keep their capacity, so later frames can
        // reuse it. Reports made by these completions are still handled below, in this same call.
        _running.swap(_queue);
        for (std::function<void()>& fn : _running) fn();
        _running.clear();
    }
    if (!_reports.empty()) {
        // One write for every report of the frame; when it fails, the store is as it was.
        const bool ok = _store == _written || WriteStore();
        if (!ok) _store = _written;
        _reportsRunning.swap(_reports);
        for (std::function<void(bool)>& fn : _reportsRunning)
            if (fn) fn(ok);
        _reportsRunning.clear();
    }
}

}  // namespace game
