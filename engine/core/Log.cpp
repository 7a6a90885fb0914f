#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/LogBus.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& StderrLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

struct PendingRecord {
    LogKind kind;
    std::string message;
};

// The listeners and their queues. Static initialisation runs on the main thread, so the id
// taken here is that thread's.
struct Bus {
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<LogListener*> listeners;
    bool delivering = false;
    std::vector<PendingRecord> nested;  // logged by a listener on the main thread
    std::mutex otherMutex;
    std::vector<PendingRecord> other;  // logged on other threads
    std::vector<PendingRecord> taken;  // `other` swapped out for delivery
};
Bus& TheBus() {
    static Bus bus;
    return bus;
}

void TellListeners(Bus& bus, std::string_view message, LogKind kind) {
    // Snapshot by count: a listener added during the delivery hears from the next record; one
    // removed is nulled and skipped.
    const size_t n = bus.listeners.size();
    for (size_t i = 0; i < n; ++i)
        if (LogListener* l = bus.listeners[i]) l->OnLogMessage(message, {}, kind);
}

void Deliver(Bus& bus, std::string_view message, LogKind kind) {
    if (bus.listeners.empty()) return;
    if (bus.delivering) {
        bus.nested.push_back({kind, std::string(message)});
        return;
    }
    bus.delivering = true;
    TellListeners(bus, message, kind);
    // What the listeners logged meanwhile, in order; a record may queue more.
    for (size_t i = 0; i < bus.nested.size(); ++i) {
        PendingRecord record = std::move(bus.nested[i]);
        TellListeners(bus, record.message, record.kind);
    }
    bus.nested.clear();
    std::erase(bus.listeners, nullptr);
    bus.delivering = false;
}
}  // namespace

LogKind KindOf(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return LogKind::Log;
        case LogLevel::Warning:
            return LogKind::Warning;
        case LogLevel::Error:
            return LogKind::Error;
        case LogLevel::Exception:
            return LogKind::Exception;
    }
    return LogKind::Log;
}

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogRecord record{level, std::string(message), context ? context->name : std::string()};
    Bus& bus = TheBus();
    if (std::this_thread::get_id() == bus.mainThread) {
        Deliver(bus, record.message, KindOf(level));
    } else {
        std::lock_guard lock(bus.otherMutex);
        bus.other.push_back({KindOf(level), record.message});
    }
    if (auto& sink = CurrentSink(); sink && sink(record)) return;
    if (level < StderrLevel()) return;
    // Written by length: a name from a file may hold a NUL, which would cut a C string short.
    std::string line = std::string("[") + ToString(level) + "] " + record.message;
    if (!record.context.empty()) line += " (" + record.context + ")";
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::Info(std::string_view m, const Object* c) {
    Write(LogLevel::Info, m, c);
}
void Log::Warning(std::string_view m, const Object* c) {
    Write(LogLevel::Warning, m, c);
}
void Log::Error(std::string_view m, const Object* c) {
    Write(LogLevel::Error, m, c);
}
void Log::Exception(std::string_view m, const Object* c) {
    Write(LogLevel::Exception, m, c);
}

Log::Sink Log::SetSink(Sink sink) {
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetStderrLevel(LogLevel level) {
    StderrLevel() = level;
}

void LogBus::AddListener(LogListener* listener) {
    Bus& bus = TheBus();
    if (listener && std::find(bus.listeners.begin(), bus.listeners.end(), listener) == bus.listeners.end())
        bus.listeners.push_back(listener);
}

void LogBus::RemoveListener(LogListener* listener) {
    Bus& bus = TheBus();
    auto it = std::find(bus.listeners.begin(), bus.listeners.end(), listener);
    if (it == bus.listeners.end()) return;
    if (bus.delivering)
        *it = nullptr;
    else
        bus.listeners.erase(it);
}

void LogBus::DeliverPending() {
    Bus& bus = TheBus();
    {
        std::lock_guard lock(bus.otherMutex);
        if (bus.other.empty()) return;
        bus.taken.swap(bus.other);
    }
    for (const PendingRecord& record : bus.taken) Deliver(bus, record.message, record.kind);
    bus.taken.clear();
}

}  // namespace engine
