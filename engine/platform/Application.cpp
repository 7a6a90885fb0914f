#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

extern char** environ;

#include "engine/core/World.h"

namespace engine {

namespace {
Clock& C() {
    return World::Current().clock();
}
}  // namespace

int Application::targetFrameRate() {
    return C().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps <= 0 ? -1 : fps;
}
int Application::vSyncCount() {
    return C().vSyncCount;
}
void Application::SetVSyncCount(int count) {
    C().vSyncCount = std::clamp(count, 0, 4);
}
void Application::Quit() {
    C().quitRequested = true;
}
bool Application::isQuitRequested() {
    return C().quitRequested;
}
Event<>& Application::lowMemory() {
    return World::Current().lowMemory();
}

namespace {
std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}
void SpawnOpener(const std::string& address) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Cannot start xdg-open to open an address");
        return;
    }
    // xdg-open hands over to the desktop and ends: reap it so no zombie is left.
    int status = 0;
    waitpid(pid, &status, 0);
}
}  // namespace

bool Application::IsOpenableURL(std::string_view a) {
    for (char c : a)
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
    const auto lower = [&](std::string_view prefix) {
        if (a.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != prefix[i]) return false;
        return true;
    };
    return lower("https://") || lower("http://") || lower("mailto:");
}

bool Application::OpenURL(std::string_view address) {
    if (!IsOpenableURL(address)) {
        Log::Warning("Refused to open the address '" + std::string(address) +
                     "': only https, http and mailto addresses are opened");
        return false;
    }
    const std::string a(address);
    if (Opener())
        Opener()(a);
    else
        SpawnOpener(a);
    return true;
}

void Application::SetURLOpener(std::function<void(const std::string&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace engine
