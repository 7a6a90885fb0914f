/*
 * Keeps typed preferences in one process-wide map and mirrors them to a JSON file with one section
 * per type. Getters, setters and deletes reach the map through Loaded(), which reads the file on
 * the first call and moves an unreadable one aside. Changes only raise a dirty flag; Save turns
 * the map back into JSON and replaces the file when that flag is up. The shared store has no lock,
 * so calls have to come from one thread at a time.
 */
#include "engine/platform/PlayerPrefs.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* kFileName = "prefs.json";
/// The game's preferences take a few kilobytes; a larger file is damaged or hostile, and is kept
/// aside unread rather than parsed into memory many times its size.
constexpr std::size_t kMaxFileBytes = 1u << 20;
// One section per type, so a value's type survives the round trip exactly (JSON alone would
// not tell 1 from 1.0 reliably).
constexpr const char* kInts = "int";
constexpr const char* kFloats = "float";
constexpr const char* kStrings = "string";

using Value = std::variant<int, float, std::string>;

struct Store {
    bool loaded = false;
    // Resolved once at load: changing the data folder afterwards does not redirect Save until the
    // store is reset.
    fs::path file;
    // One map serves all three types, so a key can exist only once; std::less<> lets find take a
    // string_view without building a string.
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
    /// The unreadable file could not be moved aside: writing would destroy it.
    bool blocked = false;
};

Store& State() {
    static Store store;
    return store;
}

std::string Quote(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

/// JSON has no NaN or infinity: they are written as text.
Json FloatToJson(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Widening to double is exact, so the cast back in FloatFromJson yields the same float.
    return v;
}

// Leaves `out` untouched when it returns false. Integers are accepted too, so a hand-edited 1
// reads as 1.0.
bool FloatFromJson(const Json& j, float& out) {
    if (j.is_number()) {
        double d = j.get<double>();
        // A finite double beyond the float range, such as 1e39 against a maximum near 3.4e38, has
        // to be refused here because casting it to float is undefined.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "inf")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-inf")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

/// Fills `values` from the file text; returns an empty string, or what is wrong.
std::string ParseValues(const std::string& text, std::map<std::string, Value, std::less<>>& values) {
    Json root;
    if (std::string error = detail::ParseJsonText(text, &root, false); !error.empty()) return error;
    if (!root.is_object()) return "the top level is not an object";
    for (const auto& [section, entries] : root.items()) {
        if (section != kInts && section != kFloats && section != kStrings)
            return "unknown section \"" + section + "\"";
        if (!entries.is_object()) return "section \"" + section + "\" is not an object";
        for (const auto& [key, j] : entries.items()) {
            Value value;
            if (section == kInts) {
                // The parser holds non-negative integers as unsigned and negative ones as signed,
                // so each needs its own bound: 3000000000 fails against 2147483647, while -5 takes
                // the signed branch. The test must precede get<int>(), which would narrow a large
                // number without an error.
                bool fits =
                    j.is_number_integer() &&
                    (j.is_number_unsigned() ? j.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                            : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                  j.get<std::int64_t>() <= std::numeric_limits<int>::max());
                if (!fits) return "\"" + key + "\" in \"int\" is not a 32-bit integer";
                value = j.get<int>();
            } else if (section == kFloats) {
                float f = 0;
                if (!FloatFromJson(j, f)) return "\"" + key + "\" in \"float\" is not a float";
                value = f;
            } else {
                if (!j.is_string()) return "\"" + key + "\" in \"string\" is not a string";
                value = j.get<std::string>();
            }
            // The sections share one map, so emplace fails when an earlier section already
            // supplied the key: "a" under both "int" and "float" rejects the whole file.
            if (!values.emplace(key, std::move(value)).second)
                return "\"" + key + "\" appears in two sections";
        }
    }
    return {};
}

/// Whatever goes wrong while reading is a reason to keep the file aside, never to stop the game.
std::string Parse(const std::string& text, std::map<std::string, Value, std::less<>>& values) {
    try {
        return ParseValues(text, values);
    } catch (const std::exception& e) {
        return std::string("cannot read the values: ") + e.what();
    }
}

// The flag is set before any reading, so even a failed load is not repeated and its error is
// logged once, not on each access.
Store& Loaded() {
    Store& s = State();
    if (s.loaded) return s;
    s = Store{};
    s.loaded = true;
    s.file = PlayerPrefs::FilePath();
    RemoveStaleTemporaries(s.file);  // left by a save that was killed mid-write

    auto read = ReadTextFile(s.file, kMaxFileBytes);
    // No file is the normal first run: the store stays empty and clean, and nothing is logged.
    if (read.notFound()) return s;
    std::string problem = read.ok() ? Parse(read.value(), s.values) : read.error();
    if (problem.empty()) return s;

    // Parsing may have stored some entries before it met the fault; they are dropped so the game
    // never runs on half a file.
    s.values.clear();
    auto aside = KeepAside(s.file);
    if (aside.ok()) {
        Log::Error("PlayerPrefs: cannot read " + Quote(s.file) + " (" + problem + "); kept it aside as " +
                   Quote(aside.value()) + " and started with empty preferences");
    } else {
        s.blocked = true;
        Log::Error("PlayerPrefs: cannot read " + Quote(s.file) + " (" + problem +
                   ") and cannot keep it aside (" + aside.error() +
                   "); using empty preferences that will not be saved over it");
    }
    return s;
}

// Gives null both for a missing key and for a key of another type, which is how the getters come
// to return their default. The pointer refers into the map, so its value must be copied before the
// entry changes or goes.
template <class T>
const T* Find(std::string_view key) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

void Set(std::string_view key, Value value) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else {
        // NaN never equals itself: compare the bits so an unchanged NaN is not a change.
        bool same =
            it->second.index() == value.index() &&
            (std::holds_alternative<float>(value)
                 ? std::memcmp(&std::get<float>(value), &std::get<float>(it->second), sizeof(float)) == 0
                 : it->second == value);
        if (same) return;
        it->second = std::move(value);
    }
    s.dirty = true;
}

}  // namespace

fs::path PlayerPrefs::FilePath() {
    return Paths::persistentDataPath() / kFileName;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = Loaded();
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& s = Loaded();
    // Clearing an empty store must not mark it dirty, or the next Save would write a file for
    // nothing.
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    // Uses State(), not Loaded(): if no preference was ever touched there is nothing to write, and
    // saving should not trigger a read. A blocked store without changes also returns true here.
    Store& s = State();
    if (!s.loaded || !s.dirty) return true;
    if (s.blocked) {
        Log::Error("PlayerPrefs: not saving over " + Quote(s.file) +
                   ", which could not be read or kept aside");
        return false;
    }
    // All three sections are written even when empty, and their names must match the ones
    // ParseValues accepts.
    Json root = {{kInts, Json::object()}, {kFloats, Json::object()}, {kStrings, Json::object()}};
    for (const auto& [key, value] : s.values) {
        if (const int* i = std::get_if<int>(&value))
            root[kInts][key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            root[kFloats][key] = FloatToJson(*f);
        else
            root[kStrings][key] = std::get<std::string>(value);
    }
    std::string text;
    try {
        // The full text exists before the file is touched, so a failure here leaves the file on
        // disk as it was.
        text = root.dump(2) + "\n";
    } catch (const Json::type_error& e) {
        // A string that is not valid UTF-8 cannot be written as JSON.
        Log::Error("PlayerPrefs: cannot save " + Quote(s.file) + ": " + e.what());
        return false;
    }
    auto written = WriteFileAtomic(s.file, std::string_view(text));
    if (!written) {
        Log::Error("PlayerPrefs: " + written.error());
        return false;
    }
    s.dirty = false;
    return true;
}

bool PlayerPrefs::Flush() {
    return Save();
}

void PlayerPrefs::ReloadForTests() {
    // Resets the loaded and blocked flags along with the values, so the path is resolved afresh
    // too.
    State() = Store{};
}

}  // namespace engine
