#include "engine/ui/InterfaceTree.h"

#include "engine/core/Transform.h"

namespace engine {

void TreePath::Take(const Transform& from, const Transform* stop) {
    _path.clear();
    const Transform* t = &from;
    for (;;) {
        _path.push_back(t);
        if (t == stop) break;
        if (!t->parent()) break;
        t = t->parent();
    }
    _toTop = stop == nullptr;
}

bool TreePath::Holds(const Transform& from) const {
    if (_path.empty() || _path[0] != &from) return false;
    // _path[i] is live when it is _path[i - 1]'s parent: a destroyed parent takes its children.
    for (size_t i = 0; i + 1 < _path.size(); ++i)
        if (_path[i]->parent() != _path[i + 1]) return false;
    return !_toTop || _path.back()->parent() == nullptr;
}

}  // namespace engine
