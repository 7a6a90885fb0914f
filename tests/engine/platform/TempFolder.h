/*
 * Gives a test its own folder and points the engine's data path and assets root into it until the
 * object dies. Those paths are shared by the process, so nested instances must end in reverse
 * order, or an outdated path would be put back.
 */
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"

namespace test {

/// A fresh, empty folder for one test, used as the persistent data folder and the assets
/// root while it lives; removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        // The process id keeps parallel test processes apart, the counter the folders within one
        // process.
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("gunward-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a run that was killed may have left a folder of this name.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
        _oldData = engine::Paths::persistentDataPath();
        _oldAssets = engine::Paths::assetsRoot();
        // The data and assets folders are not created here; they appear with the first write.
        engine::Paths::SetPersistentDataPath(_path / "data");
        engine::Paths::SetAssetsRoot(_path / "assets");
    }
    ~TempFolder() {
        engine::Paths::SetPersistentDataPath(_oldData);
        engine::Paths::SetAssetsRoot(_oldAssets);
        // The overload with an error code does not throw, and an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path data() const { return _path / "data"; }
    std::filesystem::path assets() const { return _path / "assets"; }

    /// Names of the entries directly in `folder`, sorted.
    static std::vector<std::string> List(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        // Directory iteration has no specified order.
        std::sort(names.begin(), names.end());
        return names;
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path _path;
    std::filesystem::path _oldData;
    std::filesystem::path _oldAssets;
};

}  // namespace test
