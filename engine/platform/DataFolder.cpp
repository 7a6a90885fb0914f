/*
 * Ensure prepares the folder and File only builds a path in it: File neither creates the folder
 * nor checks that the file exists, so call Ensure before the first write.
 */
#include "engine/platform/DataFolder.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

FileStatus DataFolder::Ensure() {
    const auto& folder = Paths::persistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return FileStatus::Fail("cannot create the data folder \"" + folder.string() + "\": " + ec.message());
    // Also false when the query itself fails, so that case gets this message too.
    if (!std::filesystem::is_directory(folder, ec))
        return FileStatus::Fail("the data folder \"" + folder.string() + "\" is not a folder");
    return FileStatus::Ok({});
}

std::optional<std::filesystem::path> DataFolder::File(std::string_view name) {
    // Whole-name tests: "a..b" and ".hidden" pass, "a/b" does not. System calls would cut a name
    // at its NUL.
    bool plain = !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
                 name.find('\0') == std::string_view::npos;
    if (!plain) {
        Log::Error("DataFolder: refused the file name \"" + std::string(name) + "\": not a plain file name");
        return std::nullopt;
    }
    return Paths::persistentDataPath() / std::string(name);
}

}  // namespace engine
