/*
 * Turns engine fields into JSON in the forms that FieldRead.cpp accepts. WriteFields walks a
 * struct's field list and WriteValue switches on the kind of each value, recursing for nested
 * structs and list elements. Results go through a void pointer into a json node owned by the
 * caller. The first failure is returned with the field's path and may leave that node partly
 * filled. References are written as a kind and a name supplied by ctx.name.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/serialize/FieldIO.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine::detail {

using json = nlohmann::json;

namespace {

// The shortest decimal that reads back as the same float, so files stay readable.
json FloatJson(float f) {
    // Tries 6 to 9 significant digits and stops at the first text that parses back to f. 0.1f
    // stops at once with "0.1", while a third needs eight digits, "0.33333334". Nine are enough
    // for any finite float.
    char buf[32];
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    // Parsing the text as a double makes the JSON show those short digits; converting f directly
    // would print 0.1f as 0.10000000149011612.
    return json(std::strtod(buf, nullptr));
}

// Uses the same two strings that ReadTangent recognises, since JSON has no number for infinity.
json TangentJson(float f) {
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return FloatJson(f);
}

// V needs a value_type and an operator[] whose order matches names. Float components go through
// FloatJson; integer ones are stored as they are.
template <typename V>
json Components(const V& v, std::initializer_list<const char*> names) {
    json out = json::object();
    int i = 0;
    for (const char* n : names) {
        if constexpr (std::is_same_v<typename V::value_type, float>)
            out[n] = FloatJson(v[i]);
        else
            out[n] = v[i];
        ++i;
    }
    return out;
}

json ColorJson(const Color& c) {
    return json{{"r", FloatJson(c.r)}, {"g", FloatJson(c.g)}, {"b", FloatJson(c.b)}, {"a", FloatJson(c.a)}};
}

// These words have to match the keys that ReadRefJson compares against, or written references
// could not be read back.
const char* RefKey(RefKind kind) {
    return kind == RefKind::Path ? "ref" : kind == RefKind::Template ? "template" : "asset";
}

Status WriteRef(Object* target, json& out, WriteContext& ctx, const std::string& field) {
    if (!target) {
        out = nullptr;
        return {};
    }
    std::string error;
    auto named = ctx.name(target, error);
    if (!named) return ctx.Error(field, "cannot write the reference: " + error);
    out = json{{RefKey(named->first), named->second}};
    return {};
}

Status WriteEvent(PersistentEventBase& ev, json& out, WriteContext& ctx, const std::string& field) {
    out = json::array();
    for (size_t i = 0; i < ev.calls.size(); ++i) {
        const PersistentCall& call = ev.calls[i];
        const std::string sub = field + "[" + std::to_string(i) + "]";
        json c = json::object();
        Object* target = call.target.get();
        // Skipped calls make the output shorter than ev.calls, so the index in an error path
        // counts calls in memory and not entries written.
        if (!target) continue;  // a destroyed target has nothing left to call
        if (auto s = WriteRef(target, c["target"], ctx, sub + ".target"); !s) return s;
        // A GameObject target gets no "component" key, so reading searches the object and its
        // components for the method. For a component the registered type name is added, which
        // ResolveCall uses to select it.
        if (!dynamic_cast<GameObject*>(target)) {
            const TypeRecord* rec = ctx.types->Of(*target);
            if (!rec) return ctx.Error(sub, "the target's type is not registered");
            if (dynamic_cast<Component*>(target)) c["component"] = rec->name;
        }
        c["method"] = call.method;
        switch (call.mode) {
            // Neither mode has a stored argument, so both are written alike. On reading,
            // ResolveCall chooses between them again from the method's overloads and the event's
            // signature.
            case PersistentCallMode::Void:
            case PersistentCallMode::EventArguments:
                break;
            case PersistentCallMode::Bool:
                c["argument"] = call.boolArgument;
                break;
            case PersistentCallMode::Int:
                c["argument"] = call.intArgument;
                break;
            case PersistentCallMode::Float:
                // Stored as a floating-point JSON number even when whole, so 2.0f is written as
                // 2.0 and reads back as a float argument, not an int.
                c["argument"] = FloatJson(call.floatArgument);
                break;
            case PersistentCallMode::String:
                c["argument"] = call.stringArgument;
                break;
        }
        out.push_back(std::move(c));
    }
    return {};
}

}  // namespace

// jp must point to a json node and value to an object of the kind that type describes; neither
// cast is checked.
Status WriteValue(const ValueType& type, const void* value, void* jp, WriteContext& ctx,
                  const std::string& field) {
    json& out = *static_cast<json*>(jp);
    switch (type.kind) {
        case FieldKind::Bool:
            out = *static_cast<const bool*>(value);
            return {};
        case FieldKind::Int:
            out = type.getInt(value);
            return {};
        case FieldKind::Float:
            out = FloatJson(*static_cast<const float*>(value));
            return {};
        case FieldKind::Double: {
            double d = *static_cast<const double*>(value);
            // JSON cannot represent infinity or NaN, and the library would write null in their
            // place, which ReadDouble refuses.
            if (!std::isfinite(d)) return ctx.Error(field, "cannot write a value that is not finite");
            out = d;
            return {};
        }
        case FieldKind::String:
            out = *static_cast<const std::string*>(value);
            return {};
        case FieldKind::Enum: {
            int64_t v = type.getInt(value);
            // NameOf may find no name, and the type may have no name table at all; in both cases
            // the number is written instead.
            const std::string* name = type.enumNames ? type.enumNames->NameOf(v) : nullptr;
            if (name)
                out = *name;
            else
                out = v;
            return {};
        }
        case FieldKind::Vector2:
            out = Components(*static_cast<const Vector2*>(value), {"x", "y"});
            return {};
        case FieldKind::Vector3:
            out = Components(*static_cast<const Vector3*>(value), {"x", "y", "z"});
            return {};
        case FieldKind::Vector4:
            out = Components(*static_cast<const Vector4*>(value), {"x", "y", "z", "w"});
            return {};
        case FieldKind::Vector2Int:
            out = Components(*static_cast<const Vector2Int*>(value), {"x", "y"});
            return {};
        case FieldKind::Vector3Int:
            out = Components(*static_cast<const Vector3Int*>(value), {"x", "y", "z"});
            return {};
        case FieldKind::Quaternion: {
            const Quaternion& q = *static_cast<const Quaternion*>(value);
            // "w" is always included, so ReadQuaternion takes the quaternion form and does not
            // read the components as Euler angles.
            out = json{
                {"x", FloatJson(q.x)}, {"y", FloatJson(q.y)}, {"z", FloatJson(q.z)}, {"w", FloatJson(q.w)}};
            return {};
        }
        case FieldKind::Color:
            out = ColorJson(*static_cast<const Color*>(value));
            return {};
        case FieldKind::Curve: {
            json keys = json::array();
            for (const Keyframe& k : static_cast<const AnimationCurve*>(value)->keys)
                keys.push_back(json{{"time", FloatJson(k.time)},
                                    {"value", FloatJson(k.value)},
                                    {"inTangent", TangentJson(k.inTangent)},
                                    {"outTangent", TangentJson(k.outTangent)}});
            out = json{{"keys", std::move(keys)}};
            return {};
        }
        case FieldKind::Gradient: {
            const Gradient& g = *static_cast<const Gradient*>(value);
            json colors = json::array(), alphas = json::array();
            for (const auto& k : g.colorKeys)
                colors.push_back(json{{"color", ColorJson(k.color)}, {"time", FloatJson(k.time)}});
            for (const auto& k : g.alphaKeys)
                alphas.push_back(json{{"alpha", FloatJson(k.alpha)}, {"time", FloatJson(k.time)}});
            out = json{{"colorKeys", std::move(colors)}, {"alphaKeys", std::move(alphas)}};
            // Comes after the assignment above, which replaces the whole object and would wipe out
            // a "mode" written earlier.
            return WriteValue(ValueTypeOf<GradientMode>(), &g.mode, &out["mode"], ctx, field + ".mode");
        }
        case FieldKind::LayerMask:
            // Written as a signed int, so a mask with all 32 bits set appears as -1, which
            // ReadLayerMask accepts.
            out = static_cast<const LayerMask*>(value)->value;
            return {};
        case FieldKind::Ref:
            return WriteRef(type.getRef(value), out, ctx, field);
        case FieldKind::Struct:
            out = json::object();
            return WriteFields(type.structInfo(), value, &out, ctx, field + ".");
        case FieldKind::List: {
            out = json::array();
            const ValueType& element = type.element();
            // type.at is given a non-const pointer, hence the cast; the elements are only read
            // here.
            void* list = const_cast<void*>(value);
            for (size_t i = 0, n = type.size(value); i < n; ++i) {
                json e;
                if (auto s =
                        WriteValue(element, type.at(list, i), &e, ctx, field + "[" + std::to_string(i) + "]");
                    !s)
                    return s;
                out.push_back(std::move(e));
            }
            return {};
        }
        case FieldKind::Event:
            return WriteEvent(*type.event(const_cast<void*>(value)), out, ctx, field);
    }
    return ctx.Error(field, "unsupported field kind");
}

// Keys already in an object passed by the caller are kept unless a field has the same name; any
// other JSON value is replaced by an empty object. As in ReadField, prefix must already end with
// its separator.
Status WriteFields(const StructInfo& info, const void* owner, void* jp, WriteContext& ctx,
                   const std::string& prefix) {
    json& out = *static_cast<json*>(jp);
    if (!out.is_object()) out = json::object();
    for (const FieldInfo& f : info.fields)
        if (auto s = WriteValue(*f.type, f.Get(owner), &out[f.name], ctx, prefix + f.name); !s) return s;
    return {};
}

}  // namespace engine::detail
