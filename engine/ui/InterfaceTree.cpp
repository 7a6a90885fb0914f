#include "engine/ui/InterfaceTree.h"

#include "engine/core/Transform.h"

namespace engine {

bool InterfaceTree::Holds(const Transform& from, const Transform* found, uint64_t generation,
                          uint64_t since) {
    if (generation != s_generation) return false;
    // A re-parenting stamps the moved transform: any below what was found changes the search.
    for (const Transform* t = &from; t && t != found; t = t->parent())
        if (t->changeStamp() > since) return false;
    return true;
}

uint64_t InterfaceTree::Now() {
    return Transform::ChangeCount();
}

}  // namespace engine
