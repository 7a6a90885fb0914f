#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControllerMap.h"
#include "engine/input/InputAction.h"
#include "engine/input/MapEnabler.h"

namespace engine {

/// A custom controller the configuration declares: found by its tag, with named axes.
struct CustomControllerConfig {
    std::string tag;
    std::vector<std::string> axes;
};

/// The input-mapping configuration (assets/config/input.json): the game's actions, its
/// custom controllers, the controller maps with their bindings and the map enabler's tagged
/// rule sets. The engine knows none of the names; they all come from this file.
///
/// The file is a configuration asset of type "InputConfiguration" (`InputConfigAsset`):
/// ```json
/// {"type": "InputConfiguration", "fields": {
///   "categories": ["Default", "Mission"], "layouts": ["Default"],
///   "actions": [{"name": "Primary Fire", "kind": "Button", "category": "Mission"}],
///   "customControllers": [{"tag": "Virtual Joystick", "axes": ["VHorizontal", "VVertical"]}],
///   "maps": [{"controller": "Keyboard", "category": "Mission", "layout": "Default", "enabled": true,
///             "bindings": [{"action": "Primary Fire", "element": "Space"}]}],
///   "ruleSets": [{"tag": "TouchMode", "enabled": false,
///                 "rules": [{"controller": "Joystick", "categories": ["Mission"], "enable": false}]}] }}
/// ```
/// A binding takes `range` ("Full", "Positive", "Negative"; default "Full") and `invert`; a
/// joystick map takes `deadZone` (0..1, default 0.2); a custom map names its controller's
/// `tag`; `layout` defaults to "Default". Unknown keys, unknown names (categories, layouts,
/// actions, elements, controller types and tags) and duplicates (actions, custom controllers,
/// maps of one type, tag, category and layout, rule-set tags, one binding twice) are errors that
/// name the file and the field.
struct InputConfig {
    std::vector<std::string> categories;
    std::vector<std::string> layouts;
    std::vector<InputAction> actions;
    std::vector<CustomControllerConfig> customControllers;
    std::vector<ControllerMap> maps;
    std::vector<MapEnablerRuleSet> ruleSets;

    /// Parses a configuration text; on failure returns nothing and sets `error`
    /// ("<source>: field '<path>': <what>", the path inside "fields").
    static std::optional<InputConfig> Parse(std::string_view text, const std::string& source,
                                            std::string& error);
    static std::optional<InputConfig> Load(const std::filesystem::path& path, std::string& error);

    /// The content's configuration, `config/input.json` under the assets root: read once per
    /// root. A file that cannot be read or parsed is logged once and gives an empty
    /// configuration, as does a root without the file.
    static const InputConfig& Shipped();
};

}  // namespace engine
