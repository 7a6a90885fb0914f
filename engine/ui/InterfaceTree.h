#pragma once

#include <cstdint>

namespace engine {

class Transform;

/// What lets an interface object keep what it found above it (its parent rectangle, its canvas,
/// its canvas groups) instead of searching the parents every frame: a count of the interface
/// components made and destroyed, and the path of transforms the search walked. A search stays
/// right while the count stands still and every transform on the path still has the parent it
/// had (moving or turning them changes nothing).
class InterfaceTree {
public:
    /// Counts rectangles, canvases and canvas groups made and destroyed (never 0).
    static uint64_t generation() { return s_generation; }
    /// Raised by those components as they are made and destroyed.
    static void Changed() { ++s_generation; }

private:
    static inline uint64_t s_generation = 1;
};

/// The transforms from an object up to where a search stopped (the object that had what was
/// looked for, or the top of the hierarchy). Kept in place, never on the heap: a longer path
/// is not kept, and its search runs each time.
class TreePath {
public:
    /// Notes the path from `from` up to `stop` (an ancestor of `from` or `from` itself; null:
    /// up to the top).
    void Take(const Transform& from, const Transform* stop);
    /// True while each transform on the path still has the parent it had. Only live transforms
    /// are read: the first whose parent changed ends the walk. While no parent anywhere was
    /// written since the path last held, it holds without a walk.
    bool Holds(const Transform& from) const;
    /// False when the last path taken was too long to keep.
    bool kept() const { return _length > 0; }

    static constexpr int kLongest = 12;

private:
    const Transform* _path[kLongest] = {};
    int _length = 0;  // 0: nothing kept
    bool _toTop = false;
    mutable uint64_t _parentsAt = 0;  // the parent change count when the path last held
};

/// A component found by a search from an object upwards, kept while the interface generation
/// stands and the path holds.
template <typename T>
class FoundAbove {
public:
    /// The kept result, or `search()`'s when the tree changed under it since.
    template <typename Search>
    const T* Get(const Transform& from, Search search) {
        // The generation first: a component destroyed since must not be touched.
        if (_generation != InterfaceTree::generation() || !_path.Holds(from)) {
            _found = search();
            _path.Take(from, _found ? &_found->transform() : nullptr);
            _generation = InterfaceTree::generation();
        }
        return _found;
    }

private:
    const T* _found = nullptr;
    uint64_t _generation = 0;
    TreePath _path;
};

/// A component found on an object's own list, kept while the interface generation stands.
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
