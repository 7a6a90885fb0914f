#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class InputPlayer;

/// The store of a player's rebound game-controller maps: a JSON file in the data folder
/// ("controllerMaps.json") that the controls page writes when it closes and that is read when
/// the input-mapping layer is created, over the shipped maps:
/// ```json
/// {"maps": [{"controller": "Joystick", "category": "Gunner Camera", "layout": "Default",
///            "bindings": [{"id": 12, "action": "Toggle Zoom", "element": "leftstick",
///                          "range": "Full", "invert": false}]}]}
/// ```
/// A stored map replaces the bindings of the player's joystick map of its category and layout.
/// The file comes from outside and is not trusted: one that cannot be parsed is kept aside as
/// "controllerMaps.json.corrupt-<n>" with an error and the shipped maps stand; a map the
/// configuration lacks is skipped and a binding with an unknown action, element or range, or an
/// id given twice, is dropped, each with a warning naming the file and the entry.
class InputUserData {
public:
    static constexpr std::string_view kFileName = "controllerMaps.json";

    /// The joystick maps of the player as the file holds them.
    static std::string Write(const InputPlayer& player);
    /// Writes `Write` atomically to `path`; false (an error logged) when it fails.
    static bool Save(const InputPlayer& player, const std::filesystem::path& path);
    /// Reads `path` over the player's joystick maps; a missing file changes nothing. Returns
    /// how many maps were taken.
    static int Load(InputPlayer& player, const std::filesystem::path& path);
    /// The same from text (`source` names it in the warnings); -1, with `error` set and the
    /// player untouched, when it cannot be parsed.
    static int Read(InputPlayer& player, std::string_view text, const std::string& source,
                    std::string& error);
};

}  // namespace engine
