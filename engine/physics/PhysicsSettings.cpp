/*
 * Turns JSON text into a PhysicsSettings value and makes it the one the engine uses.
 * LoadPhysicsSettings reads the file, ParsePhysicsSettings checks its shape through Reader and its
 * meaning through ValidatePhysicsSettings, and ApplyPhysicsSettings stores the result and passes
 * it on to Layers and the current world's physics. Parsing works on a local copy, so a failure at
 * any point before applying leaves the engine as it was. The applied settings live in one static
 * object, which Current, Tags and IsDefinedTag read.
 */
#include "engine/physics/PhysicsSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Layers 3 and 6 to 31 stay empty. Parsing also starts from this value, so a key absent from a
// file falls back to these names and tags, not to the settings applied before.
PhysicsSettings BuiltIn() {
    PhysicsSettings s;
    s.layers[0] = "Default";
    s.layers[1] = "TransparentFX";
    s.layers[2] = "Ignore Raycast";
    s.layers[4] = "Water";
    s.layers[5] = "UI";
    s.tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    return s;
}

// The static is built on the first call, so it is ready however early that call comes. Applying
// assigns into this same object, so references to it stay valid while their contents change.
PhysicsSettings& CurrentSettings() {
    static PhysicsSettings settings = BuiltIn();
    return settings;
}

const char* KindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::discarded:
            return "nothing";
        default:
            // The signed, unsigned and floating number types all end up here.
            return "a number";
    }
}

/// Reading one file: every failure names the source and the key path.
class Reader {
public:
    explicit Reader(const std::string& source) : _source(source) {}
    std::string error;

    // Returns false so that callers can report and leave in one statement. With source
    // "physics.json" and key "fields.tags[1]" the text starts "physics.json: key 'fields.tags[1]':
    // ".
    bool Fail(const std::string& key, const std::string& what) {
        error = _source + ": key '" + key + "': " + what;
        return false;
    }
    bool Expect(const Json& j, Json::value_t type, const char* name, const std::string& key) {
        // number_float stands for any number here: the JSON library stores 0 as an integer, so
        // comparing the types exactly would reject "x": 0.
        const bool ok = type == Json::value_t::number_float ? j.is_number() : j.type() == type;
        return ok || Fail(key, std::string("expected ") + name + ", found " + KindOf(j));
    }
    // Accepts [0, -9.81, 0] as well as an object with x, y and z. The object form writes axis by
    // axis, so after a failure `out` may be half changed and must be dropped.
    bool Vector(const Json& j, const std::string& key, Vector3& out) {
        if (j.is_array()) {
            if (j.size() != 3) return Fail(key, "expected three numbers");
            for (size_t i = 0; i < 3; ++i)
                if (!Expect(j[i], Json::value_t::number_float, "a number",
                            key + "[" + std::to_string(i) + "]"))
                    return false;
            out = Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
            return true;
        }
        if (!Expect(j, Json::value_t::object, "an object with x, y and z", key)) return false;
        for (auto& [name, value] : j.items())
            if (name != "x" && name != "y" && name != "z") return Fail(key + "." + name, "unknown key");
        const char* axes[] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i) {
            const auto it = j.find(axes[i]);
            if (it == j.end()) return Fail(key + "." + axes[i], "missing");
            if (!Expect(*it, Json::value_t::number_float, "a number", key + "." + axes[i])) return false;
            out[i] = it->get<float>();
        }
        return true;
    }
    bool Strings(const Json& j, const std::string& key, std::vector<std::string>& out) {
        if (!Expect(j, Json::value_t::array, "an array of strings", key)) return false;
        // The list replaces what `out` held rather than adding to it, so "tags": [] removes the
        // built-in tags too.
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            if (!Expect(j[i], Json::value_t::string, "a string", key + "[" + std::to_string(i) + "]"))
                return false;
            out.push_back(j[i].get<std::string>());
        }
        return true;
    }

private:
    // Held by reference: the string passed in must outlive the reader.
    const std::string& _source;
};

}  // namespace

const PhysicsSettings& PhysicsSettings::Current() {
    return CurrentSettings();
}

// Reports only the first problem, in the order layers, tags, ignored pairs. The message names the
// key but not the file; ParsePhysicsSettings puts the source in front.
std::string ValidatePhysicsSettings(const PhysicsSettings& s) {
    const auto at = [](const char* list, size_t i, const char* field = nullptr) {
        std::string key = std::string("key 'fields.") + list + "[" + std::to_string(i) + "]";
        if (field) key += std::string(".") + field;
        return key + "': ";
    };
    // Each name is compared with the earlier ones, so the later duplicate is blamed: "Water" at 4
    // and 8 gives "key 'fields.layers[8]': "Water" already names layer 4". Empty names mark unused
    // layers and may repeat.
    for (size_t i = 0; i < s.layers.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (!s.layers[i].empty() && s.layers[k] == s.layers[i])
                return at("layers", i) + "\"" + s.layers[i] + "\" already names layer " + std::to_string(k);
    for (size_t i = 0; i < s.tags.size(); ++i) {
        if (s.tags[i].empty()) return at("tags", i) + "a tag cannot be empty";
        for (size_t k = 0; k < i; ++k)
            if (s.tags[k] == s.tags[i]) return at("tags", i) + "\"" + s.tags[i] + "\" is listed twice";
    }
    for (size_t i = 0; i < s.ignoredLayerCollisions.size(); ++i) {
        const LayerCollisionPair& p = s.ignoredLayerCollisions[i];
        for (const char* field : {"layer", "otherLayer"}) {
            const std::string& name = field[0] == 'l' ? p.layer : p.otherLayer;
            // The empty check is needed because unused layers are stored as "", which the search
            // would otherwise find.
            if (name.empty() || std::find(s.layers.begin(), s.layers.end(), name) == s.layers.end())
                return at("ignoredLayerCollisions", i, field) + "\"" + name + "\" is not a layer name";
        }
    }
    return {};
}

std::optional<PhysicsSettings> ParsePhysicsSettings(std::string_view text, const std::string& source,
                                                    std::string& error) {
    Json root;
    if (std::string why = detail::ParseJsonText(text, &root, false); !why.empty()) {
        error = source + ": " + why;
        return std::nullopt;
    }
    Reader r(source);
    PhysicsSettings s = BuiltIn();
    // Copies the reader's message out on failure, so it suits only failures reported through `r`.
    // The JSON syntax and validation failures set `error` themselves.
    const auto done = [&](bool ok) -> std::optional<PhysicsSettings> {
        if (ok) return s;
        error = r.error;
        return std::nullopt;
    };

    // 1. The envelope every configuration asset has.
    if (!r.Expect(root, Json::value_t::object, "an object", "")) return done(false);
    for (auto& [name, value] : root.items())
        if (name != "type" && name != "fields") return done(r.Fail(name, "unknown key"));
    const auto type = root.find("type");
    if (type == root.end()) return done(r.Fail("type", "missing (expected \"PhysicsSettings\")"));
    if (!type->is_string() || type->get<std::string>() != "PhysicsSettings")
        return done(r.Fail("type", "expected \"PhysicsSettings\", found " + type->dump()));
    const auto fieldsIt = root.find("fields");
    if (fieldsIt == root.end()) return done(r.Fail("fields", "missing"));
    const Json& fields = *fieldsIt;
    if (!r.Expect(fields, Json::value_t::object, "an object", "fields")) return done(false);

    // 2. The fields; missing ones keep their defaults, unknown ones are errors.
    for (auto& [name, value] : fields.items()) {
        const std::string key = "fields." + name;
        if (name == "gravity") {
            if (!r.Vector(value, key, s.gravity)) return done(false);
        } else if (name == "queriesHitTriggers") {
            if (!r.Expect(value, Json::value_t::boolean, "true or false", key)) return done(false);
            s.queriesHitTriggers = value.get<bool>();
        } else if (name == "layers") {
            std::vector<std::string> names;
            if (!r.Strings(value, key, names)) return done(false);
            // Must come before the copy below, which would otherwise write past the end of the
            // fixed array.
            if (names.size() > s.layers.size())
                return done(
                    r.Fail(key, "has " + std::to_string(names.size()) + " entries; there are 32 layers"));
            // Empties every slot first, so a short list leaves no built-in names behind:
            // ["Default", "Player"] makes layers 2 to 31 unused, "Water" at 4 included.
            s.layers = {};
            std::copy(names.begin(), names.end(), s.layers.begin());
        } else if (name == "tags") {
            if (!r.Strings(value, key, s.tags)) return done(false);
        } else if (name == "ignoredLayerCollisions") {
            // Only the shape of the pairs is checked here. The JSON library visits keys in sorted
            // order, so this one comes before "layers", and the names can be looked up only once
            // all fields are read.
            if (!r.Expect(value, Json::value_t::array, "an array", key)) return done(false);
            s.ignoredLayerCollisions.clear();
            for (size_t i = 0; i < value.size(); ++i) {
                const std::string pairKey = key + "[" + std::to_string(i) + "]";
                const Json& p = value[i];
                if (!r.Expect(p, Json::value_t::object, "an object with layer and otherLayer", pairKey))
                    return done(false);
                LayerCollisionPair pair;
                for (auto& [field, v] : p.items()) {
                    if (field != "layer" && field != "otherLayer")
                        return done(r.Fail(pairKey + "." + field, "unknown key"));
                    if (!r.Expect(v, Json::value_t::string, "a layer name", pairKey + "." + field))
                        return done(false);
                    (field == "layer" ? pair.layer : pair.otherLayer) = v.get<std::string>();
                }
                // The loop above sees only keys that are present, so absent ones need this second
                // look.
                for (const char* field : {"layer", "otherLayer"}) {
                    if (!p.contains(field)) return done(r.Fail(pairKey + "." + field, "missing"));
                }
                s.ignoredLayerCollisions.push_back(std::move(pair));
            }
        } else {
            return done(r.Fail(key, "unknown key"));
        }
    }

    // 3. What the values say together.
    if (std::string problem = ValidatePhysicsSettings(s); !problem.empty()) {
        error = source + ": " + problem;
        return std::nullopt;
    }
    return done(true);
}

// Does not validate, so callers should pass settings that already passed ValidatePhysicsSettings.
void ApplyPhysicsSettings(const PhysicsSettings& settings) {
    CurrentSettings() = settings;
    Layers::ResetToDefaults();
    // Names must be set before the pairs below, which are turned into layer numbers by name. That
    // loop only adds ignored pairs, so dropping those of earlier settings is left to the reset
    // above.
    for (int i = 0; i < Layers::kCount; ++i) Layers::SetName(i, settings.layers[static_cast<size_t>(i)]);
    for (const LayerCollisionPair& p : settings.ignoredLayerCollisions)
        Layers::IgnoreLayerCollision(LayerMask::NameToLayer(p.layer), LayerMask::NameToLayer(p.otherLayer),
                                     true);
    // Asks for the service instead of calling PhysicsWorld::Current(), which would install one. A
    // physics world created later copies both values from the current settings when it is
    // constructed.
    if (World::HasCurrent())
        if (auto* physics = World::Current().GetService<PhysicsWorld>()) {
            // Also reaches existing bodies and wakes the non-kinematic ones, so sleeping bodies
            // respond to the new gravity.
            physics->SetGravity(settings.gravity);
            physics->SetQueriesHitTriggers(settings.queriesHitTriggers);
        }
}

bool LoadPhysicsSettings(const std::filesystem::path& path) {
    auto text = ReadTextFile(path);
    if (!text) {
        Log::Error(path.string() + ": the physics settings file cannot be read (" + text.error() + ")");
        return false;
    }
    std::string error;
    std::optional<PhysicsSettings> settings = ParsePhysicsSettings(text.value(), path.string(), error);
    if (!settings) {
        Log::Error(error);
        return false;
    }
    ApplyPhysicsSettings(*settings);
    return true;
}

// Applying settings rewrites this list, so do not keep iterators or element references across it.
const std::vector<std::string>& Tags() {
    return CurrentSettings().tags;
}

// Exact, case-sensitive match: "player" is not "Player".
bool IsDefinedTag(std::string_view tag) {
    const auto& tags = CurrentSettings().tags;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace engine
