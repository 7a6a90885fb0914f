/*
 * Keeps the player's mission records in memory and moves them to and from the save file as a
 * binary object graph. A won mission updates its record and the totals; then the profile is
 * serialized in memory, written to the file and handed on for the cloud save. Loading runs the
 * other way: bytes become a graph, its shapes are checked, and a profile is built from it. A file
 * that fails to load is moved aside, and a static flag shared by loading and saving blocks
 * overwriting if that move fails.
 */
#include "game/shell/PlayerProfile.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Nrbf.h"
#include "engine/scene/SceneManager.h"
#include "game/missions/MissionDefinition.h"
#include "game/shell/StabilityAPI.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/services/SocialManager.h"

namespace game {

namespace nrbf = engine::nrbf;
namespace fs = std::filesystem;

// The writer puts this value in the library entry and in the dictionary and pair type names, so
// all of them agree within one stream.
std::string PlayerProfile::libraryIdentity{PlayerProfile::DefaultLibraryIdentity};
bool PlayerProfile::_unreadableFileInPlace = false;

// ---------------------------------------------------------------- the mission table

namespace {

// The platform dictionary's bucket-table sizes, so the size recorded in the file is the one
// that dictionary would hold for the same records.
constexpr std::array<int, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Trial division by odd numbers up to the square root: 91 fails at divisor 7. The divisor is a
// long long so that its square cannot overflow for candidates near the int limit.
bool IsPrime(int candidate) {
    if ((candidate & 1) == 0) return candidate == 2;
    for (long long divisor = 3; divisor * divisor <= candidate; divisor += 2)
        if (candidate % divisor == 0) return false;
    return true;
}

// Gives the first table entry that is at least min: 0 gives 3, 6 gives 7 and 14 gives 17. Past the
// last entry, 7199369, the search goes on by trial division.
int GetPrime(int min) {
    for (int prime : kPrimes)
        if (prime >= min) return prime;
    // Setting the low bit makes the start odd, so steps of two skip the even numbers. A prime that
    // is one above a multiple of 101 is passed over.
    for (int i = min | 1; i < std::numeric_limits<int>::max(); i += 2)
        if (IsPrime(i) && (i - 1) % 101 != 0) return i;
    return min;
}

// Doubles as a long long, because twice a large int would overflow, then rounds up to a prime.
// Above the cap the larger of the cap and the old size is returned, so the size does not shrink.
int ExpandPrime(int oldSize) {
    constexpr int kMaxPrimeArrayLength = 0x7FEFFFFD;
    const long long newSize = 2LL * oldSize;
    if (newSize > kMaxPrimeArrayLength) return std::max(oldSize, kMaxPrimeArrayLength);
    return GetPrime(static_cast<int>(newSize));
}

}  // namespace

// The index yields a position in _entries, not the record. Null can also mean a key stored with a
// null record; ContainsKey tells the two cases apart.
std::shared_ptr<CampaignMapMissionModel> MissionDictionary::TryGetValue(std::string_view key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : _entries[it->second].second;
}

void MissionDictionary::Add(std::string key, std::shared_ptr<CampaignMapMissionModel> value) {
    // Checked before anything changes, so a duplicate leaves the records, the size and the counter
    // as they were.
    if (ContainsKey(key))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    if (_hashSize == 0) _hashSize = GetPrime(0);
    // The size grows when the table is full, before the insert: from 3, the fourth record raises
    // it to 7 and the eighth to 17.
    if (Count() == _hashSize) _hashSize = ExpandPrime(Count());
    // The index copies the key and takes the current entry count as its position, so this has to
    // come before the entry is appended and the key moved away.
    _index.emplace(key, _entries.size());
    _entries.emplace_back(std::move(key), std::move(value));
    ++_version;
}

void MissionDictionary::Restore(int version, int hashSize, std::vector<Entry> entries) {
    _entries.clear();
    _index.clear();
    _hashSize = hashSize;
    // Add raises a recorded size that is too small: size 3 with five entries ends at 7. A
    // duplicate key throws midway and leaves the dictionary partly filled; FromByteArray then
    // gives up the profile being built.
    for (Entry& e : entries) Add(std::move(e.first), std::move(e.second));
    // Set last, because each Add raised the counter: three entries recorded with version 5 must
    // end at 5.
    _version = version;
}

// ---------------------------------------------------------------- the profile

MissionCompletedResult PlayerProfile::MissionCompleted(const MissionDefinition& missionDefinition,
                                                       int finalScore, int starCount, float missionPlayTime) {
    // Looked up before the Add below, since a missing record is what marks a first completion.
    std::shared_ptr<CampaignMapMissionModel> record = missions.TryGetValue(missionDefinition.uniqueId);
    const bool firstCompletion = record == nullptr;
    if (!record) {
        record = std::make_shared<CampaignMapMissionModel>(missionDefinition.uniqueId);
        missions.Add(missionDefinition.uniqueId, record);
    }
    // The dictionary shares this record, so the changes need no second store. A new record starts
    // at 0, so a negative score leaves its highscore at 0.
    record->highscore = std::max(record->highscore, finalScore);
    record->highestStarCount = std::max(record->highestStarCount, starCount);
    RefreshTotalStarCount();
    totalPlayTime += missionPlayTime;
    // The play time is part of the stream, so it must be added before this call. shared_from_this
    // throws std::bad_weak_ptr when no shared_ptr owns the profile.
    Save(shared_from_this(), true);

    MissionCompletedResult result;
    result.firstCompletion = firstCompletion;
    result.firstLevel = missionDefinition.number <= 0;
    // With 12 scenes in the build, numbers from 10 upwards count as the last level.
    result.lastLevel = missionDefinition.number >= engine::SceneManager::sceneCountInBuildSettings() - 2;
    return result;
}

std::shared_ptr<CampaignMapMissionModel> PlayerProfile::GetMissionStatus(
    const MissionDefinition& mission) const {
    return missions.TryGetValue(mission.uniqueId);
}

void PlayerProfile::RefreshTotalStarCount() {
    // Summed wide and held at the int range: a damaged file may carry any star counts.
    long long sum = 0;
    for (const auto& [key, record] : missions)
        if (record) sum += record->highestStarCount;
    // Two records of 2,000,000,000 stars add up to 4,000,000,000, which is held at 2,147,483,647
    // instead of wrapping in the cast.
    sum = std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    totalStarCount = static_cast<int>(sum);
}

// ---------------------------------------------------------------- the file

fs::path PlayerProfile::GetSaveFilePath() {
    // Asked of the data folder each time: tests and tools move it while the game runs.
    return *engine::DataFolder::File(FileName);
}

bool PlayerProfile::SaveFileExists() {
    // With an error code, a failing file query gives false instead of throwing.
    std::error_code ec;
    return fs::exists(GetSaveFilePath(), ec);
}

void PlayerProfile::Save(const std::shared_ptr<PlayerProfile>& playerProfile, bool saveToCloud) {
    // SaveToFile returns no result, so the cloud request is made even after a failed file write.
    SaveToFile(playerProfile);
    if (saveToCloud) SocialManager::SaveToCloud(playerProfile, nullptr);
}

void PlayerProfile::SaveToFile(const std::shared_ptr<PlayerProfile>& playerProfile) {
    // The count is logged before the null check below, so a null profile is counted as 0 here.
    const int count = playerProfile ? playerProfile->missions.Count() : 0;
    StabilityAPI::Log(LogEntrySeverity::Info, "[Saved Games] Saving to file. There are " +
                                                  std::to_string(count) + " missions complete.");
    auto fail = [](const std::string& reason) {
        StabilityAPI::Log(LogEntrySeverity::Error, "[Saved Games] Could not save to file. Reason: " + reason);
    };
    if (!playerProfile) return fail("there is no player profile to save.");

    const fs::path path = GetSaveFilePath();
    if (_unreadableFileInPlace) {
        // The unreadable file could not be kept aside when it was read: never write over it.
        auto aside = engine::KeepAside(path);
        // Not found means the unreadable file is gone from its place, so nothing is left to
        // protect and the save may go on. Any other failure ends this save and leaves the flag
        // set, so the next save tries the move again.
        if (!aside && !aside.notFound())
            return fail("the unreadable save file is still in its place: " + aside.error());
        _unreadableFileInPlace = false;
        if (aside)
            StabilityAPI::Log(
                LogEntrySeverity::Warning,
                "[Saved Games] The unreadable save file was kept as \"" + aside.value().string() + "\".");
    }
    // The whole stream is built in memory before the file is touched.
    const engine::Bytes bytes = ToByteArray(*playerProfile);
    if (auto written = engine::WriteFileAtomic(path, bytes); !written) return fail(written.error());
    StabilityAPI::Log(LogEntrySeverity::Info, "[Saved Games] Saved to file.");
}

std::shared_ptr<PlayerProfile> PlayerProfile::LoadFromFile() {
    StabilityAPI::Log(LogEntrySeverity::Info, "[Saved Games] Loading from file.");
    const fs::path path = GetSaveFilePath();
    engine::RemoveStaleTemporaries(path);  // left by a save that was killed mid-write
    try {
        // A save file holds a few hundred bytes per mission: one near the cap is damaged.
        auto read = engine::ReadFile(path, MaxFileBytes);
        // A missing file is a normal first start, so it returns here, before the code that moves a
        // bad file aside.
        if (read.notFound()) {
            StabilityAPI::Log(LogEntrySeverity::Info,
                              "[Saved Games] Could not load from file. File not found.");
            return std::make_shared<PlayerProfile>();
        }
        // Any other read failure is thrown, so that it takes the same path as a file that was read
        // but could not be parsed.
        if (!read) throw std::runtime_error(read.error());
        auto profile = FromByteArray(read.value());
        StabilityAPI::Log(LogEntrySeverity::Info, "[Saved Games] Loaded from file. There are " +
                                                      std::to_string(profile->missions.Count()) +
                                                      " missions complete.");
        // Cleared after parsing has succeeded: the file in place is now known to be readable and
        // may be replaced by a save.
        _unreadableFileInPlace = false;
        return profile;
    } catch (const std::exception& e) {
        StabilityAPI::Log(e);
        StabilityAPI::Log(LogEntrySeverity::Info,
                          std::string("[Saved Games] Could not load from file. Reason: ") + e.what());
    }
    // Kept aside before anything can write over it.
    auto aside = engine::KeepAside(path);
    if (aside) {
        StabilityAPI::Log(LogEntrySeverity::Warning, "[Saved Games] The unreadable save file was kept as \"" +
                                                         aside.value().string() + "\".");
    } else if (!aside.notFound()) {
        // Tells SaveToFile to retry the move before it writes. Play still goes on with the empty
        // profile returned below.
        _unreadableFileInPlace = true;
        StabilityAPI::Log(LogEntrySeverity::Error,
                          "[Saved Games] Could not keep the unreadable save file aside: " + aside.error());
    }
    return std::make_shared<PlayerProfile>();
}

// ---------------------------------------------------------------- the stream

namespace {

constexpr std::string_view kStandardLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// These names are written to the stream and compared exactly when it is read, so changing one
// makes existing save files fail to load.
constexpr std::string_view kProfileClass = "PlayerProfile";
constexpr std::string_view kRecordClass = "CampaignMapMissionModel";
// Ends at the opening bracket, so a dictionary is accepted whatever type arguments, and so
// whatever library identity, its name carries.
constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2[";

// Gives the bracketed argument list that the dictionary and pair names share: the string type with
// the standard library, then the record class with the given library.
std::string TypeArguments(std::string_view library) {
    return "[[System.String, " + std::string(kStandardLibrary) + "],[" + std::string(kRecordClass) + ", " +
           std::string(library) + "]]";
}

nrbf::MemberType Primitive(nrbf::PrimitiveType type) {
    nrbf::MemberType t;
    t.binaryType = nrbf::BinaryType::Primitive;
    t.primitive = type;
    return t;
}

nrbf::MemberType SystemClass(std::string name) {
    nrbf::MemberType t;
    t.binaryType = nrbf::BinaryType::SystemClass;
    t.className = std::move(name);
    return t;
}

nrbf::MemberType OfKind(nrbf::BinaryType kind) {
    nrbf::MemberType t;
    t.binaryType = kind;
    return t;
}

// Unlike SystemClass, this names the library that holds the class, by the id under which the
// stream declares it.
nrbf::MemberType GameClass(std::string_view name, std::int32_t libraryId) {
    nrbf::MemberType t;
    t.binaryType = nrbf::BinaryType::Class;
    t.className = std::string(name);
    t.libraryId = libraryId;
    return t;
}

// -- reading: each object's shape is checked before it is used

const nrbf::Value& Member(const nrbf::ClassObject& object, std::string_view name) {
    // A member that is absent throws here, while one that is present but null is returned for the
    // caller to judge.
    const nrbf::Value* v = object.Member(name);
    if (!v)
        throw SerializationError("Member '" + std::string(name) + "' was not found in '" + object.name() +
                                 "'.");
    return *v;
}

// The stored type is checked before the value is taken, so a file with another type under this
// name gives an error naming the member.
int Int32Member(const nrbf::ClassObject& object, std::string_view name) {
    const nrbf::Value& v = Member(object, name);
    if (!v.Is(nrbf::PrimitiveType::Int32))
        throw SerializationError("Member '" + std::string(name) + "' of '" + object.name() +
                                 "' is not an Int32.");
    return v.AsInt32();
}

// Supplies the type name for error messages. What is neither null, a class nor a string is
// reported as an array.
std::string DescribeObject(const nrbf::Object* object) {
    if (!object) return "null";
    if (const auto* c = std::get_if<nrbf::ClassObject>(object)) return c->name();
    if (std::holds_alternative<std::string>(*object)) return "System.String";
    return "System.Array";
}

std::shared_ptr<CampaignMapMissionModel> ReadRecord(const nrbf::Graph& graph, const nrbf::Value& value,
                                                    const std::string& key) {
    // A null or non-class value and a class of another name are all refused here, so the members
    // are read from an object of the expected class.
    const nrbf::ClassObject* object = graph.AsClass(value);
    if (!object || object->name() != kRecordClass)
        throw SerializationError("The record under the key '" + key + "' is " +
                                 DescribeObject(value.IsReference() ? graph.Find(value.id) : nullptr) +
                                 ", not a " + std::string(kRecordClass) + ".");
    auto record = std::make_shared<CampaignMapMissionModel>();
    const nrbf::Value& uniqueId = Member(*object, "uniqueId");
    // A null id is accepted and leaves the field empty; another kind of value is refused. The id
    // is not compared with the key, and ToByteArray can write the two separately.
    if (const std::string* text = graph.AsString(uniqueId))
        record->uniqueId = *text;
    else if (!uniqueId.IsNull())
        throw SerializationError("Member 'uniqueId' of the record under the key '" + key +
                                 "' is not a string.");
    record->highscore = Int32Member(*object, "highscore");
    record->highestStarCount = Int32Member(*object, "highestStarCount");
    return record;
}

void ReadMissions(const nrbf::Graph& graph, const nrbf::Value& value, MissionDictionary& missions) {
    const nrbf::ClassObject* dictionary = graph.AsClass(value);
    if (!dictionary || !dictionary->name().starts_with(kDictionaryPrefix))
        throw SerializationError("Member 'missions' of 'PlayerProfile' is not a dictionary.");
    const int version = Int32Member(*dictionary, "Version");
    const int hashSize = Int32Member(*dictionary, "HashSize");
    (void)Member(*dictionary, "Comparer");  // any comparer: keys are compared ordinally here
    if (hashSize < 0)
        throw SerializationError("The dictionary's HashSize " + std::to_string(hashSize) + " is negative.");

    std::vector<MissionDictionary::Entry> entries;
    // A dictionary that never held an entry ignores any pairs, as the platform's does.
    if (hashSize != 0) {
        // A size above 0 requires the pair array, though the array may be empty.
        const nrbf::Value* pairsValue = dictionary->Member("KeyValuePairs");
        const nrbf::ArrayObject* pairs = pairsValue ? graph.AsArray(*pairsValue) : nullptr;
        if (!pairs) throw SerializationError("The keys for this dictionary are missing.");
        entries.reserve(pairs->items.size());
        for (const nrbf::Value& item : pairs->items) {
            const nrbf::ClassObject* pair = graph.AsClass(item);
            if (!pair) throw SerializationError("A dictionary entry is not a key-value pair.");
            const std::string* key = graph.AsString(Member(*pair, "key"));
            if (!key) throw SerializationError("A dictionary key is null or not a string.");
            entries.emplace_back(*key, ReadRecord(graph, Member(*pair, "value"), *key));
        }
    }
    // Restore reports a key given twice as std::invalid_argument; it is turned into the error type
    // used for other malformed content.
    try {
        missions.Restore(version, hashSize, std::move(entries));
    } catch (const std::invalid_argument& e) {
        throw SerializationError(e.what());
    }
}

}  // namespace

engine::Bytes PlayerProfile::ToByteArray(const PlayerProfile& playerProfile) {
    // Ids, record order and metadata reuse as the standard serializer lays them out: the root,
    // the dictionary, its comparer and pair array, the pairs inline (negative ids, as value
    // types), then the records, whose ids reuse the keys' strings.
    const std::string typeArguments = TypeArguments(libraryIdentity);
    const std::string dictionaryName = "System.Collections.Generic.Dictionary`2" + typeArguments;
    const std::string pairName = "System.Collections.Generic.KeyValuePair`2" + typeArguments;
    const std::string comparerName = "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " +
                                     std::string(kStandardLibrary) + "]]";
    const MissionDictionary& missions = playerProfile.missions;

    nrbf::Writer w;
    // Ids are handed out in the order the layout needs: root 1, library 2, dictionary 3, comparer
    // 4, pair array 5. The first pair is then -6, its key 7 and its record 8; the second pair is
    // -9. Moving an increment renumbers what follows.
    std::int32_t nextId = 1;
    const std::int32_t rootId = nextId++;
    const std::int32_t libraryId = nextId++;
    const std::int32_t dictionaryId = nextId++;
    w.Header(rootId);
    w.Library(libraryId, libraryIdentity);

    const nrbf::Writer::Member profileMembers[] = {{"missions", SystemClass(dictionaryName)},
                                                   {"totalPlayTime", Primitive(nrbf::PrimitiveType::Single)}};
    w.ClassWithMembersAndTypes(rootId, kProfileClass, profileMembers, libraryId);
    // Values follow in the order of the member list above. The dictionary is named by id here and
    // written further down.
    w.Reference(dictionaryId);
    w.Single(playerProfile.totalPlayTime);

    // The size stays 0 until a first record is added. The KeyValuePairs member, its id and the
    // array are then left out together, and the member list is cut from four to three.
    const bool withPairs = missions.hashSize() != 0;
    const std::int32_t comparerId = nextId++;
    const std::int32_t pairsId = withPairs ? nextId++ : 0;
    const nrbf::Writer::Member dictionaryMembers[] = {{"Version", Primitive(nrbf::PrimitiveType::Int32)},
                                                      {"Comparer", SystemClass(comparerName)},
                                                      {"HashSize", Primitive(nrbf::PrimitiveType::Int32)},
                                                      {"KeyValuePairs", SystemClass(pairName + "[]")}};
    w.SystemClassWithMembersAndTypes(dictionaryId, dictionaryName,
                                     std::span(dictionaryMembers, withPairs ? 4 : 3));
    w.Int32(missions.version());
    w.Reference(comparerId);
    w.Int32(missions.hashSize());
    if (withPairs) w.Reference(pairsId);
    w.SystemClassWithMembersAndTypes(comparerId, comparerName, {});
    if (!withPairs) {
        w.MessageEnd();
        return w.Take();
    }

    // Holds a record that its pair has referred to but that is still to be written. The pointers
    // lead into the profile's own dictionary, which must not change until the last loop is done.
    struct Pending {
        const CampaignMapMissionModel* record;
        std::int32_t id;
        std::int32_t keyId;
        const std::string* key;
    };
    std::vector<Pending> pending;
    // The announced length counts pairs with a null record too, so the loop below must write one
    // pair for each entry.
    w.BinaryArray(pairsId, missions.Count(), SystemClass(pairName));
    const nrbf::Writer::Member pairMembers[] = {{"key", OfKind(nrbf::BinaryType::String)},
                                                {"value", GameClass(kRecordClass, libraryId)}};
    std::int32_t pairMetadataId = 0;
    for (const auto& [key, record] : missions) {
        const std::int32_t pairId = -nextId++;
        // The first pair carries the member names and types, and later pairs point back to its id.
        // Zero can stand for none yet because no object is given that id.
        if (pairMetadataId == 0) {
            w.SystemClassWithMembersAndTypes(pairId, pairName, pairMembers);
            pairMetadataId = pairId;
        } else {
            w.ClassWithId(pairId, pairMetadataId);
        }
        const std::int32_t keyId = nextId++;
        w.String(keyId, key);
        // A null record takes no id and is not queued: if the first record is null, the second
        // pair is -8 instead of -9.
        if (!record) {
            w.Null();
            continue;
        }
        const std::int32_t recordId = nextId++;
        w.Reference(recordId);
        pending.push_back({record.get(), recordId, keyId, &key});
    }

    const nrbf::Writer::Member recordMembers[] = {
        {"uniqueId", OfKind(nrbf::BinaryType::String)},
        {"highscore", Primitive(nrbf::PrimitiveType::Int32)},
        {"highestStarCount", Primitive(nrbf::PrimitiveType::Int32)}};
    std::int32_t recordMetadataId = 0;
    // Runs in the order the pairs were written, so the record ids rise through the stream. The
    // first record carries the metadata for the others.
    for (const Pending& p : pending) {
        if (recordMetadataId == 0) {
            w.ClassWithMembersAndTypes(p.id, kRecordClass, recordMembers, libraryId);
            recordMetadataId = p.id;
        } else {
            w.ClassWithId(p.id, recordMetadataId);
        }
        // In the usual case the id equals the key and is written as a reference to the key's
        // string, 7 for the first record. A differing id becomes a new string with the next free
        // id.
        if (p.record->uniqueId == *p.key)
            w.Reference(p.keyId);
        else
            w.String(nextId++, p.record->uniqueId);
        w.Int32(p.record->highscore);
        w.Int32(p.record->highestStarCount);
    }
    w.MessageEnd();
    return w.Take();
}

std::shared_ptr<PlayerProfile> PlayerProfile::FromByteArray(std::span<const std::uint8_t> byteArray) {
    const nrbf::Graph graph = nrbf::Read(byteArray);
    const nrbf::Object* root = graph.Root();
    // get_if returns null for a null root as well as for a string or an array, so one test refuses
    // them all.
    const auto* object = std::get_if<nrbf::ClassObject>(root);
    if (!object || object->name() != kProfileClass)
        throw InvalidCastError("Unable to cast object of type '" + DescribeObject(root) + "' to type '" +
                               std::string(kProfileClass) + "'.");

    auto profile = std::make_shared<PlayerProfile>();
    const nrbf::Value& playTime = Member(*object, "totalPlayTime");
    if (!playTime.Is(nrbf::PrimitiveType::Single))
        throw SerializationError("Member 'totalPlayTime' of 'PlayerProfile' is not a Single.");
    profile->totalPlayTime = playTime.AsSingle();
    const nrbf::Value& missions = Member(*object, "missions");
    // A null dictionary is accepted and leaves the profile without records.
    if (!missions.IsNull()) ReadMissions(graph, missions, profile->missions);
    // Only now is the whole graph in place.
    profile->RefreshTotalStarCount();
    return profile;
}

}  // namespace game
