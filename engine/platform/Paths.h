#pragma once

#include <filesystem>

namespace engine {

/// Where the game reads its content and writes its files.
class Paths {
public:
    /// The folder that holds scenes/, templates/, config/ and Resources/. Defaults to
    /// "assets" under the working directory.
    static const std::filesystem::path& assetsRoot();
    static void SetAssetsRoot(std::filesystem::path root);

    /// The persistent data folder (save file, preferences). Set from `--data-dir`, else
    /// `DefaultDataFolder()`. Created on first use by the writers, not here.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path folder);
    /// $XDG_DATA_HOME/gunward, else ~/.local/share/gunward (else ./gunward-data).
    static std::filesystem::path DefaultDataFolder();
};

}  // namespace engine
