#include "engine/ui/InterfaceTree.h"

#include "engine/core/Transform.h"

namespace engine {

void TreePath::Take(const Transform& from, const Transform* stop) {
    _length = 0;
    _toTop = stop == nullptr;
    int n = 0;
    for (const Transform* t = &from;; t = t->parent()) {
        if (n == kLongest) return;  // too long to keep
        _path[n++] = t;
        if (t == stop || !t->parent()) break;
    }
    _length = n;
    _parentsAt = Transform::ParentChangeCount();
}

bool TreePath::Holds(const Transform& from) const {
    if (_length == 0 || _path[0] != &from) return false;
    const uint64_t parents = Transform::ParentChangeCount();
    if (_parentsAt == parents) return true;
    // _path[i + 1] is live when it is _path[i]'s parent: a destroyed parent takes its children.
    for (int i = 0; i + 1 < _length; ++i)
        if (_path[i]->parent() != _path[i + 1]) return false;
    if (_toTop && _path[_length - 1]->parent() != nullptr) return false;
    _parentsAt = parents;
    return true;
}

}  // namespace engine
