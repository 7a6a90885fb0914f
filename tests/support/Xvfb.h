#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace test {

/// A virtual X display for one test: Xvfb on a free display number (it picks one and tells
/// us through -displayfd), stopped when this goes. `ok()` is false when Xvfb cannot start.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[32] = {};
        ssize_t n = 0, got = 0;
        while (got < static_cast<ssize_t>(sizeof buffer) - 1 &&
               (n = read(fds[0], buffer + got, sizeof buffer - 1 - static_cast<size_t>(got))) > 0) {
            got += n;
            if (buffer[got - 1] == '\n') break;
        }
        close(fds[0]);
        if (got > 0) _display = ":" + std::string(buffer, static_cast<size_t>(got - 1));
    }
    ~Xvfb() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool ok() const { return !_display.empty(); }
    /// ":N", for DISPLAY.
    const std::string& display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

}  // namespace test
