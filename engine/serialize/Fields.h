#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Types.h"
#include "engine/serialize/PersistentEvent.h"

namespace engine {

/// The kinds of value an editor-set field may hold.
enum class FieldKind : uint8_t {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Vector2Int,
    Vector3Int,
    Quaternion,
    Color,
    Curve,
    Gradient,
    LayerMask,
    Ref,
    Struct,
    List,
    Event,
};

/// The names of an enum's values, so that content may write them by name.
struct EnumNames {
    std::vector<std::pair<std::string, int64_t>> values;
    /// A flags enumeration: a value may combine named values' bits.
    bool flags = false;

    const std::string* NameOf(int64_t value) const;
    std::optional<int64_t> ValueOf(std::string_view name) const;
    /// Whether `value` is a named value, or for flags, has only the named values' bits.
    bool Holds(int64_t value) const;
    /// "A, B, C", for messages.
    std::string List() const;
};

/// Filled by an enum's name table, a free function found beside the enum (a `friend` inside
/// the class for a nested enum):
///
///     enum class FireMode { Single, Burst };
///     inline void DescribeEnum(engine::EnumValues<FireMode>& e) {
///         e.Value("Single", FireMode::Single).Value("Burst", FireMode::Burst);
///     }
///
/// Content may then give the value by name or by number; a number must be one of the named
/// values. An enum without a table is read and written by number only. A flags enumeration
/// (`e.Flags()`) also takes a number whose bits are all named values' bits, or names joined by
/// "|" ("Cannon|Freeze").
template <typename E>
class EnumValues {
public:
    explicit EnumValues(EnumNames& names) : _names(names) {}
    EnumValues& Value(std::string name, E value) {
        _names.values.emplace_back(std::move(name), static_cast<int64_t>(value));
        return *this;
    }
    EnumValues& Flags() {
        _names.flags = true;
        return *this;
    }

private:
    EnumNames& _names;
};

inline void DescribeEnum(EnumValues<GradientMode>& e) {
    e.Value("Blend", GradientMode::Blend).Value("Fixed", GradientMode::Fixed);
}

struct StructInfo;

/// The run-time description of one value type: how to reach and change a value of it
/// without knowing the type at compile time (the loader, `Instantiate` and the writer work
/// through it). Built once per type by `ValueTypeOf<M>()`.
struct ValueType {
    FieldKind kind = FieldKind::Bool;
    std::string name;  ///< for messages: "float", "Ref<Gun>", "std::vector<Wave>"

    // Int and Enum: the value as a 64-bit integer, and the range the type holds.
    int64_t (*getInt)(const void* value) = nullptr;
    void (*setInt)(void* value, int64_t v) = nullptr;
    int64_t intMin = 0;
    int64_t intMax = 0;
    const EnumNames* enumNames = nullptr;  ///< null when the enum has no name table

    // Ref: the referenced object (a game object, a component or an asset) and setting it.
    // `setRef` accepts the object itself when it has the target type, else the first
    // component of that type on it when it is a game object; it returns false otherwise.
    Object* (*getRef)(const void* value) = nullptr;
    bool (*setRef)(void* value, Object* target) = nullptr;

    // Struct.
    const StructInfo& (*structInfo)() = nullptr;

    // List.
    const ValueType& (*element)() = nullptr;
    size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, size_t n) = nullptr;
    void* (*at)(void* list, size_t i) = nullptr;

    // Event.
    PersistentEventBase* (*event)(void* value) = nullptr;
    std::type_index eventSignature = typeid(void());

    /// Plain assignment of the whole value (every kind).
    void (*assign)(void* to, const void* from) = nullptr;
};

/// One editor-set field of a type.
struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    /// The member inside an object of the owning type.
    std::function<void*(void* owner)> access;
    std::optional<double> min;  ///< numbers (and lists of numbers) only
    std::optional<double> max;

    FieldInfo& Min(double v) {
        min = v;
        return *this;
    }
    FieldInfo& Max(double v) {
        max = v;
        return *this;
    }
    void* Get(void* owner) const { return access(owner); }
    const void* Get(const void* owner) const { return access(const_cast<void*>(owner)); }
};

/// The editor-set fields of one type, in the order `Describe` lists them (base fields first
/// when `Base` is called first).
struct StructInfo {
    std::string typeName;
    std::vector<FieldInfo> fields;

    const FieldInfo* Find(std::string_view name) const {
        for (const FieldInfo& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
};

template <typename T>
class Fields;

namespace detail {
// A type's own `Describe`: one inherited from a base takes that base's `Fields` and does not match.
template <typename T>
concept HasDescribe = requires(Fields<T>& f) {
    T::Describe(f);
};
template <typename T>
concept InheritsDescribe = !HasDescribe<T> && requires {
    &T::Describe;
};
// A member named Describe whatever its access: looked up in a class that also inherits one
// from a second base, the name is ambiguous exactly when T has one (access is checked only
// after lookup), so a private Describe is found too.
struct DescribeProbe {
    static void Describe();
};
template <typename T>
struct DescribeLookup : T, DescribeProbe {};
template <typename T>
concept DeclaresDescribe = std::is_class_v<T> && !std::is_final_v<T> && !requires {
    &DescribeLookup<T>::Describe;
};
/// A Describe the reflection cannot call (private or protected): the type would have no fields.
template <typename T>
concept HidesDescribe = DeclaresDescribe<T> && !HasDescribe<T> && !InheritsDescribe<T>;
template <typename E>
concept HasEnumNames = requires(EnumValues<E>& v) {
    DescribeEnum(v);
};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <typename E>
const EnumNames* EnumNamesOf() {
    if constexpr (HasEnumNames<E>) {
        static const EnumNames names = [] {
            EnumNames n;
            EnumValues<E> values(n);
            DescribeEnum(values);
            return n;
        }();
        return &names;
    } else {
        return nullptr;
    }
}

template <typename X>
bool SetRef(void* slot, Object* target) {
    auto& ref = *static_cast<Ref<X>*>(slot);
    if (!target) {
        ref.Reset();
        return true;
    }
    if (X* x = dynamic_cast<X*>(target)) {
        ref.Reset(x);
        return true;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        for (const auto& c : go->components())
            if (X* x = dynamic_cast<X*>(c.get())) {
                ref.Reset(x);
                return true;
            }
    }
    return false;
}

template <typename X>
Object* GetRef(const void* slot) {
    X* x = static_cast<const Ref<X>*>(slot)->get();
    if constexpr (std::is_base_of_v<Object, X>)
        return x;
    else
        return dynamic_cast<Object*>(x);
}

std::string ShortTypeName(const std::type_info& type);

template <typename M>
ValueType MakeValueType();
}  // namespace detail

template <typename T>
const StructInfo& StructInfoOf();

/// The description of value type M (built once).
template <typename M>
const ValueType& ValueTypeOf() {
    static const ValueType type = detail::MakeValueType<M>();
    return type;
}

/// Collects the editor-set fields of T; handed to `static void Describe(engine::Fields<T>& f)`:
///
///     static void Describe(engine::Fields<Explosion>& f) {
///         f.Base<engine::Behaviour>();
///         f.Field("radius", &Explosion::radius).Min(0.0f);
///     }
///
/// `Describe` must be public (a private or protected one stops the build); it may list private
/// members. Defaults are the member initializers. Field kinds: bool, integers, float,
/// double, std::string, enums, Vector2/3/4, Vector2Int/3Int, Quaternion, Color, AnimationCurve, Gradient,
/// LayerMask, Ref<T> (objects, components, assets), PersistentEvent, plain structs with their own `Describe`,
/// and std::vector of any of these.
template <typename T>
class Fields {
public:
    explicit Fields(StructInfo& info) : _info(info) {}

    /// Adds the fields that base class P lists in its own `Describe` (none when it has none).
    template <typename P>
    void Base() {
        static_assert(std::is_base_of_v<P, T> && !std::is_same_v<P, T>, "Base<P>() needs a base class of T");
        for (const FieldInfo& f : StructInfoOf<P>().fields) {
            FieldInfo copy = f;
            copy.access = [inner = f.access](void* owner) {
                return inner(static_cast<P*>(static_cast<T*>(owner)));
            };
            _info.fields.push_back(std::move(copy));
        }
    }

    /// Adds a field; the name is the key in content files.
    template <typename M, typename C>
    FieldInfo& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the member must belong to T");
        FieldInfo f;
        f.name = std::move(name);
        f.type = &ValueTypeOf<M>();
        f.access = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
        _info.fields.push_back(std::move(f));
        return _info.fields.back();
    }

private:
    StructInfo& _info;
};

/// The fields type T lists in its `Describe` (built once; empty when T has none).
template <typename T>
const StructInfo& StructInfoOf() {
    static_assert(
        !detail::InheritsDescribe<T>,
        "this type inherits Describe from a base: give it its own Describe that calls f.Base<Base>()");
    static_assert(!detail::HidesDescribe<T>,
                  "Describe must be public: the reflection cannot call a private or protected one, and "
                  "the type would have no fields");
    static const StructInfo info = [] {
        StructInfo i;
        i.typeName = detail::ShortTypeName(typeid(T));
        if constexpr (detail::HasDescribe<T>) {
            Fields<T> f(i);
            T::Describe(f);
        }
        return i;
    }();
    return info;
}

namespace detail {

// The range of integer type I, within int64 (a uint64 above it is not representable).
template <typename I>
constexpr int64_t IntMin() {
    return static_cast<int64_t>(std::numeric_limits<I>::min());
}
template <typename I>
constexpr int64_t IntMax() {
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t))
        return std::numeric_limits<int64_t>::max();
    else
        return static_cast<int64_t>(std::numeric_limits<I>::max());
}

template <typename M>
ValueType MakeValueType() {
    ValueType t;
    t.name = ShortTypeName(typeid(M));
    if constexpr (!std::is_base_of_v<PersistentEventBase, M>)
        t.assign = [](void* to, const void* from) { *static_cast<M*>(to) = *static_cast<const M*>(from); };
    if constexpr (std::is_same_v<M, bool>) {
        t.kind = FieldKind::Bool;
        t.name = "bool";
    } else if constexpr (std::is_integral_v<M>) {
        t.kind = FieldKind::Int;
        t.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const M*>(p)); };
        t.setInt = [](void* p, int64_t v) { *static_cast<M*>(p) = static_cast<M>(v); };
        t.intMin = IntMin<M>();
        t.intMax = IntMax<M>();
    } else if constexpr (std::is_same_v<M, float>) {
        t.kind = FieldKind::Float;
        t.name = "float";
    } else if constexpr (std::is_same_v<M, double>) {
        t.kind = FieldKind::Double;
        t.name = "double";
    } else if constexpr (std::is_same_v<M, std::string>) {
        t.kind = FieldKind::String;
        t.name = "string";
    } else if constexpr (std::is_enum_v<M>) {
        using U = std::underlying_type_t<M>;
        t.kind = FieldKind::Enum;
        t.getInt = [](const void* p) {
            return static_cast<int64_t>(static_cast<U>(*static_cast<const M*>(p)));
        };
        t.setInt = [](void* p, int64_t v) { *static_cast<M*>(p) = static_cast<M>(static_cast<U>(v)); };
        t.intMin = IntMin<U>();
        t.intMax = IntMax<U>();
        t.enumNames = EnumNamesOf<M>();
    } else if constexpr (std::is_same_v<M, Vector2>) {
        t.kind = FieldKind::Vector2;
        t.name = "Vector2";
    } else if constexpr (std::is_same_v<M, Vector3>) {
        t.kind = FieldKind::Vector3;
        t.name = "Vector3";
    } else if constexpr (std::is_same_v<M, Vector4>) {
        t.kind = FieldKind::Vector4;
        t.name = "Vector4";
    } else if constexpr (std::is_same_v<M, Vector2Int>) {
        t.kind = FieldKind::Vector2Int;
        t.name = "Vector2Int";
    } else if constexpr (std::is_same_v<M, Vector3Int>) {
        t.kind = FieldKind::Vector3Int;
        t.name = "Vector3Int";
    } else if constexpr (std::is_same_v<M, Quaternion>) {
        t.kind = FieldKind::Quaternion;
        t.name = "Quaternion";
    } else if constexpr (std::is_same_v<M, Color>) {
        t.kind = FieldKind::Color;
        t.name = "Color";
    } else if constexpr (std::is_same_v<M, AnimationCurve>) {
        t.kind = FieldKind::Curve;
        t.name = "AnimationCurve";
    } else if constexpr (std::is_same_v<M, Gradient>) {
        t.kind = FieldKind::Gradient;
        t.name = "Gradient";
    } else if constexpr (std::is_same_v<M, LayerMask>) {
        t.kind = FieldKind::LayerMask;
        t.name = "LayerMask";
    } else if constexpr (IsRef<M>::value) {
        using X = typename IsRef<M>::Target;
        t.kind = FieldKind::Ref;
        t.name = "Ref<" + ShortTypeName(typeid(X)) + ">";
        t.getRef = &GetRef<X>;
        t.setRef = &SetRef<X>;
    } else if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> cannot be a field: use std::vector<int>");
        t.kind = FieldKind::List;
        t.name = "std::vector<" + ValueTypeOf<E>().name + ">";
        t.element = &ValueTypeOf<E>;
        t.size = [](const void* p) { return static_cast<const M*>(p)->size(); };
        t.resize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
        t.at = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
    } else if constexpr (std::is_base_of_v<PersistentEventBase, M>) {
        t.kind = FieldKind::Event;
        t.name = "PersistentEvent";
        t.event = [](void* p) -> PersistentEventBase* { return static_cast<M*>(p); };
        t.eventSignature = M::Signature();
    } else if constexpr (HasDescribe<M>) {
        t.kind = FieldKind::Struct;
        t.structInfo = &StructInfoOf<M>;
    } else {
        static_assert(HasDescribe<M>, "unsupported field type: give the struct a static Describe");
    }
    return t;
}

}  // namespace detail

}  // namespace engine
