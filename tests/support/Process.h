#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

struct ProcessRun {
    int status = -1;     ///< exit status, or -1 when it did not exit normally
    std::string output;  ///< stdout and stderr together
};

/// Environment changes for a run: a value sets the variable, none removes it.
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

/// Runs the program `argv[0]` with its arguments (no shell) in `folder` (the current folder
/// when empty), with `env` applied to this process's environment, and waits for it to end.
ProcessRun RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& folder = {},
                      const EnvChanges& env = {});

}  // namespace test
