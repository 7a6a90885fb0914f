#include "engine/core/Log.h"

#include <cstdio>
#include <string>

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
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogRecord record{level, std::string(message), context ? context->name : std::string()};
    if (auto& sink = CurrentSink(); sink && sink(record)) return;
    if (level < StderrLevel()) return;
    // Written by length: a name from a file may hold a NUL, which would cut a C string short.
    std::string line = std::string("[") + ToString(level) + "] " + record.message;
    if (!record.context.empty()) line += " (" + record.context + ")";
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::Info(std::string_view m, const Object* c) { Write(LogLevel::Info, m, c); }
void Log::Warning(std::string_view m, const Object* c) { Write(LogLevel::Warning, m, c); }
void Log::Error(std::string_view m, const Object* c) { Write(LogLevel::Error, m, c); }
void Log::Exception(std::string_view m, const Object* c) { Write(LogLevel::Exception, m, c); }

Log::Sink Log::SetSink(Sink sink) {
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetStderrLevel(LogLevel level) { StderrLevel() = level; }

}  // namespace engine
