/*
 * Stores a player's joystick maps as JSON and puts them back. Save writes the text that Write
 * builds; Load hands a file's text to Read, which replaces the bindings of maps the player already
 * has and adds no maps. Errors are contained at the smallest level: a bad binding is dropped, a
 * bad map entry is skipped, and only text without a "maps" list fails as a whole. In that last
 * case Load tries to move the file aside and the player's maps stay as they were.
 */
#include "engine/input/InputUserData.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputPlayer.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

namespace engine {

namespace {

std::string_view RangeName(AxisRange range) {
    switch (range) {
        case AxisRange::Full:
            return "Full";
        case AxisRange::Positive:
            return "Positive";
        case AxisRange::Negative:
            return "Negative";
    }
    // Reached only by a value that is none of the enumerators.
    return "Full";
}

// Searches through RangeName, so the spellings read are exactly those written. The match is
// case-sensitive.
std::optional<AxisRange> ParseRange(std::string_view name) {
    for (AxisRange r : {AxisRange::Full, AxisRange::Positive, AxisRange::Negative})
        if (RangeName(r) == name) return r;
    return std::nullopt;
}

// A missing key and a value of another type both give an empty string, so callers cannot tell the
// two apart.
std::string StringAt(const JsonValue& object, std::string_view key) {
    const JsonValue* v = object.Find(key);
    return v && v->isString() ? v->AsString() : std::string();
}

}  // namespace

// Maps of other controller types are left out. Separators go in front of each entry but the first,
// so no trailing comma can arise; without joystick maps the list is simply empty.
std::string InputUserData::Write(const InputPlayer& player) {
    std::string out = "{\"maps\": [";
    bool firstMap = true;
    for (const ControllerMap& map : player.maps()) {
        if (map.type != ControllerType::Joystick) continue;
        out += firstMap ? "\n" : ",\n";
        firstMap = false;
        out += "  {\"controller\": \"Joystick\", \"category\": " + QuoteJson(map.category) +
               ", \"layout\": " + QuoteJson(map.layout) + ", \"bindings\": [";
        for (size_t i = 0; i < map.bindings.size(); ++i) {
            const ActionElementMap& b = map.bindings[i];
            out += i ? ",\n    " : "\n    ";
            out += "{\"id\": " + std::to_string(b.id) + ", \"action\": " + QuoteJson(b.action) +
                   ", \"element\": " + QuoteJson(b.element) + ", \"range\": \"" +
                   std::string(RangeName(b.range)) + "\", \"invert\": " + (b.invert ? "true" : "false") + "}";
        }
        out += "]}";
    }
    out += "\n]}\n";
    return out;
}

bool InputUserData::Save(const InputPlayer& player, const std::filesystem::path& path) {
    const FileStatus written = WriteFileAtomic(path, Write(player));
    if (!written)
        Log::Error(path.string() + ": the controller maps cannot be saved (" + written.error() + ")");
    return bool(written);
}

// Returns the number of maps replaced, not of bindings, or -1 with `error` set. The -1 comes
// before the player is touched. `source` only labels the warnings.
int InputUserData::Read(InputPlayer& player, std::string_view text, const std::string& source,
                        std::string& error) {
    std::string parseError;
    const std::optional<JsonValue> root = ParseJson(text, &parseError);
    const JsonValue* maps = root && root->isObject() ? root->Find("maps") : nullptr;
    if (!maps || !maps->isArray()) {
        error = root ? std::string("expected an object with a \"maps\" list") : parseError;
        return -1;
    }
    // Ids of the maps the store does not hold stay in use.
    std::vector<int> ids;
    for (const ControllerMap& map : player.maps())
        if (map.type != ControllerType::Joystick)
            for (const ActionElementMap& b : map.bindings) ids.push_back(b.id);

    int taken = 0;
    for (size_t m = 0; m < maps->size(); ++m) {
        const JsonValue& stored = (*maps)[m];
        const std::string at = source + ": maps[" + std::to_string(m) + "]";
        const std::string category = stored.isObject() ? StringAt(stored, "category") : std::string();
        const std::string layout = stored.isObject() ? StringAt(stored, "layout") : std::string();
        const JsonValue* bindings = stored.isObject() ? stored.Find("bindings") : nullptr;
        ControllerMap* map = StringAt(stored, "controller") == "Joystick"
                                 ? player.GetMap(ControllerType::Joystick, category, layout)
                                 : nullptr;
        // A skipped entry leaves the player's map with the bindings it had.
        if (!map || !bindings || !bindings->isArray()) {
            Log::Warning(at + ": no joystick map of category \"" + category + "\" and layout \"" + layout +
                         "\" with a \"bindings\" list in the input configuration; skipped");
            continue;
        }
        // Collected apart from the map, so the old bindings stay in place until the whole list has
        // been checked.
        std::vector<ActionElementMap> read;
        for (size_t i = 0; i < bindings->size(); ++i) {
            const JsonValue& b = (*bindings)[i];
            const std::string where = at + ".bindings[" + std::to_string(i) + "]";
            auto drop = [&](const std::string& why) {
                Log::Warning(where + ": " + why + "; the binding is dropped");
            };
            if (!b.isObject()) {
                drop("expected an object");
                continue;
            }
            ActionElementMap binding;
            binding.action = StringAt(b, "action");
            binding.element = StringAt(b, "element");
            const JsonValue* id = b.Find("id");
            const JsonValue* invert = b.Find("invert");
            // An absent range means Full, but one that is present and not a string becomes an
            // empty name, matches nothing and drops the binding below.
            const std::optional<AxisRange> range =
                ParseRange(b.Find("range") ? StringAt(b, "range") : "Full");
            if (!player.FindAction(binding.action)) {
                drop("unknown action \"" + binding.action + "\"");
                continue;
            }
            if (ControllerButtonIndex(binding.element) < 0 && ControllerAxisIndex(binding.element) < 0) {
                drop("unknown joystick element \"" + binding.element + "\"");
                continue;
            }
            if (!range) {
                drop("unknown range \"" + StringAt(b, "range") + "\"");
                continue;
            }
            if (invert && !invert->isBool()) {
                drop("\"invert\" is not true or false");
                continue;
            }
            // A missing or non-numeric id becomes -1 and fails the next test, as does 2.5, whose
            // floor is 2. The upper limit keeps the cast to int in range.
            const double idValue = id && id->isNumber() ? id->AsNumber() : -1.0;
            if (idValue < 0.0 || idValue > 1e9 || std::floor(idValue) != idValue) {
                drop("expected a whole number 0 or more as \"id\"");
                continue;
            }
            binding.id = static_cast<int>(idValue);
            // Ids must be unique across all maps, not just within one; the first binding to claim
            // an id keeps it.
            if (std::find(ids.begin(), ids.end(), binding.id) != ids.end()) {
                drop("the id " + std::to_string(binding.id) + " is given twice");
                continue;
            }
            // Claimed only after every check has passed, so a dropped binding does not block its
            // id for a later one.
            ids.push_back(binding.id);
            binding.range = *range;
            binding.invert = invert && invert->AsBool();
            read.push_back(std::move(binding));
        }
        // Replaces the whole list, so an empty stored list, or one with every binding dropped,
        // leaves the map without bindings.
        map->bindings = std::move(read);
        ++taken;
    }
    // Called once after all maps are done, even when none was taken.
    player.NotifyBindingsChanged();
    return taken;
}

int InputUserData::Load(InputPlayer& player, const std::filesystem::path& path) {
    FileResult<std::string> text = ReadTextFile(path, 1024 * 1024);
    if (!text) {
        // A file that does not exist is a normal case and is not logged.
        if (!text.notFound())
            Log::Error(path.string() + ": the stored controller maps cannot be read (" + text.error() +
                       "); the shipped ones stand");
        return 0;
    }
    std::string error;
    const int taken = Read(player, text.value(), path.string(), error);
    // Zero is a success here too: the text was readable but no entry fitted a map.
    if (taken >= 0) return taken;
    // Unparsable: kept for the player to look at, and out of the way of the next save.
    const auto aside = KeepAside(path);
    Log::Error(
        path.string() + ": not a store of controller maps (" + error +
        "); the shipped ones stand, the file " +
        (aside ? "is kept as " + aside.value().string() : "cannot be moved aside (" + aside.error() + ")"));
    return 0;
}

}  // namespace engine
