#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace test {

/// Captures the engine log for one test. Any error or exception it was not told to expect
/// fails the test when the capture ends.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Errors (or exceptions) whose message contains `fragment` are expected.
    void ExpectError(std::string fragment);
    /// True when some record of this level contains `fragment`.
    bool Contains(engine::LogLevel level, const std::string& fragment) const;
    int Count(engine::LogLevel level) const;
    const std::vector<engine::LogRecord>& records() const { return _records; }
    void Clear() { _records.clear(); }

private:
    std::vector<engine::LogRecord> _records;
    std::vector<std::string> _expected;
    engine::Log::Sink _previous;
};

}  // namespace test
