#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error, Exception };

const char* ToString(LogLevel level);

/// One line handed to the log sinks.
struct LogRecord {
    LogLevel level;
    std::string message;
    std::string context;  ///< name of the context object, empty when none
};

/// The engine log. Lines go to stderr with their level ("[warning] ..."); a sink installed by
/// tests sees every record first and may swallow it.
class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    /// Logs an exception caught at a seam; `what` is the exception's message.
    static void Exception(std::string_view what, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    /// A sink returns true when it consumed the record (nothing goes to stderr).
    using Sink = std::function<bool(const LogRecord&)>;
    /// Installs a sink and returns the previous one (restore it when done).
    static Sink SetSink(Sink sink);
    /// Lines below this level are not written to stderr (sinks still see them).
    static void SetStderrLevel(LogLevel level);
};

}  // namespace engine
