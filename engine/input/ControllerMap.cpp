#include "engine/input/ControllerMap.h"

#include <algorithm>

namespace engine {

bool ControllerMap::ContainsAction(std::string_view action) const {
    return std::any_of(bindings.begin(), bindings.end(),
                       [&](const ActionElementMap& b) { return b.action == action; });
}

std::vector<const ActionElementMap*> ControllerMap::BindingsOf(std::string_view action) const {
    std::vector<const ActionElementMap*> out;
    for (const auto& b : bindings)
        if (b.action == action) out.push_back(&b);
    return out;
}

ActionElementMap* ControllerMap::FindBinding(int id) {
    if (id < 0) return nullptr;
    for (auto& b : bindings)
        if (b.id == id) return &b;
    return nullptr;
}

}  // namespace engine
