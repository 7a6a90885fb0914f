// The glass pane as a player meets it in the second mission: the wave started, the gunner view
// in place, the pane stands tinted before the camera 12 s into the conflict; a click on the fire
// button shatters it, and two seconds later its fragments lie on the ground below it. Pictures of the built
// game, compared with one taken before the pane appeared. The tower comes out of the wave's cut
// scene with its trigger let go: nothing but the click fires at the pane.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/engine/integration/GameRun.h"
#include "tests/engine/integration/Screenshot.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

const char* kScript = "tests/scripts/mission_02_glass_pane.json";

struct GameShot {
    test::Screenshot picture;
    std::string output;
};

GameShot Play(int frames) {
    test::TempFolder folder;
    const std::filesystem::path shot = folder.path() / "shot.png";
    const test::GameRun run =
        test::RunGame(GUNWARD_SOURCE_DIR, {"--headless", "--scene", "mission_02", "--input", kScript,
                                           "--frames", std::to_string(frames), "--screenshot", shot.string(),
                                           "--data-dir", folder.data().string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    return {test::Screenshot::Load(shot), run.output};
}

// The share of a rectangle (columns x0..x1, rows y0..y1 from the top) where `p` differs from
// the picture without the pane.
double Tinted(const test::Screenshot& p, const test::Screenshot& clear, int x0, int x1, int y0, int y1) {
    int n = 0, tinted = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* a = p.At(x, y);
            const unsigned char* b = clear.At(x, y);
            ++n;
            tinted += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
        }
    return n ? static_cast<double>(tinted) / n : 0.0;
}

TEST(GlassPaneRun, AShotShattersThePaneAndItsFragmentsFall) {
    const GameShot clear = Play(700);   // the gunner view before the pane shows
    const GameShot shown = Play(1000);  // the pane 40 m ahead, the shot not fired
    const GameShot broken =
        Play(1121);  // two seconds after the click: the shell flew 0.4 s, the fragments fell from rest
    ASSERT_GT(clear.picture.w, 0);
    ASSERT_GT(shown.picture.w, 0);
    ASSERT_GT(broken.picture.w, 0);
    EXPECT_EQ(shown.output.find("Breakable surface"), std::string::npos);
    const size_t line = broken.output.find("Breakable surface 'GlassPane' broke into ");
    ASSERT_NE(line, std::string::npos) << broken.output;
    const int fragments = std::atoi(broken.output.c_str() + line + 41);
    EXPECT_GE(fragments, 2);
    EXPECT_NE(broken.output.find("fragments, mass 20 -> ", line), std::string::npos);

    // The pane's rectangle in the 1280 x 720 picture, and the ground at its foot: the gunner
    // view takes over the turret where the cut scene's AI left it, looking over the pane's
    // foot to the horizon, so the shards come to rest well below its lower edge (beside and
    // behind the barrel, under the hover cars' bars).
    const double before = Tinted(shown.picture, clear.picture, 597, 684, 333, 388);
    const double belowBefore = Tinted(shown.picture, clear.picture, 585, 695, 503, 538);
    const double belowAfter = Tinted(broken.picture, clear.picture, 585, 695, 503, 538);
    // The camera's bloom and vignette soften the pane's rim a little.
    EXPECT_GE(before, 0.85) << "the tinted pane before the camera";
    // The shards lie on the ground at the pane's foot, below its former lower edge.
    EXPECT_GT(belowAfter, belowBefore + 0.1) << "tint below the pane: the fragments";
}

}  // namespace
