/*
 * Frame settings, the quit flag and the low-memory event are read from the current world at each
 * call, so switching worlds switches them too. The two URL openers are instead shared by the whole
 * process and outlive any world. An address passes the scheme check first, then goes to the
 * replacement opener if one is set, otherwise to the platform's. EscapeURL keeps no state and is
 * meant for text placed inside an address, not for a whole one.
 */
#include "engine/platform/Application.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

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
    // Zero and negative rates collapse to -1, so through this setter the clock holds either -1 or
    // a positive rate.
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
// The static is built on first use, so an opener can be set at any point of start-up. It starts
// empty, which tests as false.
std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}
std::function<void(const std::string&)>& PlatformOpener() {
    static std::function<void(const std::string&)> opener;
    return opener;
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
    if (Opener()) {
        Opener()(a);
        return true;
    }
    if (!PlatformOpener()) {
        // Only up to the query: a mail's body carries the player's text.
        Log::Info("Not opening '" + a.substr(0, a.find('?')) + "': no desktop in this run");
        return false;
    }
    PlatformOpener()(a);
    return true;
}

void Application::SetURLOpener(std::function<void(const std::string&)> opener) {
    // An empty function clears the replacement, and OpenURL falls through to the platform's opener
    // again.
    Opener() = std::move(opener);
}

void Application::SetPlatformURLOpener(std::function<void(const std::string&)> opener) {
    PlatformOpener() = std::move(opener);
}

std::string Application::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case, when every byte becomes three characters.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up shift to an index of 0 to 15 in kHex: 0xC3 gives 12
        // and 3, written "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out += ch;
        } else if (c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
