#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControllerMap.h"

namespace engine {

/// One rule: switch on or off the maps of a controller type (any when unset), of some
/// categories (any when empty) and a layout (any when empty).
struct MapEnablerRule {
    std::optional<ControllerType> type;
    std::vector<std::string> categories;
    std::string layout;
    bool enable = true;

    bool Matches(const ControllerMap& map) const;
};

/// A tagged list of rules, applied while enabled.
struct MapEnablerRuleSet {
    std::string tag;
    bool enabled = false;
    std::vector<MapEnablerRule> rules;
};

/// Switches a player's controller maps by tagged rule sets. `Apply` walks the enabled sets in
/// order and their rules in order; for each map the last rule that matches it decides, and a
/// map no enabled rule matches keeps its state. Changing a set does nothing until `Apply`.
class MapEnabler {
public:
    explicit MapEnabler(std::vector<ControllerMap>* maps = nullptr) : _maps(maps) {}

    std::vector<MapEnablerRuleSet>& ruleSets() { return _ruleSets; }
    const std::vector<MapEnablerRuleSet>& ruleSets() const { return _ruleSets; }
    /// The first set with this tag, or null.
    MapEnablerRuleSet* Find(std::string_view tag);
    /// Adds a set at the end (after the authored ones).
    void Add(MapEnablerRuleSet set);
    /// Removes every set with this tag; returns how many went.
    int RemoveByTag(std::string_view tag);
    void Apply();

    void SetMaps(std::vector<ControllerMap>* maps) { _maps = maps; }

private:
    std::vector<ControllerMap>* _maps;
    std::vector<MapEnablerRuleSet> _ruleSets;
};

}  // namespace engine
