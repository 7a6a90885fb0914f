#include "engine/routines/Routine.h"

#include <algorithm>
#include <array>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GUNWARD_ROUTINE_POOL_ASAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define GUNWARD_ROUTINE_POOL_ASAN 1
#endif
#ifdef GUNWARD_ROUTINE_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

Clock& C() { return World::Current().clock(); }

/// Finished tasks kept for the next starts, so that a warm start allocates no bookkeeping.
constexpr size_t kMaxSpareTasks = 4096;
std::vector<std::unique_ptr<RoutineTask>>& SpareTasks() {
    thread_local std::vector<std::unique_ptr<RoutineTask>> spare;
    return spare;
}

/// The routines `StopAll` is stopping, a slice per nested call (a routine's teardown may stop
/// another owner's), kept between calls.
std::vector<RoutineTask*>& StoppingScratch() {
    thread_local std::vector<RoutineTask*> list;
    return list;
}

/// Coroutine frames by size class, kept for reuse. Routines run on the thread of their world,
/// so each thread has its own lists; a frame freed on another thread joins that thread's.
/// Freed frames are poisoned under AddressSanitizer, so a use after free is still caught.
class FramePool {
public:
    static constexpr size_t kGranule = 64;
    static constexpr size_t kClasses = 64;  // frames up to 4 KiB; larger ones are rare
    static constexpr size_t kMaxSpareBytes = size_t{8} << 20;

    static size_t ClassOf(size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    static size_t BytesOf(size_t sizeClass) { return (sizeClass + 1) * kGranule; }

    void* Take(size_t size) {
        const size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        if (FreeFrame* f = _free[c]) {
            Unpoison(f, BytesOf(c));
            _free[c] = f->next;
            --_spare;
            _spareBytes -= BytesOf(c);
            return f;
        }
        ++_heapAllocations;
        return ::operator new(BytesOf(c));
    }
    void Give(void* frame, size_t size) noexcept {
        const size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator delete(frame);
        if (_closed || _spareBytes + BytesOf(c) > kMaxSpareBytes) return ::operator delete(frame);
        auto* f = static_cast<FreeFrame*>(frame);
        f->next = _free[c];
        _free[c] = f;
        ++_spare;
        _spareBytes += BytesOf(c);
        Poison(f, BytesOf(c));
    }
    /// Frees every spare frame; frames freed later go straight to the heap (a routine of a
    /// world that outlives this thread's storage).
    void Close() noexcept {
        _closed = true;
        for (size_t c = 0; c < kClasses; ++c)
            while (FreeFrame* f = _free[c]) {
                Unpoison(f, BytesOf(c));
                _free[c] = f->next;
                ::operator delete(f);
            }
        _spare = 0;
        _spareBytes = 0;
    }
    RoutineFramePoolStats stats() const { return {_heapAllocations, _spare}; }

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    // The link stays readable; the rest of a spare frame is out of bounds.
    static void Poison([[maybe_unused]] FreeFrame* f, [[maybe_unused]] size_t bytes) {
#ifdef GUNWARD_ROUTINE_POOL_ASAN
        ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(f) + sizeof(FreeFrame), bytes - sizeof(FreeFrame));
#endif
    }
    static void Unpoison([[maybe_unused]] FreeFrame* f, [[maybe_unused]] size_t bytes) {
#ifdef GUNWARD_ROUTINE_POOL_ASAN
        ASAN_UNPOISON_MEMORY_REGION(f, bytes);
#endif
    }
    std::array<FreeFrame*, kClasses> _free{};
    size_t _spare = 0;
    size_t _spareBytes = 0;
    size_t _heapAllocations = 0;
    bool _closed = false;
};

// Trivially destructible, so it stays usable after the closer below has run at thread exit.
thread_local FramePool t_framePool;
struct FramePoolCloser {
    ~FramePoolCloser() { t_framePool.Close(); }
};

FramePool& ThisThreadsFramePool() {
    thread_local FramePoolCloser closer;
    (void)closer;
    return t_framePool;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return ThisThreadsFramePool().Take(size);
}
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    ThisThreadsFramePool().Give(frame, size);
}

RoutineFramePoolStats RoutineFramePoolStatsOfThisThread() {
    return ThisThreadsFramePool().stats();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_h) _h.destroy();
        _h = o._h;
        o._h = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_h) _h.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle outer) {
    RoutineTask* task = outer.promise().task;
    _h.promise().task = task;
    _h.promise().continuation = outer;
    if (task) task->leaf = _h;
    return _h;  // run the nested routine now, up to its first wait
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    RoutineTask* task = p.task;
    if (task && !task->stopped && p.continuation) {
        task->leaf = p.continuation;
        return p.continuation;
    }
    if (task && !p.continuation) task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    const Object* context = nullptr;
    if (task && task->owner) context = &task->owner->gameObject();
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e.what(), context);
    } catch (...) {
        Log::Exception("unknown exception in a routine", context);
    }
    // The exception ends the whole started routine, nested ones included.
    if (task) {
        task->stopped = true;
        task->finished = true;
    }
}

RoutineTask& RoutineAwaiter::TaskOf(Routine::Handle h) { return *h.promise().task; }

void NextFrame::await_suspend(Routine::Handle h) {
    auto& t = TaskOf(h);
    t.kind = WaitKind::NextFrame;
    t.afterPass = World::Current().routines().framePass();
    t.leaf = h;
}
void WaitForSeconds::await_suspend(Routine::Handle h) {
    auto& t = TaskOf(h);
    t.kind = WaitKind::Seconds;
    t.until = (C().inFixedStep ? C().fixedTime : C().time) + seconds;
    t.leaf = h;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    auto& t = TaskOf(h);
    t.kind = WaitKind::SecondsRealtime;
    t.until = C().realtimeSinceStartup + seconds;
    t.leaf = h;
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) {
    auto& t = TaskOf(h);
    t.kind = WaitKind::EndOfFrame;
    t.leaf = h;
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) {
    auto& t = TaskOf(h);
    t.kind = WaitKind::FixedUpdate;
    t.leaf = h;
}
void WaitUntil::await_suspend(Routine::Handle h) {
    auto& t = TaskOf(h);
    t.kind = WaitKind::Until;
    t.predicate = predicate;
    t.leaf = h;
}
void WaitWhile::await_suspend(Routine::Handle h) {
    auto& t = TaskOf(h);
    t.kind = WaitKind::While;
    t.predicate = predicate;
    t.leaf = h;
}
void WaitForOperation::await_suspend(Routine::Handle h) {
    auto& t = TaskOf(h);
    t.kind = WaitKind::Operation;
    t.operation = operation;
    t.leaf = h;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : _tasks)
        if (t->top) t->top.destroy();
}

Coroutine RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner.gameObject().name +
                       "' is inactive!",
                   &owner.gameObject());
        return {};
    }
    std::unique_ptr<RoutineTask> task;
    if (auto& spare = SpareTasks(); !spare.empty()) {
        task = std::move(spare.back());
        spare.pop_back();
    } else {
        task = std::make_unique<RoutineTask>();
    }
    task->id = _nextId++;
    task->owner = Ref<Component>(&owner);
    task->ownerRaw = &owner;
    task->top = routine.Release();
    task->top.promise().task = task.get();
    task->leaf = task->top;
    RoutineTask* raw = task.get();
    _tasks.push_back(std::move(task));
    owner._routines.push_back(raw);
    Resume(*raw);
    Coroutine handle{raw->id};
    if (raw->finished) Kill(*raw);
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.kind = WaitKind::None;
    task.predicate = nullptr;
    task.operation.reset();
    std::coroutine_handle<> leaf = task.leaf;
    task.running = true;
    leaf.resume();
    task.running = false;
    // A routine stopped while it ran (by itself or by code it called) is torn down now.
    if (task.stopped && task.top) Kill(task);
}

void RoutineScheduler::Kill(RoutineTask& task) {
    if (!task.top) return;
    task.stopped = true;
    task.kind = WaitKind::None;
    if (task.ownerRaw && task.owner) {
        auto& list = task.ownerRaw->_routines;
        list.erase(std::remove(list.begin(), list.end(), &task), list.end());
    }
    task.ownerRaw = nullptr;
    if (task.running) return;  // its frame is executing: destroyed when it suspends
    // Destroying the outermost frame destroys the nested routines it holds.
    if (task.top) {
        auto top = task.top;
        task.top = {};
        top.destroy();
    }
    if (!_resuming) Sweep();
}

void RoutineScheduler::Sweep() {
    auto& spare = SpareTasks();
    size_t kept = 0;
    for (size_t i = 0; i < _tasks.size(); ++i) {
        if (_tasks[i]->top) {
            if (i != kept) _tasks[kept] = std::move(_tasks[i]);
            ++kept;
        } else if (spare.size() < kMaxSpareTasks) {
            *_tasks[i] = RoutineTask{};  // lets go of its owner, predicate and operation now
            spare.push_back(std::move(_tasks[i]));
        }
    }
    _tasks.resize(kept);
}

void RoutineScheduler::Stop(int64_t id) {
    for (auto& t : _tasks)
        if (t->id == id && t->top) {
            Kill(*t);
            return;
        }
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner._routines.empty()) return;
    auto& stopping = StoppingScratch();
    const size_t base = stopping.size();
    stopping.insert(stopping.end(), owner._routines.begin(), owner._routines.end());
    const size_t end = stopping.size();
    for (size_t i = base; i < end; ++i) Kill(*stopping[i]);  // by index: a nested call may append
    stopping.resize(base);
    owner._routines.clear();
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(_tasks.begin(), _tasks.end(), [](const auto& t) { return t->top; }));
}

void RoutineScheduler::ResumeFramePhase() {
    const Clock& c = C();
    bool outer = _resuming;
    _resuming = true;
    // Snapshot by count: routines started during this pass wait for the next one.
    size_t n = _tasks.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = _tasks[i].get();
        if (!t->top || t->stopped) continue;
        bool ready = false;
        try {
            switch (t->kind) {
                case WaitKind::NextFrame: ready = _framePass > t->afterPass; break;
                case WaitKind::Seconds: ready = c.time >= t->until - 1e-9; break;
                case WaitKind::SecondsRealtime: ready = c.realtimeSinceStartup >= t->until - 1e-9; break;
                case WaitKind::Until: ready = t->predicate && t->predicate(); break;
                case WaitKind::While: ready = !t->predicate || !t->predicate(); break;
                case WaitKind::Operation: ready = !t->operation || t->operation->isDone(); break;
                default: break;
            }
        } catch (const std::exception& e) {
            Log::Exception(e.what(), t->owner ? &t->owner->gameObject() : nullptr);
            Kill(*t);
            continue;
        }
        if (!ready) continue;
        Resume(*t);
        if (t->finished) Kill(*t);
    }
    _resuming = outer;
    if (!_resuming) Sweep();
}

void RoutineScheduler::ResumeKind(WaitKind kind) {
    bool outer = _resuming;
    _resuming = true;
    size_t n = _tasks.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = _tasks[i].get();
        if (!t->top || t->stopped || t->kind != kind) continue;
        Resume(*t);
        if (t->finished) Kill(*t);
    }
    _resuming = outer;
    if (!_resuming) Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() { ResumeKind(WaitKind::EndOfFrame); }
void RoutineScheduler::ResumeFixedUpdate() { ResumeKind(WaitKind::FixedUpdate); }

}  // namespace engine
