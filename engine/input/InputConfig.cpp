#include "engine/input/InputConfig.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/input/InputNames.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace {

constexpr std::string_view kMouseElements[] = {"left", "right", "middle", "x", "y", "wheel"};

/// No list of the configuration holds more: a real one has tens of entries, and the bound keeps a
/// hostile file's cost to seconds at most.
constexpr size_t kMaxListEntries = 65536;

/// The names already read, for lookups that stay constant-time however long the lists grow.
using NameSet = std::unordered_set<std::string>;

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

/// The known names for a message; a long list is cut, so a hostile file cannot swell the error.
std::string Join(const std::vector<std::string>& list) {
    constexpr size_t kShown = 20;
    std::string out;
    for (size_t i = 0; i < list.size() && i < kShown; ++i) out += (out.empty() ? "\"" : ", \"") + list[i] + "\"";
    if (list.size() > kShown) out += " and " + std::to_string(list.size() - kShown) + " more";
    return out.empty() ? "none" : out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// Lookups over what has been read so far, so every check is constant-time.
struct Indexes {
    NameSet categories;
    NameSet layouts;
    NameSet actions;
    NameSet customTags;
    NameSet maps;
    NameSet ruleSets;
    std::unordered_map<std::string, NameSet> customAxes;
};

const char* KindName(const JsonValue& v) {
    switch (v.type()) {
        case JsonValue::Type::Null:
            return "null";
        case JsonValue::Type::Bool:
            return "a boolean";
        case JsonValue::Type::Number:
            return "a number";
        case JsonValue::Type::String:
            return "a string";
        case JsonValue::Type::Array:
            return "an array";
        case JsonValue::Type::Object:
            return "an object";
    }
    return "a value";
}

/// Reads one file; the first failure is kept with the field path it concerns.
class Reader {
public:
    Reader(const std::string& source, std::string& error) : _source(source), _error(error) {}

    bool Fail(const std::string& field, const std::string& what) {
        _error = _source + ": field '" + field + "': " + what;
        return false;
    }
    bool Keys(const JsonValue& object, const std::string& field,
              std::initializer_list<std::string_view> known) {
        if (!object.isObject())
            return Fail(field, std::string("expected an object, found ") + KindName(object));
        for (const std::string& key : object.keys())
            if (std::find(known.begin(), known.end(), key) == known.end())
                return Fail(Path(field, key), "unknown field");
        return true;
    }
    bool String(const JsonValue& object, const std::string& field, std::string_view key, std::string& out,
                bool required = true) {
        const JsonValue* v = object.Find(key);
        if (!v) return !required || Fail(Path(field, key), "missing");
        if (!v->isString() || v->AsString().empty())
            return Fail(Path(field, key), std::string("expected a name, found ") + KindName(*v));
        out = v->AsString();
        return true;
    }
    bool Bool(const JsonValue& object, const std::string& field, std::string_view key, bool& out) {
        const JsonValue* v = object.Find(key);
        if (!v) return true;
        if (!v->isBool())
            return Fail(Path(field, key), std::string("expected true or false, found ") + KindName(*v));
        out = v->AsBool();
        return true;
    }
    bool Array(const JsonValue& object, const std::string& field, std::string_view key, const JsonValue*& out,
               bool required) {
        out = object.Find(key);
        if (!out) return !required || Fail(Path(field, key), "missing");
        if (!out->isArray())
            return Fail(Path(field, key), std::string("expected an array, found ") + KindName(*out));
        if (out->size() > kMaxListEntries)
            return Fail(Path(field, key), std::to_string(out->size()) + " entries, more than the limit of " +
                                              std::to_string(kMaxListEntries));
        return true;
    }
    /// A list of unique names; with `known`, each must be one of them.
    bool Names(const JsonValue& object, const std::string& field, std::string_view key,
               std::vector<std::string>& out, const std::vector<std::string>* known, const char* what,
               const NameSet* knownSet = nullptr) {
        const JsonValue* list = nullptr;
        if (!Array(object, field, key, list, known == nullptr)) return false;
        if (!list) return true;
        NameSet seen(out.begin(), out.end());
        for (size_t i = 0; i < list->size(); ++i) {
            const JsonValue& v = (*list)[i];
            if (!v.isString() || v.AsString().empty())
                return Fail(Index(Path(field, key), i), std::string("expected a name, found ") + KindName(v));
            const std::string& name = v.AsString();
            if (known && !(knownSet ? knownSet->count(name) > 0 : Contains(*known, name)))
                return Fail(Index(Path(field, key), i),
                            "unknown " + std::string(what) + " \"" + name + "\" (known: " + Join(*known) + ")");
            if (!seen.insert(name).second)
                return Fail(Index(Path(field, key), i), "\"" + name + "\" is given twice");
            out.push_back(name);
        }
        return true;
    }
    static std::string Path(const std::string& field, std::string_view key) {
        return field.empty() ? std::string(key) : field + "." + std::string(key);
    }
    static std::string Index(const std::string& field, size_t i) {
        return field + "[" + std::to_string(i) + "]";
    }

private:
    const std::string& _source;
    std::string& _error;
};

bool ParseType(std::string_view name, ControllerType& out) {
    for (ControllerType t :
         {ControllerType::Keyboard, ControllerType::Mouse, ControllerType::Joystick, ControllerType::Custom})
        if (ControllerTypeName(t) == name) {
            out = t;
            return true;
        }
    return false;
}

bool ElementExists(const Indexes& index, const ControllerMap& map, const std::string& element) {
    switch (map.type) {
        case ControllerType::Keyboard:
            return IsKeyName(element);
        case ControllerType::Mouse:
            return std::find(std::begin(kMouseElements), std::end(kMouseElements), element) !=
                   std::end(kMouseElements);
        case ControllerType::Joystick:
            return ControllerButtonIndex(element) >= 0 || ControllerAxisIndex(element) >= 0;
        case ControllerType::Custom:
            if (auto it = index.customAxes.find(map.controllerTag); it != index.customAxes.end())
                return it->second.count(element) > 0;
            return false;
    }
    return false;
}

bool ReadActions(Reader& r, const JsonValue& root, InputConfig& config, Indexes& index) {
    const JsonValue* list = nullptr;
    if (!r.Array(root, "", "actions", list, true)) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string at = Reader::Index("actions", i);
        const JsonValue& a = (*list)[i];
        if (!r.Keys(a, at,
                    {"name", "kind", "category", "descriptiveName", "positiveDescriptiveName",
                     "negativeDescriptiveName"}))
            return false;
        InputAction action;
        action.id = static_cast<int>(config.actions.size());
        std::string kind;
        if (!r.String(a, at, "name", action.name) || !r.String(a, at, "kind", kind) ||
            !r.String(a, at, "category", action.category) ||
            !r.String(a, at, "descriptiveName", action.descriptiveName, false) ||
            !r.String(a, at, "positiveDescriptiveName", action.positiveDescriptiveName, false) ||
            !r.String(a, at, "negativeDescriptiveName", action.negativeDescriptiveName, false))
            return false;
        if (kind == "Button")
            action.kind = ActionKind::Button;
        else if (kind == "Axis")
            action.kind = ActionKind::Axis;
        else
            return r.Fail(at + ".kind", "unknown kind \"" + kind + "\" (known: \"Button\", \"Axis\")");
        if (!index.categories.count(action.category))
            return r.Fail(at + ".category", "unknown category \"" + action.category +
                                                "\" (known: " + Join(config.categories) + ")");
        if (!index.actions.insert(action.name).second)
            return r.Fail(at + ".name", "action \"" + action.name + "\" is given twice");
        config.actions.push_back(std::move(action));
    }
    return true;
}

bool ReadCustomControllers(Reader& r, const JsonValue& root, InputConfig& config, Indexes& index) {
    const JsonValue* list = nullptr;
    if (!r.Array(root, "", "customControllers", list, false)) return false;
    for (size_t i = 0; list && i < list->size(); ++i) {
        const std::string at = Reader::Index("customControllers", i);
        const JsonValue& c = (*list)[i];
        if (!r.Keys(c, at, {"tag", "axes"})) return false;
        CustomControllerConfig custom;
        if (!r.String(c, at, "tag", custom.tag) || !r.Names(c, at, "axes", custom.axes, nullptr, "axis"))
            return false;
        if (!index.customTags.insert(custom.tag).second)
            return r.Fail(at + ".tag", "custom controller \"" + custom.tag + "\" is given twice");
        index.customAxes[custom.tag].insert(custom.axes.begin(), custom.axes.end());
        config.customControllers.push_back(std::move(custom));
    }
    return true;
}

bool ReadBinding(Reader& r, const JsonValue& b, const std::string& at, const Indexes& index,
                 ControllerMap& map, NameSet& bindings) {
    if (!r.Keys(b, at, {"action", "element", "range", "invert"})) return false;
    ActionElementMap binding;
    std::string range = "Full";
    if (!r.String(b, at, "action", binding.action) || !r.String(b, at, "element", binding.element) ||
        !r.String(b, at, "range", range, false) || !r.Bool(b, at, "invert", binding.invert))
        return false;
    if (!index.actions.count(binding.action))
        return r.Fail(at + ".action", "unknown action \"" + binding.action + "\"");
    if (!ElementExists(index, map, binding.element))
        return r.Fail(at + ".element", "unknown " + std::string(ControllerTypeName(map.type)) +
                                           " element \"" + binding.element + "\"");
    if (range == "Full")
        binding.range = AxisRange::Full;
    else if (range == "Positive")
        binding.range = AxisRange::Positive;
    else if (range == "Negative")
        binding.range = AxisRange::Negative;
    else
        return r.Fail(at + ".range",
                      "unknown range \"" + range + "\" (known: \"Full\", \"Positive\", \"Negative\")");
    // Element names compare without case, as the key names do.
    std::string key = binding.action + '\n' + LowerCase(binding.element) + '\n' +
                      std::to_string(static_cast<int>(binding.range));
    if (!bindings.insert(std::move(key)).second)
        return r.Fail(at, "the binding of \"" + binding.action + "\" to \"" + binding.element +
                              "\" is given twice");
    map.bindings.push_back(std::move(binding));
    return true;
}

bool ReadMaps(Reader& r, const JsonValue& root, InputConfig& config, Indexes& index) {
    const JsonValue* list = nullptr;
    if (!r.Array(root, "", "maps", list, true)) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string at = Reader::Index("maps", i);
        const JsonValue& m = (*list)[i];
        if (!r.Keys(m, at, {"controller", "tag", "category", "layout", "enabled", "deadZone", "bindings"}))
            return false;
        ControllerMap map;
        std::string type;
        if (!r.String(m, at, "controller", type) || !r.String(m, at, "category", map.category) ||
            !r.String(m, at, "layout", map.layout, false) || !r.Bool(m, at, "enabled", map.enabled))
            return false;
        if (!ParseType(type, map.type))
            return r.Fail(at + ".controller",
                          "unknown controller type \"" + type +
                              "\" (known: \"Keyboard\", \"Mouse\", \"Joystick\", \"Custom\")");
        if (map.type == ControllerType::Custom) {
            if (!r.String(m, at, "tag", map.controllerTag)) return false;
            if (!index.customTags.count(map.controllerTag))
                return r.Fail(at + ".tag", "unknown custom controller \"" + map.controllerTag + "\"");
        } else if (m.Find("tag")) {
            return r.Fail(at + ".tag", "only custom maps name a controller tag");
        }
        if (const JsonValue* dz = m.Find("deadZone")) {
            if (map.type != ControllerType::Joystick)
                return r.Fail(at + ".deadZone", "only joystick maps have a dead zone");
            if (!dz->isNumber() || dz->AsNumber() < 0.0 || dz->AsNumber() >= 1.0)
                return r.Fail(at + ".deadZone", "expected a number from 0 up to (not including) 1");
            map.deadZone = static_cast<float>(dz->AsNumber());
        }
        if (!index.categories.count(map.category))
            return r.Fail(at + ".category", "unknown category \"" + map.category +
                                                "\" (known: " + Join(config.categories) + ")");
        if (!index.layouts.count(map.layout))
            return r.Fail(at + ".layout",
                          "unknown layout \"" + map.layout + "\" (known: " + Join(config.layouts) + ")");
        if (!index.maps.insert(type + '\n' + map.controllerTag + '\n' + map.category + '\n' + map.layout).second)
            return r.Fail(at, "a second " + type + " map of category \"" + map.category + "\" and layout \"" +
                                  map.layout + "\"");
        const JsonValue* bindings = nullptr;
        if (!r.Array(m, at, "bindings", bindings, true)) return false;
        NameSet seenBindings;
        for (size_t b = 0; b < bindings->size(); ++b)
            if (!ReadBinding(r, (*bindings)[b], Reader::Index(at + ".bindings", b), index, map,
                             seenBindings))
                return false;
        config.maps.push_back(std::move(map));
    }
    return true;
}

bool ReadRuleSets(Reader& r, const JsonValue& root, InputConfig& config, Indexes& index) {
    const JsonValue* list = nullptr;
    if (!r.Array(root, "", "ruleSets", list, false)) return false;
    for (size_t i = 0; list && i < list->size(); ++i) {
        const std::string at = Reader::Index("ruleSets", i);
        const JsonValue& s = (*list)[i];
        if (!r.Keys(s, at, {"tag", "enabled", "rules"})) return false;
        MapEnablerRuleSet set;
        if (!r.String(s, at, "tag", set.tag) || !r.Bool(s, at, "enabled", set.enabled)) return false;
        if (!index.ruleSets.insert(set.tag).second)
            return r.Fail(at + ".tag", "rule set \"" + set.tag + "\" is given twice");
        const JsonValue* rules = nullptr;
        if (!r.Array(s, at, "rules", rules, true)) return false;
        for (size_t k = 0; k < rules->size(); ++k) {
            const std::string ra = Reader::Index(at + ".rules", k);
            const JsonValue& rv = (*rules)[k];
            if (!r.Keys(rv, ra, {"controller", "categories", "layout", "enable"})) return false;
            MapEnablerRule rule;
            std::string type;
            if (!r.String(rv, ra, "controller", type, false) ||
                !r.String(rv, ra, "layout", rule.layout, false) || !r.Bool(rv, ra, "enable", rule.enable))
                return false;
            if (!type.empty()) {
                ControllerType t{};
                if (!ParseType(type, t))
                    return r.Fail(ra + ".controller", "unknown controller type \"" + type + "\"");
                rule.type = t;
            }
            if (!rule.layout.empty() && !index.layouts.count(rule.layout))
                return r.Fail(ra + ".layout", "unknown layout \"" + rule.layout + "\"");
            if (rv.Find("categories") &&
                !r.Names(rv, ra, "categories", rule.categories, &config.categories, "category",
                         &index.categories))
                return false;
            set.rules.push_back(std::move(rule));
        }
        config.ruleSets.push_back(std::move(set));
    }
    return true;
}

}  // namespace

std::string_view ControllerTypeName(ControllerType type) {
    switch (type) {
        case ControllerType::Keyboard:
            return "Keyboard";
        case ControllerType::Mouse:
            return "Mouse";
        case ControllerType::Joystick:
            return "Joystick";
        case ControllerType::Custom:
            return "Custom";
    }
    return "?";
}

std::optional<InputConfig> InputConfig::Parse(std::string_view text, const std::string& source,
                                              std::string& error) {
    std::string parseError;
    std::optional<JsonValue> root = ParseJson(text, &parseError);
    if (!root) {
        error = source + ": " + parseError;
        return std::nullopt;
    }
    Reader r(source, error);
    // The envelope of every configuration asset; field paths below are inside "fields".
    if (!r.Keys(*root, "", {"type", "fields"})) return std::nullopt;
    const JsonValue* type = root->Find("type");
    if (!type || !type->isString() || type->AsString() != "InputConfiguration") {
        r.Fail("type", "expected \"InputConfiguration\"");
        return std::nullopt;
    }
    const JsonValue* fields = root->Find("fields");
    if (!fields) {
        r.Fail("fields", "missing");
        return std::nullopt;
    }
    InputConfig config;
    if (!r.Keys(*fields, "", {"categories", "layouts", "actions", "customControllers", "maps", "ruleSets"}) ||
        !r.Names(*fields, "", "categories", config.categories, nullptr, "category"))
        return std::nullopt;
    if (fields->Find("layouts")) {
        if (!r.Names(*fields, "", "layouts", config.layouts, nullptr, "layout")) return std::nullopt;
    } else {
        config.layouts = {"Default"};
    }
    Indexes index;
    index.categories.insert(config.categories.begin(), config.categories.end());
    index.layouts.insert(config.layouts.begin(), config.layouts.end());
    if (!ReadActions(r, *fields, config, index) || !ReadCustomControllers(r, *fields, config, index) ||
        !ReadMaps(r, *fields, config, index) || !ReadRuleSets(r, *fields, config, index))
        return std::nullopt;
    return config;
}

std::optional<InputConfig> InputConfig::Load(const std::filesystem::path& path, std::string& error) {
    auto text = ReadTextFile(path);
    if (!text) {
        error = path.string() + ": the input configuration cannot be read (" + text.error() + ")";
        return std::nullopt;
    }
    return Parse(text.value(), path.string(), error);
}

const InputConfig& InputConfig::Shipped() {
    static std::filesystem::path loadedFrom;
    static InputConfig config;
    static bool loaded = false;
    const std::filesystem::path path = Paths::assetsRoot() / "config" / "input.json";
    if (!loaded || path != loadedFrom) {
        loaded = true;
        loadedFrom = path;
        // A content folder without the file (a test's own folder) maps nothing; the game's
        // start requires the file and reads it itself, so a missing one stops it there.
        std::error_code ec;
        config = InputConfig{};
        if (std::filesystem::exists(path, ec)) {
            std::string error;
            auto read = Load(path, error);
            if (read)
                config = std::move(*read);
            else
                Log::Error(error);
        }
    }
    return config;
}

}  // namespace engine
