#pragma once

#include <cstdint>

namespace engine {

class Transform;

/// What lets an interface object keep what it found above it (its parent rectangle, its canvas,
/// its canvas groups) instead of searching the parents every frame: a count of the interface
/// components made and destroyed, and the transforms' write stamps, which a re-parenting sets.
/// A search stays right while the count stands still and no transform between the object and
/// what was found has been written since.
class InterfaceTree {
public:
    /// Counts rectangles, canvases and canvas groups made and destroyed (never 0).
    static uint64_t generation() { return s_generation; }
    /// Raised by those components as they are made and destroyed.
    static void Changed() { ++s_generation; }

    /// A search from `from` up to `found` (null: to the top), made at transform write count
    /// `since` under `generation`: true while it would still find the same.
    static bool Holds(const Transform& from, const Transform* found, uint64_t generation, uint64_t since);
    /// The transform write count to note with a search made now.
    static uint64_t Now();

private:
    static inline uint64_t s_generation = 1;
};

/// A component found by a search from an object upwards, kept while `InterfaceTree::Holds`.
template <typename T>
class FoundAbove {
public:
    /// The kept result, or `search()`'s when the tree changed under it since.
    template <typename Search>
    const T* Get(const Transform& from, Search search) {
        // The generation first: a component destroyed since must not be touched.
        if (_generation != InterfaceTree::generation() ||
            !InterfaceTree::Holds(from, _found ? &_found->transform() : nullptr, _generation, _since)) {
            _found = search();
            _generation = InterfaceTree::generation();
            _since = InterfaceTree::Now();
        }
        return _found;
    }

private:
    const T* _found = nullptr;
    uint64_t _generation = 0, _since = 0;
};

/// A component found on an object's own list, kept while `InterfaceTree::generation` stands.
template <typename T>
class FoundOwn {
public:
    template <typename Search>
    const T* Get(Search search) {
        if (_generation != InterfaceTree::generation()) {
            _found = search();
            _generation = InterfaceTree::generation();
        }
        return _found;
    }

private:
    const T* _found = nullptr;
    uint64_t _generation = 0;
};

}  // namespace engine
