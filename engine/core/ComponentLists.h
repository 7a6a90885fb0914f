#pragma once

#include <cstdint>

namespace engine {

/// A count of the changes to the objects' component lists (a component added or removed, on
/// any object), for systems that keep what they found on the lists and must know when to look
/// again.
class ComponentLists {
public:
    static uint64_t changes() { return s_changes; }

private:
    friend class World;
    static inline uint64_t s_changes = 0;
};

}  // namespace engine
