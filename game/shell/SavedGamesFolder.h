#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "game/shell/services/GameServices.h"

namespace game {

/// The saved games of one saves folder, shared by several machines through a file-synchronising
/// tool. Each data folder writes only its own pair, "<name>.<id>.pp" (the data) and
/// "<name>.<id>.json" (revision, the other owners' revisions it takes in, played time,
/// description, data length and CRC-32), so no file ever has two writers. A version is newer
/// than another when it holds that one's revision; two versions that hold neither are a
/// conflict. A pair whose data does not match its metadata (half synchronised), a link, a pipe
/// or a file over 1 MiB is skipped with a warning.
class SavedGamesFolder {
public:
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    SavedGamesFolder(std::filesystem::path folder, std::string ownId);

    const std::filesystem::path& folder() const { return _folder; }
    const std::string& ownId() const { return _ownId; }
    std::filesystem::path DataPath(const std::string& name, const std::string& owner) const;
    std::filesystem::path MetadataPath(const std::string& name, const std::string& owner) const;

    /// Every sound version of the saved game `name`, ordered by owner; with `warn`, each pair
    /// skipped is logged.
    std::vector<SavedGameMetadataPtr> Scan(const std::string& name, bool warn = true) const;
    /// The versions no other one holds, ordered by owner.
    static std::vector<SavedGameMetadataPtr> Newest(const std::vector<SavedGameMetadataPtr>& versions);
    /// The data of a version, checked against its metadata again.
    engine::FileResult<engine::Bytes> Read(const SavedGameMetadata& version) const;
    /// Notes that this run took `version`'s data in: the next write holds it.
    void TakeIn(const SavedGameMetadata& version);
    /// Writes the own pair (data first, then metadata, each replaced atomically) with the next
    /// revision, holding what earlier own versions held, what this run took in, and `alsoHeld`.
    engine::FileResult<SavedGameMetadataPtr> Write(const std::string& name,
                                                   const SavedGameMetadataUpdate& update,
                                                   std::span<const std::uint8_t> data,
                                                   const std::vector<SavedGameMetadataPtr>& alsoHeld = {});
    /// Removes the own pair.
    void Delete(const std::string& name);

    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
    /// A name or id usable in a file name: 1 to 64 letters, digits, '-' or '_'.
    static bool IsPlainName(const std::string& text);

private:
    // Reads a metadata file; an empty pointer and `why` when it is not sound.
    SavedGameMetadataPtr ReadMetadata(const std::filesystem::path& path, const std::string& name,
                                      const std::string& owner, std::string& why) const;

    std::filesystem::path _folder;
    std::string _ownId;
    std::map<std::string, std::map<std::string, int>> _takenIn;  // by saved game name
};

}  // namespace game
