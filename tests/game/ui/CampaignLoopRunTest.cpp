// The mission loop for a player, from boot: the campaign map's start button, the first mission
// won by its victory script (towers bought, the player's tower under the AI), the end panel's
// Continue twice (the unlock, then the map), and the map again with the mission's rating and the
// next mission open. Played in-process for what the panel and the map hold, and by the built
// game headless for its log, its save file (read by the independent peer) and its screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/missions/MissionController.h"
#include "game/ui/campaign/CampaignMapController.h"
#include "game/ui/kit/ImageAnimator.h"
#include "game/ui/menus/MissionStatePresenter.h"
#include "tests/engine/integration/GameRun.h"
#include "tests/engine/integration/Screenshot.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/ui/ShippedGameRun.h"
#include "tests/game/shell/SaveFilePeerRead.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

const fs::path kSource = GUNWARD_SOURCE_DIR;
// The in-process test and the built-game test play this same input script. Its timing decides
// which screen is up at a given frame, so the frame counts in both tests depend on it.
const fs::path kVictory = kSource / "tests/scripts/start_scene_mission_01_victory.json";

// The lines of the loop, in the order the log must hold them.
const std::vector<std::string> kLoopLines = {
    "SceneLoaded 'Loading'",  "SceneLoaded 'start_scene'", "SceneLoaded 'Loading'",
    "SceneLoaded 'mission_01'", "SetVictoryGameState",
    "[Saved Games] Saving to file. There are 1 missions complete.", "SceneLoaded 'Loading'",
    "SceneLoaded 'start_scene'"};

// Plays the whole loop in one process. The script does all the clicking; the test only advances
// frames and polls, and each wait is capped so that a stalled loop ends in a failed check and not
// a hang.
TEST(CampaignLoop, TheVictoryScriptWinsTheFirstMissionFromTheMapAndLeadsBackToItsRatingAndTheNextMission) {
    test::ShippedGameRun run(kVictory);
    ASSERT_NE(run.script, nullptr);
    MissionStatePresenter* panel = nullptr;
    // The controller and its panel are looked up again after each frame, because both stay null
    // until the mission scene is up. If the cap is reached with no panel, the null check below
    // reports it; a panel that exists but was never shown fails the comparison with 1.
    for (int frame = 0; frame < 6000 && !(panel && panel->shown()); ++frame) {
        run.cw.tw().Frame();
        MissionController* mission = MissionController::instance.get();
        panel = mission ? mission->missionStatePresenter.get() : nullptr;
    }
    // Checked before the panel, so that a script that broke off reports its own error rather than
    // a missing panel.
    ASSERT_FALSE(run.script->failed()) << run.script->error();
    ASSERT_NE(panel, nullptr) << "the mission did not end";
    MissionController* mission = MissionController::instance.get();
    ASSERT_EQ(panel->shown(), 1);
    ASSERT_EQ(panel->missionState(), MissionState::Victory);
    EXPECT_EQ(panel->starCount(), mission->missionDefinition->GetStarCount());
    // Copied out of the panel because the map is checked after the mission scene has been left.
    // The range checks that follow also guard the lookup of the rating sprite, which uses stars -
    // 1 as an index into three entries.
    const int stars = panel->starCount();
    ASSERT_GE(stars, 1);
    ASSERT_LE(stars, 3);
    EXPECT_EQ(panel->finalScore(), mission->playerScore);
    run.cw.tw().Frames(150);  // the stars light and the score counts up
    EXPECT_EQ(panel->_finalScoreAnimator->richText()->text, std::to_string(mission->playerScore));
    // A star counts as lit only when it is almost fully opaque, so one still fading in is left
    // out. The cast is unchecked and relies on each animator of this row being an ImageAnimator.
    int lit = 0;
    for (const auto& star : panel->_starRewardMultiAnimator->animators())
        if (static_cast<ImageAnimator*>(star.get())->image()->color.a > 0.99f) ++lit;
    EXPECT_EQ(lit, panel->starCount());
    // The script's first Continue swaps the score for the unlocks. On a timeout the loop just
    // ends, and the check on the current panel fails.
    for (int frame = 0; frame < 600 && !panel->_unlocksRootTransform->gameObject().activeSelf(); ++frame)
        run.cw.tw().Frame();
    EXPECT_EQ(panel->currentPanel(), panel->_unlocksRootTransform.get()) << "the first win's rocket gun";
    EXPECT_NE(panel->_unlocksTextAnimator->richText()->text.find("Rockets"), std::string::npos);
    // The second Continue leaves the mission. Past this point the panel and mission pointers are
    // not used again, since they belong to the scene being unloaded.
    for (int frame = 0; frame < 600 && engine::SceneManager::GetActiveScene().name() != "Loading"; ++frame)
        run.cw.tw().Frame();
    run.RunUntilLoaded("start_scene");
    ASSERT_FALSE(run.script->failed()) << run.script->error();

    std::vector<std::string> messages;
    for (const auto& r : run.cw.log().records()) messages.push_back(r.message);
    // The cursor only moves forward, so the expected lines must occur in this order, while other
    // messages may lie between them. The three 'Loading' lines therefore need three separate
    // records, one for each scene change.
    size_t at = 0;
    for (const std::string& line : kLoopLines) {
        while (at < messages.size() && messages[at] != line) ++at;
        // Reaching the end of the messages means that this line was not found after the previous
        // match.
        ASSERT_LT(at, messages.size()) << "'" << line << "' after the lines before it";
        ++at;
    }
    // The map: mission_01 rated by its stars, mission_02 open and selected.
    CampaignMapController* map = CampaignMapController::instance.get();
    ASSERT_NE(map, nullptr);
    const MissionList& list = *map->planetOverviewGuiMissionList;
    ASSERT_EQ(list.missionCount(), 2u);
    // Ordered by star count: one star gives index 0, the bronze sprite, and three stars give index
    // 2, the gold one.
    const std::string ratings[] = {list.bronzeSprite, list.silverSprite, list.goldSprite};
    EXPECT_EQ(static_cast<engine::Image*>(list.ToggleAt(0)->targetGraphic.get())->sprite,
              ratings[static_cast<size_t>(stars - 1)]);
    EXPECT_FALSE(map->allMissions()[1]->isLocked());
    EXPECT_EQ(map->GetSelectedMission(), map->allMissions()[1].get());
}

// A screenshot with a search over a box of pixels. Callers compare the width with the expected one
// before probing, because Any does no bounds check of its own.
struct Picture : test::Screenshot {
    explicit Picture(const fs::path& file) : Screenshot(Load(file)) {}
    // Whether some pixel of the box (pixels from the top left) satisfies `is`.
    bool Any(int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& is) const {
        // Both corners are included, so a box from (700, 100) to (712, 115) covers 13 by 16
        // pixels. The search stops at the first match, and a box with its corners swapped matches
        // nothing.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const unsigned char* c = At(x, y);
                if (is(c[0], c[1], c[2])) return true;
            }
        return false;
    }
};

// The low limit on blue is what keeps white text from passing as gold; Ink asks for all three
// channels to be high instead.
bool Gold(int r, int g, int b) { return r > 200 && g > 150 && b < 90; }
bool Ink(int r, int g, int b) { return r > 215 && g > 215 && b > 215; }

// Runs the built game with its data kept in the given folder. The window size is fixed because the
// probe boxes in the tests are pixel positions in a 1440x810 picture; the caller adds the run's
// length and input through `more`.
test::GameRun RunBuilt(const test::TempFolder& folder, const std::vector<std::string>& more, const fs::path& shot) {
    std::vector<std::string> args{"--headless", "--data-dir", folder.data().string(), "--size", "1440x810",
                                  "--screenshot", shot.string()};
    args.insert(args.end(), more.begin(), more.end());
    return test::RunGame(kSource, args);
}

// Two runs of the same script differ in where they stop: at frame 5180 the end panel is on screen,
// at frame 5500 the map is back. Each run yields one screenshot, hence the two runs.
TEST(CampaignLoopRun, TheVictoryScriptFromBootLogsTheLoopInOrderAndLeavesTheRecordThePeerReads) {
    test::TempFolder folder;
    const fs::path panelShot = folder.path() / "panel.png";
    const test::GameRun won = RunBuilt(folder, {"--frames", "5180", "--input", kVictory.string()}, panelShot);
    ASSERT_EQ(won.status, 0) << won.output;
    const Picture panel(panelShot);
    ASSERT_EQ(panel.w, 1440) << "no readable screenshot";
    EXPECT_TRUE(panel.Any(690, 180, 750, 250, [](int r, int g, int b) { return g > 120 && r < 60 && b < 100; }))
        << "the victory badge";
    EXPECT_TRUE(panel.Any(600, 345, 640, 375, Gold)) << "the first star lit";
    // Absence of gold alone would also hold if the star were not drawn at all, so the next check
    // looks for its dark, slightly blue fill in the same box.
    EXPECT_FALSE(panel.Any(795, 340, 835, 380, Gold)) << "the last star dark";
    EXPECT_TRUE(panel.Any(795, 340, 835, 380, [](int r, int g, int b) { return r > 40 && r < 70 && b > r + 5; }))
        << "the last star drawn dark";
    EXPECT_TRUE(panel.Any(680, 465, 760, 495, Ink)) << "the score";

    // A fresh data folder lets the second run start without anything the first one saved, so the
    // log line about 1 complete mission and the peer's count come from this run alone.
    test::TempFolder again;
    const fs::path mapShot = again.path() / "map.png";
    const test::GameRun run = RunBuilt(again, {"--frames", "5500", "--input", kVictory.string()}, mapShot);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    size_t at = 0;
    for (const std::string& line : kLoopLines) {
        // The prefix and the line break make the match cover the message to its end. The search
        // resumes one character past the last match, so no output line is counted twice.
        at = run.output.find("[info] " + line + "\n", at);
        ASSERT_NE(at, std::string::npos) << "'" << line << "' after the lines before it\n" << run.output;
        ++at;
    }
    const Picture map(mapShot);
    ASSERT_EQ(map.w, 1440) << "no readable screenshot";
    // Red between 150 and 215 tells the rated plate from the open one, which the first-view test
    // finds by strong blue with red under 90.
    EXPECT_TRUE(map.Any(700, 100, 712, 115, [](int r, int g, int b) { return r > 150 && r < 215 && b < r + 30; }))
        << "mission_01's rating plate";
    EXPECT_TRUE(map.Any(708, 188, 732, 215, Ink)) << "mission_02's number";
    EXPECT_TRUE(map.Any(960, 710, 1210, 760, Gold)) << "the start button";
    EXPECT_TRUE(map.Any(380, 380, 520, 520, Gold)) << "the marker on the planet";

    // The peer reads the won mission's record from the data folder.
    const test::SaveFilePeerRead peer = test::ReadWithSaveFilePeer(again.data() / "savedGame.pp");
    ASSERT_EQ(peer.run.status, 0) << peer.run.output;
    EXPECT_EQ(peer.missions, "missions 1");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // the fields after the two names are left unchecked.
    EXPECT_EQ(peer.firstRecord.rfind("record mission_01 mission_01 ", 0), 0u) << peer.firstRecord;
}

TEST(CampaignLoopRun, TheMapsFirstViewAndTheEndPanelAfterADefeatByTheirPixels) {
    test::TempFolder folder;
    const fs::path mapShot = folder.path() / "map.png";
    // With no input script the game stays on the map it boots to, and 100 frames are enough to
    // have it drawn.
    const test::GameRun boot = RunBuilt(folder, {"--frames", "100"}, mapShot);
    ASSERT_EQ(boot.status, 0) << boot.output;
    EXPECT_EQ(boot.output.find("[error]"), std::string::npos) << boot.output;
    const Picture map(mapShot);
    ASSERT_EQ(map.w, 1440) << "no readable screenshot";
    EXPECT_TRUE(map.Any(960, 710, 1210, 760, Gold)) << "the start button";
    EXPECT_TRUE(map.Any(690, 90, 750, 150, [](int r, int g, int b) { return b > 150 && r < 90; }))
        << "mission_01's open plate";
    EXPECT_TRUE(map.Any(705, 100, 735, 140, Ink)) << "mission_01's number";

    const fs::path endShot = folder.path() / "end.png";
    // Limited by seconds instead of frames, and started in the folder the boot run used.
    const test::GameRun lost =
        RunBuilt(folder, {"--seconds", "240", "--input", (kSource / "tests/scripts/start_scene_mission_01_defeat.json").string()},
            endShot);
    ASSERT_EQ(lost.status, 0) << lost.output;
    EXPECT_NE(lost.output.find("SetDefeatGameState"), std::string::npos) << lost.output;
    const Picture end(endShot);
    ASSERT_EQ(end.w, 1440);
    EXPECT_TRUE(end.Any(650, 150, 790, 285, [](int r, int g, int b) { return r > 140 && g < 60 && b < 60; }))
        << "the defeat badge";
    // The box spans the whole star row, including both star boxes probed after the victory, so a
    // single gold pixel in it fails the test.
    EXPECT_FALSE(end.Any(580, 320, 860, 400, Gold)) << "no star lit";
    EXPECT_TRUE(end.Any(600, 280, 840, 320, [](int r, int g, int b) { return r > 200 && g < 140; }))
        << "the defeat title";
}

}  // namespace
