// The shipped menu as a person meets it: drawn by the presenter at the window's size, read back
// by pixel probes and worked with mouse steps at the places where its controls are drawn.

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputMapping.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/present/Presenter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/shell/AchievementsPage.h"
#include "game/controls/ControllerConnectionConfirmationDialog.h"
#include "game/controls/JoystickController.h"
#include "game/shell/GameController.h"
#include "game/shell/GameControllerRecurrent.h"
#include "game/shell/Options.h"
#include "game/shell/services/CloudSavedGamesDialogController.h"
#include "game/shell/services/SocialManager.h"
#include "game/ui/campaign/CampaignMapController.h"
#include "game/ui/campaign/CampaignMapUnlockDetailsDialog.h"
#include "game/ui/menus/MapControlsView.h"
#include "game/ui/menus/Menu.h"
#include "tests/engine/present/PresentFixture.h"
#include "tests/game/ui/ShippedGameRun.h"

namespace test {
namespace {

using engine::Color;
using engine::Vector2;

// The window size in pixels, and the parameter the MenuScreenshot tests run with.
struct Size {
    int w, h;
};

// The shipped game booted to the map, drawn in a hidden window of `size` after every frame.
class Picture {
public:
    // The game is booted first, with the given preferences as JSON text, and the window is opened
    // afterwards to draw the world that then exists.
    explicit Picture(Size size, const std::string& prefsJson = {}) : run({}, prefsJson) {
        // The final 0 leaves a driver already set in the environment alone. The variable has to be
        // in place before the presenter opens, since SDL reads it when its video part starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::PresenterOptions options;
        options.width = size.w;
        options.height = size.h;
        options.visible = false;
        std::string error;
        presenter = engine::Presenter::Open(options, error);
        EXPECT_TRUE(presenter) << error;
        // The first frames also fill pixels, width and height. Before them there is no picture for
        // At to index.
        Frames(5);
    }

    engine::World& world() { return run.cw.world(); }
    // The order matters: window events go in, the game advances, the result is drawn and then read
    // back. A probe therefore shows the last frame that was run, and a change made after it
    // becomes visible only with another call.
    void Frame() {
        presenter->PumpEvents(world());
        run.cw.tw().Frame();
        presenter->Draw(world());
        presenter->ReadPixels(pixels, width, height);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Push(const engine::InputEvent& e) { engine::InputSystem::Of(world()).Push(e); }
    // Each step of the click has its own frame: the pointer first arrives over the control, then
    // the button goes down, then up. The last two frames let the control react and the new picture
    // be drawn before anything is probed.
    void Click(Vector2 at) {
        Push(engine::InputEvent::MouseMove(at, {0.0f, 0.0f}));
        Frame();
        Push(engine::InputEvent::MouseButton(0, true));
        Frame();
        Push(engine::InputEvent::MouseButton(0, false));
        Frames(2);
    }
    void Drag(Vector2 from, Vector2 to) {
        Push(engine::InputEvent::MouseMove(from, {0.0f, 0.0f}));
        Frame();
        Push(engine::InputEvent::MouseButton(0, true));
        Frame();
        // Five equal steps, the last of which lands exactly on the target. A drag from 0.85 to
        // 0.25 of a slider stops at 0.73, 0.61, 0.49, 0.37 and 0.25, and each move reports a fifth
        // of the way as its delta.
        for (int i = 1; i <= 5; ++i) {
            const Vector2 at = from + (to - from) * (static_cast<float>(i) / 5.0f);
            Push(engine::InputEvent::MouseMove(at, (to - from) * 0.2f));
            Frame();
        }
        Push(engine::InputEvent::MouseButton(0, false));
        Frames(2);
    }

    // Points count y upwards from the bottom, while the pixel rows start at the top, so the row is
    // flipped; each pixel takes four bytes. In a 1280x720 picture the point (10, 0) lies in row
    // 719, at byte (719 * 1280 + 10) * 4 = 3681320. The point has to be inside the picture, as no
    // check is made here.
    Color At(Vector2 p) const {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const size_t i =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        // The stored alpha is ignored and reported as 1, so a comparison depends on the visible
        // colour alone.
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
    }
    // Pixels brighter than `level` inside the rectangle: the ink of light text on a dark panel.
    int Ink(const engine::Rect& r, float level = 0.75f) const {
        // Pixels outside the window are skipped before At is called, so a rectangle that is partly
        // or wholly off screen counts just the part that can be seen.
        int ink = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (x >= 0 && y >= 0 && x < width && y < height)
                    ink += At({float(x), float(y)}).grayscale() > level;
        return ink;
    }

    game::Menu& menu() { return *game::GameController::instance->recurrentInstance()->canvasMenuInstance(); }
    engine::GameObject& Object(engine::Transform& root, const char* path) {
        engine::Transform* t = root.Find(path);
        if (!t) ADD_FAILURE() << "no " << path;
        return t->gameObject();
    }
    engine::Rect RectOf(engine::GameObject& go) {
        // The rectangle is in the same coordinates that At reads and Click points at, so one point
        // serves both to probe a control and to press it.
        return go.GetComponent<engine::RectTransform>()->screenRect();
    }
    engine::Rect MenuRect(const char* path) { return RectOf(Object(menu().transform(), path)); }
    // A point at fractions (fx, fy) of the rectangle.
    static Vector2 In(const engine::Rect& r, float fx = 0.5f, float fy = 0.5f) {
        // The fractions are not clamped. A value below 0 or above 1 gives a point beside the
        // rectangle, which is how the ground next to a button is probed.
        return {r.x + r.width * fx, r.y + r.height * fy};
    }
    bool OnScreen(const engine::Rect& r) const {
        // The half pixel of slack on the far edges lets a rectangle that ends on the window's
        // border pass despite rounding.
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= width + 0.5f && r.y + r.height <= height + 0.5f;
    }

    // The menu button of the map, clicked where it is drawn, and the menu's fade.
    void OpenMenu() {
        engine::GameObject* button = engine::GameObject::Find("MenuButton");
        ASSERT_NE(button, nullptr);
        Click(In(RectOf(*button)));
        Frames(25);
        ASSERT_TRUE(menu().gameObject().activeInHierarchy()) << "the menu opened";
    }

    // Members are destroyed in reverse order, so the presenter goes before the game whose world it
    // draws. Keep the run declared ahead of it.
    ShippedGameRun run;
    std::unique_ptr<engine::Presenter> presenter;
    std::vector<uint8_t> pixels;
    // Set by ReadPixels along with the pixels, so At, Ink and OnScreen work with the size of the
    // picture actually read back, not the size asked for.
    int width = 0, height = 0;
};

// Gold marks a chosen toggle, the filled part of a slider and the menu's buttons alike, so a probe
// tells something only together with the place it is taken at.
const Color kGold(0.95f, 0.75f, 0.2f);
const Color kChoiceOff(0.55f, 0.62f, 0.7f);
const Color kTrack(0.22f, 0.27f, 0.33f);

// A file that cannot be opened gives an empty string, which then fails the search for a setting in
// it.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture holds no state of its own and only carries the window size. Each test builds its own
// Picture from GetParam().
class MenuScreenshot : public ::testing::TestWithParam<Size> {};

// Every setting is drawn with its name and its choices where it stands, the volumes as sliders;
// a drag and a click change the settings, and closing the menu puts them on disk, where the
// next start finds them.
TEST_P(MenuScreenshot, TheOptionsAreDrawnChangedByTheMouseAndKeptAcrossARestart) {
    // Declared outside the block so that the text outlives the first game, which is torn down at
    // the block's end before the second one starts.
    std::string prefs;
    {
        Picture p(GetParam());
        p.OpenMenu();
        const char* groups[] = {"Options/Resolution",     "Options/TextureQuality",
                                "Options/PostProcessing", "Options/WaterReflections",
                                "Options/FrameRateLimit", "Options/JoystickVisibility",
                                "Options/JoystickMode"};
        const char* names[] = {
            "Options/SfxVolumeLabel",      "Options/MusicVolumeLabel",        "Options/ResolutionLabel",
            "Options/TextureQualityLabel", "Options/PostProcessingLabel",     "Options/WaterReflectionsLabel",
            "Options/FrameRateLimitLabel", "Options/JoystickVisibilityLabel", "Options/JoystickModeLabel"};
        for (const char* name : names) {
            const engine::Rect r = p.MenuRect(name);
            EXPECT_TRUE(p.OnScreen(r)) << name;
            EXPECT_GT(p.Ink(r), 20) << name << ": its text is drawn";
        }
        for (const char* group : groups) {
            engine::GameObject& g = p.Object(p.menu().transform(), group);
            // Counts the toggles that are on, as a group is a choice of one: neither none nor two
            // may show as chosen.
            int on = 0;
            for (engine::Toggle* t : g.GetComponentsInChildren<engine::Toggle>(true)) {
                const engine::Rect r = p.RectOf(t->gameObject());
                ASSERT_TRUE(p.OnScreen(r)) << group << "/" << t->gameObject().name;
                // Near the left edge, clear of the choice's centred text.
                EXPECT_TRUE(Near(p.At(p.In(r, 0.04f, 0.5f)), t->isOn() ? kGold : kChoiceOff))
                    << group << "/" << t->gameObject().name;
                on += t->isOn();
            }
            EXPECT_EQ(on, 1) << group << ": one choice shows as chosen";
        }
        const engine::Rect defaults = p.MenuRect("Options/DefaultOptions");
        EXPECT_TRUE(p.OnScreen(defaults));
        EXPECT_TRUE(Near(p.At(p.In(defaults, 0.03f)), kGold)) << "the restore-defaults button";
        // The stored value beside each group: 60 FPS by default.
        EXPECT_EQ(p.Object(p.menu().transform(), "Options/FrameRateLimit/Value")
                      .GetComponent<engine::TextLabel>()
                      ->text,
                  "60 FPS");

        // The sound-effects slider, filled to 0.9 of its track.
        const engine::Rect sfx = p.MenuRect("Options/SfxVolume");
        // With the volume at 0.9 the middle of the track lies in the fill and 0.97 lies beyond it.
        // After the drag to 0.25 the middle must have turned to track colour, while 0.1 is still
        // filled.
        EXPECT_TRUE(Near(p.At(p.In(sfx, 0.5f)), kGold)) << "filled";
        EXPECT_TRUE(Near(p.At(p.In(sfx, 0.97f)), kTrack)) << "the rest of the track";
        p.Drag(p.In(sfx, 0.85f), p.In(sfx, 0.25f));
        EXPECT_NEAR(game::Options::sfxVolume(), 0.25f, 0.02f);
        // The slider keeps the focus after the drag, which lightens its track a little.
        EXPECT_TRUE(Near(p.At(p.In(sfx, 0.5f)), kTrack, 0.06f)) << "the fill follows the drag";
        EXPECT_TRUE(Near(p.At(p.In(sfx, 0.1f)), kGold));

        const engine::Rect fps30 = p.MenuRect("Options/FrameRateLimit/30FPS");
        p.Click(p.In(fps30));
        EXPECT_EQ(game::Options::frameRateLimit(), game::FrameRateLimit::Low);
        EXPECT_TRUE(Near(p.At(p.In(fps30, 0.04f)), kGold));
        // Choosing 30 FPS has to switch the former choice off as well, so both toggles of the
        // group are probed.
        EXPECT_TRUE(Near(p.At(p.In(p.MenuRect("Options/FrameRateLimit/60FPS"), 0.04f)), kChoiceOff));
        EXPECT_EQ(p.Object(p.menu().transform(), "Options/FrameRateLimit/Value")
                      .GetComponent<engine::TextLabel>()
                      ->text,
                  "30 FPS");

        p.Click(p.In(p.MenuRect("Panel/ContinueButton")));
        p.Frames(25);
        EXPECT_FALSE(p.menu().gameObject().activeSelf());
        // The file is read while the first game is still alive, so what it holds was written by
        // closing the menu and not by the game's shutdown.
        prefs = ReadFile(engine::Paths::persistentDataPath() / "prefs.json");
        EXPECT_NE(prefs.find("frame_rate_limit"), std::string::npos)
            << "flushed when the page closed: " << prefs;
    }

    // The saved text is handed to the second game as its starting preferences, so the changed
    // values found there show that they survived by way of the file.
    Picture again(GetParam(), prefs);
    EXPECT_NEAR(game::Options::sfxVolume(), 0.25f, 0.02f);
    EXPECT_EQ(game::Options::frameRateLimit(), game::FrameRateLimit::Low);
    again.OpenMenu();
    const engine::Rect sfx = again.MenuRect("Options/SfxVolume");
    // The kept volume of 0.25 puts 0.1 inside the fill and 0.5 outside it, so the two probes
    // together bracket the slider's value.
    EXPECT_TRUE(Near(again.At(again.In(sfx, 0.1f)), kGold));
    EXPECT_TRUE(Near(again.At(again.In(sfx, 0.5f)), kTrack)) << "the slider shows the kept volume";
    EXPECT_TRUE(Near(again.At(again.In(again.MenuRect("Options/FrameRateLimit/30FPS"), 0.04f)), kGold));
}

// The controls page lists the gunner's actions with what the pad and the keys bind when it
// opens, every row on screen, and its back button returns to the menu. It is reached only with a
// controller in use.
TEST_P(MenuScreenshot, TheControlsPageListsTheInputMapsBindingsAndLeadsBack) {
    Picture p(GetParam());
    // A binding changed in the map before the page opens shows on it.
    engine::InputPlayer& player = engine::InputMapping::Current().player();
    engine::ControllerMap* keys = player.GetMap(engine::ControllerType::Keyboard, "Gunner Camera");
    ASSERT_NE(keys, nullptr);
    // The keyboard bindings are edited in place, so the player is told of the change by a separate
    // call afterwards. The Zoom row below expects the new key X.
    for (engine::ActionElementMap& b : keys->bindings)
        if (b.action == "Toggle Zoom") b.element = "X";
    player.NotifyBindingsChanged();
    p.OpenMenu();
    // This first click comes with no controller connected. The instance must still be null after
    // it, so opening the menu does not create the page either.
    p.Click(p.In(p.MenuRect("Panel/ControlsButton")));
    EXPECT_EQ(p.menu().mapControlsViewInstance(), nullptr) << "no controller: the button does nothing";
    // Connecting a pad brings up a question, and the pad counts as in use only once it is answered
    // with yes. The answer is given by a direct call, because this test is about the page behind
    // the button.
    p.Push(engine::InputEvent::ControllerConnect(4, "Pad"));
    p.Frames(2);
    auto* question = engine::FindObjectOfType<game::ControllerConnectionConfirmationDialog>(true);
    ASSERT_NE(question, nullptr);
    question->OnYesButtonClick();
    p.Frames(40);
    p.Click(p.In(p.MenuRect("Panel/ControlsButton")));
    p.Frames(2);
    game::MapControlsView* page = p.menu().mapControlsViewInstance();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->gameObject().activeInHierarchy());

    // One expected line of the page: the action's label, then its keyboard and mouse bindings,
    // then its pad binding. An empty string means that the column is blank for that row.
    struct Row {
        const char* label;
        const char* keys;
        const char* pad;
    };
    // An axis is spread over three rows. The stick binds the whole axis and shows on the plain
    // row, while the keys bind one direction each and show on the + and - rows, so the other
    // column stays empty in each case.
    const Row rows[] = {
        {"Fire", "Space / Left Mouse Button", "Right Trigger"},
        {"Zoom", "X / Mouse Wheel", "Y"},
        {"Aim Sideways", "", "Right Stick X"},
        {"Aim Sideways +", "D / Right", ""},
        {"Aim Sideways -", "A / Left", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Rows are looked up by their label, so the test does not depend on the order in which the
        // page lists them.
        const game::MapControlsItem* found = nullptr;
        for (const auto& item : page->items())
            if (item->richTextLabel->text == row.label) found = item.get();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->richTextKeyboard->text, row.keys);
        EXPECT_EQ(found->buttonRichText->text, row.pad);
    }
    for (const auto& item : page->items()) {
        const engine::Rect r = p.RectOf(item->gameObject());
        EXPECT_TRUE(p.OnScreen(r)) << item->richTextLabel->text;
        EXPECT_GT(p.Ink(p.RectOf(item->richTextLabel->gameObject())), 4)
            << item->richTextLabel->text << " is drawn";
    }
    // Each axis contributes its plain, + and - rows, so the count is 8 + 2 * 3 = 14.
    EXPECT_EQ(page->items().size(), 8u + 2u * 3u) << "eight buttons and two axes";
    EXPECT_EQ(page->richTextControllerName->text, "Pad");

    const engine::Rect back = p.RectOf(page->buttonClose->gameObject());
    ASSERT_TRUE(p.OnScreen(back));
    EXPECT_TRUE(Near(p.At(p.In(back, 0.05f)), kGold)) << "the back button is drawn";
    // A fraction of -0.3 lies to the left of the button by 30% of its width, where only the page's
    // background should be.
    EXPECT_TRUE(Near(p.At(p.In(back, -0.3f, 0.5f)), Color(0.1f, 0.13f, 0.17f))) << "the page's ground";
    // The wider tolerance makes this negative check stricter: a colour merely close to gold would
    // still count as the covered button showing through.
    EXPECT_FALSE(Near(p.At(p.In(p.MenuRect("Panel/ContinueButton"), 0.05f)), kGold, 0.1f))
        << "the page covers the menu's buttons";
    p.Click(p.In(back));
    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_TRUE(Near(p.At(p.In(p.MenuRect("Panel/ControlsButton"), 0.05f)), kGold)) << "the menu again";
    // Taking the controller changed static state that outlives this Picture, so it is put back for
    // the next test.
    game::JoystickController::ResetStaticState();
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreenshot, ::testing::Values(Size{1280, 720}, Size{1920, 1080}),
                         [](const auto& info) {
                             // Names each instance by its window, so Size{1280, 720} appears as
                             // 1280x720 in the test's name. The sizes must stay distinct, because
                             // the names have to be unique.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// Without the online game services the achievements button opens a panel that says so, and its
// own button closes it.
TEST(MenuScreenshotSingle, TheAchievementsButtonOpensThePageOverTheMenuWithTitlesCountsAndBars) {
    Picture p({1280, 720});
    game::SocialManager* social = game::SocialManager::instance.get();
    ASSERT_NE(social, nullptr);
    // Being signed in is what this test rests on: the button then opens the achievements page, and
    // the menu's AchievementsUnavailable panel has to stay hidden.
    ASSERT_TRUE(social->authenticated()) << "signed in at start-up";
    social->AddProgress(game::AchievementType::FirstBlood, 1);
    social->AddProgress(game::AchievementType::KillEnemiesOne, 50);  // half of 100
    p.Frames(2);
    p.OpenMenu();
    p.Click(p.In(p.MenuRect("Panel/AchievementsButton")));
    game::AchievementsPage* page = social->achievementsPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->gameObject().activeInHierarchy());
    EXPECT_FALSE(p.Object(p.menu().transform(), "AchievementsUnavailable").activeSelf());
    ASSERT_EQ(page->rows().size(), 11u);
    EXPECT_EQ(page->rows()[0].title->text, "First Blood");
    EXPECT_EQ(page->rows()[0].count->text, "1/1");
    EXPECT_EQ(page->rows()[1].count->text, "50/100");
    // A row without any progress still shows its target, counted from zero.
    EXPECT_EQ(page->rows()[3].count->text, "0/2000");
    p.Frames(2);
    const engine::Rect box = p.RectOf(p.Object(page->transform(), "Box"));
    EXPECT_TRUE(Near(p.At(p.In(box, 0.01f, 0.5f)), Color(0.08f, 0.1f, 0.14f)))
        << "an opaque box over the menu";
    EXPECT_GT(p.Ink(p.RectOf(page->rows()[0].title->gameObject()), 0.6f), 50) << "a title is drawn";
    EXPECT_GT(p.Ink(p.RectOf(page->rows()[1].count->gameObject()), 0.6f), 20) << "its count is drawn";
    // The fill's parent is measured and not the fill itself, so the fractions below refer to the
    // whole bar. At 50/100 the fill ends at 0.5, which puts 0.25 in gold and 0.75 in the empty
    // colour.
    const engine::Rect full = p.RectOf(page->rows()[0].fill->transform().parent()->gameObject());
    const engine::Rect half = p.RectOf(page->rows()[1].fill->transform().parent()->gameObject());
    const Color gold(0.95f, 0.75f, 0.2f), empty(0.2f, 0.24f, 0.3f);
    EXPECT_TRUE(Near(p.At(p.In(full, 0.9f)), gold)) << "the completed bar is full";
    EXPECT_TRUE(Near(p.At(p.In(half, 0.25f)), gold)) << "half a bar at 50/100";
    EXPECT_TRUE(Near(p.At(p.In(half, 0.75f)), empty));
    p.Click(p.In(p.RectOf(p.Object(page->transform(), "Box/CloseButton"))));
    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_TRUE(p.menu().gameObject().activeSelf()) << "the menu stays open";
}

// With a saves folder the options' Load button, clicked where it is drawn, runs the cloud
// dialog over the menu; its OK, clicked, closes it and reloads the campaign map.
TEST(MenuScreenshotSingle, TheCloudGroupsLoadRunsTheDialogAndItsOKReloadsTheMap) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder. The removal that follows clears leftovers and does nothing if the folder is absent.
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("gunward-menu-saves-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    {
        // The folder's path is pasted into the JSON as it is, so it must not contain quotes or
        // backslashes.
        Picture p({1280, 720}, R"({"string": {"saved_games_folder": ")" + saves.string() + R"("}})");
        p.OpenMenu();
        const engine::Rect load = p.MenuRect("Options/CloudGroup/Load");
        EXPECT_TRUE(Near(p.At(p.In(load, 0.05f)), Color(0.95f, 0.75f, 0.2f))) << "the Load button is drawn";
        EXPECT_GT(p.Ink(p.MenuRect("Options/CloudTitle"), 0.6f), 20) << "the group's title";
        // The log is emptied before the click so that the scene load looked for at the end cannot
        // be one left over from start-up.
        p.run.cw.log().Clear();
        p.Click(p.In(load));
        p.Frames(30);
        // Held weakly: the map's reload takes the dialog with its scene.
        engine::Ref<game::CloudSavedGamesDialogController> dialog =
            engine::FindObjectOfType<game::CloudSavedGamesDialogController>(true);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->gameObject().activeInHierarchy());
        EXPECT_EQ(dialog->labelTitle()->text, "CLOUD LOADING");
        EXPECT_EQ(dialog->labelStatus()->text, "<color=green>Game loaded from cloud successfully.</color>");
        EXPECT_TRUE(dialog->okButton()->interactable);
        const engine::Rect panel = p.RectOf(p.Object(dialog->transform(), "Panel"));
        EXPECT_TRUE(Near(p.At(p.In(panel, 0.02f, 0.5f)), Color(0.08f, 0.1f, 0.14f))) << "an opaque panel";
        EXPECT_GT(p.Ink(p.RectOf(dialog->labelTitle()->gameObject()), 0.6f), 50) << "its title";
        const engine::Rect ok = p.RectOf(dialog->okButton()->gameObject());
        EXPECT_TRUE(Near(p.At(p.In(ok, 0.05f)), Color(0.95f, 0.75f, 0.2f))) << "OK, usable";
        p.Click(p.In(ok));
        p.Frames(30);
        // The reference turns false once the reload has destroyed the dialog, so it is tested
        // before use. A dialog that still exists but is hidden passes too.
        EXPECT_FALSE(dialog && dialog->gameObject().activeInHierarchy()) << "the dialog is gone";
        EXPECT_TRUE(p.run.cw.log().Contains(engine::LogLevel::Info, "SceneLoaded 'Loading'"))
            << "the map is loaded again";
    }
    // Done after the block, when the game that was using the folder has been torn down.
    std::filesystem::remove_all(saves);
}

// The controller question is opaque and shows which answer has the focus; the rewards line of
// the map's overview opens the reward dialog when clicked.
TEST(MenuScreenshotSingle, TheControllerQuestionShowsItsFocusAndTheRewardsLineOpensItsDialog) {
    Picture p({1280, 720});
    p.Frames(300);  // the overview has typed out
    auto* dialog = engine::FindObjectOfType<game::CampaignMapUnlockDetailsDialog>(true);
    ASSERT_NE(dialog, nullptr);
    engine::GameObject* unlocks = engine::GameObject::Find("Unlocks");
    ASSERT_NE(unlocks, nullptr);
    const engine::Rect rewards = p.RectOf(*unlocks);
    EXPECT_GT(p.Ink(rewards), 20) << "the rewards line is drawn";
    // The click lands near the left end of the line and a little above its middle, not at its
    // centre.
    p.Click(p.In(rewards, 0.1f, 0.6f));
    p.Frames(20);
    EXPECT_TRUE(dialog->gameObject().activeSelf()) << "a click on the rewards opens their dialog";
    EXPECT_TRUE(Near(p.At(p.In(p.RectOf(dialog->gameObject()), 0.03f, 0.5f)), Color(0.12f, 0.16f, 0.2f)));
    p.Click({5.0f, 5.0f});  // the overlay around it
    p.Frames(20);
    EXPECT_FALSE(dialog->gameObject().activeSelf());

    p.Push(engine::InputEvent::ControllerConnect(7, "Test Pad"));
    p.Frames(10);
    engine::GameObject* question = engine::GameObject::Find("ControllerConnectionConfirmationDialog");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->activeInHierarchy());
    engine::Transform& q = question->transform();
    const engine::Rect panel = p.RectOf(p.Object(q, "Panel"));
    EXPECT_TRUE(Near(p.At(p.In(panel, 0.02f, 0.5f)), Color(0.08f, 0.1f, 0.14f)))
        << "opaque: the overview does not show through";
    // Both answers are probed at the same place in the same frame, with no input sent since the
    // pad was connected. The question must therefore come up with the focus already on Yes.
    const Color focused = p.At(p.In(p.RectOf(p.Object(q, "Panel/Yes")), 0.05f));
    const Color other = p.At(p.In(p.RectOf(p.Object(q, "Panel/No")), 0.05f));
    EXPECT_TRUE(Near(focused, Color(1.0f, 0.78f, 0.2f))) << "the focused answer in gold";
    EXPECT_TRUE(Near(other, Color(0.55f, 0.7f, 0.85f))) << "the other at rest";
}

}  // namespace
}  // namespace test
