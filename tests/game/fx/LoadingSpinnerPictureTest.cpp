// The loading screen's spinner as a player sees it on the way from the campaign map into a
// mission: at the bottom right of the picture a ring of dots whose brightest dot moves on while
// the scene loads.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/present/Presenter.h"
#include "engine/render/Screen.h"
#include "game/shell/GameController.h"
#include "tests/game/ui/ShippedGameRun.h"

namespace test {
namespace {

/// The spinner's square at the bottom right of a 1280 x 720 picture (96 reference pixels
/// scaled by 720 / 1080, 48 from the corner), as the bright pixels of each of its eight
/// sectors: which dot leads shows as a pattern.
std::vector<int> SpinnerPattern(const std::vector<uint8_t>& rgba, int w, int h) {
    const int size = 64, x0 = w - 32 - size, y0 = h - 32 - size;  // rows from the top
    std::vector<int> sectors(8, 0);
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            if ((p[0] + p[1] + p[2]) / 3 < 200) continue;
            const int qx = x < x0 + size / 2, qy = y < y0 + size / 2;
            const int diagonal = std::abs(x - (x0 + size / 2)) > std::abs(y - (y0 + size / 2));
            ++sectors[static_cast<size_t>(qx * 4 + qy * 2 + diagonal)];
        }
    return sectors;
}

TEST(LoadingSpinnerPicture, TheSpinnerTurnsWhileTheMissionLoads) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ShippedGameRun run;
    engine::PresenterOptions options;
    options.width = 1280;
    options.height = 720;
    options.visible = false;
    std::string error;
    auto presenter = engine::Presenter::Open(options, error);
    ASSERT_TRUE(presenter) << error;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    auto draw = [&] {
        presenter->PumpEvents(run.cw.world());
        run.cw.tw().Frame();
        presenter->Draw(run.cw.world());
        presenter->ReadPixels(rgba, w, h);
        return SpinnerPattern(rgba, w, h);
    };

    game::GameController::instance->LoadScene("mission_01", true, false);
    std::set<std::vector<int>> patterns;
    int loadingFrames = 0;
    for (int i = 0; i < 600 && engine::GameObject::Find("LoadingScreen(Clone)"); ++i) {
        const std::vector<int> p = draw();
        int lit = 0;
        for (int n : p) lit += n;
        if (lit > 0) patterns.insert(p);
        if (const char* folder = std::getenv("GUNWARD_TEST_PICTURES"); folder && loadingFrames == 3) {
            std::string e;
            presenter->SaveScreenshot(std::string(folder) + "/loading_spinner.png", e);
        }
        ++loadingFrames;
    }
    ASSERT_GT(loadingFrames, 0) << "the loading screen showed";
    EXPECT_GE(patterns.size(), 2u) << "the spinner's head moved in " << loadingFrames << " frames";
    run.RunUntilLoaded("mission_01");
}

}  // namespace
}  // namespace test
