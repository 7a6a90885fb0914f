#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// What the machine and the process say of themselves, for reports a player sends. Every
/// value is read when asked; what the machine does not tell is "" or 0.
class SystemInfo {
public:
    /// The product name the firmware gives ("ThinkPad X1 ..."), else the host's machine type.
    static std::string deviceModel();
    /// "Desktop": the game runs on desktop machines only.
    static std::string deviceType();
    /// The kernel's name, release and machine ("Linux 6.1.0-18-amd64 x86_64").
    static std::string operatingSystem();
    /// The processor's model name.
    static std::string processorType();
    /// The machine's memory in MB.
    static std::int64_t systemMemorySize();

    /// The graphics device as the presenter's OpenGL context names it; "" and 0 without one
    /// (a headless run). The type is "Null" then, else "OpenGLCore".
    static std::string graphicsDeviceVendor();
    static std::string graphicsDeviceName();
    /// Dedicated graphics memory in MB, when the driver says (0 otherwise).
    static std::int64_t graphicsMemorySize();
    static std::string graphicsDeviceType();
    /// Set by the presenter when its context is made; cleared (empty vendor) when it closes.
    static void SetGraphicsDevice(std::string vendor, std::string name, std::int64_t memoryMB);

    /// Bytes of the process's memory in use (its resident set).
    static std::int64_t usedProcessMemory();
    /// Bytes the allocator hands out now, and the bytes it holds from the system for that.
    static std::int64_t usedHeapSize();
    static std::int64_t reservedHeapSize();
    /// Gives the allocator's free memory back to the system, where a collector would collect.
    static void ReleaseFreeMemory();
};

}  // namespace engine
