#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Text assets in the resource folder `<assetsRoot>/Resources`, loaded by path.
class Resources {
public:
    /// The resource folder.
    static std::filesystem::path Folder();

    /// Loads a text asset by its path inside the resource folder, written with '/' and without
    /// the extension ("Texts/menu_en"): tries "<path>.json", then "<path>.txt", then the path as
    /// given. Returns nothing when no such file exists. A path that could reach outside the
    /// folder (absolute, with "..", or through a link that points out) is refused with a
    /// logged error, as is a file that exists but cannot be read.
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine
