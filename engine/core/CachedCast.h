#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

/// What a cast from one dynamic type found: castable or not, and the offset to add.
struct KeptCast {
    const std::type_info* type = nullptr;  // null: a free slot
    std::uintptr_t offset = 0;             // wraps for a subobject before the source's
    bool castable = false;
};

/// The casts kept for one target type, by the dynamic type's `type_info` address: open
/// addressing, at most half full, doubling from 32 slots. A game has a few hundred component
/// classes; a lookup tries many of them, so a list searched in order costs more than the cast.
class KeptCasts {
public:
    const KeptCast* Find(const std::type_info* type) const {
        if (_slots.empty()) return nullptr;
        for (size_t i = Slot(type);; i = (i + 1) & _mask) {
            const KeptCast& e = _slots[i];
            if (e.type == type) return &e;
            if (!e.type) return nullptr;
        }
    }
    void Add(const KeptCast& cast) {
        if ((_used + 1) * 2 > _slots.size()) Grow();
        Place(cast);
        ++_used;
    }

private:
    size_t Slot(const std::type_info* type) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & _mask;
    }
    void Place(const KeptCast& cast) {
        size_t i = Slot(cast.type);
        while (_slots[i].type) i = (i + 1) & _mask;
        _slots[i] = cast;
    }
    void Grow() {
        std::vector<KeptCast> old = std::move(_slots);
        _slots.assign(old.empty() ? 32 : old.size() * 2, KeptCast{});
        _mask = _slots.size() - 1;
        for (const KeptCast& e : old)
            if (e.type) Place(e);
    }

    std::vector<KeptCast> _slots;
    size_t _mask = 0;
    size_t _used = 0;
};

}  // namespace detail

/// `dynamic_cast<T*>(from)`, answered from what earlier casts found for the same dynamic type.
///
/// A failing `dynamic_cast` compares type names character by character here (the library's
/// `type_info` equality falls back to names), and component and service lookups fail on most
/// candidates they try. For one most-derived type the offset from a base to any other subobject
/// is fixed, so the result of the first cast per dynamic type is kept: later ones look up a
/// pointer and add an offset. Distinct types never share a `type_info`, so a duplicate one (from
/// another library) costs only a second entry.
template <typename T, typename From>
T* CachedCast(From* from) {
    static_assert(std::is_polymorphic_v<From>, "the source type must be polymorphic");
    if constexpr (std::is_base_of_v<T, From>) {
        return from;
    } else {
        if (!from) return nullptr;
        // One table per thread: lookups run on the main thread, loaders may run on others.
        thread_local detail::KeptCasts known;
        const std::type_info* type = &typeid(*from);
        const auto address = reinterpret_cast<std::uintptr_t>(from);
        if (const detail::KeptCast* e = known.Find(type))
            return e->castable ? reinterpret_cast<T*>(address + e->offset) : nullptr;
        T* cast = dynamic_cast<T*>(from);
        known.Add({type, cast ? reinterpret_cast<std::uintptr_t>(cast) - address : 0, cast != nullptr});
        return cast;
    }
}

}  // namespace engine
