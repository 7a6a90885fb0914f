/*
 * Exercises coroutine routines owned by behaviours: when they resume, what ends them, and how
 * their frames are reused. `StartCoroutine` runs a routine at once up to its first wait, and later
 * `Frame()` calls resume it, so the tests work by counting frames. `Host` records timing and
 * order, `Holder` covers destruction and exceptions, and `Framed` reports where its frame lies.
 * `Tracked` counts living locals, which shows whether a routine's frame was really destroyed. The
 * pool tests compare the counters of the current thread before and after repeated starts.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Routine;

namespace {

// The counters and the journal are written from inside the routines, so a test can tell how far
// each one got without looking at the scheduler.
class Host : public engine::Behaviour {
public:
    int resumed = 0;
    int ticks = 0;
    std::vector<std::string> journal;

    Routine WaitScaled(float s) {
        co_await engine::WaitForSeconds(s);
        ++resumed;
    }
    Routine WaitReal(float s) {
        co_await engine::WaitForSecondsRealtime(s);
        ++resumed;
    }
    // Has no end of its own. `ticks` is 1 after the start and goes up by one each frame, so it
    // also counts the frames for which the routine lived.
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    // `name` is taken by value, so the coroutine frame owns the string and the last line can still
    // read it two frames later.
    Routine Inner(std::string name) {
        journal.push_back(name + " begins");
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        journal.push_back(name + " ends");
    }
    // Awaiting another routine runs it inside this one. `Outer` stays suspended through both waits
    // of `Inner` and goes on when it ends.
    Routine Outer() {
        journal.push_back("outer begins");
        co_await Inner("inner");
        journal.push_back("outer resumes");
        co_await Inner("second");
        journal.push_back("outer ends");
    }
    void OnFrame() override { journal.push_back("frame"); }
    void OnAfterFrame() override { journal.push_back("after"); }
    Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame();
        journal.push_back("end of frame");
    }
};

enum class Clock { Scaled, Real };

struct TimingCase {
    Clock clock;
    float timeScale;
    int framesToResume;  // frames of 1/8 s until a 1 s wait resumes; 0 = never
};

class RoutineTiming : public ::testing::TestWithParam<TimingCase> {};

// A frame of 1/8 s and scales of 0.5, 1 and 2 are exact in binary, so the sums reach 1 s without
// rounding error and the resuming frame can be named exactly. At scale 0.5 a frame adds 1/16 s,
// which makes 16 frames, while the real clock takes 8 at any scale.
TEST_P(RoutineTiming, ResumesExactlyWhenItsClockReachesTheDuration) {
    const TimingCase c = GetParam();
    test::TestWorld tw;
    engine::Time::SetTimeScale(c.timeScale);
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StartCoroutine(c.clock == Clock::Scaled ? host->WaitScaled(1.0f) : host->WaitReal(1.0f));
    const double frame = 0.125;
    // 40 frames are 5 s of real time, five times the wait, with the scaled clock standing still.
    // Without the early return, the code below would ask for -1 frames.
    if (c.framesToResume == 0) {
        tw.Frames(40, frame);
        EXPECT_EQ(host->resumed, 0) << "a paused game clock never reaches the duration";
        return;
    }
    // Stopping one frame short and then stepping once pins the resume to a single frame: both too
    // early and too late would fail.
    tw.Frames(c.framesToResume - 1, frame);
    EXPECT_EQ(host->resumed, 0) << "just before the duration";
    tw.Frame(frame);
    EXPECT_EQ(host->resumed, 1) << "at the duration";
    tw.Frames(3, frame);
    EXPECT_EQ(host->resumed, 1) << "after the duration it does not run again";
}

INSTANTIATE_TEST_SUITE_P(ClockScaleAndPause, RoutineTiming,
                         ::testing::Values(TimingCase{Clock::Scaled, 1.0f, 8}, TimingCase{Clock::Scaled, 0.5f, 16},
                                           TimingCase{Clock::Scaled, 2.0f, 4}, TimingCase{Clock::Scaled, 0.0f, 0},
                                           TimingCase{Clock::Real, 1.0f, 8}, TimingCase{Clock::Real, 0.5f, 8},
                                           TimingCase{Clock::Real, 0.0f, 8}));

TEST(Routine, StartRunsToTheFirstWaitAndNextFrameResumesAfterTheFramePass) {
    test::TestWorld tw;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StartCoroutine(host->Tick());
    EXPECT_EQ(host->ticks, 1) << "runs synchronously up to its first wait";
    tw.Frame();
    EXPECT_EQ(host->ticks, 2);
    tw.Frames(3);
    EXPECT_EQ(host->ticks, 5);
}

// Disabling the behaviour leaves the routine alone: 1 tick at the start and 2 more frames make 3.
// Deactivating the object ends the routine, and activating it again doesn't bring it back, so the
// count stays at 3.
TEST(Routine, StopsOnDeactivationAndDestructionButNotOnDisable) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Host");
    auto* host = go->AddComponent<Host>();
    host->StartCoroutine(host->Tick());
    host->SetEnabled(false);
    tw.Frames(2);
    EXPECT_EQ(host->ticks, 3) << "a disabled behaviour's routines keep running";
    host->SetEnabled(true);
    go->SetActive(false);
    tw.Frames(2);
    go->SetActive(true);
    tw.Frames(2);
    EXPECT_EQ(host->ticks, 3) << "deactivation stops routines for good";
    EXPECT_EQ(tw.world().routines().runningCount(), 0u);

    // The same host can start a new routine after its old ones were ended by deactivation.
    host->StartCoroutine(host->Tick());
    EXPECT_EQ(tw.world().routines().runningCount(), 1u);
    engine::Destroy(go);
    // The count is read after a frame, which gives the requested destruction the chance to take
    // place.
    tw.Frame();
    EXPECT_EQ(tw.world().routines().runningCount(), 0u);
}

TEST(Routine, CannotStartOnAnInactiveObject) {
    test::TestWorld tw;
    tw.log().ExpectError("inactive");
    GameObject* go = GameObject::Create("Host");
    auto* host = go->AddComponent<Host>();
    go->SetActive(false);
    // `host->Tick()` is called here, yet `ticks` stays 0: calling a routine makes it without
    // running its body, and the refused start gives a handle that tests false.
    EXPECT_FALSE(host->StartCoroutine(host->Tick()));
    EXPECT_EQ(host->ticks, 0);
}

TEST(Routine, StopByHandleLeavesOthersRunning) {
    test::TestWorld tw;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    engine::Coroutine a = host->StartCoroutine(host->Tick());
    // The wait of 0.05 s is over well within the five frames below, so `resumed` shows that
    // stopping `a` by its handle left this one alone.
    host->StartCoroutine(host->WaitScaled(0.05f));
    host->StopCoroutine(a);
    tw.Frames(5);
    EXPECT_EQ(host->ticks, 1);
    EXPECT_EQ(host->resumed, 1);
}

TEST(Routine, NestedRoutinesRunInsideAndTheOuterResumesWhenTheInnerEnds) {
    test::TestWorld tw;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StartCoroutine(host->Outer());
    // `Inner` waits two frames and runs twice, so four frames are just enough. An extra frame
    // spent on handing control back to `Outer` would leave the last entries out.
    tw.Frames(4);
    std::vector<std::string> routineLines;
    // The host's own frame hooks write to the same journal and are left out here.
    for (auto& l : host->journal)
        if (l != "frame" && l != "after") routineLines.push_back(l);
    EXPECT_EQ(routineLines, (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer resumes",
                                                      "second begins", "second ends", "outer ends"}));
    EXPECT_EQ(tw.world().routines().runningCount(), 0u);
}

TEST(Routine, EndOfFrameRunsAfterTheAfterFramePass) {
    test::TestWorld tw;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    // One frame runs first and its entries are cleared, so the journal below holds a single frame:
    // both behaviour passes and then the routine.
    tw.Frame();
    host->journal.clear();
    host->StartCoroutine(host->EndOfFrame());
    tw.Frame();
    EXPECT_EQ(host->journal, (std::vector<std::string>{"frame", "after", "end of frame"}));
}

// Counts living instances. Copies are counted too, and with no move constructor declared a move
// would go through the copy, so the count can't drift. It is static and shared by all tests, which
// is why some check for 0 before they begin.
struct Tracked {
    static inline int alive = 0;
    Tracked() { ++alive; }
    Tracked(const Tracked&) { ++alive; }
    ~Tracked() { --alive; }
};

class Holder : public engine::Behaviour {
public:
    bool reached = false;
    // The wait is far longer than any test runs, so the routine is still suspended, with `inner`
    // alive, when its owner is destroyed.
    Routine Deep() {
        Tracked inner;
        co_await engine::WaitForSeconds(1000.0f);
        reached = true;
    }
    Routine HoldForever() {
        Tracked outer;
        co_await Deep();
        reached = true;
    }
    // Throws after a wait, so the exception arises while a frame is resuming routines and not
    // inside the caller's `StartCoroutine`.
    Routine Throws() {
        Tracked t;
        co_await engine::NextFrame();
        throw std::runtime_error("routine failed");
    }
    // The frame holds the pointer and not the flag, so the caller's variable has to outlive the
    // wait.
    Routine WaitFlag(bool* flag) {
        auto isSet = [flag] { return *flag; };
        co_await engine::WaitUntil(isSet);
        reached = true;
    }
};

TEST(Routine, DestroyingTheOwnerOfASuspendedNestedRoutineRunsEveryLocalsDestructor) {
    test::TestWorld tw;
    ASSERT_EQ(Tracked::alive, 0);
    GameObject* go = GameObject::Create("Holder");
    auto* h = go->AddComponent<Holder>();
    h->StartCoroutine(h->HoldForever());
    tw.Frames(3);
    // The two are `outer` in `HoldForever` and `inner` in `Deep`. Destroying the owner has to
    // unwind both frames, including the one that is merely waiting for the other.
    EXPECT_EQ(Tracked::alive, 2);
    engine::Destroy(go);
    tw.Frame();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Routine, AnExceptionEndsThatRoutineOnlyAndIsLoggedWithTheObject) {
    test::TestWorld tw;
    tw.log().ExpectError("routine failed");
    auto* h = GameObject::Create("Holder")->AddComponent<Holder>();
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    h->StartCoroutine(h->Throws());
    host->StartCoroutine(host->Tick());
    tw.Frames(3);
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Exception, "routine failed"));
    EXPECT_EQ(Tracked::alive, 0);
    // One tick at the start and one in each of three frames: the exception cost the other routine
    // no frame. The single routine still running is this one.
    EXPECT_EQ(host->ticks, 4);
    EXPECT_EQ(tw.world().routines().runningCount(), 1u);
}

TEST(Routine, WaitUntilResumesInTheFirstPassWhereTheConditionHolds) {
    test::TestWorld tw;
    auto* h = GameObject::Create("Holder")->AddComponent<Holder>();
    bool flag = false;
    h->StartCoroutine(h->WaitFlag(&flag));
    tw.Frames(3);
    EXPECT_FALSE(h->reached);
    flag = true;
    // The condition was asked in vain for three frames. One frame after the flag is set must do,
    // without a further frame of delay.
    tw.Frame();
    EXPECT_TRUE(h->reached);
}

// ---------------------------------------------------------------- the frame pool

// Routines of three frame sizes (a few words, a few hundred bytes, over a kilobyte) and one
// larger than the pool keeps; each notes where its frame lies, through the address of a local.
class Framed : public engine::Behaviour {
public:
    const void* frameAt = nullptr;
    int finished = 0;
    Routine Small() {
        Tracked t;
        frameAt = &t;
        co_await engine::NextFrame();
        ++finished;
    }
    Routine Medium() {
        // The array is read again after the wait, so it has to live in the coroutine frame and
        // makes that frame large. Its last byte is what gets added to `finished`, so a frame
        // overwritten by another routine would spoil the count. `Large` and `Huge` work the same
        // way.
        std::array<char, 300> bytes{};
        bytes[299] = 1;
        frameAt = bytes.data();
        co_await engine::NextFrame();
        finished += bytes[299];
    }
    Routine Large() {
        std::array<char, 1500> bytes{};
        bytes[1499] = 1;
        frameAt = bytes.data();
        co_await engine::NextFrame();
        finished += bytes[1499];
    }
    Routine Huge() {
        std::array<char, 9000> bytes{};
        bytes[8999] = 1;
        frameAt = bytes.data();
        co_await engine::NextFrame();
        finished += bytes[8999];
    }
    Routine Forever() {
        Tracked t;
        frameAt = &t;
        co_await engine::WaitForSeconds(1000.0f);
        ++finished;
    }
    // Leaves `frameAt` to the routines it awaits: after the first frame `Medium` has ended and
    // `Large` has started, so the address is that of `Large`. Run to its end it counts 3, one for
    // each inner routine and one for itself.
    Routine Nested() {
        Tracked outer;
        co_await Medium();
        co_await Large();
        ++finished;
    }
    Routine StopsItself() {
        Tracked t;
        frameAt = &t;
        // The routine is still executing when it is stopped, so its frame must last until the wait
        // below gives up control, and be released after that.
        StopAllCoroutines();
        co_await engine::NextFrame();
        ++finished;  // never reached
    }
};

using Starter = Routine (Framed::*)();
enum class Ending { Finishes, StoppedByHandle, OwnerDeactivated, OwnerDestroyed };

struct FrameCase {
    const char* name;
    Starter start;
    Ending ending;
    int finishes;  // how often `finished` counts up in one run to its end
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class RoutineFramePool : public ::testing::TestWithParam<FrameCase> {};

// Each round starts the routine on a fresh owner and ends it as the case says. After the first
// round, no frame comes from the heap, the frame lies where it lay before, every local is
// destroyed, and the spare frames are back to their number.
TEST_P(RoutineFramePool, AFrameEndedAnyWayIsReusedByTheNextStart) {
    const FrameCase c = GetParam();
    test::TestWorld tw;
    ASSERT_EQ(Tracked::alive, 0);
    // Kept for comparing addresses only. The frame it points into has ended by the next round, so
    // it must not be dereferenced.
    const void* firstFrame = nullptr;
    size_t heapAfterFirst = 0, spareAfterFirst = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        GameObject* go = GameObject::Create("Framed");
        auto* f = go->AddComponent<Framed>();
        engine::Coroutine handle = f->StartCoroutine((f->*c.start)());
        // For `Nested` this frame moves on from `Medium` to `Large`, so the endings below meet it
        // in its second wait. `Small`, `Medium` and `Large` have already finished by then.
        tw.Frame();
        if (round == 0)
            firstFrame = f->frameAt;
        else
            EXPECT_EQ(f->frameAt, firstFrame) << "the frame lies where the last one of its size lay";
        switch (c.ending) {
            case Ending::Finishes:
                tw.Frames(2);
                break;
            case Ending::StoppedByHandle:
                // In the `StopsItself` case the routine has already ended itself, so this also
                // stops a routine through a handle that is out of date.
                f->StopCoroutine(handle);
                break;
            case Ending::OwnerDeactivated:
                go->SetActive(false);
                break;
            case Ending::OwnerDestroyed:
                engine::DestroyImmediate(go);
                break;
        }
        // After `OwnerDestroyed` both `go` and `f` are gone, so they may be read and destroyed
        // only in the other cases.
        if (c.ending != Ending::OwnerDestroyed) {
            EXPECT_EQ(f->finished, c.ending == Ending::Finishes ? c.finishes : 0);
            engine::DestroyImmediate(go);
        }
        tw.Frame();
        EXPECT_EQ(Tracked::alive, 0) << "every local of the ended routine is destroyed";
        EXPECT_EQ(tw.world().routines().runningCount(), 0u);
        // The counters belong to the thread and not to the world, so earlier tests may have left
        // their mark on them. The later rounds are therefore measured against the first and not
        // against fixed numbers.
        const engine::RoutineFramePoolStats stats = engine::RoutineFramePoolStatsOfThisThread();
        if (round == 0) {
            heapAfterFirst = stats.heapAllocations;
            spareAfterFirst = stats.spareFrames;
            EXPECT_GT(spareAfterFirst, 0u) << "the ended frames wait for reuse";
        } else {
            EXPECT_EQ(stats.heapAllocations, heapAfterFirst) << "warm starts take their frames from the pool";
            EXPECT_EQ(stats.spareFrames, spareAfterFirst);
        }
    }
}

// The last argument names each test after its case, so the names must be unique and consist of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    SizesAndEndings, RoutineFramePool,
    ::testing::Values(FrameCase{"SmallFinishes", &Framed::Small, Ending::Finishes, 1},
                      FrameCase{"MediumFinishes", &Framed::Medium, Ending::Finishes, 1},
                      FrameCase{"LargeFinishes", &Framed::Large, Ending::Finishes, 1},
                      FrameCase{"NestedFinishes", &Framed::Nested, Ending::Finishes, 3},
                      FrameCase{"ForeverStoppedByHandle", &Framed::Forever, Ending::StoppedByHandle, 0},
                      FrameCase{"ForeverOwnerDeactivated", &Framed::Forever, Ending::OwnerDeactivated, 0},
                      FrameCase{"ForeverOwnerDestroyed", &Framed::Forever, Ending::OwnerDestroyed, 0},
                      FrameCase{"NestedOwnerDestroyedMidWait", &Framed::Nested, Ending::OwnerDestroyed, 0},
                      FrameCase{"StopsItselfWhileRunning", &Framed::StopsItself, Ending::StoppedByHandle, 0}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(RoutineFramePool, RoutinesOfDifferentSizesTakeFramesOfTheirOwnSizeAndLiveSideBySide) {
    test::TestWorld tw;
    // Warm: one of each size, ended.
    {
        auto* f = GameObject::Create("Warm")->AddComponent<Framed>();
        f->StartCoroutine(f->Small());
        f->StartCoroutine(f->Medium());
        f->StartCoroutine(f->Large());
        tw.Frames(2);
        engine::DestroyImmediate(&f->gameObject());
    }
    // Read after the warm-up, so from here on any growth means that a start found no spare frame
    // of its size.
    const size_t heap = engine::RoutineFramePoolStatsOfThisThread().heapAllocations;
    // All three at once, on three owners: each takes a spare frame of its own size, so
    // none overlaps another (a shared block would show as a clobbered local).
    Framed* owners[3];
    const Starter starts[3] = {&Framed::Small, &Framed::Medium, &Framed::Large};
    for (int i = 0; i < 3; ++i) {
        owners[i] = GameObject::Create("Framed")->AddComponent<Framed>();
        owners[i]->StartCoroutine((owners[i]->*starts[i])());
    }
    // Each start ran up to its first wait, so all three frames are in use at once at this point.
    EXPECT_EQ(engine::RoutineFramePoolStatsOfThisThread().heapAllocations, heap);
    EXPECT_NE(owners[0]->frameAt, owners[1]->frameAt);
    EXPECT_NE(owners[1]->frameAt, owners[2]->frameAt);
    EXPECT_NE(owners[0]->frameAt, owners[2]->frameAt);
    tw.Frames(2);
    // `Medium` and `Large` add a byte they stored before the wait, so a count of 1 also shows that
    // the byte survived.
    for (Framed* f : owners) EXPECT_EQ(f->finished, 1) << "each frame kept its own locals";
    // A frame larger than the pool keeps comes from the heap and goes back to it.
    auto* big = GameObject::Create("Big")->AddComponent<Framed>();
    // Its array alone takes 9000 bytes. The check is that such a routine still waits and finishes
    // like the smaller ones.
    big->StartCoroutine(big->Huge());
    tw.Frames(2);
    EXPECT_EQ(big->finished, 1);
}

}  // namespace
