#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct ProcessRun {
    int status = -1;     ///< exit status, or -1 when it did not exit normally
    std::string output;  ///< stdout and stderr together
};

/// Runs the program `argv[0]` with its arguments (no shell) in `folder` (the current folder
/// when empty) and waits for it to end.
ProcessRun RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& folder = {});

}  // namespace test
