#pragma once

#include <filesystem>
#include <string>

#include "engine/serialize/Content.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace test {

/// A test world whose content comes from a fresh temporary folder: write the files a test
/// needs with `Write("scenes/Main.scene.json", ...)`, register its types with `types()`.
class ContentWorld {
public:
    ContentWorld() : _content(engine::Content::Of(_tw.world())) { _content.SetRoot(_folder.assets()); }

    TestWorld& tw() { return _tw; }
    engine::World& world() { return _tw.world(); }
    LogCapture& log() { return _tw.log(); }
    engine::Content& content() { return _content; }
    engine::TypeRegistry& types() { return _content.types(); }
    std::filesystem::path assets() const { return _folder.assets(); }

    /// Writes a content file (path inside the assets folder) and refreshes the listing.
    void Write(const std::string& path, const std::string& text) {
        TempFolder::Write(_folder.assets() / path, text);
        _content.SetRoot(_folder.assets());
    }

private:
    TempFolder _folder;  // first: the world's content reads from it
    TestWorld _tw;
    engine::Content& _content;
};

}  // namespace test
