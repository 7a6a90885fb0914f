#pragma once

// Starting the built game executable from a test, as a player's machine starts it.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace test {

using GameRun = ProcessRun;

/// Runs the game executable (or `program`, such as scripts/play) in `folder` with `args` (no
/// shell) and the environment changes `env`, waiting for it to end.
inline GameRun RunGame(const std::filesystem::path& folder, const std::vector<std::string>& args,
                       const EnvChanges& env = {}, const std::string& program = GUNWARD_EXECUTABLE) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv, folder, env);
}

}  // namespace test
