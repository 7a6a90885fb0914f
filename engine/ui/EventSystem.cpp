#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Enabled event systems in the order they were enabled. Destruction disables them first, so
// a world that ends leaves none behind.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}
}  // namespace

EventSystem::~EventSystem() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

EventSystem* EventSystem::current() {
    auto& list = Enabled();
    return list.empty() ? nullptr : list.front();
}

void EventSystem::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void EventSystem::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine
