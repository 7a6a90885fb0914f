// The frame capture: file names safe under the data folder's Capture/, numbering at the fixed
// capture frame rate, a failed write, and the built game's capture of the sample scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/CaptureFramerate.h"
#include "engine/time/Time.h"
#include "game/fx/devtools/FrameDump.h"
#include "tests/engine/integration/Screenshot.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;
using engine::GameObject;
using game::FrameDump::Capture;
using game::FrameDump::Dumper;

namespace {

// Lists the entry names directly inside `folder`, subfolders included but not entered. The
// error_code overload makes a missing folder an empty list instead of an exception. Directory
// order is unspecified, so the names are sorted; with the four-digit zero-padded numbers, name
// order is then frame order, and front() and back() are the first and last frame.
std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& e : fs::directory_iterator(folder, error)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Dumper keeps static state that outlives a TestWorld, so it is reset on both sides of each test:
// nothing is inherited from an earlier test and nothing is left for a later one.
class FrameDumpFixture : public ::testing::Test {
protected:
    void SetUp() override { Dumper::ResetStaticState(); }
    void TearDown() override { Dumper::ResetStaticState(); }
    fs::path CaptureFolder() const { return engine::Paths::persistentDataPath() / "Capture"; }
    // Needs a live TestWorld, since the object is created in it. The capture is switched off while
    // its size is set and on again afterwards, so the size is in place when it is enabled.
    Capture* AddCamera(const std::string& name, int w = 16, int h = 9) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<engine::Camera>();
        auto* c = o->AddComponent<Capture>();
        c->SetEnabled(false);
        c->_width = w;
        c->_height = h;
        c->SetEnabled(true);
        return c;
    }
    // No frame runs between adding the component and setting its fields, so both values are in
    // place by the caller's first Frame.
    Dumper* AddDumper(int fps, float seconds) {
        auto* d = GameObject::Create("FrameDump")->AddComponent<Dumper>();
        d->_frameRate = fps;
        d->_recordLength = seconds;
        return d;
    }
};

TEST_F(FrameDumpFixture, OneSecondAt30FpsWrites0001To0030WhateverTheRealTime) {
    test::TestWorld w;
    Capture* capture = AddCamera("Main Camera");
    AddDumper(30, 1.0f);
    // Each frame really takes half a second; game time still moves 1/30 s a frame.
    w.Frame(0.5);
    EXPECT_EQ(engine::CaptureFramerate::Get(), 30);
    // The camera draws into the capture's texture, which asks to be read back, not to the screen.
    auto* camera = capture->gameObject().GetComponent<engine::Camera>();
    ASSERT_NE(capture->renderTexture(), nullptr);
    EXPECT_EQ(camera->targetTexture.get(), capture->renderTexture());
    EXPECT_TRUE(capture->renderTexture()->readBack);
    // Looks for the draw of this very camera; the flag makes the test fail if no such command was
    // recorded, which the checks inside the loop alone would let pass.
    bool drawnIntoTarget = false;
    for (const engine::RenderCommand& c : engine::RenderFrame::Current().commands())
        if (c.kind == engine::RenderCommand::Kind::DrawCamera && c.camera.get() == camera) {
            EXPECT_FALSE(c.toScreen);
            drawnIntoTarget = c.target.get() == capture->renderTexture();
        }
    EXPECT_TRUE(drawnIntoTarget);
    // Taken after the first frame, so 29 steps remain: 29/30 s of game time, about 0.967 s,
    // against 14.5 s of real time.
    const double start = engine::Time::timeAsDouble();
    w.Frames(29, 0.5);
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 29.0 / 30.0, 1e-4);
    // Frames 31 to 35 lie past the recording's end: they must add no file, and they give the
    // recording the chance to restore the frame rate and the camera's target.
    w.Frames(5, 0.5);
    const auto files = Files(CaptureFolder());
    ASSERT_EQ(files.size(), 30u);
    EXPECT_EQ(files.front(), "Main_Camera_0001.png");
    EXPECT_EQ(files.back(), "Main_Camera_0030.png");
    EXPECT_EQ(engine::CaptureFramerate::Get(), 0) << "normal time after the recording";
    EXPECT_FALSE(capture->enabled()) << "the capture stops once the recording ended";
    EXPECT_EQ(camera->targetTexture.get(), nullptr) << "the screen again, the texture released";
    EXPECT_EQ(capture->renderTexture(), nullptr);
    EXPECT_EQ(w.log().Count(engine::LogLevel::Info) >= 30, true);
    EXPECT_TRUE(w.log().Contains(engine::LogLevel::Info, "FrameDump: Capture/Main_Camera_0030.png"));
    // The picture is the render texture's size.
    const test::Screenshot shot = test::Screenshot::Load(CaptureFolder() / files.back());
    EXPECT_EQ(shot.w, 16);
    EXPECT_EQ(shot.h, 9);
}

TEST_F(FrameDumpFixture, HostileNamesStayInsideTheCaptureFolder) {
    struct Case {
        std::string name;
        std::string file;
    };
    // Each unwanted character becomes one underscore, so the six of "../../" give six. The name
    // with a null byte is built with its length, because a plain literal would end at the null. A
    // name of 300 characters is cut to 64, and an empty one becomes "Camera".
    const Case cases[] = {
        {"Main Camera", "Main_Camera_0001.png"},
        {"../../x", "______x_0001.png"},
        {"a/b\\c", "a_b_c_0001.png"},
        {std::string("nu\0l", 4), "nu_l_0001.png"},
        {std::string(300, 'k'), std::string(64, 'k') + "_0001.png"},
        {"", "Camera_0001.png"},
        {".", "__0001.png"},
    };
    // The naming rule by itself, before files are involved; the same table is then written to disk
    // below.
    for (const Case& c : cases) EXPECT_EQ(Dumper::SafeName(c.name) + "_0001.png", c.file) << c.name;

    test::TestWorld w;
    for (const Case& c : cases) AddCamera(c.name, 4, 4);
    AddDumper(30, 1.0f / 30.0f);  // one frame
    w.Frames(3);
    // The whole sorted listing is compared, so an extra file fails the test as surely as a missing
    // one.
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.push_back(c.file);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files(CaptureFolder()), expected);
    // A name that climbed one level out of Capture would appear here beside it.
    EXPECT_EQ(Files(engine::Paths::persistentDataPath()), std::vector<std::string>{"Capture"});
}

TEST_F(FrameDumpFixture, AnExistingFileIsKeptAndTheNewOneTakesASuffix) {
    test::TestWorld w;
    fs::create_directories(CaptureFolder());
    test::TempFolder::Write(CaptureFolder() / "Cam_0001.png", "an older capture");
    AddCamera("Cam", 4, 4);
    AddDumper(30, 1.0f / 30.0f);
    w.Frames(3);
    // Both names are expected in sorted order: '.' comes before '_', so the older file is listed
    // first.
    EXPECT_EQ(Files(CaptureFolder()), (std::vector<std::string>{"Cam_0001.png", "Cam_0001_1.png"}));
}

TEST_F(FrameDumpFixture, AFailedWriteIsLoggedOnceAndStopsTheCapture) {
    test::TestWorld w;
    // Announced before the frames run, so that the log accepts the error when it comes.
    w.log().ExpectError("FrameDump");
    // A file where the folder should be: nothing can be written under it.
    fs::create_directories(engine::Paths::persistentDataPath());
    test::TempFolder::Write(CaptureFolder(), "not a folder");
    // Two cameras meet the same failure: one error must do for both, and both captures must stop,
    // not just the one whose write failed first.
    Capture* a = AddCamera("A", 4, 4);
    Capture* b = AddCamera("B", 4, 4);
    AddDumper(30, 1.0f);
    w.Frames(5);
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
}

// The limit counts samples as well as pixels. 8192 x 2048 at one sample is 16,777,216 and is
// accepted; 4096 x 4096 has as many pixels, but two samples double that to 33,554,432 and it is
// refused. The other refusals are a zero side, a side one past 8192, a sample count of 3, and 8192
// x 8192 at 8 samples.
TEST(RenderTexture, SidesSamplesAndSizeAreBounded) {
    std::string error;
    EXPECT_NE(engine::RenderTexture::Create(1, 1, 24, 1, error), nullptr);
    EXPECT_NE(engine::RenderTexture::Create(8192, 2048, 24, 1, error), nullptr);
    const auto made = engine::RenderTexture::Create(640, 360, 24, 2, error);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->antiAliasing(), 2);
    EXPECT_EQ(made->depth(), 24);
    EXPECT_FALSE(made->isTemporary());
    EXPECT_FALSE(made->readBack) << "its owner asks for the read-back";
    for (auto [w, h, s] :
         {std::tuple{0, 10, 1}, {8193, 10, 1}, {10, 10, 3}, {8192, 8192, 8}, {4096, 4096, 2}}) {
        // Cleared each time, so every refusal has to write a message of its own.
        error.clear();
        EXPECT_EQ(engine::RenderTexture::Create(w, h, 24, s, error), nullptr) << w << "x" << h << "@" << s;
        EXPECT_FALSE(error.empty());
    }
}

// Runs the built game as a separate process. Its working folder, data folder and screenshot path
// are kept apart, so a file written to the wrong place shows up in the check of the working
// folder. The run lasts 90 frames but must leave exactly 30 pictures.
TEST(FrameDumpRun, TheSampleSceneCapturesOneSecondIntoTheDataFolder) {
    test::TempFolder folder;
    const fs::path work = folder.path() / "work";
    fs::create_directories(work);
    const fs::path data = folder.path() / "D";
    const test::GameRun run = test::RunGame(
        work, {"--headless", "--developer", "--scene", "dev_samples", "--frames", "90", "--size", "640x360",
               "--screenshot", (folder.path() / "P.png").string(), "--data-dir", data.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const auto files = Files(data / "Capture");
    ASSERT_EQ(files.size(), 30u) << run.output;
    // Frame numbers start at 1 and the list at 0, so file i is at index i - 1.
    for (int i = 1; i <= 30; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Main_Camera_%04d.png", i);
        EXPECT_EQ(files[static_cast<size_t>(i - 1)], name);
        EXPECT_NE(run.output.find(std::string("FrameDump: Capture/") + name), std::string::npos) << name;
    }
    EXPECT_TRUE(Files(work).empty()) << "nothing in the working folder";
    const test::Screenshot last = test::Screenshot::Load(data / "Capture" / files.back());
    ASSERT_EQ(last.w, 640);
    ASSERT_EQ(last.h, 360);
    // Not blank: the sky above and the ground below differ.
    const unsigned char* sky = last.At(320, 20);
    const unsigned char* ground = last.At(320, 340);
    EXPECT_GT(std::abs(sky[2] - ground[2]) + std::abs(sky[1] - ground[1]), 40);
}

}  // namespace

namespace {

// The count is 6, so the game's scenes have the indices 0 to 5. The sample scene answers to index
// 6, just past them: a loop up to the count never meets it, yet it can be looked up and loaded by
// name.
TEST(DevelopmentScenes, TheSampleSceneLoadsByNameButIsNotAmongTheGamesScenes) {
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 6);
    EXPECT_EQ(engine::SceneManager::GetSceneNameByBuildIndex(5), "mission_04") << "still the last mission";
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByName("dev_samples"), 6);
    EXPECT_EQ(engine::SceneManager::GetSceneNameByBuildIndex(6), "dev_samples");
    auto load = engine::SceneManager::LoadSceneAsync("dev_samples");
    // The load is asynchronous and needs frames to finish before its result is read.
    cw.tw().Frames(2);
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
}

}  // namespace
