/*
 * Takes over the engine's log sink for the life of the object, keeps the records, and judges them
 * when it is destroyed.
 */
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace test {

LogCapture::LogCapture() {
    _previous = engine::Log::SetSink([this](const engine::LogRecord& r) {
        _records.push_back(r);
        return r.level == engine::LogLevel::Info || r.level == engine::LogLevel::Warning;
    });
}

LogCapture::~LogCapture() {
    // Put back first, because the installed sink refers to this object.
    engine::Log::SetSink(std::move(_previous));
    for (const auto& r : _records) {
        if (r.level != engine::LogLevel::Error && r.level != engine::LogLevel::Exception) continue;
        bool expected = false;
        // Matching waits until the end, so an error may be announced after it was logged. One
        // fragment covers any number of records, and a fragment that matches nothing is no
        // failure.
        for (const auto& e : _expected)
            if (r.message.find(e) != std::string::npos) expected = true;
        if (!expected) ADD_FAILURE() << "unexpected " << engine::ToString(r.level) << ": " << r.message;
    }
}

void LogCapture::ExpectError(std::string fragment) { _expected.push_back(std::move(fragment)); }

bool LogCapture::Contains(engine::LogLevel level, const std::string& fragment) const {
    for (const auto& r : _records)
        if (r.level == level && r.message.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(engine::LogLevel level) const {
    int n = 0;
    for (const auto& r : _records) n += r.level == level;
    return n;
}

}  // namespace test
