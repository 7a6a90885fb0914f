#pragma once

// Starting the built game executable from a test, as a player's machine starts it.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace test {

using GameRun = ProcessRun;

/// Runs the game executable in `folder` with `args` (no shell), waiting for it to end.
inline GameRun RunGame(const std::filesystem::path& folder, const std::vector<std::string>& args) {
    std::vector<std::string> argv{GUNWARD_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv, folder);
}

}  // namespace test
