#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/platform/Paths.h"
#include "tests/support/LogCapture.h"

namespace test {

inline constexpr double kFrame = 1.0 / 60.0;

/// Keeps a test that set no data folder of its own (`TempFolder`) out of the player's: the
/// data folder is a fresh temporary one while it lives, removed afterwards.
class TestDataFolder {
public:
    TestDataFolder() {
        if (engine::Paths::persistentDataPath() != engine::Paths::DefaultDataFolder()) return;
        static std::atomic<int> counter{0};
        _folder = std::filesystem::temp_directory_path() /
                  ("gunward-test-world-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        _old = engine::Paths::persistentDataPath();
        engine::Paths::SetPersistentDataPath(_folder);
    }
    ~TestDataFolder() {
        if (_folder.empty()) return;
        engine::Paths::SetPersistentDataPath(_old);
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

private:
    std::filesystem::path _folder, _old;
};

/// A world for one test: current while it lives, stepped with a fixed frame time, with the
/// log captured (unexpected errors fail the test), and a data folder of its own unless the
/// test set one.
class TestWorld {
public:
    /// Seeds the engine's random generator, so every run of a test draws the same numbers.
    TestWorld() { engine::Random::InitState(0); }
    engine::World& world() { return _world; }
    LogCapture& log() { return _log; }
    void Frame(double seconds = kFrame) { _world.RunFrame(seconds); }
    void Frames(int n, double seconds = kFrame) { _world.RunFrames(n, seconds); }
    /// A person's click at a screen point (pixels from the bottom left): the pointer moves
    /// there, the left button goes down, then up, a frame after each.
    void Click(engine::Vector2 at) {
        auto& input = engine::InputSystem::Of(_world);
        input.Push(engine::InputEvent::MouseMove(at, {0.0f, 0.0f}));
        Frame();
        input.Push(engine::InputEvent::MouseButton(0, true));
        Frame();
        input.Push(engine::InputEvent::MouseButton(0, false));
        Frame();
    }

private:
    TestDataFolder _data;  // outlives the world: teardown hooks may write
    LogCapture _log;       // outlives the world: teardown hooks may log
    engine::World _world;
};

/// Records every hook it receives as "<name>.<Hook>" into a shared journal.
class LifecycleProbe : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;

    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnFrame() override { Note("OnFrame"); }
    void OnAfterFrame() override { Note("OnAfterFrame"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    static std::vector<std::string>*& NextJournal() {
        static std::vector<std::string>* j = nullptr;
        return j;
    }

private:
    void Note(const char* hook) {
        if (!journal) journal = NextJournal();
        if (journal) journal->push_back(gameObject().name + "." + hook);
    }
};

/// Collects the hooks of every `LifecycleProbe` created while it lives. Declare it before
/// the world, so that the world's teardown hooks still have somewhere to write.
struct Journal {
    std::vector<std::string> lines;
    Journal() { LifecycleProbe::NextJournal() = &lines; }
    ~Journal() { LifecycleProbe::NextJournal() = nullptr; }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

}  // namespace test
