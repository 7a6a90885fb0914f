#pragma once

// Starting the built game executable from a test, as a player's machine starts it.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace test {

using GameRun = ProcessRun;

/// Runs the game executable (or `program`, such as scripts/play) in `folder` with `args` (no
/// shell) and the environment changes `env`, waiting for it to end. A run that draws (a
/// screenshot or a window) checks no leaks in the sanitizer build: the leak checker's tracer
/// crashes now and then stopping the software renderer's threads at exit. What those runs draw
/// is leak-checked in process by the presenter's own tests.
inline GameRun RunGame(const std::filesystem::path& folder, const std::vector<std::string>& args,
                       const EnvChanges& env = {}, const std::string& program = GUNWARD_EXECUTABLE) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    const bool draws = std::find(args.begin(), args.end(), "--screenshot") != args.end() ||
                       std::find(args.begin(), args.end(), "--headless") == args.end();
    const bool asanSet =
        std::any_of(env.begin(), env.end(), [](const auto& change) { return change.first == "ASAN_OPTIONS"; });
    if (!draws || asanSet) return RunProcess(argv, folder, env);
    EnvChanges quiet = env;
    quiet.emplace_back("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1");
    return RunProcess(argv, folder, quiet);
}

}  // namespace test
