/*
 * Fills engine fields from parsed JSON, guided by runtime type descriptions. ReadField finds a
 * field by its key and hands it to ReadValue, which switches on the kind; structs and lists come
 * back through these two for their parts. The first failure stops the read and travels up as a
 * Status naming the path built on the way down, while values stored earlier stay. References and
 * event calls are only parsed here and queued in ctx.refs with callbacks that bind them once given
 * a target. Those callbacks hold raw addresses, so the values must not move before the callbacks
 * have run.
 */
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/serialize/FieldIO.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine::detail {

using json = nlohmann::json;

namespace {

// The cast is unchecked: p must point to a live nlohmann::json, and the returned reference lasts
// no longer than that object.
const json& J(const void* p) {
    return *static_cast<const json*>(p);
}

std::string Kind(const json& j) {
    return JsonKind(&j);
}

// Formats a number for an error message. Whole values under 1e15 print without decimals or
// exponent, the rest with up to nine significant digits: 250 gives "250", 0.25 gives "0.25" and
// 1e15 gives "1e+15".
std::string Num(double v) {
    char buf[64];
    // The 1e15 bound keeps the "%.0f" text to 15 digits and a sign, well inside buf; a value such
    // as 1e300 would need 301 digits in that format.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// Reports only the kind of JSON found, not its content, as in "expected a number, got a string".
Status Expected(ReadContext& ctx, const std::string& field, const std::string& what, const json& got) {
    return ctx.Error(field, "expected " + what + ", got " + Kind(got));
}

// Both bounds are inclusive and optional: a null info or an unset bound skips the test. With a
// minimum of 0 and a maximum of 1, 1 passes and 1.5 gives "value 1.5 is above the maximum 1".
Status CheckRange(double v, const FieldInfo* info, ReadContext& ctx, const std::string& field) {
    if (info && info->min && v < *info->min)
        return ctx.Error(field, "value " + Num(v) + " is below the minimum " + Num(*info->min));
    if (info && info->max && v > *info->max)
        return ctx.Error(field, "value " + Num(v) + " is above the maximum " + Num(*info->max));
    return {};
}

// The limits lo and hi are inclusive, and out is written only on success.
Status ReadInt64(const json& j, int64_t& out, int64_t lo, int64_t hi, ReadContext& ctx,
                 const std::string& field) {
    // This holds for signed and unsigned storage, but not for a number written with a fraction, so
    // 3.0 is refused where 3 is accepted.
    if (!j.is_number_integer()) return Expected(ctx, field, "an integer", j);
    // The library parses non-negative integers as unsigned 64-bit. Without this test
    // 9223372036854775808 would turn negative in get<int64_t>() and could then pass the lo..hi
    // check.
    if (j.is_number_unsigned() &&
        j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return ctx.Error(field, "value " + j.dump() + " is out of range");
    int64_t v = j.get<int64_t>();
    if (v < lo || v > hi)
        return ctx.Error(field, "value " + std::to_string(v) + " is out of range " + std::to_string(lo) +
                                    ".." + std::to_string(hi));
    out = v;
    return {};
}

// Integers count as numbers too, so 3 is read as 3.0.
Status ReadDouble(const json& j, double& out, ReadContext& ctx, const std::string& field) {
    if (!j.is_number()) return Expected(ctx, field, "a number", j);
    out = j.get<double>();
    return {};
}

// Reads through a double so that the float limits and the field's own bounds are both tested on
// the value as written, before it is narrowed. On failure out keeps its value.
Status ReadFloat(const json& j, float& out, ReadContext& ctx, const std::string& field,
                 const FieldInfo* info = nullptr) {
    double v = 0;
    if (auto s = ReadDouble(j, v, ctx, field); !s) return s;
    // Casting a double beyond the float range is undefined behaviour, so a value such as 1e39 has
    // to be refused before the cast below.
    if (std::fabs(v) > std::numeric_limits<float>::max())
        return ctx.Error(field, "value " + Num(v) + " is out of range for a float");
    if (auto s = CheckRange(v, info, ctx, field); !s) return s;
    out = static_cast<float>(v);
    return {};
}

// A tangent may be infinite (a step), written "Infinity" or "-Infinity".
Status ReadTangent(const json& j, float& out, ReadContext& ctx, const std::string& field) {
    // JSON has no literal for infinity, hence the strings. Only these two exact spellings are
    // taken; "inf" or "3" in quotes is an error.
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        // The comma expression stores the value first and then returns a successful Status.
        if (s == "Infinity") return out = std::numeric_limits<float>::infinity(), Status{};
        if (s == "-Infinity") return out = -std::numeric_limits<float>::infinity(), Status{};
        return ctx.Error(field, "expected a number, \"Infinity\" or \"-Infinity\", got \"" + s + "\"");
    }
    return ReadFloat(j, out, ctx, field);
}

// Reads the named float components of an object (missing ones keep their value) or a list
// of exactly that many numbers.
template <typename Scalar>
Status ReadComponents(const json& j, Scalar* out, std::initializer_list<const char*> names, ReadContext& ctx,
                      const std::string& field, const char* what) {
    // out must point to the first of n Scalars lying one after another in the order of names;
    // callers pass the address of x or a local array.
    const size_t n = names.size();
    if (j.is_array()) {
        if (j.size() != n)
            return ctx.Error(field,
                             "expected " + std::to_string(n) + " numbers, got " + std::to_string(j.size()));
        // Components are stored as they are read, so a bad third number leaves the first two
        // already changed. Callers that must not expose this pass a local array.
        for (size_t i = 0; i < n; ++i) {
            if constexpr (std::is_same_v<Scalar, float>) {
                if (auto s = ReadFloat(j[i], out[i], ctx, field); !s) return s;
            } else {
                int64_t v = 0;
                // The 32-bit limits are applied before the cast, so 3000000000 is reported as out
                // of range instead of being wrapped to a negative component.
                if (auto s = ReadInt64(j[i], v, INT32_MIN, INT32_MAX, ctx, field); !s) return s;
                out[i] = static_cast<Scalar>(v);
            }
        }
        return {};
    }
    if (!j.is_object()) return Expected(ctx, field, what, j);
    for (const auto& [key, value] : j.items()) {
        // i ends as the position of key in names, or as n when nothing matches. With x, y, z the
        // key "y" gives 1 and writes out[1], while "w" gives 3 and is reported as unknown.
        size_t i = 0;
        for (const char* name : names) {
            if (key == name) break;
            ++i;
        }
        if (i == n) return ctx.Error(field, "unknown key '" + key + "' in " + what);
        // The longer path makes an error point at the component, for example "position.y" instead
        // of "position".
        const std::string sub = field + "." + key;
        if constexpr (std::is_same_v<Scalar, float>) {
            if (auto s = ReadFloat(value, out[i], ctx, sub); !s) return s;
        } else {
            int64_t v = 0;
            if (auto s = ReadInt64(value, v, INT32_MIN, INT32_MAX, ctx, sub); !s) return s;
            out[i] = static_cast<Scalar>(v);
        }
    }
    return {};
}

// The presence of "w" decides the form: without it x, y and z are Euler angles in degrees, with it
// all four are a quaternion. So {"x":0,"y":90,"z":0} becomes Euler(0, 90, 0). Lists are refused
// because the choice depends on key names.
Status ReadQuaternion(const json& j, Quaternion& out, ReadContext& ctx, const std::string& field) {
    if (!j.is_object())
        return Expected(ctx, field, "{\"x\",\"y\",\"z\"} (Euler degrees) or {\"x\",\"y\",\"z\",\"w\"}", j);
    float v[4] = {0, 0, 0, 0};
    if (auto s = ReadComponents(j, v, {"x", "y", "z", "w"}, ctx, field, "a rotation"); !s) return s;
    // ReadComponents accepts an object with keys left out, so this has to be tested separately;
    // otherwise a forgotten axis would silently count as 0.
    if (!j.contains("x") || !j.contains("y") || !j.contains("z"))
        return ctx.Error(field, "a rotation needs \"x\", \"y\" and \"z\" (and \"w\" for a quaternion)");
    if (!j.contains("w")) {
        out = Euler(v[0], v[1], v[2]);
        return {};
    }
    // The length in doubles: the squares of large float components overflow a float.
    double len = 0.0;
    for (float c : v) len += static_cast<double>(c) * c;
    len = std::sqrt(len);
    // Checked before the division below, which would give infinite or meaningless components for a
    // length at or near zero.
    if (!(len > 1e-6)) return ctx.Error(field, "a quaternion of zero length is not a rotation");
    // v is ordered x, y, z, w, but the constructor is given w first. Dividing makes the result
    // unit length: y 3 and w 4 with zeros elsewhere have length 5 and become y 0.6 and w 0.8.
    out = Quaternion(static_cast<float>(v[3] / len), static_cast<float>(v[0] / len),
                     static_cast<float>(v[1] / len), static_cast<float>(v[2] / len));
    return {};
}

Status ReadColor(const json& j, Color& out, ReadContext& ctx, const std::string& field) {
    // An object may give some channels (the others keep their value); a list gives 3 or 4.
    float v[4] = {out.r, out.g, out.b, out.a};
    const char* what = "a colour {\"r\",\"g\",\"b\",\"a\"}";
    // A list of three is a complete opaque colour, so alpha becomes 1 instead of keeping its
    // current value. It needs a call with three names because ReadComponents demands as many
    // numbers as names; a list of two falls to the other call and fails with "expected 4 numbers,
    // got 2".
    if (j.is_array() && j.size() == 3) {
        v[3] = 1.0f;
        if (auto s = ReadComponents(j, v, {"r", "g", "b"}, ctx, field, what); !s) return s;
    } else if (auto s = ReadComponents(j, v, {"r", "g", "b", "a"}, ctx, field, what); !s) {
        return s;
    }
    // The channels were gathered in v, so out changes only once the whole colour has been read.
    out = Color(v[0], v[1], v[2], v[3]);
    return {};
}

// Checks that an object has only the given keys.
Status OnlyKeys(const json& j, std::initializer_list<const char*> keys, ReadContext& ctx,
                const std::string& field, const char* what) {
    // Call this after the is_object test: on a list, items() yields indices as keys, and the
    // message would complain about a key '0'.
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) return ctx.Error(field, "unknown key '" + key + "' in " + what);
    }
    return {};
}

// Replaces the curve instead of merging into it. An object without "keys" gives an empty curve,
// and an error in the third key leaves the first two in place, unsorted.
Status ReadCurve(const json& j, AnimationCurve& out, ReadContext& ctx, const std::string& field) {
    if (!j.is_object()) return Expected(ctx, field, "a curve {\"keys\": [...]}", j);
    if (auto s = OnlyKeys(j, {"keys"}, ctx, field, "a curve"); !s) return s;
    out.keys.clear();
    if (!j.contains("keys")) return {};
    // operator[] on a const json requires the key to exist, which is why a contains() test comes
    // before each such lookup.
    const json& keys = j["keys"];
    if (!keys.is_array()) return Expected(ctx, field + ".keys", "a list of keys", keys);
    for (size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        const std::string sub = field + ".keys[" + std::to_string(i) + "]";
        if (!k.is_object())
            return Expected(ctx, sub, "a key {\"time\",\"value\",\"inTangent\",\"outTangent\"}", k);
        if (auto s = OnlyKeys(k, {"time", "value", "inTangent", "outTangent"}, ctx, sub, "a curve key"); !s)
            return s;
        if (!k.contains("time") || !k.contains("value"))
            return ctx.Error(sub, "a curve key needs \"time\" and \"value\"");
        // A new Keyframe for each entry, so a tangent left out of the JSON has the struct's
        // default and not the previous key's value.
        Keyframe key;
        if (auto s = ReadFloat(k["time"], key.time, ctx, sub + ".time"); !s) return s;
        if (auto s = ReadFloat(k["value"], key.value, ctx, sub + ".value"); !s) return s;
        if (k.contains("inTangent"))
            if (auto s = ReadTangent(k["inTangent"], key.inTangent, ctx, sub + ".inTangent"); !s) return s;
        if (k.contains("outTangent"))
            if (auto s = ReadTangent(k["outTangent"], key.outTangent, ctx, sub + ".outTangent"); !s) return s;
        out.keys.push_back(key);
    }
    // The JSON may list keys in any time order, so sorting waits until the last one has been
    // added.
    out.SortKeys();
    return {};
}

// Shared by colour and alpha keys. The time is required and must lie in 0..1, both ends included.
Status ReadKeyTime(const json& k, float& time, ReadContext& ctx, const std::string& sub) {
    // Built once, on the first call, and reused. It describes no real field; it only carries the
    // two bounds into ReadFloat, which then produces the usual range messages.
    static const FieldInfo unitRange = [] {
        FieldInfo f;
        f.min = 0.0;
        f.max = 1.0;
        return f;
    }();
    if (!k.contains("time")) return ctx.Error(sub, "a gradient key needs \"time\"");
    return ReadFloat(k["time"], time, ctx, sub + ".time", &unitRange);
}

// Everything is read into locals first, so a failure leaves out untouched. On success a missing
// key list hands SetKeys an empty vector, replacing the old keys, whereas a missing "mode" keeps
// the current mode.
Status ReadGradient(const json& j, Gradient& out, ReadContext& ctx, const std::string& field) {
    if (!j.is_object()) return Expected(ctx, field, "a gradient {\"colorKeys\",\"alphaKeys\",\"mode\"}", j);
    if (auto s = OnlyKeys(j, {"colorKeys", "alphaKeys", "mode"}, ctx, field, "a gradient"); !s) return s;
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    if (j.contains("colorKeys")) {
        const json& list = j["colorKeys"];
        if (!list.is_array()) return Expected(ctx, field + ".colorKeys", "a list of colour keys", list);
        for (size_t i = 0; i < list.size(); ++i) {
            const json& k = list[i];
            const std::string sub = field + ".colorKeys[" + std::to_string(i) + "]";
            if (!k.is_object()) return Expected(ctx, sub, "a colour key {\"color\",\"time\"}", k);
            if (auto s = OnlyKeys(k, {"color", "time"}, ctx, sub, "a colour key"); !s) return s;
            if (!k.contains("color")) return ctx.Error(sub, "a colour key needs \"color\"");
            // Since ReadColor keeps channels the object leaves out, {"r": 1} takes its other
            // channels from the default colour of a new key, not from the entry before.
            GradientColorKey key;
            if (auto s = ReadColor(k["color"], key.color, ctx, sub + ".color"); !s) return s;
            if (auto s = ReadKeyTime(k, key.time, ctx, sub); !s) return s;
            colors.push_back(key);
        }
    }
    if (j.contains("alphaKeys")) {
        const json& list = j["alphaKeys"];
        if (!list.is_array()) return Expected(ctx, field + ".alphaKeys", "a list of alpha keys", list);
        for (size_t i = 0; i < list.size(); ++i) {
            const json& k = list[i];
            const std::string sub = field + ".alphaKeys[" + std::to_string(i) + "]";
            if (!k.is_object()) return Expected(ctx, sub, "an alpha key {\"alpha\",\"time\"}", k);
            if (auto s = OnlyKeys(k, {"alpha", "time"}, ctx, sub, "an alpha key"); !s) return s;
            if (!k.contains("alpha")) return ctx.Error(sub, "an alpha key needs \"alpha\"");
            GradientAlphaKey key;
            if (auto s = ReadFloat(k["alpha"], key.alpha, ctx, sub + ".alpha"); !s) return s;
            if (auto s = ReadKeyTime(k, key.time, ctx, sub); !s) return s;
            alphas.push_back(key);
        }
    }
    GradientMode mode = out.mode;
    // Read before SetKeys so that an unknown mode is reported while out is still unchanged. The
    // null info means no field bounds apply.
    if (j.contains("mode"))
        if (auto s = ReadValue(ValueTypeOf<GradientMode>(), &mode, &j["mode"], ctx, field + ".mode", nullptr);
            !s)
            return s;
    out.SetKeys(std::move(colors), std::move(alphas));
    out.mode = mode;
    return {};
}

// An integer is taken as the 32 mask bits themselves, a list as layer names to combine. In both
// forms out.value is written only on success.
Status ReadLayerMask(const json& j, LayerMask& out, ReadContext& ctx, const std::string& field) {
    if (j.is_number_integer()) {
        int64_t v = 0;
        // A mask with the top bit set can be written unsigned or as a negative number: 4294967295
        // passes here and is stored as -1, and a literal -1 reaches the same value through
        // ReadInt64. 4294967296 fails this test and is then refused there as out of range.
        if (j.is_number_unsigned() && j.get<uint64_t>() <= 0xFFFFFFFFull) {
            out.value = static_cast<int>(static_cast<uint32_t>(j.get<uint64_t>()));
            return {};
        }
        if (auto s = ReadInt64(j, v, INT32_MIN, INT32_MAX, ctx, field); !s) return s;
        out.value = static_cast<int>(v);
        return {};
    }
    if (!j.is_array()) return Expected(ctx, field, "a layer mask (an integer or a list of layer names)", j);
    int mask = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string sub = field + "[" + std::to_string(i) + "]";
        if (!j[i].is_string()) return Expected(ctx, sub, "a layer name", j[i]);
        const auto& name = j[i].get_ref<const std::string&>();
        int layer = LayerMask::NameToLayer(name);
        if (layer < 0) return ctx.Error(sub, "unknown layer '" + name + "'");
        // Layers 0 and 3 give 1 | 8 = 9. A repeated name changes nothing, and an empty list leaves
        // the mask 0.
        mask |= 1 << layer;
    }
    out.value = mask;
    return {};
}

// The JSON form of a reference: {"ref": "A/B"}, {"template": "name"} or {"asset": "name"}.
Status ReadRefJson(const json& j, RefKind& kind, std::string& target, ReadContext& ctx,
                   const std::string& field) {
    static const char* kWhat =
        "null or a reference {\"ref\": path}, {\"template\": name} or {\"asset\": name}";
    // Exactly one key is allowed, so an object with both "ref" and "asset" is refused instead of
    // one being picked. ReadRef deals with null before calling; a null target of an event call
    // ends here as an error.
    if (!j.is_object() || j.size() != 1) return Expected(ctx, field, kWhat, j);
    const auto first = j.begin();
    const std::string& key = first.key();
    const json& value = first.value();
    if (key == "ref")
        kind = RefKind::Path;
    else if (key == "template")
        kind = RefKind::Template;
    else if (key == "asset")
        kind = RefKind::Asset;
    else
        return ctx.Error(
            field, "unknown reference kind '" + key + "' (expected \"ref\", \"template\" or \"asset\")");
    // The type test must come first, because get_ref throws when the value is not a string.
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        return Expected(ctx, field + "." + key, "a non-empty name", value);
    // A path names an object in a hierarchy, so it is accepted only where the context allows
    // paths; templates and assets are accepted in both cases.
    if (kind == RefKind::Path && !ctx.allowPaths)
        return ctx.Error(
            field, "a configuration asset holds no objects: use {\"template\": ...} or {\"asset\": ...}");
    target = value.get<std::string>();
    return {};
}

// Null takes effect at once and queues nothing. Any other value is only checked for form here;
// whether the target exists and has the right type shows later, when the callback runs.
Status ReadRef(const ValueType& type, void* value, const json& j, ReadContext& ctx,
               const std::string& field) {
    if (j.is_null()) {
        type.setRef(value, nullptr);
        return {};
    }
    PendingRef p;
    if (auto s = ReadRefJson(j, p.kind, p.target, ctx, field); !s) return s;
    // An error with an empty message serves as a record of the location, so a failure found later
    // can still be tied to this field.
    p.where = ctx.Error(field, "");
    // The setter and the name are copied into the callback, so it does not depend on the type
    // reference after this function returns. value is captured as a bare pointer and does have to
    // stay valid.
    auto setRef = type.setRef;
    std::string typeName = type.name;
    // Returns empty text on success and otherwise the reason, the same convention as ResolveCall.
    p.apply = [value, setRef, typeName](Object* target) -> std::string {
        if (setRef(value, target)) return {};
        // Drops the four leading characters and the closing bracket: "Ref<Light>" has 10
        // characters, so substr(4, 5) gives "Light".
        const std::string wanted = typeName.substr(4, typeName.size() - 5);  // "Ref<T>"
        return "it is not a " + wanted + " and has no component of type " + wanted;
    };
    ctx.refs->push_back(std::move(p));
    return {};
}

// A constant argument of a persistent call, as written.
struct CallArgument {
    // kind tells which one of the fields below holds the value; None means that the call has no
    // "argument" key.
    enum class Kind { None, Bool, Int, Float, String } kind = Kind::None;
    bool b = false;
    int64_t i = 0;
    double f = 0;
    std::string s;
};

// The deferred half of ReadEvent: finds the object that has the method, then the overload that
// fits the argument. target must not be null. It returns empty text on success and a reason on
// failure, and since call is written only after a match, a failed call keeps its previous target,
// mode and argument.
std::string ResolveCall(PersistentCall& call, Object* target, const std::string& component,
                        const CallArgument& arg, std::type_index eventSignature, const TypeRegistry& types) {
    auto* go = dynamic_cast<GameObject*>(target);
    struct Candidate {
        Object* object;
        const MethodList* methods;
    };
    std::vector<Candidate> found;
    if (!component.empty()) {
        const TypeRecord* rec = types.Find(component);
        if (!rec) return "unknown component type '" + component + "'";
        Object* owner = nullptr;
        // The target itself is tried before the components of its GameObject, and the search ends
        // at the first match. Naming a type that occurs twice therefore selects the earlier
        // component.
        if (rec->isInstance(target)) owner = target;
        if (!owner && go)
            for (const auto& c : go->components())
                if (rec->isInstance(c.get())) {
                    owner = c.get();
                    break;
                }
        if (!owner) return "the target has no " + component + " component";
        found.push_back({owner, rec->methods});
        if (!rec->methods->Has(call.method)) return component + " has no method '" + call.method + "'";
    } else {
        // Without a component name the GameObject's own methods and those of its components are
        // all candidates. Two hits, even from two components of the same type, are an error below,
        // so the outcome never depends on component order.
        if (go && GameObjectMethods().Has(call.method)) found.push_back({go, &GameObjectMethods()});
        if (go) {
            for (const auto& c : go->components())
                if (const TypeRecord* rec = types.Of(*c); rec && rec->methods->Has(call.method))
                    found.push_back({c.get(), rec->methods});
        } else if (const TypeRecord* rec = types.Of(*target); rec && rec->methods->Has(call.method)) {
            found.push_back({target, rec->methods});
        }
        if (found.empty()) return "no method '" + call.method + "' on the target or its components";
        if (found.size() > 1)
            return "method '" + call.method +
                   "' is on more than one component of the target: name one with \"component\"";
    }
    const MethodList& list = *found[0].methods;
    const MethodInfo* m = nullptr;
    switch (arg.kind) {
        case CallArgument::Kind::None:
            // An overload matching the event's own signature is preferred to one without
            // parameters. An event without arguments has the signature void() and goes straight to
            // the Void branch.
            if (eventSignature != typeid(void()) && (m = list.Find(call.method, eventSignature))) {
                call.mode = PersistentCallMode::EventArguments;
            } else if ((m = list.Find(call.method, typeid(void())))) {
                call.mode = PersistentCallMode::Void;
            } else {
                return "method '" + call.method + "' takes neither nothing nor the event's arguments";
            }
            break;
        case CallArgument::Kind::Bool:
            if (!(m = list.Find(call.method, typeid(void(bool)))))
                return "method '" + call.method + "' takes no bool argument";
            call.mode = PersistentCallMode::Bool;
            call.boolArgument = arg.b;
            break;
        case CallArgument::Kind::Int:
            // JSON 3 may be meant for an int or a float parameter. The int overload wins when
            // there is one; otherwise control falls through and 3 is passed as 3.0f. The 32-bit
            // range matters only for the int overload, so it is tested inside this branch.
            if ((m = list.Find(call.method, typeid(void(int))))) {
                if (arg.i < INT32_MIN || arg.i > INT32_MAX)
                    return "argument " + std::to_string(arg.i) + " is out of range";
                call.mode = PersistentCallMode::Int;
                call.intArgument = static_cast<int>(arg.i);
                break;
            }
            [[fallthrough]];
        case CallArgument::Kind::Float:
            if (!(m = list.Find(call.method, typeid(void(float)))))
                return "method '" + call.method + "' takes no " +
                       (arg.kind == CallArgument::Kind::Int ? "int" : "float") + " argument";
            call.mode = PersistentCallMode::Float;
            call.floatArgument =
                static_cast<float>(arg.kind == CallArgument::Kind::Int ? static_cast<double>(arg.i) : arg.f);
            break;
        case CallArgument::Kind::String:
            if (!(m = list.Find(call.method, typeid(void(std::string)))))
                return "method '" + call.method + "' takes no string argument";
            call.mode = PersistentCallMode::String;
            call.stringArgument = arg.s;
            break;
    }
    // Reached only with exactly one owner chosen and m set, as the failing branches above have
    // returned.
    call.target.Reset(found[0].object);
    call.resolved = m;
    return {};
}

Status ReadEvent(const ValueType& type, void* value, const json& j, ReadContext& ctx,
                 const std::string& field) {
    if (!j.is_array()) return Expected(ctx, field, "a list of calls {\"target\",\"method\"}", j);
    PersistentEventBase* ev = type.event(value);
    // Clearing before resizing makes each entry start from its defaults; resize alone would keep
    // the contents of old calls.
    ev->calls.clear();
    // Sized in full before the loop because each callback keeps the address of its entry.
    // Appending one call at a time could move the earlier ones and leave those addresses dangling.
    ev->calls.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const json& c = j[i];
        const std::string sub = field + "[" + std::to_string(i) + "]";
        if (!c.is_object())
            return Expected(ctx, sub, "a call {\"target\",\"component\",\"method\",\"argument\"}", c);
        if (auto s = OnlyKeys(c, {"target", "component", "method", "argument"}, ctx, sub, "a call"); !s)
            return s;
        if (!c.contains("target") || !c.contains("method"))
            return ctx.Error(sub, "a call needs \"target\" and \"method\"");
        PendingRef p;
        if (auto s = ReadRefJson(c["target"], p.kind, p.target, ctx, sub + ".target"); !s) return s;
        const json& method = c["method"];
        if (!method.is_string() || method.get_ref<const std::string&>().empty())
            return Expected(ctx, sub + ".method", "a method name", method);
        // Stays empty when the key is absent, which ResolveCall takes as a request to search the
        // whole target.
        std::string component;
        if (c.contains("component")) {
            if (!c["component"].is_string())
                return Expected(ctx, sub + ".component", "a component type name", c["component"]);
            component = c["component"].get<std::string>();
        }
        CallArgument arg;
        if (c.contains("argument")) {
            const json& a = c["argument"];
            // The integer test has to precede is_number, which is true for integers as well and
            // would turn them all into floats.
            if (a.is_boolean()) {
                arg.kind = CallArgument::Kind::Bool;
                arg.b = a.get<bool>();
            } else if (a.is_number_integer()) {
                int64_t v = 0;
                // Allows the full 64-bit range for now; the limits of the parameter are known only
                // when ResolveCall has picked an overload.
                if (auto s = ReadInt64(a, v, INT64_MIN, INT64_MAX, ctx, sub + ".argument"); !s) return s;
                arg.kind = CallArgument::Kind::Int;
                arg.i = v;
            } else if (a.is_number()) {
                arg.kind = CallArgument::Kind::Float;
                arg.f = a.get<double>();
            } else if (a.is_string()) {
                arg.kind = CallArgument::Kind::String;
                arg.s = a.get<std::string>();
            } else {
                return Expected(ctx, sub + ".argument", "a bool, number or string", a);
            }
        }
        PersistentCall* call = &ev->calls[i];
        // Only the method name is filled in now. Target, mode and argument follow when the
        // callback runs.
        call->method = method.get<std::string>();
        p.where = ctx.Error(sub, "");
        std::type_index signature = type.eventSignature;
        const TypeRegistry* types = ctx.types;
        // component and arg are loop locals and so are captured by value. The call and the
        // registry are captured as pointers and must outlive the callback.
        p.apply = [call, component, arg, signature, types](Object* target) {
            return ResolveCall(*call, target, component, arg, signature, *types);
        };
        ctx.refs->push_back(std::move(p));
    }
    return {};
}

// Visits the keys present in the JSON, so fields it does not mention keep their current values.
Status ReadStruct(const StructInfo& info, void* value, const json& j, ReadContext& ctx,
                  const std::string& field) {
    if (!j.is_object()) return Expected(ctx, field, "an object (" + info.typeName + ")", j);
    for (const auto& [key, v] : j.items())
        if (auto s = ReadField(info, value, key, &v, ctx, field + "."); !s) return s;
    return {};
}

// info is the list's own field description and is passed on to the elements, so bounds limit each
// element and not the length: with a maximum of 10, [3, 12] fails at "[1]".
Status ReadList(const ValueType& type, void* value, const json& j, ReadContext& ctx, const std::string& field,
                const FieldInfo* info) {
    if (!j.is_array()) return Expected(ctx, field, "a list", j);
    const ValueType& element = type.element();
    // Going through size zero is there to start the elements afresh, since many readers keep what
    // the JSON leaves out. The full size is set before any element is read because queued
    // references store element addresses.
    type.resize(value, 0);
    type.resize(value, j.size());
    for (size_t i = 0; i < j.size(); ++i)
        if (auto s = ReadValue(element, type.at(value, i), &j[i], ctx, field + "[" + std::to_string(i) + "]",
                               info);
            !s)
            return s;
    return {};
}

}  // namespace

// Builds the text form of a reference in the shape ReadRefJson accepts: Path with "A/B" gives
// {"ref": "A/B"}.
std::string DescribeRef(RefKind kind, std::string_view target) {
    const char* key = kind == RefKind::Path ? "ref" : kind == RefKind::Template ? "template" : "asset";
    return "{\"" + std::string(key) + "\": \"" + std::string(target) + "\"}";
}

// value must point to an object of exactly the kind that type describes, as the casts below are
// unchecked. info may be null; it is used for numbers and, through lists, for their elements.
Status ReadValue(const ValueType& type, void* value, const void* jp, ReadContext& ctx,
                 const std::string& field, const FieldInfo* info) {
    const json& j = J(jp);
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) return Expected(ctx, field, "true or false", j);
            *static_cast<bool*>(value) = j.get<bool>();
            return {};
        case FieldKind::Int: {
            int64_t v = 0;
            // Two separate limits apply: first what the integer type can hold, then the bounds of
            // the field. With a type limit of 255 and a field maximum of 100, 300 fails here and
            // 120 on the next line.
            if (auto s = ReadInt64(j, v, type.intMin, type.intMax, ctx, field); !s) return s;
            if (auto s = CheckRange(static_cast<double>(v), info, ctx, field); !s) return s;
            type.setInt(value, v);
            return {};
        }
        case FieldKind::Float:
            return ReadFloat(j, *static_cast<float*>(value), ctx, field, info);
        case FieldKind::Double: {
            double v = 0;
            if (auto s = ReadDouble(j, v, ctx, field); !s) return s;
            if (auto s = CheckRange(v, info, ctx, field); !s) return s;
            *static_cast<double*>(value) = v;
            return {};
        }
        case FieldKind::String:
            if (!j.is_string()) return Expected(ctx, field, "a string", j);
            *static_cast<std::string*>(value) = j.get<std::string>();
            return {};
        case FieldKind::Enum: {
            // names may be null. A string is then refused with a hint to give a number, and a
            // number is checked only against the type's limits instead of the list of known
            // values.
            const EnumNames* names = type.enumNames;
            if (j.is_string()) {
                const auto& name = j.get_ref<const std::string&>();
                auto v = names ? names->ValueOf(name) : std::nullopt;
                if (!v)
                    return ctx.Error(field, "unknown value '" + name + "' of " + type.name +
                                                (names ? " (expected one of: " + names->List() + ")"
                                                       : " (give a number)"));
                type.setInt(value, *v);
                return {};
            }
            int64_t v = 0;
            if (!j.is_number_integer())
                return Expected(ctx, field, "a value name or number of " + type.name, j);
            if (auto s = ReadInt64(j, v, type.intMin, type.intMax, ctx, field); !s) return s;
            if (names && !names->Holds(v))
                return ctx.Error(field, std::to_string(v) + " is not a value of " + type.name +
                                            " (expected one of: " + names->List() + ")");
            type.setInt(value, v);
            return {};
        }
        case FieldKind::Vector2:
            // Passing the address of x lets ReadComponents write the members as an array, so the
            // names must be in the members' order.
            return ReadComponents(j, &static_cast<Vector2*>(value)->x, {"x", "y"}, ctx, field,
                                  "a Vector2 {\"x\",\"y\"}");
        case FieldKind::Vector3:
            return ReadComponents(j, &static_cast<Vector3*>(value)->x, {"x", "y", "z"}, ctx, field,
                                  "a Vector3 {\"x\",\"y\",\"z\"}");
        case FieldKind::Vector4:
            return ReadComponents(j, &static_cast<Vector4*>(value)->x, {"x", "y", "z", "w"}, ctx, field,
                                  "a Vector4 {\"x\",\"y\",\"z\",\"w\"}");
        case FieldKind::Vector2Int:
            return ReadComponents(j, &static_cast<Vector2Int*>(value)->x, {"x", "y"}, ctx, field,
                                  "a Vector2Int {\"x\",\"y\"}");
        case FieldKind::Vector3Int:
            return ReadComponents(j, &static_cast<Vector3Int*>(value)->x, {"x", "y", "z"}, ctx, field,
                                  "a Vector3Int {\"x\",\"y\",\"z\"}");
        case FieldKind::Quaternion:
            return ReadQuaternion(j, *static_cast<Quaternion*>(value), ctx, field);
        case FieldKind::Color:
            return ReadColor(j, *static_cast<Color*>(value), ctx, field);
        case FieldKind::Curve:
            return ReadCurve(j, *static_cast<AnimationCurve*>(value), ctx, field);
        case FieldKind::Gradient:
            return ReadGradient(j, *static_cast<Gradient*>(value), ctx, field);
        case FieldKind::LayerMask:
            return ReadLayerMask(j, *static_cast<LayerMask*>(value), ctx, field);
        case FieldKind::Ref:
            return ReadRef(type, value, j, ctx, field);
        case FieldKind::Struct:
            return ReadStruct(type.structInfo(), value, j, ctx, field);
        case FieldKind::List:
            return ReadList(type, value, j, ctx, field, info);
        case FieldKind::Event:
            return ReadEvent(type, value, j, ctx, field);
    }
    // Reached only if type.kind matches none of the cases.
    return ctx.Error(field, "unsupported field kind");
}

// prefix already ends with its separator, so "body." and "speed" give the path "body.speed". An
// unknown key is an error and is not skipped, which makes misspelt names visible.
Status ReadField(const StructInfo& info, void* owner, const std::string& key, const void* json,
                 ReadContext& ctx, const std::string& prefix) {
    const FieldInfo* f = info.Find(key);
    if (!f) return ctx.Error(prefix + key, "unknown field '" + key + "' of " + info.typeName);
    return ReadValue(*f->type, f->Get(owner), json, ctx, prefix + key, f);
}

}  // namespace engine::detail

namespace engine::detail {

std::string JsonKind(const void* value) {
    const json& j = *static_cast<const json*>(value);
    // Integers are tested first because is_number is true for them too. A value that passes none
    // of the tests is called "null".
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_boolean()) return "a boolean";
    if (j.is_array()) return "a list";
    if (j.is_object()) return "an object";
    return "null";
}

}  // namespace engine::detail
