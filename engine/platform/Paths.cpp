/*
 * Holds the two base folders as function-local statics, so each is built on first use, and the
 * setters replace the same object that the getters hand out by reference. A reference taken
 * earlier therefore shows a later change.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>

namespace engine {

namespace {
std::filesystem::path& AssetsRoot() {
    static std::filesystem::path root = "assets";
    return root;
}
std::filesystem::path& DataPath() {
    static std::filesystem::path path = Paths::DefaultDataFolder();
    return path;
}
}  // namespace

const std::filesystem::path& Paths::assetsRoot() { return AssetsRoot(); }
void Paths::SetAssetsRoot(std::filesystem::path root) { AssetsRoot() = std::move(root); }
const std::filesystem::path& Paths::persistentDataPath() { return DataPath(); }
void Paths::SetPersistentDataPath(std::filesystem::path folder) { DataPath() = std::move(folder); }

std::filesystem::path Paths::DefaultDataFolder() {
    // An empty variable counts as unset: XDG_DATA_HOME="" falls through to HOME instead of giving
    // the relative path "gunward".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "gunward";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "gunward";
    return std::filesystem::path("gunward-data");
}

}  // namespace engine
