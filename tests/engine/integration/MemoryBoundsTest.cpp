// Files far larger in memory than on disk: each is refused or read within a bound the game
// states, read from the process's own peak (reset before each case through clear_refs).

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/input/InputScript.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/LogCapture.h"

namespace {

// The address sanitizer holds freed blocks in its quarantine (256 MB by default) and pads every
// block, so a reader that frees as it goes peaks far above what it keeps: bounds on freed memory
// hold in the plain build only.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFreedMemoryHeld = true;
#else
constexpr bool kFreedMemoryHeld = false;
#endif
#else
constexpr bool kFreedMemoryHeld = false;
#endif

namespace fs = std::filesystem;

long long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::string(field).size()));
    return -1;
}

/// The peak memory `work` adds, in MB.
double PeakGrowthMb(const std::function<void()>& work) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from what is resident now
    const long long before = StatusKb("VmRSS:");
    work();
    return static_cast<double>(StatusKb("VmHWM:") - before) / 1024.0;
}

// A PNG header claiming a size, with data that is never reached.
std::string PngClaiming(uint32_t w, uint32_t h) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0') + std::string(261000, 'x');
    return png;
}

/// A PNG of `w` x `h` pixels of one colour.
std::string FlatPng(int w, int h) {
    const std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0x80);
    std::string png;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &png, w, h, 4, rgba.data(), w * 4);
    return png;
}

TEST(MemoryBounds, APictureNoCodeReadsKeepsOnlyTheGpusCopyOnceDrawn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::ContentWorld cw;
    const std::string png = FlatPng(4096, 3072);  // 48 MB decoded: two fit the pixel budget
    cw.Write("textures/read.png", png);
    cw.Write("textures/shown.png", png);
    cw.Write("textures/warm.png", FlatPng(4, 4));
    engine::PresenterOptions options;
    options.width = 64;
    options.height = 64;
    options.visible = false;
    std::string error;
    auto presenter = engine::Presenter::Open(options, error);
    ASSERT_TRUE(presenter) << error;
    engine::World& world = cw.world();
    auto* camera = world.CreateGameObject("Camera", nullptr)->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    auto* canvas = world.CreateGameObject("Canvas", nullptr);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    const auto draw = [&](const std::string& sprite) {
        auto* go = world.CreateGameObject(sprite, &canvas->transform());
        go->AddComponent<engine::RectTransform>()->Stretch();
        go->AddComponent<engine::Image>()->sprite = sprite;
        for (int i = 0; i < 2; ++i) {
            presenter->PumpEvents(world);
            cw.tw().Frame();
            presenter->Draw(world);
        }
        go->SetActive(false);
    };
    draw("warm");  // the driver's own start-up is not counted below
    // What a drawn picture leaves resident, by whether its loader asked to read its pixels.
    const auto residentMb = [&](const std::string& name, bool readable) {
        const long long before = StatusKb("VmRSS:");
        auto t = engine::Texture2D::Load(name, readable);
        EXPECT_TRUE(t) << t.error().ToString();
        draw(name);
        return static_cast<double>(StatusKb("VmRSS:") - before) / 1024.0;
    };
    // Both are on the GPU (in this process with a software driver); the readable one also keeps
    // its 48 MB decoded copy.
    const double kept = residentMb("read", true);
    const double shown = residentMb("shown", false);
    EXPECT_GT(kept - shown, 36.0) << "a picture only drawn keeps its decoded copy: " << shown
                                  << " MB against " << kept << " MB for a readable one";
}

TEST(MemoryBounds, EachHostileFileStaysWithinItsStatedBound) {
    // Preferences of integer keys, 60 MB: refused by size, kept aside, never parsed.
    {
        engine::PlayerPrefs::ReloadForTests();
        test::TempFolder folder;
        test::LogCapture log;
        log.ExpectError("prefs.json");
        fs::create_directories(folder.data());
        {
            std::ofstream out(folder.data() / "prefs.json");
            out << R"({"int": {)";
            for (int i = 0; i < 4000000; ++i) out << (i ? ",\"" : "\"") << i << "\": " << i;
            out << "}}";
        }
        ASSERT_GT(fs::file_size(folder.data() / "prefs.json"), 50u << 20);
        const double mb = PeakGrowthMb([] { EXPECT_EQ(engine::PlayerPrefs::GetInt("1", -1), -1); });
        EXPECT_LT(mb, 32.0) << "preferences";
        engine::PlayerPrefs::ReloadForTests();
    }
    // Eight pictures claiming 8192 x 8192 (261 KB each): the budget refuses each before decoding.
    {
        test::ContentWorld cw;
        for (int i = 0; i < 8; ++i)
            cw.Write("textures/huge" + std::to_string(i) + ".png", PngClaiming(8192, 8192));
        const double mb = PeakGrowthMb([&] {
            for (int i = 0; i < 8; ++i) {
                auto t = engine::TextureStore::Of(cw.world()).Load("huge" + std::to_string(i));
                ASSERT_FALSE(t);
                EXPECT_NE(t.error().ToString().find("8192 x 8192 pixels is more than the"), std::string::npos)
                    << t.error().ToString();
            }
        });
        EXPECT_LT(mb, 32.0) << "pictures";
    }
    // A script of a million steps (57 MB): read step by step into packed steps, each a few tens
    // of bytes besides its text, never as one parsed value of the whole list.
    {
        test::TempFolder folder;
        const fs::path file = folder.path() / "long.json";
        {
            std::ofstream out(file);
            out << "[";
            for (int i = 0; i < 1000000; ++i)
                out << (i ? ",\n" : "\n") << R"({"frame": )" << (i / 4 + 1)
                    << R"(, "step": "mouse move", "position": [)" << (i % 1280) << ", " << (i % 720) << "]}";
            out << "]";
        }
        const auto bytes = fs::file_size(file);
        ASSERT_GT(bytes, 55u << 20);
        const double mb = PeakGrowthMb([&] {
            auto script = engine::InputScript::Load(file);
            ASSERT_TRUE(script.ok()) << script.error().ToString();
            EXPECT_EQ(script.value().steps().size(), 1000000u);
            EXPECT_EQ(script.value().steps().back().position, engine::Vector2(999999 % 1280, 999999 % 720));
        });
        // The text while it is read, and at most 72 bytes a step.
        if (!kFreedMemoryHeld)
            EXPECT_LT(mb, static_cast<double>(bytes + 72ull * 1000000) / (1 << 20)) << "script";
    }
    // A sound of ten minutes (106 MB): refused by its size before it is read.
    {
        test::TempFolder folder;
        const fs::path wav = folder.path() / "long.wav";
        {
            std::ofstream out(wav, std::ios::binary);
            out << "RIFF" << std::string(4, '\xff') << "WAVE";
        }
        fs::resize_file(wav, 600ull * 44100 * 2 * 2);
        const double mb = PeakGrowthMb([&] {
            auto read = engine::ReadWavFile(wav.string());
            ASSERT_FALSE(read);
            EXPECT_NE(read.error().ToString().find("larger than the limit"), std::string::npos)
                << read.error().ToString();
        });
        EXPECT_LT(mb, 32.0) << "sound";
    }
}

}  // namespace
