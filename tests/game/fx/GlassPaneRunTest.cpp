// The glass pane as a player meets it in the second mission: the wave started, the gunner view
// in place, the pane stands tinted before the camera 12 s into the conflict; a click on the fire
// button shatters it, a second later its fragments have fallen out of most of its place, and
// two seconds later they lie on the ground below it. Pictures of the built game, compared with
// one taken before the pane appeared. The tower comes out of the wave's cut
// scene with its trigger let go: nothing but the click fires at the pane.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/LayerMask.h"
#include "engine/input/InputScript.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/fx/BreakableSurface.h"
#include "tests/engine/integration/GameRun.h"
#include "tests/engine/integration/Screenshot.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ShippedGame.h"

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
    // One second after the click. The shell flies 0.4 s to the pane 40 m ahead and breaks it
    // in frame 1025; the fragments fall from rest (the blast pushes no glass), about 2 m of
    // the pane's 4 m by then: a little more than half of its place is clear.
    const GameShot falling = Play(1061);
    const GameShot broken = Play(1121);  // two seconds after the click: on the ground at the pane's foot
    ASSERT_GT(clear.picture.w, 0);
    ASSERT_GT(shown.picture.w, 0);
    ASSERT_GT(falling.picture.w, 0);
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
    const double after = Tinted(falling.picture, clear.picture, 597, 684, 333, 388);
    const double belowBefore = Tinted(shown.picture, clear.picture, 585, 695, 503, 538);
    const double belowAfter = Tinted(broken.picture, clear.picture, 585, 695, 503, 538);
    // The gunner's reticle lies over the pane's middle in both pictures: its pixels (about a
    // tenth of the rectangle) show no difference.
    EXPECT_GE(before, 0.85) << "the tinted pane before the camera";
    EXPECT_LT(after, 0.5) << "the fragments falling out of the pane's place";
    // The shards lie on the ground at the pane's foot, below its former lower edge.
    EXPECT_GT(belowAfter, belowBefore + 0.1) << "tint below the pane: the fragments";
}

// The same run in process, as the game plays it headless (fixed frames, the fixed seed), reading
// the bodies: every fragment the break line counts lies on the ground 5 s after the shot.
TEST(GlassPaneRun, EveryFragmentLiesOnTheGroundFiveSecondsAfterTheShot) {
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    engine::Random::InitState(0);
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission_02"));
    auto script = engine::InputScript::Load(std::filesystem::path(GUNWARD_SOURCE_DIR) / kScript);
    ASSERT_TRUE(script.ok()) << script.error().ToString();
    auto& player = engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
    engine::RenderSystem& screen = engine::RenderSystem::Of(cw.world());
    auto frame = [&] {
        screen.screenWidth = 1280;  // the picture's size, as the headless run lays out
        screen.screenHeight = 720;
        cw.tw().Frame();
    };
    for (int i = 1; i <= 1000; ++i) frame();
    ASSERT_FALSE(player.failed()) << player.error();
    auto panes = engine::FindObjectsOfType<game::BreakableSurface>();
    ASSERT_EQ(panes.size(), 1u) << "the pane stands, unbroken";
    const float paneBottom = panes[0]->meshRenderer()->bounds().min().y;

    for (int i = 0; i < 300; ++i) frame();  // 5 s after the click
    ASSERT_FALSE(player.failed()) << player.error();
    int broke = -1;
    for (const auto& r : cw.log().records())
        if (const size_t at = r.message.find("' broke into "); at != std::string::npos)
            broke = std::atoi(r.message.c_str() + at + 13);
    ASSERT_GE(broke, 2) << "the break line";
    const int terrain = engine::LayerMask::GetMask({"Terrain"});
    int resting = 0;
    for (game::BreakableSurface* fragment : engine::FindObjectsOfType<game::BreakableSurface>()) {
        SCOPED_TRACE(fragment->gameObject().name);
        ASSERT_FALSE(fragment->broken());
        engine::Rigidbody* body = fragment->rigidbody();
        ASSERT_TRUE(body && !body->isKinematic()) << "a falling body";
        const engine::Bounds box = fragment->meshRenderer()->bounds();
        engine::RaycastHit ground;
        ASSERT_TRUE(engine::Physics::Raycast(box.center + engine::Vector3(0, 20, 0),
                                             engine::Vector3(0, -1, 0), ground, 100.0f, terrain))
            << "ground below the fragment";
        EXPECT_LT(box.min().y, ground.point.y + 0.3f) << "on the ground, not above it";
        EXPECT_LT(box.max().y, paneBottom) << "below where the pane stood";
        EXPECT_LT(glm::length(body->velocity()), 0.5f) << "at rest";
        ++resting;
    }
    EXPECT_EQ(resting, broke) << "a body for every fragment the line counts";
}

}  // namespace
