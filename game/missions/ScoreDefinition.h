#pragma once

#include <string>

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A configured award: the points it adds to the player score and the caption shown with it.
class ScoreDefinition : public engine::Asset {
public:
    static void Describe(engine::Fields<ScoreDefinition>& f) {
        f.Field("_label", &ScoreDefinition::_label);
        f.Field("_value", &ScoreDefinition::_value);
        f.Field("_isStackable", &ScoreDefinition::_isStackable);
    }

    const std::string& label() const { return _label; }
    int value() const { return _value; }
    /// A repeated award still on screen is merged into its entry.
    bool isStackable() const { return _isStackable; }

    std::string _label;
    int _value = 0;
    bool _isStackable = false;
};

}  // namespace game
