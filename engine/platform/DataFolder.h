#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/platform/Files.h"

namespace engine {

/// Files directly in the persistent data folder (`Paths::persistentDataPath()`).
class DataFolder {
public:
    /// Creates the data folder when it does not exist yet.
    static FileStatus Ensure();

    /// The path of the file `name` in the data folder ("savedGame.pp"). `name` must be a plain
    /// file name: an empty name, "." or "..", or one with '/' or NUL is refused with a logged
    /// error, so a name taken from outside cannot reach another folder.
    static std::optional<std::filesystem::path> File(std::string_view name);
};

}  // namespace engine
