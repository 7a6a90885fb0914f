// The shipped first mission drawn by the presenter at 1280 x 720 and at 1920 x 1080, read back
// by pixel probes. Each build marker shows its light build sign on a dark disc; a click where a
// marker is drawn opens the build menu, whose cannon tile shows the tower's picture and its cost,
// "BUY" light on a dark plate, and whose locked tiles show their lock and the word; in the
// gunner view the ready fire button carries no number and the selected weapon is the lit one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/present/Presenter.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/camera/CameraNavigator.h"
#include "game/combat/TowerSpawnerIndicator.h"
#include "game/combat/TowerSpawnerMenu.h"
#include "game/controls/ScreenIndicator.h"
#include "game/missions/MissionController.h"
#include "game/shell/TimeController.h"
#include "game/ui/hud/AbilityButton.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "game/ui/hud/WeaponList.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

using namespace game;

namespace {

struct Size {
    int w, h;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// All three channels must pass, so white and pale grey count but a saturated colour does not:
// (230, 180, 60) fails on blue here and passes Gold.
bool Light(const Rgb& c) {
    return c.r > 190 && c.g > 190 && c.b > 190;
}
bool Dark(const Rgb& c) {
    // Blue may go a little higher than red and green, so a bluish near-black plate still counts as
    // dark.
    return c.r < 80 && c.g < 80 && c.b < 90;
}
bool Gold(const Rgb& c) {
    return c.r > 200 && c.g > 150 && c.b < 150;
}

// Tests call Open, then Draw, then probe. The probes read the picture of the last Draw, so
// anything changed afterwards needs another Draw before it can be seen.
class HudPicture : public ::testing::TestWithParam<Size> {
protected:
    HudPicture() {
        // The final 0 keeps a driver already set in the environment. This has to run before Open,
        // where the presenter is started.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        test::PrepareShippedGame(cw);
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    }
    // This body runs before the members are destroyed, so the resets happen while the world still
    // exists. Both act on static state, which would otherwise carry over into the next test.
    ~HudPicture() override {
        TimeController::Reset();
        engine::Layers::ResetToDefaults();
    }
    // An ASSERT in a helper returns from that helper alone, so callers wrap Open, Draw and Click
    // in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Open() {
        engine::PresenterOptions options;
        options.width = GetParam().w;
        options.height = GetParam().h;
        options.visible = false;
        std::string error;
        presenter = engine::Presenter::Open(options, error);
        ASSERT_TRUE(presenter) << error;
        presenter->PumpEvents(cw.world());
        ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
        // Scene start-up gets forty frames before the first picture is drawn or a stage is
        // inspected.
        Frames(40);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            presenter->PumpEvents(cw.world());
            cw.tw().Frame();
        }
    }
    void Draw() {
        presenter->Draw(cw.world());
        // ReadPixels also reports the picture's size, which Up uses for clamping and indexing. The
        // two checks below make sure the test really runs at the size it is named after.
        presenter->ReadPixels(pixels, width, height);
        ASSERT_EQ(width, GetParam().w);
        ASSERT_EQ(height, GetParam().h);
    }
    /// The pixel at (x, y) from the bottom left.
    Rgb Up(float fx, float fy) const {
        // Fractions are cut off, and a point outside the picture reads the nearest edge pixel. A
        // rect hanging over the edge is therefore counted with repeated edge pixels rather than
        // read out of bounds.
        const int x = std::clamp(static_cast<int>(fx), 0, width - 1),
                  y = std::clamp(static_cast<int>(fy), 0, height - 1);
        // Rows are stored from the top with four bytes a pixel, while y counts from the bottom. At
        // 1280 x 720, Up(10, 0) reads row 719: (719 * 1280 + 10) * 4 = 3681320.
        const size_t i =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    /// The pixels of `rect` that pass `ink`.
    template <typename Ink>
    int Count(const engine::Rect& rect, Ink ink) const {
        int n = 0;
        // Both ends are cut to whole pixels and the far end is left out: x 10.6 with width 4.8
        // covers columns 10 to 14. A rect without area counts 0.
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
                n += ink(Up(x, y));
        return n;
    }
    /// A click as a person makes it: the pointer moved to the point, pressed, released.
    void Click(engine::Vector2 at) {
        // The script names absolute frames, so it starts at the one after the current. From frame
        // 100 the move is at 101, the press at 102 and the release at 103; the four frames run
        // below cover them with one to spare.
        const int64_t f = engine::Time::frameCount() + 1;
        const std::string x = std::to_string(static_cast<int>(at.x)),
                          y = std::to_string(static_cast<int>(at.y));
        const std::string text =
            "[{\"frame\": " + std::to_string(f) + ", \"step\": \"mouse move\", \"position\": [" + x + ", " +
            y + "]}, {\"frame\": " + std::to_string(f + 1) +
            ", \"step\": \"mouse down\", \"button\": 0}, {\"frame\": " + std::to_string(f + 2) +
            ", \"step\": \"mouse up\", \"button\": 0}]";
        auto script = engine::InputScript::Parse(text, "click");
        ASSERT_TRUE(script.ok()) << script.error().ToString();
        engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
        Frames(4);
    }
    // A null transform or one without a RectTransform gives a default Rect instead of a crash, so
    // the result of a failed Find can be passed straight in.
    static engine::Rect RectOf(const engine::Transform* t) {
        const auto* rt = t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        return rt ? rt->screenRect() : engine::Rect{};
    }
    static engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

    // Members are destroyed in reverse order, so the presenter goes before the world it draws.
    // Keep cw declared first.
    test::ContentWorld cw;
    std::unique_ptr<engine::Presenter> presenter;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_P(HudPicture, TheBuildMarkersSignAndTheMenusCannonCostBuyAndLocksCanBeSeen) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Draw());
    // The rects are copied out before the click, so the probes do not depend on the markers
    // staying as they are once the menu opens.
    std::vector<engine::Rect> buttons;
    for (TowerSpawnerIndicator* marker : engine::FindObjectsOfType<TowerSpawnerIndicator>())
        if (engine::Button* build = marker->buildButton(); build && build->gameObject().activeInHierarchy())
            buttons.push_back(RectOf(&build->transform()));
    ASSERT_EQ(buttons.size(), 3u);
    for (const engine::Rect& r : buttons) {
        const engine::Vector2 c = Centre(r);
        SCOPED_TRACE("marker at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_TRUE(Light(Up(c.x, c.y))) << "the build sign at the centre";
        // The probe sits off the centre along the diagonal, clear of the sign. For a button 100
        // wide and high it is 30 right and 30 up, about 42 from the centre, still inside a disc of
        // radius 50.
        EXPECT_TRUE(Dark(Up(c.x + r.width * 0.3f, c.y + r.height * 0.3f))) << "the disc around it";
    }

    // The first marker clicked where it is drawn: the menu, its cannon tile selected.
    ASSERT_NO_FATAL_FAILURE(Click(Centre(buttons[0])));
    Frames(40);
    ASSERT_NO_FATAL_FAILURE(Draw());
    auto* menu = engine::FindObjectsOfType<TowerSpawnerMenu>().empty()
                     ? nullptr
                     : engine::FindObjectsOfType<TowerSpawnerMenu>()[0];
    ASSERT_NE(menu, nullptr) << "the build menu opened";
    engine::Transform& area = *menu->transform().Find("Area");
    const engine::Transform* cannon = area.Find("Cannon");
    ASSERT_NE(cannon, nullptr);
    const engine::Rect icon = RectOf(cannon->Find("Icon"));
    // The next threshold scales with the icon's area, so a collapsed icon is caught here by its
    // size.
    ASSERT_GT(icon.width, 10.0f);
    EXPECT_GT(Count(icon, Light), icon.width * icon.height * 0.2f) << "the cannon tower's light body";
    // The band on green separates orange from the light body, whose green is above 190, and from
    // pure red, whose green is low.
    EXPECT_GT(Count(icon, [](const Rgb& c) { return c.r > 200 && c.g > 90 && c.g < 180 && c.b < 110; }), 10)
        << "the orange sight of the cannon's turret";
    const engine::Transform* value = cannon->Find("Cost/Value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->gameObject().GetComponent<engine::TextLabel>()->text, "1") << "the tower's cost";
    // The label's text alone does not prove that the digit was drawn; the gold pixels do.
    EXPECT_GT(Count(RectOf(value), Gold), 8) << "the cost's digit";
    // The limit of 150 is looser than Light's 190, so dimmer pixels at the edges of thin letters
    // count too.
    EXPECT_GT(
        Count(RectOf(cannon->Find("Cost")), [](const Rgb& c) { return c.r > 150 && c.g > 150 && c.b > 150; }),
        20)
        << "the word COST";
    const engine::Rect buy = RectOf(area.Find("BuyPanel/Label"));
    // Blue is left unlimited, so white and gold letters both count as ink.
    const int buyInk = Count(buy, [](const Rgb& c) { return c.r > 200 && c.g > 160; });
    const int buyPlate = Count(buy, Dark);
    EXPECT_GT(buyInk, 30) << "BUY's letters";
    // Comparing the two counts keeps the check independent of the picture size: letters on a plate
    // leave more dark pixels than lit ones.
    EXPECT_GT(buyPlate, buyInk) << "on a dark plate";
    for (const char* name : {"Gauss", "Freeze", "Mortar"}) {
        SCOPED_TRACE(name);
        const engine::Transform* tile = area.Find(name);
        ASSERT_NE(tile, nullptr);
        EXPECT_FALSE(tile->Find("Cost")->gameObject().activeSelf()) << "no cost on a locked tile";
        EXPECT_GT(Count(RectOf(tile->Find("Locked")),
                        [](const Rgb& c) { return c.r > 120 && c.g > 120 && c.b > 120; }),
                  15)
            << "the word LOCKED";
        EXPECT_GT(Count(RectOf(tile->Find("Icon")), [](const Rgb& c) { return c.r > 120 && c.g > 120; }), 20)
            << "the lock";
    }
}

TEST_P(HudPicture, TheReadyFireButtonShowsNoNumberAndTheSelectedWeaponIsTheLitOne) {
    ASSERT_NO_FATAL_FAILURE(Open());
    MissionController* mission = MissionController::instance.get();
    ASSERT_NE(mission, nullptr);
    engine::GameObject* canvas = engine::GameObject::Find("CanvasStage1");
    // Waits at most 600 frames, ten seconds at 60 a second. The button is looked up and pressed
    // anew in each pass, so it does not matter when it appears or starts to respond.
    for (int i = 0; i < 60 * 10 && mission->missionStage == MissionStage::Preparation; ++i) {
        engine::Transform* t = canvas ? canvas->transform().Find("StartWaveButton") : nullptr;
        if (auto* start = t ? t->gameObject().GetComponent<engine::Button>() : nullptr) start->Press();
        Frames(1);
    }
    GunnerCameraGui* gui = nullptr;
    // The view is fetched again in each pass because the navigator may not have one yet. Running
    // out of frames is not an error here; the assertion after the loop reports it.
    for (int i = 0; i < 60 * 10 && !(gui && gui->gameObject().activeInHierarchy()); ++i) {
        gui = CameraNavigator::instance ? CameraNavigator::instance->gunnerCameraGuiInstance() : nullptr;
        Frames(1);
    }
    ASSERT_TRUE(gui && gui->gameObject().activeInHierarchy());
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(Draw());
    AbilityButton* fire = gui->primaryAbilityButton.get();
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(fire->text(), nullptr);
    EXPECT_EQ(fire->text()->text, "");
    const engine::Rect button = RectOf(&fire->transform());
    const engine::Vector2 c = Centre(button);
    // The central 40 percent of each side, away from the rim: a 100 x 100 button at the origin
    // gives the rect (30, 30, 40, 40).
    const engine::Rect middle{c.x - button.width * 0.2f, c.y - button.height * 0.2f, button.width * 0.4f,
                              button.height * 0.4f};
    EXPECT_EQ(Count(middle, Light), 0) << "no digit on the button";
    // Red must be strong and well above blue. In a 40 x 40 middle more than 1440 of the 1600
    // pixels have to pass, so a dark veil or a number would fail it.
    EXPECT_GT(Count(middle, [](const Rgb& p) { return p.r > 150 && p.r > p.b + 60; }),
              middle.width * middle.height * 0.9f)
        << "the button's own colour";

    // The cannon, selected at the start, shows its gold rim; the rockets' slot stays veiled.
    WeaponList* list = gui->weaponList.get();
    // The laser's slot is listed too, but hidden: the first mission allows none of its guns.
    ASSERT_TRUE(list && list->itemCount() == 3);
    // Slot 2 is hidden, which leaves slots 0 and 1 for the rim comparison below.
    EXPECT_FALSE(list->ItemToggle(2)->gameObject().activeSelf());
    auto rim = [](const Rgb& p) { return p.r > 170 && p.g > 100 && p.g < 200 && p.b < 110; };
    const int selected = Count(RectOf(&list->ItemToggle(0)->transform()), rim);
    const int other = Count(RectOf(&list->ItemToggle(1)->transform()), rim);
    EXPECT_GT(selected, 40) << "the selected slot's rim";
    // The unselected slot must have less than a quarter of the rim pixels: with 200 on the
    // selected one, at most 49.
    EXPECT_LT(other * 4, selected) << "the other slot is the darker one";
}

// The name generator ends the test names in 1280x720 or 1920x1080, so a failure shows its size.
INSTANTIATE_TEST_SUITE_P(Sizes, HudPicture, ::testing::Values(Size{1280, 720}, Size{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
