#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"

namespace engine {

/// What the content layer knows about one registered type.
struct TypeRecord {
    std::string name;
    std::type_index type = typeid(void);
    bool isAsset = false;
    std::unique_ptr<Component> (*createComponent)() = nullptr;  ///< components
    std::unique_ptr<Asset> (*createAsset)() = nullptr;          ///< assets
    uint32_t hookMask = 0;                                      ///< per-frame hooks it overrides
    const StructInfo* fields = nullptr;
    const MethodList* methods = nullptr;
    /// The object as the registered type, as the field accessors expect it.
    void* (*self)(Object* object) = nullptr;
    /// True when the object is of this type (or derived from it).
    bool (*isInstance)(const Object* object) = nullptr;
};

/// Component and configuration-asset types by name, for the loader and `Instantiate`.
/// Registration is explicit, one list per subsystem (`RegisterCombat(registry)`), called
/// from `RegisterEngine` / `game::RegisterGame`; nothing registers itself. Transform is
/// built in (every object has one) and is not registered.
class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    /// Registers T (a component or an `Asset`) under `name`, the "type" written in content.
    /// Registering the same type under the same name again does nothing; a name or a type
    /// registered twice differently is a programming error (asserted, logged).
    template <typename T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> || std::is_base_of_v<Asset, T>,
                      "only components and assets are registered");
        static_assert(!std::is_same_v<T, Transform>, "Transform is built in");
        static_assert(std::is_default_constructible_v<T>, "registered types are default-constructed");
        TypeRecord r;
        r.name = std::move(name);
        r.type = typeid(T);
        r.fields = &StructInfoOf<T>();
        r.methods = &MethodListOf<T>();
        r.self = [](Object* o) -> void* { return static_cast<T*>(o); };
        r.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        if constexpr (std::is_base_of_v<Asset, T>) {
            r.isAsset = true;
            r.createAsset = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
        } else {
            r.createComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
            r.hookMask = detail::HookMaskOf<T>();
        }
        Add(std::move(r));
    }

    const TypeRecord* Find(std::string_view name) const;
    const TypeRecord* Find(const std::type_info& type) const;
    /// The record of the object's exact dynamic type, or null.
    const TypeRecord* Of(const Object& object) const { return Find(typeid(object)); }
    /// Every record, in registration order.
    std::vector<const TypeRecord*> records() const;

private:
    void Add(TypeRecord record);

    std::vector<std::unique_ptr<TypeRecord>> _records;
    std::unordered_map<std::string, TypeRecord*> _byName;
    std::unordered_map<std::type_index, TypeRecord*> _byType;
};

}  // namespace engine
