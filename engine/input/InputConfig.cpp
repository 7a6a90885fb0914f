#include "engine/input/InputConfig.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/input/InputNames.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace {

constexpr std::string_view kMouseElements[] = {"left", "right", "middle", "x", "y", "wheel"};

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::string Join(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& s : list) out += (out.empty() ? "\"" : ", \"") + s + "\"";
    return out.empty() ? "none" : out;
}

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
        return true;
    }
    /// A list of unique names; with `known`, each must be one of them.
    bool Names(const JsonValue& object, const std::string& field, std::string_view key,
               std::vector<std::string>& out, const std::vector<std::string>* known, const char* what) {
        const JsonValue* list = nullptr;
        if (!Array(object, field, key, list, known == nullptr)) return false;
        if (!list) return true;
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string at = Path(field, key) + "[" + std::to_string(i) + "]";
            const JsonValue& v = (*list)[i];
            if (!v.isString() || v.AsString().empty())
                return Fail(at, std::string("expected a name, found ") + KindName(v));
            if (known && !Contains(*known, v.AsString()))
                return Fail(at, "unknown " + std::string(what) + " \"" + v.AsString() +
                                    "\" (known: " + Join(*known) + ")");
            if (Contains(out, v.AsString())) return Fail(at, "\"" + v.AsString() + "\" is given twice");
            out.push_back(v.AsString());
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

bool ElementExists(const InputConfig& config, const ControllerMap& map, std::string_view element) {
    switch (map.type) {
        case ControllerType::Keyboard:
            return IsKeyName(element);
        case ControllerType::Mouse:
            return std::find(std::begin(kMouseElements), std::end(kMouseElements), element) !=
                   std::end(kMouseElements);
        case ControllerType::Joystick:
            return ControllerButtonIndex(element) >= 0 || ControllerAxisIndex(element) >= 0;
        case ControllerType::Custom:
            for (const auto& c : config.customControllers)
                if (c.tag == map.controllerTag) return Contains(c.axes, element);
            return false;
    }
    return false;
}

bool ReadActions(Reader& r, const JsonValue& root, InputConfig& config) {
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
        if (!Contains(config.categories, action.category))
            return r.Fail(at + ".category", "unknown category \"" + action.category +
                                                "\" (known: " + Join(config.categories) + ")");
        for (const auto& other : config.actions)
            if (other.name == action.name)
                return r.Fail(at + ".name", "action \"" + action.name + "\" is given twice");
        config.actions.push_back(std::move(action));
    }
    return true;
}

bool ReadCustomControllers(Reader& r, const JsonValue& root, InputConfig& config) {
    const JsonValue* list = nullptr;
    if (!r.Array(root, "", "customControllers", list, false)) return false;
    for (size_t i = 0; list && i < list->size(); ++i) {
        const std::string at = Reader::Index("customControllers", i);
        const JsonValue& c = (*list)[i];
        if (!r.Keys(c, at, {"tag", "axes"})) return false;
        CustomControllerConfig custom;
        if (!r.String(c, at, "tag", custom.tag) || !r.Names(c, at, "axes", custom.axes, nullptr, "axis"))
            return false;
        for (const auto& other : config.customControllers)
            if (other.tag == custom.tag)
                return r.Fail(at + ".tag", "custom controller \"" + custom.tag + "\" is given twice");
        config.customControllers.push_back(std::move(custom));
    }
    return true;
}

bool ReadBinding(Reader& r, const JsonValue& b, const std::string& at, const InputConfig& config,
                 ControllerMap& map) {
    if (!r.Keys(b, at, {"action", "element", "range", "invert"})) return false;
    ActionElementMap binding;
    std::string range = "Full";
    if (!r.String(b, at, "action", binding.action) || !r.String(b, at, "element", binding.element) ||
        !r.String(b, at, "range", range, false) || !r.Bool(b, at, "invert", binding.invert))
        return false;
    if (std::none_of(config.actions.begin(), config.actions.end(),
                     [&](const InputAction& a) { return a.name == binding.action; }))
        return r.Fail(at + ".action", "unknown action \"" + binding.action + "\"");
    if (!ElementExists(config, map, binding.element))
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
    for (const auto& other : map.bindings)
        if (other.action == binding.action && SameKeyName(other.element, binding.element) &&
            other.range == binding.range)
            return r.Fail(at, "the binding of \"" + binding.action + "\" to \"" + binding.element +
                                  "\" is given twice");
    map.bindings.push_back(std::move(binding));
    return true;
}

bool ReadMaps(Reader& r, const JsonValue& root, InputConfig& config) {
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
            if (std::none_of(config.customControllers.begin(), config.customControllers.end(),
                             [&](const CustomControllerConfig& c) { return c.tag == map.controllerTag; }))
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
        if (!Contains(config.categories, map.category))
            return r.Fail(at + ".category", "unknown category \"" + map.category +
                                                "\" (known: " + Join(config.categories) + ")");
        if (!Contains(config.layouts, map.layout))
            return r.Fail(at + ".layout",
                          "unknown layout \"" + map.layout + "\" (known: " + Join(config.layouts) + ")");
        for (const auto& other : config.maps)
            if (other.type == map.type && other.controllerTag == map.controllerTag &&
                other.category == map.category && other.layout == map.layout)
                return r.Fail(at, "a second " + type + " map of category \"" + map.category +
                                      "\" and layout \"" + map.layout + "\"");
        const JsonValue* bindings = nullptr;
        if (!r.Array(m, at, "bindings", bindings, true)) return false;
        for (size_t b = 0; b < bindings->size(); ++b)
            if (!ReadBinding(r, (*bindings)[b], Reader::Index(at + ".bindings", b), config, map))
                return false;
        config.maps.push_back(std::move(map));
    }
    return true;
}

bool ReadRuleSets(Reader& r, const JsonValue& root, InputConfig& config) {
    const JsonValue* list = nullptr;
    if (!r.Array(root, "", "ruleSets", list, false)) return false;
    for (size_t i = 0; list && i < list->size(); ++i) {
        const std::string at = Reader::Index("ruleSets", i);
        const JsonValue& s = (*list)[i];
        if (!r.Keys(s, at, {"tag", "enabled", "rules"})) return false;
        MapEnablerRuleSet set;
        if (!r.String(s, at, "tag", set.tag) || !r.Bool(s, at, "enabled", set.enabled)) return false;
        for (const auto& other : config.ruleSets)
            if (other.tag == set.tag)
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
            if (!rule.layout.empty() && !Contains(config.layouts, rule.layout))
                return r.Fail(ra + ".layout", "unknown layout \"" + rule.layout + "\"");
            if (rv.Find("categories") &&
                !r.Names(rv, ra, "categories", rule.categories, &config.categories, "category"))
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
    if (!ReadActions(r, *fields, config) || !ReadCustomControllers(r, *fields, config) ||
        !ReadMaps(r, *fields, config) || !ReadRuleSets(r, *fields, config))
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
