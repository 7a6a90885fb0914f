#pragma once

#include <cstddef>

namespace engine {

/// The memory Bullet allocates for itself (tree nodes, pair caches, contact manifolds, arrays)
/// comes from here: blocks sorted into size classes and recycled through `detail::BlockPool`,
/// so that play which keeps moving, waking and resting bodies stops allocating once warm.
/// Requests above the largest class go to the heap. Installed before `main` runs (Bullet's
/// allocator hook is global: memory Bullet took from another allocator must never come back
/// here) and on the world's thread only, like the rest of physics.
class BulletHeap {
public:
    /// Makes Bullet allocate through `Take` and `Give`. Idempotent; runs before `main` already.
    static void Install();

    /// A block of at least `size` bytes, aligned for any scalar.
    static void* Take(size_t size);
    /// Returns a block from `Take` (null is ignored).
    static void Give(void* block);

    /// The size of the class that serves `size` bytes, header included; 0 above the largest.
    static size_t ClassSize(size_t size);
};

}  // namespace engine
