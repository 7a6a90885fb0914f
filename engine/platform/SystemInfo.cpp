/*
 * Answers questions about the machine and the process from Linux sources: files under /sys and
 * /proc, uname, sysconf and glibc's malloc statistics. Those values are fetched anew on each call,
 * whereas the graphics values are whatever SetGraphicsDevice last stored, guarded by a mutex. An
 * unreadable file is not an error: it leads to an empty string, 0 or, for the device model, the
 * machine name from uname.
 */
#include "engine/platform/SystemInfo.h"

#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "engine/platform/Files.h"

namespace engine {

namespace {

std::string FirstLine(const char* path) {
    auto text = ReadTextFile(path, 4096);
    if (!text) return {};
    // Without a newline, find returns npos and substr keeps the whole text.
    std::string s = text.value().substr(0, text.value().find('\n'));
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}

struct Graphics {
    std::mutex mutex;
    std::string vendor;
    std::string name;
    std::int64_t memoryMB = 0;
};
Graphics& Gpu() {
    static Graphics g;
    return g;
}

}  // namespace

std::string SystemInfo::deviceModel() {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!model.empty()) return model;
    utsname u{};
    return uname(&u) == 0 ? std::string(u.machine) : std::string();
}

std::string SystemInfo::deviceType() {
    return "Desktop";
}

std::string SystemInfo::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return {};
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::string SystemInfo::processorType() {
    auto text = ReadTextFile("/proc/cpuinfo", 4u * 1024 * 1024);
    if (!text) return {};
    const std::string& s = text.value();
    const std::size_t at = s.find("model name");
    if (at == std::string::npos) return {};
    const std::size_t colon = s.find(':', at);
    const std::size_t end = s.find('\n', at);
    // A colon past the line end belongs to a later line. If the text ends without a newline, `end`
    // is npos, the largest value, so the test still holds.
    if (colon == std::string::npos || colon > end) return {};
    std::string name = s.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    return name;
}

std::int64_t SystemInfo::systemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying: 4194304 pages of 4096 bytes give 16384 MB.
    return static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024);
}

std::string SystemInfo::graphicsDeviceVendor() {
    // The returned copy is made while the lock is held.
    std::lock_guard lock(Gpu().mutex);
    return Gpu().vendor;
}
std::string SystemInfo::graphicsDeviceName() {
    std::lock_guard lock(Gpu().mutex);
    return Gpu().name;
}
std::int64_t SystemInfo::graphicsMemorySize() {
    std::lock_guard lock(Gpu().mutex);
    return Gpu().memoryMB;
}
std::string SystemInfo::graphicsDeviceType() {
    std::lock_guard lock(Gpu().mutex);
    // Two empty names mean that no device has been set.
    return Gpu().vendor.empty() && Gpu().name.empty() ? "Null" : "OpenGLCore";
}
void SystemInfo::SetGraphicsDevice(std::string vendor, std::string name, std::int64_t memoryMB) {
    std::lock_guard lock(Gpu().mutex);
    Gpu().vendor = std::move(vendor);
    Gpu().name = std::move(name);
    Gpu().memoryMB = memoryMB;
}

std::int64_t SystemInfo::usedProcessMemory() {
    // statm: total and resident pages.
    const std::string line = FirstLine("/proc/self/statm");
    long long total = 0, resident = 0;
    if (std::sscanf(line.c_str(), "%lld %lld", &total, &resident) != 2) return 0;
    // Bytes, not megabytes: 1200 resident pages of 4096 bytes give 4915200.
    return static_cast<std::int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

std::int64_t SystemInfo::usedHeapSize() {
    const struct mallinfo2 m = mallinfo2();
    // Blocks that malloc maps separately are missing from uordblks, so hblkhd is added.
    return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
}

std::int64_t SystemInfo::reservedHeapSize() {
    const struct mallinfo2 m = mallinfo2();
    // `arena` includes free chunks, so subtracting usedHeapSize leaves what malloc holds unused.
    return static_cast<std::int64_t>(m.arena + m.hblkhd);
}

void SystemInfo::ReleaseFreeMemory() {
    // The 0 asks for no spare room at the top of the heap.
    malloc_trim(0);
}

}  // namespace engine
