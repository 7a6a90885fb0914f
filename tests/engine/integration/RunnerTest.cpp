// The headless runner as a player's machine starts it: the built executable, on the shipped
// content and on broken content, judged by its exit status and what it prints.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/integration/GameRun.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test::GameRun;
using test::RunGame;

// Exit status 0 alone would not show that anything ran, so the printed text must also name the
// loaded scene and the full count of 30 frames. Each check streams the run's output, because the
// runner is a separate process and its text is the main clue to a failure.
TEST(Runner, RunsTheShippedContentHeadlessAndExitsZero) {
    test::TempFolder data;
    const GameRun run =
        RunGame(GUNWARD_SOURCE_DIR, {"--headless", "--frames", "30", "--data-dir", data.data().string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Scene 'Loading' loaded"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Ran 30 frames"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

// Five seconds of the shipped game: the application controller in "Loading" takes it to the
// campaign map through the loading screen, without an error or a warning.
TEST(Runner, BootsFromLoadingToTheCampaignMapInFiveSeconds) {
    test::TempFolder data;
    const GameRun run =
        RunGame(GUNWARD_SOURCE_DIR, {"--headless", "--seconds", "5", "--data-dir", data.data().string()});
    EXPECT_EQ(run.status, 0) << run.output;
    const size_t loading = run.output.find("Scene 'Loading' loaded");
    const size_t map = run.output.find("Scene 'start_scene' loaded");
    // Both positions must be known to exist before they are compared: npos is the largest size_t,
    // so a map scene that never loaded would still pass the "loading < map" check below.
    ASSERT_NE(loading, std::string::npos) << run.output;
    ASSERT_NE(map, std::string::npos) << run.output;
    EXPECT_LT(loading, map);
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
}

// One small content folder serves every case in the table. Exit status 1 stands for content that
// was asked for and could not be loaded, 2 for a command line that is refused, 0 for a run that
// went through.
TEST(Runner, ABrokenSceneNamedOnTheCommandLineIsAClearErrorAndExitsOne) {
    // A content folder of its own: the runner reads ./assets first.
    test::TempFolder folder;
    const fs::path assets = folder.path() / "assets";
    fs::create_directories(assets / "config");
    // copy_file creates no folders, so the config folder has to be made first.
    fs::copy_file(fs::path(GUNWARD_SOURCE_DIR) / "assets/config/physics.json",
                  assets / "config/physics.json");
    // "Missing" is listed here but gets no scene file, while "Nowhere" in the cases below is not
    // listed at all; the first ends with status 1, the second with 2. The refusal of "Nowhere" is
    // expected to print these names in this order.
    test::TempFolder::Write(assets / "scenes/build.json",
                            R"({"scenes": ["Loading", "Broken", "Garbled", "Missing"]})");
    test::TempFolder::Write(assets / "scenes/Loading.scene.json", R"({"objects": []})");
    // Valid JSON with an unknown component type, so the error can name the object. "Garbled" below
    // is cut off in the middle of its list and can only be reported by its file name.
    test::TempFolder::Write(
        assets / "scenes/Broken.scene.json",
        R"({"objects": [{"name": "Thing", "components": [{"type": "NoSuchComponent"}]}]})");
    test::TempFolder::Write(assets / "scenes/Garbled.scene.json", R"({"objects": [)");

    struct Case {
        std::vector<std::string> args;
        int status;
        // Pieces of text that must all appear in the output; their order is not checked.
        std::vector<std::string> says;
    };
    // With "--frames 0" and a scene that loads, the run still reports one frame. The refused
    // numbers lie on both sides of the range: 99999999999 is above 2147483647, -1 is below 0, and
    // 1e9 seconds is above 10000000. "--frames 5 --frames=6" mixes the two spellings, which must
    // count as the same option.
    const Case cases[] = {
        {{"--scene", "Broken", "--frames", "5"},
         1,
         {"Broken.scene.json", "object 'Thing'", "unknown component type 'NoSuchComponent'"}},
        // No frame asked for: the first scene is still read, and its failure still counts.
        {{"--scene", "Broken", "--frames", "0"}, 1, {"unknown component type 'NoSuchComponent'"}},
        {{"--scene", "Garbled", "--frames", "5"}, 1, {"Garbled.scene.json"}},
        {{"--scene", "Missing", "--frames", "5"}, 1, {"no scene file for 'Missing'"}},
        {{"--scene", "Nowhere"}, 2, {"unknown scene 'Nowhere'", "Loading, Broken, Garbled, Missing"}},
        {{"--frames", "0"}, 0, {"Scene 'Loading' loaded", "Ran 1 frames", "Content folder: "}},
        {{"--frames", "99999999999"}, 2, {"expected a whole number from 0 to 2147483647"}},
        {{"--frames", "-1"}, 2, {"expected a whole number from 0 to 2147483647"}},
        {{"--seconds", "1e9"}, 2, {"expected a number of seconds from 0 to 10000000"}},
        // A later option silently winning over an earlier one would hide a mistake.
        {{"--frames", "5", "--frames=6"}, 2, {"option '--frames' is given more than once"}},
        {{"--scene", "Loading", "--scene", "Broken"}, 2, {"option '--scene' is given more than once"}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        // The shared options come first and no case may repeat them, since a repeated option can
        // be refused as the table shows.
        std::vector<std::string> args{"--headless", "--data-dir", folder.data().string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameRun run = RunGame(folder.path(), args);
        EXPECT_EQ(run.status, c.status) << run.output;
        for (const std::string& s : c.says)
            EXPECT_NE(run.output.find(s), std::string::npos) << s << "\n" << run.output;
    }
    // A file where the data folder should be would lose the run's saves: refused at the start.
    const fs::path notAFolder = folder.path() / "notes.txt";
    // The path exists but is an ordinary file, so a check for existence alone would accept it.
    test::TempFolder::Write(notAFolder, "x");
    const GameRun refused = RunGame(folder.path(), {"--headless", "--data-dir", notAFolder.string()});
    EXPECT_EQ(refused.status, 2) << refused.output;
    EXPECT_NE(refused.output.find("notes.txt': not a folder"), std::string::npos) << refused.output;
}

TEST(Runner, AnInputScriptPressesTheButtonsOfASceneHeadlessAndAFailedPressFailsTheRun) {
    const fs::path source = GUNWARD_SOURCE_DIR;
    test::TempFolder folder;
    const fs::path assets = folder.path() / "assets";
    fs::create_directories(assets / "config");
    fs::copy_file(source / "assets/config/physics.json", assets / "config/physics.json");
    test::TempFolder::Write(assets / "scenes/build.json", R"({"scenes": ["ButtonPress"]})");
    // This must follow the write of build.json, the only earlier step that puts anything under
    // scenes.
    fs::copy_file(source / "tests/content/scenes/ButtonPress.scene.json", assets / "scenes/ButtonPress.scene.json");
    // The misspelled key is the point of this script: the error must quote it, with the step
    // counted from 1 and its frame.
    test::TempFolder::Write(folder.path() / "typo.json", R"([{"frame": 2, "step": "press", "paht": "Canvas/Play"}])");

    struct Case {
        // A full path for the scripts in the source tree, a bare name for those looked up in the
        // folder given to RunGame.
        std::string script;
        int status;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        // Play's click brings Next out, which the second press needs.
        {(source / "tests/scripts/ButtonPress_clicked.json").string(), 0, {"Ran 10 frames"}},
        // Next's click puts Play away: the third press cannot click it.
        {(source / "tests/scripts/ButtonPress_pressed_when_gone.json").string(),
         1,
         {"ButtonPress_pressed_when_gone.json: step 3 (\"press\" at frame 4): the button \"Canvas/Play\" is not "
          "active"}},
        {"typo.json", 1, {"typo.json: step 1 (\"press\" at frame 2): unknown key \"paht\""}},
        {"nowhere.json", 1, {"nowhere.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const GameRun run = RunGame(folder.path(), {"--headless", "--frames", "10", "--data-dir",
                                                    folder.data().string(), "--input", c.script});
        EXPECT_EQ(run.status, c.status) << run.output;
        for (const std::string& s : c.says)
            EXPECT_NE(run.output.find(s), std::string::npos) << s << "\n" << run.output;
        // Cases that end with 1 are expected to report a failure, so only a successful run must be
        // free of errors.
        if (c.status == 0) EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    }
    // "--input" as the last word has no value, which is a command line mistake (2), unlike a named
    // script that cannot be read (1).
    EXPECT_EQ(RunGame(folder.path(), {"--headless", "--input"}).status, 2);
}

TEST(Runner, TheQuitMenuFunctionEndsTheRunAfterItsFrameAndExitsZero) {
    test::TempFolder folder;
    const fs::path assets = folder.path() / "assets";
    fs::create_directories(assets / "config");
    fs::copy_file(fs::path(GUNWARD_SOURCE_DIR) / "assets/config/physics.json", assets / "config/physics.json");
    test::TempFolder::Write(assets / "scenes/build.json", R"({"scenes": ["Menu"]})");
    // The button's onClick points back at its own object by path, where the quit component sits,
    // so the press has to travel through the button's click to reach Quit.
    test::TempFolder::Write(assets / "scenes/Menu.scene.json", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Quit", "components": [{"type": "QuitGameMenuFunction"}, {"type": "Button",
            "onClick": [{"target": {"ref": "Canvas/Quit"}, "component": "QuitGameMenuFunction", "method": "Quit"}]}]}
        ]}]})");
    test::TempFolder::Write(folder.path() / "quit.json", R"([{"frame": 4, "step": "press", "path": "Canvas/Quit"}])");
    // The limit of 600 frames is far beyond the press at frame 4, so a quit that did nothing would
    // show up as a much larger frame count.
    const GameRun run = RunGame(folder.path(), {"--headless", "--frames", "600", "--data-dir",
                                                folder.data().string(), "--input", "quit.json"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Quit requested"), std::string::npos) << run.output;
    // Frames count from 1 and the one that asks to quit is still completed: a press at frame 4
    // gives 4 frames, not 3 or 5.
    EXPECT_NE(run.output.find("Ran 4 frames"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace
