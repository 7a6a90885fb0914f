/*
 * Keeps saved games as pairs of a data file and a JSON metadata file, one pair per owner id, and
 * tells which versions supersede others. Scan finds the owners of a name, then runs ReadMetadata
 * and Read, so a version is listed only when its length and checksum match its data. Newest
 * filters such a list by the revisions that versions hold of each other. Write merges the own
 * metadata, the scanned versions, the caller's list and what TakeIn noted in memory, so TakeIn has
 * to come before the Write that is to hold that version.
 */
#include "game/shell/SavedGamesFolder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/platform/Json.h"
#include "game/shell/StabilityAPI.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Shortest text that reads back as the same double, with a point in any locale, as JSON needs. The
// value must be finite, since infinity or NaN would come out as words.
std::string Number(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

void Skip(const fs::path& path, const std::string& why) {
    StabilityAPI::Log(LogEntrySeverity::Warning, "[Saved Games] Skipped \"" + path.filename().string() +
                                                     "\" in the saves folder: " + why);
}

// Why the file cannot be taken as it is (not there, a link, not a regular file, too long);
// empty when it can.
std::string Unfit(const fs::path& path, bool& missing) {
    std::error_code ec;
    // Does not follow links, so a link is reported as one whatever it points to. A failed query
    // gives a status that does not exist, and so counts as missing.
    const fs::file_status status = fs::symlink_status(path, ec);
    missing = !fs::exists(status);
    if (missing) return "it is missing";
    if (fs::is_symlink(status)) return "it is a link";
    // Tested before anything opens the path: opening a pipe could wait for a writer.
    if (!fs::is_regular_file(status)) return "it is not a regular file";
    const auto size = fs::file_size(path, ec);
    if (ec) return "its size cannot be read";
    // The limit itself passes: 1048576 bytes are accepted, 1048577 are not.
    if (size > SavedGamesFolder::kMaxFileBytes) return "it is over 1 MiB";
    return {};
}

// Callers cast the number to an integer type afterwards, which is undefined for a double outside
// that type's range, so this check must come first. With bounds 1 and 10, 3 passes while 3.5, 11
// and a null pointer fail.
bool WholeInRange(const engine::JsonValue* v, double min, double max) {
    if (!v || !v->isNumber()) return false;
    const double d = v->AsNumber();
    return std::isfinite(d) && d >= min && d <= max && d == std::floor(d);
}

}  // namespace

SavedGamesFolder::SavedGamesFolder(fs::path folder, std::string ownId)
    : _folder(std::move(folder)), _ownId(std::move(ownId)) {}

fs::path SavedGamesFolder::DataPath(const std::string& name, const std::string& owner) const {
    return _folder / (name + "." + owner + ".pp");
}

fs::path SavedGamesFolder::MetadataPath(const std::string& name, const std::string& owner) const {
    return _folder / (name + "." + owner + ".json");
}

// Excluding the dot keeps "name.owner.json" divisible in one way, and excluding slashes keeps the
// path inside the folder. The explicit ranges do not depend on the locale.
bool SavedGamesFolder::IsPlainName(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

// Table-driven CRC-32 with reflected bits; the table is built on the first call. Empty input gives
// 0. The result is stored in the metadata, so a change to the algorithm would make existing pairs
// fail their check.
std::uint32_t SavedGamesFolder::Crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// `name` and `owner` come from the caller, not from the JSON. On failure `why` holds the reason;
// on success it is empty.
SavedGameMetadataPtr SavedGamesFolder::ReadMetadata(const fs::path& path, const std::string& name,
                                                    const std::string& owner, std::string& why) const {
    bool missing = false;
    if (why = Unfit(path, missing); !why.empty()) return nullptr;
    // The limit is passed again because the file can grow after Unfit measured it.
    auto text = engine::ReadTextFile(path, kMaxFileBytes);
    if (!text) {
        why = text.error();
        return nullptr;
    }
    std::string error;
    auto json = engine::ParseJson(text.value(), &error);
    if (!json || !json->isObject()) {
        why = "its metadata is not a JSON object" + (error.empty() ? "" : " (" + error + ")");
        return nullptr;
    }
    auto meta = std::make_shared<SavedGameMetadata>();
    meta->name = name;
    meta->owner = owner;
    const engine::JsonValue* revision = json->Find("revision");
    const engine::JsonValue* held = json->Find("held");
    const engine::JsonValue* playedTime = json->Find("playedTime");
    const engine::JsonValue* description = json->Find("description");
    const engine::JsonValue* dataLength = json->Find("dataLength");
    const engine::JsonValue* crc = json->Find("crc32");
    if (!WholeInRange(revision, 1, 2147483647.0)) {
        why = "its \"revision\" is not a whole number from 1";
        return nullptr;
    }
    if (!WholeInRange(dataLength, 0, kMaxFileBytes) || !WholeInRange(crc, 0, 4294967295.0)) {
        why = "its \"dataLength\" or \"crc32\" is missing or out of range";
        return nullptr;
    }
    // Fractions are allowed here, unlike in the counts above. The upper bound lies below the
    // largest float, so the narrowing cast further down cannot overflow.
    if (!playedTime || !playedTime->isNumber() || !std::isfinite(playedTime->AsNumber()) ||
        playedTime->AsNumber() < 0 || playedTime->AsNumber() > 3.0e38) {
        why = "its \"playedTime\" is not a number of seconds";
        return nullptr;
    }
    // A missing "held" is accepted and means that no other owner's revision is held.
    if (held && !held->isObject()) {
        why = "its \"held\" is not an object";
        return nullptr;
    }
    meta->revision = static_cast<int>(revision->AsNumber());
    meta->dataLength = static_cast<std::uint64_t>(dataLength->AsNumber());
    meta->crc32 = static_cast<std::uint32_t>(crc->AsNumber());
    meta->playedTime = static_cast<float>(playedTime->AsNumber());
    // Optional: a missing or non-text description does not reject the version.
    if (description && description->isString()) meta->description = description->AsString();
    if (held)
        for (std::size_t i = 0; i < held->keys().size(); ++i) {
            const std::string& other = held->keys()[i];
            const engine::JsonValue& value = held->values()[i];
            // One bad entry rejects the whole file. 0 is allowed but supersedes nothing, since
            // real revisions start at 1.
            if (!IsPlainName(other) || !WholeInRange(&value, 0, 2147483647.0)) {
                why = "its \"held\" entry \"" + other + "\" is not an id with a revision";
                return nullptr;
            }
            meta->held[other] = static_cast<int>(value.AsNumber());
        }
    return meta;
}

std::vector<SavedGameMetadataPtr> SavedGamesFolder::Scan(const std::string& name, bool warn) const {
    std::vector<SavedGameMetadataPtr> versions;
    std::error_code ec;
    const std::string prefix = name + ".";
    std::vector<std::string> owners;
    // With the error code, a missing or unreadable folder ends the loop instead of throwing, and
    // the result is then empty or partial.
    for (fs::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!file.starts_with(prefix) || !file.ends_with(".json")) continue;
        std::string owner = file.substr(prefix.size(), file.size() - prefix.size() - 5);
        if (!IsPlainName(owner)) continue;  // not a pair of ours (a synchroniser's own files)
        owners.push_back(std::move(owner));
    }
    // Directory order is unspecified; sorting makes the result, and Newest's fallback to the first
    // version, repeatable.
    std::sort(owners.begin(), owners.end());
    for (const std::string& owner : owners) {
        const fs::path metaPath = MetadataPath(name, owner);
        std::string why;
        SavedGameMetadataPtr meta = ReadMetadata(metaPath, name, owner, why);
        if (!meta) {
            if (warn) Skip(metaPath, why);
            continue;
        }
        // The bytes are read only to check the pair and are then dropped, so a scan costs a full
        // read of each candidate's data.
        auto data = Read(*meta);
        if (!data) {
            if (warn) Skip(DataPath(name, owner), data.error());
            continue;
        }
        versions.push_back(std::move(meta));
    }
    return versions;
}

// Example: b holds a at 3. While a is at revision 3, only b is returned; once a reaches 4 without
// holding b, 3 >= 4 fails and both are returned, which is a conflict.
std::vector<SavedGameMetadataPtr> SavedGamesFolder::Newest(
    const std::vector<SavedGameMetadataPtr>& versions) {
    std::vector<SavedGameMetadataPtr> newest;
    for (const SavedGameMetadataPtr& v : versions) {
        const bool heldByOther =
            std::any_of(versions.begin(), versions.end(), [&](const SavedGameMetadataPtr& w) {
                if (w == v || w->owner == v->owner) return false;
                auto it = w->held.find(v->owner);
                return it != w->held.end() && it->second >= v->revision;
            });
        if (!heldByOther) newest.push_back(v);
    }
    // Versions that hold each other (only hand-made files do): the first stands for them.
    if (newest.empty() && !versions.empty()) newest.push_back(versions.front());
    return newest;
}

engine::FileResult<engine::Bytes> SavedGamesFolder::Read(const SavedGameMetadata& version) const {
    const fs::path path = DataPath(version.name, version.owner);
    bool missing = false;
    if (std::string why = Unfit(path, missing); !why.empty())
        return engine::FileResult<engine::Bytes>::Fail(
            missing ? "its data file is missing (half synchronised)" : why);
    auto bytes = engine::ReadFile(path, kMaxFileBytes);
    if (!bytes) return bytes;
    // The length is compared first, so data of the wrong size is refused without computing a
    // checksum.
    if (bytes.value().size() != version.dataLength || Crc32(bytes.value()) != version.crc32)
        return engine::FileResult<engine::Bytes>::Fail(
            "its data does not match its metadata (half synchronised)");
    return bytes;
}

// Kept in memory only, until a Write stores it. The own id is ignored because a version does not
// hold itself.
void SavedGamesFolder::TakeIn(const SavedGameMetadata& version) {
    if (version.owner.empty() || version.owner == _ownId) return;
    std::map<std::string, int>& taken = _takenIn[version.name];
    auto note = [&taken](const std::string& owner, int revision) {
        // A new entry starts at 0, and the maximum keeps it from going back: noting 5 and then 3
        // leaves 5.
        int& r = taken[owner];
        r = std::max(r, revision);
    };
    note(version.owner, version.revision);
    for (const auto& [owner, revision] : version.held) note(owner, revision);
}

engine::FileResult<SavedGameMetadataPtr> SavedGamesFolder::Write(
    const std::string& name, const SavedGameMetadataUpdate& update, std::span<const std::uint8_t> data,
    const std::vector<SavedGameMetadataPtr>& alsoHeld) {
    using Result = engine::FileResult<SavedGameMetadataPtr>;
    if (data.size() > kMaxFileBytes) return Result::Fail("the saved game is over 1 MiB");
    auto meta = std::make_shared<SavedGameMetadata>();
    meta->name = name;
    meta->owner = _ownId;
    // The next revision counts on from the own metadata and from what any other version
    // holds of it, so a lost own file never makes a new version look old.
    int last = 0;
    std::string why;
    // Read directly rather than through Scan, so the own revision still counts when its data file
    // is missing or does not match.
    if (SavedGameMetadataPtr own = ReadMetadata(MetadataPath(name, _ownId), name, _ownId, why)) {
        last = own->revision;
        meta->held = own->held;
    }
    for (const SavedGameMetadataPtr& v : Scan(name, false)) {
        // If the own metadata is lost but another version holds this owner at 7, the new revision
        // becomes 8.
        if (auto it = v->held.find(_ownId); it != v->held.end()) last = std::max(last, it->second);
    }
    // Adding 1 to the largest int would overflow; nothing has been written at this point.
    if (last == 2147483647) return Result::Fail("the revision count is exhausted");
    meta->revision = last + 1;
    auto hold = [&meta, this](const std::string& owner, int revision) {
        if (owner == _ownId || owner.empty()) return;
        int& r = meta->held[owner];
        r = std::max(r, revision);
    };
    if (auto it = _takenIn.find(name); it != _takenIn.end())
        for (const auto& [owner, revision] : it->second) hold(owner, revision);
    for (const SavedGameMetadataPtr& v : alsoHeld) {
        if (!v) continue;
        hold(v->owner, v->revision);
        // Entries are passed on because Newest looks only at direct ones: holding b, which holds
        // a, must also supersede a.
        for (const auto& [owner, revision] : v->held) hold(owner, revision);
    }
    // NaN, infinite and negative times become 0, as ReadMetadata would not accept them back.
    meta->playedTime = std::isfinite(update.playedTime) && update.playedTime > 0 ? update.playedTime : 0.0f;
    meta->description = update.description;
    meta->dataLength = data.size();
    meta->crc32 = Crc32(data);

    // The keys must stay the same as those ReadMetadata looks up.
    std::string json = "{\"revision\": " + std::to_string(meta->revision) + ", \"held\": {";
    bool first = true;
    for (const auto& [owner, revision] : meta->held) {
        json += (first ? "" : ", ") + engine::QuoteJson(owner) + ": " + std::to_string(revision);
        first = false;
    }
    json += "}, \"playedTime\": " + Number(meta->playedTime) +
            ", \"description\": " + engine::QuoteJson(meta->description) +
            ", \"dataLength\": " + std::to_string(meta->dataLength) +
            ", \"crc32\": " + std::to_string(meta->crc32) + "}\n";
    // Data first: a reader between the two writes sees a pair that does not match, and skips it.
    if (auto written = engine::WriteFileAtomic(DataPath(name, _ownId), data); !written)
        return Result::Fail(written.error());
    if (auto written = engine::WriteFileAtomic(MetadataPath(name, _ownId), std::string_view(json)); !written)
        return Result::Fail(written.error());
    return Result::Ok(std::move(meta));
}

// Metadata goes first, since Scan finds pairs by it: a data file left alone is passed over
// silently. Errors are ignored, and other owners' pairs stay, so the name may still have versions.
void SavedGamesFolder::Delete(const std::string& name) {
    std::error_code ec;
    fs::remove(MetadataPath(name, _ownId), ec);
    fs::remove(DataPath(name, _ownId), ec);
}

}  // namespace game
