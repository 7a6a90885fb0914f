#include "game/shell/SlowMotionController1.h"

namespace game {

namespace {

// Clears the running mark when a request's routine ends any way but through its own end (its
// component was destroyed or deactivated): the queue must not stay blocked for the rest of the
// run.
struct RequestGuard {
    bool finished = false;
    ~RequestGuard() {
        if (!finished) SlowMotionController1::canSlowMotion = true;
    }
};

}  // namespace

void SlowMotionController1::OnCreate() {
    that = this;
    slowMotionList.clear();
}

void SlowMotionController1::Enqueue(SlowMotionClass request) {
    slowMotionList.push_back(std::move(request));
    TestNextSlowMotion();
}

void SlowMotionController1::AddSlowMotion(float desiredFreezeDuration, float desiredTimeScale) {
    Enqueue(SlowMotionClass(desiredFreezeDuration, desiredTimeScale));
}
void SlowMotionController1::AddSlowMotion(float desiredFreezeDuration, float desiredTimeScale,
                                          std::string identifier) {
    Enqueue(SlowMotionClass(desiredFreezeDuration, desiredTimeScale, std::move(identifier)));
}
void SlowMotionController1::AddSlowMotion(float desiredFreezeDuration, float desiredTimeScale, float delay) {
    Enqueue(SlowMotionClass(desiredFreezeDuration, desiredTimeScale, {}, {}, delay));
}
void SlowMotionController1::AddSlowMotion(float desiredFreezeDuration, float desiredTimeScale,
                                          std::function<void()> callback) {
    Enqueue(SlowMotionClass(desiredFreezeDuration, desiredTimeScale, {}, std::move(callback)));
}
void SlowMotionController1::AddSlowMotion(float desiredFreezeDuration, float desiredTimeScale,
                                          std::function<void()> callback, float delay) {
    Enqueue(SlowMotionClass(desiredFreezeDuration, desiredTimeScale, {}, std::move(callback), delay));
}
void SlowMotionController1::AddSlowMotion(float desiredFreezeDuration, float desiredTimeScale,
                                          std::function<void()> callback, float delay,
                                          float desiredEndTimeScale) {
    Enqueue(SlowMotionClass(desiredFreezeDuration, desiredTimeScale, {}, std::move(callback), delay,
                            desiredEndTimeScale));
}

void SlowMotionController1::TestNextSlowMotion() {
    if (!canSlowMotion || slowMotionList.empty()) return;
    // No live component to run on: the requests wait for the next one.
    SlowMotionController1* host = that.get();
    if (!host || host->IsDestroyPending() || !host->gameObject().activeInHierarchy()) return;
    canSlowMotion = false;
    const float delay = slowMotionList.front().delay;
    if (delay == 0.0f)
        host->StartCoroutine(host->SlowMotion());
    else
        host->StartCoroutine(host->DelayedSlowMotion(delay));
}

void SlowMotionController1::FinishSlowMotion() {
    if (!slowMotionList.empty()) {
        std::function<void()> callback = slowMotionList.front().callback;
        slowMotionList.erase(slowMotionList.begin());
        if (callback) callback();
    }
    canSlowMotion = true;
    TestNextSlowMotion();
}

engine::Routine SlowMotionController1::DelayedSlowMotion(float delay) {
    RequestGuard guard;
    co_await engine::WaitForSeconds{delay};
    guard.finished = true;  // the request routine takes over the mark
    co_await SlowMotion();
}

engine::Routine SlowMotionController1::SlowMotion() {
    RequestGuard guard;
    if (slowMotionList.empty()) {
        guard.finished = true;
        canSlowMotion = true;
        co_return;
    }
    // 1. The head, held for its real time.
    const SlowMotionClass request = slowMotionList.front();
    const float holdEnd = engine::Time::realtimeSinceStartup() + request.desiredFreezeDuration;
    engine::Time::SetTimeScale(request.desiredTimeScale);
    // 2.
    while (engine::Time::realtimeSinceStartup() < holdEnd) co_await engine::NextFrame{};
    // 3. A scale changed by someone else meanwhile is left alone.
    if (engine::Time::timeScale() == request.desiredTimeScale)
        engine::Time::SetTimeScale(request.desiredEndTimeScale);
    // 4.
    guard.finished = true;
    FinishSlowMotion();
}

}  // namespace game
