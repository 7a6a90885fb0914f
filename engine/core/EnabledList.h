#pragma once

#include <algorithm>
#include <vector>

namespace engine {

/// Lists of enabled components kept in the order they were enabled (cameras, lights, canvases,
/// listeners): adding one already there keeps its place; removing one not there does nothing.
template <typename T>
void AddEnabled(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <typename T>
void RemoveEnabled(std::vector<T*>& list, const T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace engine
