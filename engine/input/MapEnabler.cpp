/*
 * Sets the enabled flag of controller maps from tagged rule sets, working on a map list that it
 * reaches through a pointer and doesn't free.
 */
#include "engine/input/MapEnabler.h"

#include <algorithm>

namespace engine {

bool MapEnablerRule::Matches(const ControllerMap& map) const {
    if (type && *type != map.type) return false;
    if (!layout.empty() && layout != map.layout) return false;
    return categories.empty() ||
           std::find(categories.begin(), categories.end(), map.category) != categories.end();
}

// The pointer leads into the vector, so a later Add or RemoveByTag can invalidate it.
MapEnablerRuleSet* MapEnabler::Find(std::string_view tag) {
    for (auto& s : _ruleSets)
        if (s.tag == tag) return &s;
    return nullptr;
}

void MapEnabler::Add(MapEnablerRuleSet set) {
    _ruleSets.push_back(std::move(set));
}

int MapEnabler::RemoveByTag(std::string_view tag) {
    return static_cast<int>(
        std::erase_if(_ruleSets, [&](const MapEnablerRuleSet& s) { return s.tag == tag; }));
}

void MapEnabler::Apply() {
    if (!_maps) return;
    for (ControllerMap& map : *_maps)
        for (const MapEnablerRuleSet& set : _ruleSets) {
            if (!set.enabled) continue;
            // No break on a match: a rule disabling everything, followed by one enabling a single
            // category, leaves just that category on.
            for (const MapEnablerRule& rule : set.rules)
                if (rule.Matches(map)) map.enabled = rule.enable;
        }
}

}  // namespace engine
