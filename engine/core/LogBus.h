#pragma once

#include <string_view>

#include "engine/core/Log.h"

namespace engine {

/// The kind a log listener is told, numbered as the tools that read the log expect them; an
/// info line is a `Log`.
enum class LogKind { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

LogKind KindOf(LogLevel level);

/// Told every log record on the main thread, beside the sink (a sink that swallows a record
/// does not hide it from listeners). A record logged inside `OnLogMessage` is queued and told
/// to every listener once the current delivery returns; a record logged on another thread is
/// told on the main thread at the start of the next frame.
class LogListener {
public:
    virtual ~LogListener() = default;
    /// `stackTrace` is empty where the engine has none. The views live for the call only.
    virtual void OnLogMessage(std::string_view message, std::string_view stackTrace, LogKind kind) = 0;
};

/// The listeners of `Log`.
class LogBus {
public:
    /// Main thread only. A listener added twice is told once; remove it before it goes. Adding
    /// or removing during a delivery takes effect from the next record.
    static void AddListener(LogListener* listener);
    static void RemoveListener(LogListener* listener);
    /// Tells the listeners the records other threads logged since the last call. The world
    /// calls it at the start of every frame; main thread only.
    static void DeliverPending();
};

}  // namespace engine
