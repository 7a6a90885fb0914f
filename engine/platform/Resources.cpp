/*
 * Turns a resource path into the text of a file under the assets folder. The form of the path is
 * checked first, without touching the disk; then each candidate name is resolved through links and
 * must still lie below the resolved folder before it is read. Refusals and read errors are logged,
 * while an asset that does not exist gives nullopt silently.
 */
#include "engine/platform/Resources.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

void Refuse(std::string_view path, std::string_view why) {
    Log::Error("Resources: refused the path \"" + std::string(path) + "\": " + std::string(why));
}

/// True when `inner` names something strictly below `folder` (both already canonical).
bool IsInside(const fs::path& inner, const fs::path& folder) {
    // Against "/a/b", "/a/b/c" gives "c", "/a/bc" gives "../bc" and the folder itself gives ".".
    // Comparing whole components keeps a file named "..x" acceptable.
    fs::path rel = inner.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

}  // namespace

fs::path Resources::Folder() {
    return Paths::assetsRoot() / "Resources";
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // The path may come from data files: check its shape before touching the file system.
    if (path.empty()) {
        Refuse(path, "it is empty");
        return std::nullopt;
    }
    if (path.find('\0') != std::string_view::npos) {
        Refuse(path, "it contains a NUL character");
        return std::nullopt;
    }
    fs::path relative(path);
    if (relative.has_root_path()) {
        Refuse(path, "it is absolute; resource paths are relative to " + Folder().string());
        return std::nullopt;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            Refuse(path, "it contains \"..\"");
            return std::nullopt;
        }
    }

    std::error_code ec;
    // The folder is resolved the same way as the candidates; otherwise a linked assets folder
    // would make its own files look outside.
    fs::path root = fs::weakly_canonical(Folder(), ec);
    if (ec) {
        Log::Error("Resources: cannot resolve the resource folder \"" + Folder().string() +
                   "\": " + ec.message());
        return std::nullopt;
    }
    const std::string candidates[] = {std::string(path) + ".json", std::string(path) + ".txt",
                                      std::string(path)};
    for (const auto& name : candidates) {
        fs::path file = fs::weakly_canonical(root / name, ec);
        if (ec) continue;
        // Links inside the folder are followed; where they lead must still be inside it.
        if (!IsInside(file, root)) {
            Refuse(path, "it resolves to \"" + file.string() + "\", outside " + root.string());
            return std::nullopt;
        }
        // A directory with the candidate's name is passed over like a missing file.
        if (!fs::is_regular_file(file, ec)) continue;
        auto text = ReadTextFile(file);
        if (!text) {
            Log::Error("Resources: " + text.error());
            return std::nullopt;
        }
        return std::move(text).value();
    }
    return std::nullopt;
}

}  // namespace engine
