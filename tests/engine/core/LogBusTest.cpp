// The log's listeners: what they are told beside the sink, and when.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/LogBus.h"
#include "tests/support/TestWorld.h"

using engine::Log;
using engine::LogKind;

namespace {

struct Heard {
    std::string message;
    LogKind kind;
    bool operator==(const Heard&) const = default;
};

class Recorder : public engine::LogListener {
public:
    std::vector<Heard> heard;
    // Logs once from inside its own delivery, for the first message that starts with "echo".
    bool echo = false;
    void OnLogMessage(std::string_view message, std::string_view stackTrace, LogKind kind) override {
        EXPECT_TRUE(stackTrace.empty());
        heard.push_back({std::string(message), kind});
        if (echo && message.starts_with("echo")) {
            echo = false;
            Log::Info("inner");
            // The inner line is not told inside this call.
            EXPECT_EQ(heard.back().message, std::string(message));
        }
    }
};

class Listening : public Recorder {
public:
    Listening() { engine::LogBus::AddListener(this); }
    ~Listening() override { engine::LogBus::RemoveListener(this); }
};

TEST(LogBus, TwoListenersAndTheSinkHearEveryKindInOrder) {
    test::LogCapture capture;  // the sink swallows every record; the listeners still hear them
    capture.ExpectError("broken");
    Listening a, b;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("broken");
    Log::Exception("thrown");
    capture.ExpectError("thrown");
    const std::vector<Heard> expected{{"one", LogKind::Log},
                                      {"two", LogKind::Warning},
                                      {"broken", LogKind::Error},
                                      {"thrown", LogKind::Exception}};
    EXPECT_EQ(a.heard, expected);
    EXPECT_EQ(b.heard, expected);
    EXPECT_EQ(capture.records().size(), 4u);
    EXPECT_EQ(static_cast<int>(LogKind::Error), 0);
    EXPECT_EQ(static_cast<int>(LogKind::Exception), 4);
}

TEST(LogBus, AListenersOwnLogIsToldAfterItReturns) {
    test::LogCapture capture;
    Listening a, b;
    a.echo = true;
    Log::Info("echo");
    Log::Info("after");
    // Both hear "echo" before either hears "inner"; then "after".
    const std::vector<Heard> expected{
        {"echo", LogKind::Log}, {"inner", LogKind::Log}, {"after", LogKind::Log}};
    EXPECT_EQ(a.heard, expected);
    EXPECT_EQ(b.heard, expected);
}

TEST(LogBus, AnotherThreadsRecordArrivesAtTheNextFrame) {
    test::TestWorld w;
    Listening a;
    std::thread worker([] { Log::Warning("from the worker"); });
    worker.join();
    EXPECT_TRUE(a.heard.empty());
    w.Frame();
    ASSERT_EQ(a.heard.size(), 1u);
    EXPECT_EQ(a.heard[0], (Heard{"from the worker", LogKind::Warning}));
    w.Frame();
    EXPECT_EQ(a.heard.size(), 1u);
}

TEST(LogBus, ARemovedListenerHearsNothingMore) {
    test::LogCapture capture;
    Recorder r;
    engine::LogBus::AddListener(&r);
    engine::LogBus::AddListener(&r);
    Log::Info("once");
    engine::LogBus::RemoveListener(&r);
    Log::Info("gone");
    ASSERT_EQ(r.heard.size(), 1u);
}

}  // namespace
