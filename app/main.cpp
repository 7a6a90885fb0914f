// The game executable: a window when a display is reachable, or a headless run stepping frames
// with a fixed frame time so that runs are repeatable.

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputScript.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/DevelopmentBuild.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/present/AudioOut.h"
#include "engine/present/Presenter.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/Instantiate.h"
#include "engine/time/FramePacer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIInputModule.h"
#include "game/RegisterGame.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kDefaultFrames = 60;
constexpr int kMaxFrames = std::numeric_limits<int>::max();
constexpr double kMaxSeconds = 1e7;  // frames stay within an int

constexpr int kMaxSide = 16384;  // pixels, --size

constexpr const char* kUsage =
    "Usage: gunward [--headless] [--frames N | --seconds S] [--data-dir DIR] [--scene NAME]\n"
    "               [--saved-games-dir DIR] [--input FILE] [--size WxH] [--screenshot FILE]\n"
    "               [--developer]\n"
    "       gunward --help | --version\n";

void PrintHelp() {
    std::printf("%s", kUsage);
    std::printf(
        "\n"
        "Runs Gunward in a window until it is closed, or headless with --headless, stepping\n"
        "frames with a fixed frame time of 1/60 s. A window shows its frames at the display's\n"
        "refresh or the options' frame-rate limit; headless and scripted runs go as fast as\n"
        "they can.\n"
        "\n"
        "Options:\n"
        "  --headless       run without a window\n"
        "  --frames N       run N frames (headless default %d; at least the one that loads\n"
        "                   the first scene); a window then closes by itself\n"
        "  --seconds S      run S seconds: S x 60 frames (rounded) headless or with --input,\n"
        "                   S seconds of real time in a window\n"
        "  --size WxH       the window's (or the screenshot's) size in pixels (default 1280x720)\n"
        "  --screenshot F   write the picture after the last frame to the PNG file F (headless\n"
        "                   runs draw it with SDL's offscreen video driver)\n"
        "  --data-dir DIR   keep the save file and the preferences in DIR\n"
        "                   (default: $XDG_DATA_HOME/gunward, else ~/.local/share/gunward)\n"
        "  --saved-games-dir DIR\n"
        "                   keep the cloud saved game in DIR, a folder a synchronising tool\n"
        "                   may share with other machines (kept in the preferences)\n"
        "  --scene NAME     start with scene NAME of the build list instead of the first one\n"
        "  --input FILE     play the input script FILE: steps at frame numbers stand in\n"
        "                   for the player (see the README)\n"
        "  --developer      turn the developer tools on (the log console, frame overlays)\n"
        "  --help           show this help and exit\n"
        "  --version        show the version and exit\n"
        "\n"
        "Each option may be given once. Content is read from ./assets when it exists, else from\n"
        "the assets folder of the source tree the executable was built in; the folder used is\n"
        "logged. Exit status: 0 on success, 1 when the content or the input script fails to\n"
        "load, a step of the script fails or the screenshot cannot be written, 2 for a wrong\n"
        "command line or when no window can be opened.\n",
        kDefaultFrames);
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "gunward: %s\n%sTry 'gunward --help'.\n", message.c_str(), kUsage);
    return 2;
}

/// A number in `min`..`max`, the whole text; nothing for anything else.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, T min, T max) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= min && value <= max))
        return std::nullopt;
    return value;
}

// "WxH" with each side 1..kMaxSide.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto w = ParseNumber<int>(text.substr(0, x), 1, kMaxSide),
         h = ParseNumber<int>(text.substr(x + 1), 1, kMaxSide);
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

namespace fs = std::filesystem;

// Files without which no content folder can start the game.
// A scene started alone has no shell to bring the interface's event system: it gets one.
void EnsureEventSystem() {
    if (engine::EventSystem::current()) return;
    if (auto t = engine::Content::Current().LoadTemplate("EventSystem"); t && engine::Instantiate(t.value()))
        return;
    auto* object = engine::GameObject::Create("EventSystem");
    object->AddComponent<engine::EventSystem>();
    object->AddComponent<engine::UIInputModule>();
}

constexpr const char* kRequiredContent[] = {"scenes/build.json", "config/physics.json"};

std::string MissingContent(const fs::path& folder) {
    std::string missing;
    for (const char* file : kRequiredContent) {
        std::error_code ec;
        // Whether it can be read is for its reader to say, naming the problem.
        if (!fs::exists(fs::symlink_status(folder / file, ec)))
            missing += (missing.empty() ? "" : ", ") + std::string(file);
    }
    return missing;
}

// ./assets when there is one, else the source tree's assets folder found by walking up from
// the executable (build/<config>/gunward sits two levels below it). The folder chosen must be
// complete: a half-copied ./assets is an error, not a reason to read other content.
std::optional<fs::path> FindAssets(const char* argv0, std::string& error) {
    std::error_code ec;
    std::optional<fs::path> found;
    if (fs::exists(fs::symlink_status("assets", ec))) {
        found = fs::path("assets");
    } else {
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) exe = fs::absolute(argv0, ec);
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets", ec) && fs::exists(dir / "assets" / "scenes", ec)) {
                found = dir / "assets";
                break;
            }
            if (dir == dir.root_path()) break;
        }
    }
    if (!found) {
        error = "cannot find the assets folder (looked in ./assets and beside the executable)";
        return std::nullopt;
    }
    if (std::string missing = MissingContent(*found); !missing.empty()) {
        error = "the content folder \"" + fs::absolute(*found, ec).string() + "\" is incomplete (missing " +
                missing + ")";
        return std::nullopt;
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<std::string> dataDir, savedGamesDir, scene, inputFile, screenshot;
    std::optional<std::pair<int, int>> size;
    bool headless = false;
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> inlineValue;
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // Every option once: a later one silently winning over an earlier one hides mistakes.
        if (arg.starts_with("-") && !given.insert(arg == "-h" ? "--help" : arg).second)
            return UsageError("option '" + arg + "' is given more than once");
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < argc) return std::string(argv[++i]);
            return std::nullopt;
        };
        auto takesNoValue = [&] { return !inlineValue; };
        if (arg == "--help" || arg == "-h") {
            if (!takesNoValue()) return UsageError("option '" + arg + "' takes no value");
            PrintHelp();
            return 0;
        }
        if (arg == "--version") {
            if (!takesNoValue()) return UsageError("option '" + arg + "' takes no value");
            std::printf("gunward %s\n", GUNWARD_VERSION);
            return 0;
        }
        if (arg == "--headless") {
            if (!takesNoValue()) return UsageError("option '--headless' takes no value");
            headless = true;
        } else if (arg == "--developer") {
            if (!takesNoValue()) return UsageError("option '--developer' takes no value");
            engine::DevelopmentBuild::SetDeveloperMode(true);
        } else if (arg == "--size") {
            auto v = value();
            if (!v) return UsageError("option '--size' needs a size, WxH");
            size = ParseSize(*v);
            if (!size)
                return UsageError("'--size " + *v + "': expected WxH, each side 1 to " +
                                  std::to_string(kMaxSide));
        } else if (arg == "--screenshot") {
            screenshot = value();
            if (!screenshot || screenshot->empty())
                return UsageError("option '--screenshot' needs a file name");
        } else if (arg == "--frames") {
            auto v = value();
            if (!v) return UsageError("option '--frames' needs a number of frames");
            frames = ParseNumber<int>(*v, 0, kMaxFrames);
            if (!frames)
                return UsageError("'--frames " + *v + "': expected a whole number from 0 to " +
                                  std::to_string(kMaxFrames));
        } else if (arg == "--seconds") {
            auto v = value();
            if (!v) return UsageError("option '--seconds' needs a number of seconds");
            seconds = ParseNumber<double>(*v, 0.0, kMaxSeconds);
            if (!seconds)
                return UsageError("'--seconds " + *v + "': expected a number of seconds from 0 to " +
                                  std::to_string(static_cast<int>(kMaxSeconds)));
        } else if (arg == "--data-dir") {
            dataDir = value();
            if (!dataDir || dataDir->empty()) return UsageError("option '--data-dir' needs a folder");
        } else if (arg == "--saved-games-dir") {
            savedGamesDir = value();
            if (!savedGamesDir || savedGamesDir->empty())
                return UsageError("option '--saved-games-dir' needs a folder");
        } else if (arg == "--scene") {
            scene = value();
            if (!scene || scene->empty()) return UsageError("option '--scene' needs a scene name");
        } else if (arg == "--input") {
            inputFile = value();
            if (!inputFile || inputFile->empty()) return UsageError("option '--input' needs a script file");
        } else {
            return UsageError("unknown option '" + std::string(argv[i]) + "'");
        }
    }
    if (frames && seconds) return UsageError("give either --frames or --seconds, not both");
    const bool frameLimit = frames || seconds || headless;
    const int frameCount = frames    ? *frames
                           : seconds ? static_cast<int>(std::lround(*seconds / kFrameSeconds))
                                     : kDefaultFrames;

    // The data folder before anything reads from it (the presenter reads the controller mappings).
    if (dataDir) {
        // A file in its place would lose every save of the run.
        if (std::error_code kind; fs::exists(*dataDir, kind) && !fs::is_directory(*dataDir, kind))
            return UsageError("'--data-dir " + *dataDir + "': not a folder");
        engine::Paths::SetPersistentDataPath(*dataDir);
    }
    if (savedGamesDir) {
        std::error_code kind;
        if (fs::exists(*savedGamesDir, kind) && !fs::is_directory(*savedGamesDir, kind))
            return UsageError("'--saved-games-dir " + *savedGamesDir + "': not a folder");
        // A preference of this data folder: later runs keep using it.
        engine::PlayerPrefs::SetString("saved_games_folder", fs::absolute(*savedGamesDir, kind).string());
    }

    // The window first, so that a run that cannot show anything stops before loading.
    std::unique_ptr<engine::Presenter> presenter;
    if (!headless || screenshot) {
        // A headless screenshot draws the same picture through SDL's offscreen driver.
        if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::PresenterOptions options;
        if (size) std::tie(options.width, options.height) = *size;
        options.visible = !headless;
        std::string error;
        presenter = engine::Presenter::Open(options, error);
        if (!presenter) {
            std::fprintf(stderr, "gunward: %s\n", error.c_str());
            if (!headless)
                std::fprintf(stderr,
                             "gunward: cannot open a window; run with --headless to play without one\n");
            return 2;
        }
    }

    std::string contentError;
    auto assets = FindAssets(argv[0], contentError);
    if (!assets) {
        std::fprintf(stderr, "gunward: %s\n", contentError.c_str());
        return 1;
    }
    std::error_code ec;
    engine::Log::Info("Content folder: " + fs::absolute(*assets, ec).string());
    engine::Paths::SetAssetsRoot(*assets);
    if (!engine::LoadPhysicsSettings(*assets / "config" / "physics.json")) return 1;  // logged
    if (std::error_code missing; fs::exists(*assets / "config" / "input.json", missing)) {
        // The mapping layer reads it on first use; a broken file stops the start here. A
        // folder without one (a test's) maps no actions.
        std::string inputError;
        if (!engine::InputConfig::Load(*assets / "config" / "input.json", inputError)) {
            engine::Log::Error(inputError);
            return 1;
        }
    }

    engine::World world;
    engine::PhysicsWorld::Install(world);
    if (size) engine::Screen::SetResolution(size->first, size->second);
    engine::InputMapping::Of(world);
    engine::Content& content = engine::Content::Of(world);
    engine::RegisterEngine(content.types());
    game::RegisterGame(content.types());
    // A headless or scripted run steps fixed frames; a fixed seed makes it play the same every time.
    if (headless || inputFile) engine::Random::InitState(0);
    engine::InputScriptPlayer* input = nullptr;
    if (inputFile) {
        auto script = engine::InputScript::Load(*inputFile);
        if (!script) {
            engine::Log::Error(script.error().ToString());
            return 1;
        }
        input = &engine::InputScriptPlayer::Play(world, std::move(script.value()));
    }
    engine::SceneManager::sceneLoaded().AddListener(
        [](engine::Scene s, engine::LoadSceneMode) { engine::Log::Info("Scene '" + s.name() + "' loaded"); });

    if (!engine::SceneManager::buildListError().empty()) return 1;  // logged: a content error
    if (scene && engine::SceneManager::GetBuildIndexByName(*scene) < 0) {
        std::string names;
        for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
            names += (i ? ", " : "") + engine::SceneManager::GetSceneNameByBuildIndex(i);
        return UsageError("unknown scene '" + *scene + "' (the build list has: " + names + ")");
    }
    auto boot =
        scene ? engine::SceneManager::LoadSceneAsync(*scene) : engine::SceneManager::LoadSceneAsync(0);
    if (boot->failed()) return 1;  // logged

    // The first scene is read in the first frame: that frame runs even when none was asked
    // for, so that a scene that cannot load is reported as a failure whatever the count.
    // A window runs on measured time (a stall counts as one long frame, capped) until closed;
    // with an input script it steps fixed frames too, so the script plays as it does headless.
    const bool window = presenter && !headless;
    std::unique_ptr<engine::AudioOut> sound;
    if (window) {
        std::string error;
        sound = engine::AudioOut::Open(error);
        if (!sound) std::fprintf(stderr, "gunward: %s: playing without sound\n", error.c_str());
    }
    // A window played by a person is paced; its --seconds are the wall clock's.
    const bool paced = window && !inputFile;
    using SteadyClock = std::chrono::steady_clock;
    const auto started = SteadyClock::now();
    auto secondsSince = [](SteadyClock::time_point from) {
        return std::chrono::duration<double>(SteadyClock::now() - from).count();
    };
    engine::FramePacer pacer([&] { return secondsSince(started); },
                             [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); });
    int ran = 0;
    auto more = [&] {
        if (!boot->isDone()) return true;
        if (paced && seconds) return secondsSince(started) < *seconds;
        return !frameLimit || ran < frameCount;
    };
    bool eventSystemChecked = false;
    auto last = SteadyClock::now();
    while (more() && !engine::Application::isQuitRequested()) {
        double step = kFrameSeconds;
        if (window) {
            if (!presenter->PumpEvents(world)) break;
            const auto now = SteadyClock::now();
            if (!inputFile)
                step = ran == 0 ? kFrameSeconds
                                : std::min(0.25, std::chrono::duration<double>(now - last).count());
            last = now;
        } else if (presenter) {
            // A hidden window reports no size: the game lays out for the picture's size, as a
            // window's game does, whatever size it set (the options' resolution).
            presenter->TakeScreenSize(world);
        }
        world.RunFrame(step);
        if (presenter) presenter->DrawCameraTargets(world);  // cameras drawing into textures
        ++ran;
        if (boot->failed()) return 1;  // logged when the scene was read
        if (boot->isDone() && !eventSystemChecked) {
            eventSystemChecked = true;
            EnsureEventSystem();
        }
        if (input && input->failed()) return 1;  // logged, naming the step
        if (sound) sound->Update(world);
        if (window) {
            presenter->Draw(world);
            presenter->SetVSyncCount(paced ? engine::Application::vSyncCount() : 0);
            presenter->Show();
            if (paced)
                pacer.FrameShown(engine::Application::targetFrameRate(), presenter->swapInterval(),
                                 presenter->refreshRate());
        }
    }
    if (screenshot && presenter) {
        presenter->Draw(world);  // again: a window has shown its last picture already
        std::string error;
        if (!presenter->SaveScreenshot(*screenshot, error)) {
            std::fprintf(stderr, "gunward: %s\n", error.c_str());
            return 1;
        }
        engine::Log::Info("Screenshot written to " + *screenshot);
    }
    if (engine::Application::isQuitRequested()) engine::Log::Info("Quit requested");
    world.SendApplicationQuit();
    engine::PlayerPrefs::Flush();  // a failure is logged; the run itself went well
    engine::Log::Info("Ran " + std::to_string(ran) + " frames");
    return 0;
}
