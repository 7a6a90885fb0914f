#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

/// `dynamic_cast<T*>(from)`, answered from what earlier casts found for the same dynamic type.
///
/// A failing `dynamic_cast` compares type names character by character here (the library's
/// `type_info` equality falls back to names), and component and service lookups fail on most
/// candidates they try. For one most-derived type the offset from a base to any other subobject
/// is fixed, so the result of the first cast per dynamic type is kept: later ones compare a
/// pointer and add an offset. Distinct types never share a `type_info`, so a duplicate one (from
/// another library) costs only a second entry.
template <typename T, typename From>
T* CachedCast(From* from) {
    static_assert(std::is_polymorphic_v<From>, "the source type must be polymorphic");
    if constexpr (std::is_base_of_v<T, From>) {
        return from;
    } else {
        if (!from) return nullptr;
        struct Entry {
            const std::type_info* type;
            std::uintptr_t offset;  // wraps for a subobject before the source's
            bool castable;
        };
        // One list per thread: lookups run on the main thread, loaders may run on others.
        thread_local std::vector<Entry> known;
        const std::type_info* type = &typeid(*from);
        const auto address = reinterpret_cast<std::uintptr_t>(from);
        for (const Entry& e : known)
            if (e.type == type) return e.castable ? reinterpret_cast<T*>(address + e.offset) : nullptr;
        T* cast = dynamic_cast<T*>(from);
        known.push_back({type, cast ? reinterpret_cast<std::uintptr_t>(cast) - address : 0, cast != nullptr});
        return cast;
    }
}

}  // namespace engine
