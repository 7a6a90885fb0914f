/*
 * Forks, runs the program in the child and collects its output through a pipe in the parent.
 */
#include "tests/support/Process.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

ProcessRun RunProcess(const std::vector<std::string>& args, const std::filesystem::path& folder,
                      const EnvChanges& env) {
    int pipeFds[2];
    if (args.empty() || pipe(pipeFds) != 0) return {};
    // execv wants writable, null-terminated strings, so the arguments are copied; the pointers
    // stay valid as argStore is not changed afterwards.
    std::vector<std::string> argStore = args;
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        for (const auto& [name, value] : env) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // The folder changes before execv, so a relative program path is resolved from it. 127
        // reports either step failing.
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held this end open, the read loop would not see the end of the output.
    close(pipeFds[1]);
    ProcessRun run;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    // Waits after reading, since a child blocked on a full pipe would not exit.
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace test
