#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class AsyncOperation;
struct RoutineTask;

/// A timed routine: a coroutine started on a component with `StartCoroutine`. Member
/// functions returning `Routine` take their parameters by value; never build a lambda or a
/// braced temporary inside a `co_await` expression: name it first.
///
/// A `Routine` owns its coroutine frame: destroying it destroys the frame and runs the
/// destructors of its locals. Awaiting another `Routine` runs it nested; the outer routine
/// resumes when the inner one ends.
class Routine {
public:
    struct promise_type {
        /// Coroutine frames come from a recycling pool (free lists by size class, per thread),
        /// so a routine started again and again (a shell's collision check each shot) allocates
        /// nothing once warm. Frames larger than the biggest class go to the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(_h); }
    bool done() const { return !_h || _h.done(); }
    Handle handle() const { return _h; }
    Handle Release() {
        Handle h = _h;
        _h = {};
        return h;
    }

    // Awaiting a routine runs it nested.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle outer);
    void await_resume() const noexcept {}

private:
    Handle _h;
};

/// What the routine frame pool holds: for tests and benchmarks.
struct RoutineFramePoolStats {
    size_t heapAllocations = 0;  ///< frames taken from the heap on this thread, ever
    size_t spareFrames = 0;      ///< frames waiting in the free lists now
};
RoutineFramePoolStats RoutineFramePoolStatsOfThisThread();

/// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedUpdate, Until, While, Operation };

/// Bookkeeping of one started routine (the outermost one; nested routines share it).
struct RoutineTask {
    int64_t id = 0;
    Ref<Component> owner;
    Component* ownerRaw = nullptr;
    Routine::Handle top;
    std::coroutine_handle<> leaf;   // the innermost suspended frame, resumed next
    WaitKind kind = WaitKind::None;
    double until = 0.0;             // clock value to reach (seconds waits)
    int64_t afterPass = 0;          // the frame pass serial that must be exceeded (NextFrame)
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    bool finished = false;
    bool stopped = false;
    bool running = false;  // a frame of it is executing now
};

/// Base of the awaiters: records the wait on the routine's task.
struct RoutineAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
protected:
    static RoutineTask& TaskOf(Routine::Handle h);
};

/// Resume after the next `OnFrame` pass.
struct NextFrame : RoutineAwaiter {
    NextFrame() = default;
    void await_suspend(Routine::Handle h);
};
/// Resume once `seconds` of game (scaled) time have passed.
struct WaitForSeconds : RoutineAwaiter {
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h);
    float seconds;
};
/// Resume once `seconds` of real (unscaled) time have passed.
struct WaitForSecondsRealtime : RoutineAwaiter {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h);
    float seconds;
};
/// Resume after this frame's rendering.
struct WaitForEndOfFrame : RoutineAwaiter {
    WaitForEndOfFrame() = default;
    void await_suspend(Routine::Handle h);
};
/// Resume after the next physics step's simulation.
struct WaitForFixedUpdate : RoutineAwaiter {
    WaitForFixedUpdate() = default;
    void await_suspend(Routine::Handle h);
};
/// Resume in the first routine pass in which `predicate` is true.
struct WaitUntil : RoutineAwaiter {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    std::function<bool()> predicate;
};
/// Resume in the first routine pass in which `predicate` is false.
struct WaitWhile : RoutineAwaiter {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h);
    std::function<bool()> predicate;
};

/// An operation that completes over frames (a scene load); awaitable in a routine.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const = 0;
};

struct WaitForOperation : RoutineAwaiter {
    explicit WaitForOperation(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    bool await_ready() const { return !operation || operation->isDone(); }
    void await_suspend(Routine::Handle h);
    std::shared_ptr<AsyncOperation> operation;
};
template <typename Op, typename = std::enable_if_t<std::is_base_of_v<AsyncOperation, Op>>>
WaitForOperation operator co_await(const std::shared_ptr<Op>& op) {
    return WaitForOperation(op);
}

/// Runs the routines of a world. Resumption order within a pass is the order of starting.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();

    Coroutine Start(Component& owner, Routine routine);
    void Stop(int64_t id);
    void StopAll(Component& owner);

    /// Phases of `World::RunFrame`.
    void ResumeFixedUpdate();
    void ResumeFramePhase();
    void ResumeEndOfFrame();
    /// The serial of the current (or last) `OnFrame` pass.
    void BeginFramePass() { ++_framePass; }
    int64_t framePass() const { return _framePass; }

    size_t runningCount() const;

private:
    void Resume(RoutineTask& task);
    void ResumeKind(WaitKind kind);
    void Kill(RoutineTask& task);
    void Sweep();
    std::vector<std::unique_ptr<RoutineTask>> _tasks;
    int64_t _nextId = 1;
    int64_t _framePass = 0;
    bool _resuming = false;
};

}  // namespace engine
