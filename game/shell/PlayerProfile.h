#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"

namespace game {

class MissionDefinition;

/// The saved record of one mission.
class CampaignMapMissionModel {
public:
    CampaignMapMissionModel() = default;
    explicit CampaignMapMissionModel(std::string uniqueId) : uniqueId(std::move(uniqueId)) {}

    std::string uniqueId;      ///< the mission definition's unique id; also the record's key
    int highscore = 0;         ///< best final score
    int highestStarCount = 0;  ///< best star count
};

/// What `PlayerProfile::MissionCompleted` tells the end-of-mission flow.
struct MissionCompletedResult {
    bool firstCompletion = false;  ///< the mission had no record
    bool firstLevel = false;       ///< its number is 0 or less
    bool lastLevel = false;        ///< its number is at least the build's scene count minus 2
};

/// Mission records by unique id, compared ordinally and enumerated in the order they were
/// added (records are never removed). Keeps the change counter and the bucket-table size
/// that the save file records for the dictionary.
class MissionDictionary {
public:
    using Entry = std::pair<std::string, std::shared_ptr<CampaignMapMissionModel>>;

    int Count() const { return static_cast<int>(_entries.size()); }
    bool ContainsKey(std::string_view key) const { return _index.find(key) != _index.end(); }
    /// The record under `key`, or null.
    std::shared_ptr<CampaignMapMissionModel> TryGetValue(std::string_view key) const;
    /// Adds a record under a new key; a key already present throws `std::invalid_argument`.
    void Add(std::string key, std::shared_ptr<CampaignMapMissionModel> value);

    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

    /// The change counter: one more for every record added.
    int version() const { return _version; }
    /// The size of the bucket table the platform's dictionary would hold: 0 until the first
    /// record, then grown as it grows.
    int hashSize() const { return _hashSize; }
    /// An empty dictionary refilled as a stream recorded it: the bucket table grows from
    /// `hashSize` as the records go in, and the change counter is `version` afterwards. A key
    /// given twice throws `std::invalid_argument`.
    void Restore(int version, int hashSize, std::vector<Entry> entries);

private:
    std::vector<Entry> _entries;
    std::map<std::string, std::size_t, std::less<>> _index;
    int _version = 0;
    int _hashSize = 0;
};

/// The player's saved progress: the best score and star count of every mission won at least
/// once, and the total play time. Read from "savedGame.pp" in the data folder at start-up,
/// updated when a mission is won, and written back to the file and the cloud saved game.
///
/// The file holds one MS-NRBF stream as the standard .NET binary serializer writes it for
/// these classes (a root "PlayerProfile" with "missions" and "totalPlayTime"). A file that
/// cannot be read is kept aside under a new name and play goes on with an empty profile.
class PlayerProfile : public std::enable_shared_from_this<PlayerProfile> {
public:
    static constexpr std::string_view FileName = "savedGame.pp";
    /// The identity of the game's code library that the writer records for the game's
    /// classes; the reader accepts any.
    static constexpr std::string_view DefaultLibraryIdentity =
        "Gunward, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    /// The largest save file that is read; a larger one is treated as damaged.
    static constexpr std::size_t MaxFileBytes = 1u << 20;

    MissionDictionary missions;
    int totalStarCount = 0;      ///< sum of the records' star counts; not saved
    float totalPlayTime = 0.0f;  ///< seconds of mission play

    /// Records a won mission (the best score and stars are kept), adds the play time, writes
    /// the save file and requests the cloud save. The profile must be owned by a shared_ptr.
    MissionCompletedResult MissionCompleted(const MissionDefinition& missionDefinition, int finalScore,
                                            int starCount, float missionPlayTime);
    /// The record of `mission`, or null.
    std::shared_ptr<CampaignMapMissionModel> GetMissionStatus(const MissionDefinition& mission) const;
    /// `totalStarCount` = the sum of every record's star count (held at the int range).
    void RefreshTotalStarCount();

    /// Writes the save file, then, when `saveToCloud`, requests the cloud save.
    static void Save(const std::shared_ptr<PlayerProfile>& playerProfile, bool saveToCloud);
    /// Replaces the save file atomically. A failure is logged and leaves the old file whole;
    /// it never reaches the caller.
    static void SaveToFile(const std::shared_ptr<PlayerProfile>& playerProfile);
    /// The profile as an MS-NRBF stream.
    static engine::Bytes ToByteArray(const PlayerProfile& playerProfile);
    /// The profile a stream holds. Throws `engine::nrbf::FormatError` for a damaged stream and
    /// `InvalidCastError` when it holds something else than a profile, `SerializationError`
    /// when the profile's objects are malformed.
    static std::shared_ptr<PlayerProfile> FromByteArray(std::span<const std::uint8_t> byteArray);
    /// The profile of the save file, or a new empty one when the file is missing or cannot be
    /// read (that file is then kept aside first). Never null.
    static std::shared_ptr<PlayerProfile> LoadFromFile();
    static std::filesystem::path GetSaveFilePath();
    static bool SaveFileExists();

    /// The library identity the writer records; a setting with `DefaultLibraryIdentity` as
    /// its default.
    static std::string libraryIdentity;

private:
    /// Set while an unreadable save file could not be kept aside: it is not overwritten.
    static bool _unreadableFileInPlace;
};

}  // namespace game
