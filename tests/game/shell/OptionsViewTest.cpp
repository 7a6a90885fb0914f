// The options page on its shipped template, the option labels, and the small time and menu
// components: the developer time-scale slider, the pause with its component switch-off, and
// the leftover title-menu functions.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/RegisterEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Image.h"
#include "game/RegisterGame.h"
#include "game/shell/GameController.h"
#include "game/shell/MainMenuController.h"
#include "game/shell/MainMenuFunctions.h"
#include "game/shell/OptionUiToggleGroup.h"
#include "game/shell/Options.h"
#include "game/shell/OptionsView.h"
#include "game/shell/PauseGame.h"
#include "game/shell/PlayerProfile.h"
#include "game/shell/TimeController.h"
#include "game/shell/TimeScaler.h"
#include "game/shell/services/SocialManager.h"
#include "game/ui/kit/UIExtensions.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

using namespace game;
using engine::GameObject;

namespace {

// Each test gets its own content world with the shipped game prepared in it. Tests that need the
// page call Open and then reach its controls by path through Part; the others use the world alone.
// Options and the layers are static state that outlives the world, so the destructor resets both.
class OptionsPage : public ::testing::Test {
protected:
    OptionsPage() {
        test::PrepareShippedGame(cw);
        // The tags the shipped templates use, as the game loads them first.
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    }
    ~OptionsPage() override {
        Options::ResetStaticState();
        engine::Layers::ResetToDefaults();
    }
    // Gives back a page that has already run one frame. Without that frame the value labels would
    // not have started, and checks on their text would come too early. The error text is built
    // just when the load has failed, as gtest evaluates the streamed part on failure alone.
    OptionsView* Open() {
        auto loaded = cw.content().LoadTemplate("OptionsPanel");
        EXPECT_TRUE(loaded.ok()) << loaded.error().ToString();
        GameObject* panel = engine::Instantiate(loaded.value());
        cw.tw().Frame();  // the labels start
        return panel->GetComponent<OptionsView>();
    }
    // The path is relative to the view's own transform, with a slash between parent and child, as
    // in "Resolution/Medium". It must name an existing child, because the result of Find is
    // dereferenced at once.
    template <typename T>
    static T* Part(OptionsView* view, const char* path) {
        return view->transform().Find(path)->gameObject().GetComponent<T>();
    }
    test::ContentWorld cw;
};

TEST_F(OptionsPage, ControlsShowTheStoredSettingsAndChangeThem) {
    // Stored before the page opens, so the Medium toggle and label below prove that the controls
    // are filled from the store and not from the template.
    engine::PlayerPrefs::SetInt("texture_quality", 1);
    OptionsView* view = Open();
    EXPECT_FLOAT_EQ(Part<engine::Slider>(view, "SfxVolume")->value(), 0.9f);
    EXPECT_FLOAT_EQ(Part<engine::Slider>(view, "MusicVolume")->value(), 0.7f);
    EXPECT_TRUE(Part<engine::Toggle>(view, "Resolution/Medium")->isOn());
    EXPECT_FALSE(Part<engine::Toggle>(view, "Resolution/Low")->isOn());
    EXPECT_TRUE(Part<engine::Toggle>(view, "TextureQuality/Medium")->isOn());
    EXPECT_EQ(Part<engine::TextLabel>(view, "TextureQuality/Value")->text, "Medium");
    EXPECT_EQ(Part<engine::TextLabel>(view, "FrameRateLimit/Value")->text, "60 FPS");
    // Medium is 0.75 of the display: 1920 * 0.75 = 1440 and 1080 * 0.75 = 810. Choosing Native
    // further down gives the full width of 1920.
    EXPECT_EQ(Part<engine::TextLabel>(view, "Resolution/Value")->text, "1440x810");
    EXPECT_FALSE(Part<engine::TextLabel>(view, "PostProcessingWarning")->gameObject().activeSelf())
        << "Low warns of nothing";

    Part<engine::Slider>(view, "SfxVolume")->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Options::sfxVolume(), 0.5f);
    // One click has to travel the whole way: the toggle changes the stored option, the engine's
    // texture limit becomes 2, the group switches Medium off, and the label reads the new value.
    // The label depends on the option being stored before it refreshes.
    Part<engine::Toggle>(view, "TextureQuality/Low")->SetIsOn(true);
    EXPECT_EQ(Options::textureQuality(), TextureQuality::Low);
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 2);
    EXPECT_FALSE(Part<engine::Toggle>(view, "TextureQuality/Medium")->isOn());
    EXPECT_EQ(Part<engine::TextLabel>(view, "TextureQuality/Value")->text, "Low")
        << "stored first, then shown";
    Part<engine::Toggle>(view, "PostProcessing/High")->SetIsOn(true);
    auto* warning = Part<engine::TextLabel>(view, "PostProcessingWarning");
    EXPECT_TRUE(warning->gameObject().activeSelf());
    EXPECT_EQ(warning->text, "High: bloom may slow older devices down.");
    Part<engine::Toggle>(view, "Resolution/Native")->SetIsOn(true);
    EXPECT_EQ(engine::Screen::width(), 1920);

    // Closing the page writes the store to disk.
    view->gameObject().SetActive(false);
    // The page has to be hidden before this reload, since hiding it is what saves. The two checks
    // after it then look for the values set through the controls, not the defaults.
    engine::PlayerPrefs::ReloadForTests();
    EXPECT_EQ(Options::textureQuality(), TextureQuality::Low);
    EXPECT_FLOAT_EQ(Options::sfxVolume(), 0.5f);
}

TEST_F(OptionsPage, RestoringTheDefaultsRefreshesControlsAndLabelsWithoutApplyingTwice) {
    OptionsView* view = Open();
    Part<engine::Toggle>(view, "JoystickMode/SnapToFinger")->SetIsOn(true);
    Part<engine::Slider>(view, "MusicVolume")->SetValue(0.2f);
    // Choosing SnapToFinger above logged an "Applying Joystick Mode" line of its own. Clearing the
    // log here leaves the count at the end to cover just the button press.
    cw.log().Clear();
    EXPECT_TRUE(Part<engine::Button>(view, "DefaultOptions")->Press());
    EXPECT_EQ(Options::joystickMode(), JoystickMode::Static);
    EXPECT_TRUE(Part<engine::Toggle>(view, "JoystickMode/Static")->isOn());
    EXPECT_FALSE(Part<engine::Toggle>(view, "JoystickMode/SnapToFinger")->isOn());
    EXPECT_FLOAT_EQ(Part<engine::Slider>(view, "MusicVolume")->value(), 0.7f);
    // The labels are refreshed along with the controls, although the refresh raises no change
    // events that could have told them.
    EXPECT_EQ(Part<engine::TextLabel>(view, "JoystickMode/Value")->text, "Static");
    // One apply of the defaults: the refresh raised no change events.
    const auto applied = std::count_if(
        cw.log().records().begin(), cw.log().records().end(),
        [](const engine::LogRecord& r) { return r.message.starts_with("Applying Joystick Mode"); });
    EXPECT_EQ(applied, 1);
}

TEST_F(OptionsPage, AToggleGroupOfTheWrongSizeIsSwitchedOff) {
    // The error is announced before the call that logs it.
    cw.log().ExpectError("enumValues.Length != toggles.Length");
    OptionsView* view = Open();
    auto* group = Part<engine::ToggleGroup>(view, "WaterReflections");
    // Toggles are matched to enum values by position, so their counts must agree. One more toggle
    // under the group breaks that; the call then returns false and hides the group instead of
    // selecting a wrong entry.
    GameObject::Create("Extra", &group->transform())->AddComponent<engine::Toggle>();
    EXPECT_FALSE(OptionsView::SetToggleGroupValue(group, WaterReflections::Off, false));
    EXPECT_FALSE(group->gameObject().activeSelf());
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Error, "enumValues.Length != toggles.Length"));
}

TEST_F(OptionsPage, AMissionHidesTheCloudGroupAndSkipsItInNavigation) {
    OptionsView* view = Open();
    auto* sfx = Part<engine::Slider>(view, "SfxVolume");
    // Gives the slider an upward link so that the call below has something to clear. Otherwise the
    // later check for an empty link could pass without any work done.
    sfx->navigation.selectOnUp = Part<engine::Button>(view, "DefaultOptions");
    engine::Button* resume = GameObject::Create("Resume")->AddComponent<engine::Button>();
    engine::Button* restart = GameObject::Create("Restart")->AddComponent<engine::Button>();
    restart->navigation.selectOnRight = resume;
    // Hiding the group also rewires navigation: the slider loses its upward link, and both buttons
    // passed in get the slider as their left neighbour in Explicit mode. Other links must survive,
    // which is why restart was given a right neighbour first.
    view->SetCloudSavedGamesEnabled(false, {resume, restart});
    EXPECT_FALSE(Part<engine::TextLabel>(view, "CloudTitle")->gameObject().activeSelf());
    EXPECT_FALSE(view->transform().Find("CloudGroup")->gameObject().activeSelf());
    EXPECT_FALSE(sfx->navigation.selectOnUp);
    for (engine::Button* b : {resume, restart}) {
        EXPECT_EQ(b->navigation.selectOnLeft.get(), sfx);
        EXPECT_EQ(b->navigation.mode, engine::Navigation::Mode::Explicit);
    }
    EXPECT_EQ(restart->navigation.selectOnRight.get(), resume) << "the rest is kept";
    // The campaign map shows it only with a saves folder to save to.
    view->SetCloudSavedGamesEnabled(true, {});
    EXPECT_FALSE(Part<engine::TextLabel>(view, "CloudTitle")->gameObject().activeSelf());
    // The same call with true left the group hidden a moment ago. Now the folder key is stored
    // first and the SocialManager is initialised after it, and then asking again shows the group.
    engine::PlayerPrefs::SetString(GameServices::kSavedGamesFolderKey,
                                   (cw.assets().parent_path() / "saves").string());
    GameObject::Create("Social")->AddComponent<SocialManager>()->Initialize();
    view->SetCloudSavedGamesEnabled(true, {});
    EXPECT_TRUE(Part<engine::TextLabel>(view, "CloudTitle")->gameObject().activeSelf());
    // activeInHierarchy is true just when the parents are active too, so these two checks cover
    // CloudGroup itself as well as its buttons.
    EXPECT_TRUE(view->transform().Find("CloudGroup/Save")->gameObject().activeInHierarchy());
    EXPECT_TRUE(view->transform().Find("CloudGroup/Load")->gameObject().activeInHierarchy());
}

TEST_F(OptionsPage, LabelsNameWhatIsMissing) {
    cw.log().ExpectError("not specified!");
    cw.log().ExpectError("not found!");
    GameObject* bare = GameObject::Create("BareLabel");
    // Two different setups lead to two different messages. This object has no ToggleGroup and is
    // reported as a control that was not found; the next has the group but no option set, and is
    // reported as not specified. Both messages carry the object's name, so a designer can find it.
    bare->AddComponent<OptionUiToggleGroup>();
    GameObject* unnamed = GameObject::Create("Unnamed");
    unnamed->AddComponent<engine::ToggleGroup>();
    unnamed->AddComponent<OptionUiToggleGroup>();
    // The labels do their checks when they start, so a frame has to pass before the log is read.
    cw.tw().Frame();
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Error, "Ui Control Value 'BareLabel' not found!"));
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Error, "Option 'Unnamed' not specified!"));
}

TEST_F(OptionsPage, SwappingFirstAndLastTogglesChangesTheirOrder) {
    // A sits at y 0 and C at y -80, so a swap shows in the position as well as in the child order.
    // B stays in the middle and takes no part. The template must be written before LoadTemplate
    // asks for it by name.
    cw.Write("templates/Swapped.json", R"({"name": "Swapped", "components": [{"type": "ToggleGroup"},
        {"type": "OptionUiToggleGroup", "_option": "FrameRateLimit", "_swapFirstWithLast": true}],
        "children": [{"name": "A", "components": [{"type": "RectTransform", "anchoredPosition": {"x": 0, "y": 0}}, {"type": "Toggle"}]},
                     {"name": "B", "components": [{"type": "Toggle"}]},
                     {"name": "C", "components": [{"type": "RectTransform", "anchoredPosition": {"x": 0, "y": -80}}, {"type": "Toggle"}]}]})");
    auto loaded = cw.content().LoadTemplate("Swapped");
    ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
    GameObject* group = engine::Instantiate(loaded.value());
    cw.tw().Frame();
    // The order goes from A, B, C to C, B, A, and A takes over the -80 that C had. Changing the
    // child order alone would leave A drawn in its old place.
    EXPECT_EQ(group->transform().GetChild(0)->gameObject().name, "C");
    EXPECT_EQ(group->transform().GetChild(2)->gameObject().name, "A");
    EXPECT_EQ(
        group->transform().Find("A")->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y,
        -80.0f);
}

TEST_F(OptionsPage, SettingAControlRaisesItsEventOnlyWhenAsked) {
    auto* slider = GameObject::Create("Slider")->AddComponent<engine::Slider>();
    auto* toggle = GameObject::Create("Toggle")->AddComponent<engine::Toggle>();
    int slid = 0, toggled = 0;
    slider->onValueChanged.AddListener([&](float) { ++slid; });
    toggle->onValueChanged.AddListener([&](bool) { ++toggled; });
    // With false as the last argument the value changes silently. That lets a page fill its
    // controls from the store without each one reporting a change back.
    UIExtensions::Set(slider, 0.5f, false);
    UIExtensions::Set(toggle, true, false);
    // Both counters can only grow, so a sum of 0 means that neither event was raised.
    EXPECT_EQ(slid + toggled, 0);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(toggle->isOn());
    // Both new values differ from the current ones, 0.25 against 0.5 and false against true, so
    // there is a real change to report.
    UIExtensions::Set(slider, 0.25f, true);
    UIExtensions::Set(toggle, false, true);
    EXPECT_EQ(slid, 1);
    EXPECT_EQ(toggled, 1);
    // The casts choose the overload: a bare nullptr would fit the slider and the toggle version
    // equally well and would not compile.
    EXPECT_THROW(UIExtensions::Set(static_cast<engine::Slider*>(nullptr), 1.0f, true), ArgumentNullError);
    EXPECT_THROW(UIExtensions::Set(static_cast<engine::Toggle*>(nullptr), true, true), ArgumentNullError);
}

// The pause that switches the scene's behaviours off, by Escape.
TEST_F(OptionsPage, PauseGameStopsBehavioursAndBringsBackOnlyThoseItStopped) {
    TimeController::Reset();
    GameObject* pauser = GameObject::Create("Pauser");
    auto* pause = pauser->AddComponent<PauseGame>();
    // A separate object that merely shares the name Pauser. It stays enabled through the pause, as
    // does the image further down, while the worker is switched off.
    auto* beside = GameObject::Create("Pauser")->AddComponent<engine::AudioSource>();  // named like it
    auto* worker = GameObject::Create("Worker")->AddComponent<TimeScaler>();
    auto* resolved = GameObject::Create("Resolved")->AddComponent<TimeScaler>();
    // Switched off by hand before the pause. Resuming must restore just what the pause itself
    // disabled; enabling everything it finds would wrongly wake this one.
    resolved->SetEnabled(false);
    auto* image = GameObject::Create("Icon")->AddComponent<engine::Image>();
    // A full key press takes two frames, one with the key down and one with it released. Without
    // the release, the second call would find Escape still held and there would be no new press to
    // toggle the pause.
    auto press = [&] {
        engine::InputSystem::Current().Push(engine::InputEvent::Key("Escape", true));
        cw.tw().Frame();
        engine::InputSystem::Current().Push(engine::InputEvent::Key("Escape", false));
        cw.tw().Frame();
    };
    press();
    EXPECT_TRUE(pause->Paused());
    EXPECT_TRUE(TimeController::isPaused());
    EXPECT_FALSE(worker->enabled());
    EXPECT_TRUE(pause->enabled());
    EXPECT_TRUE(beside->enabled());
    EXPECT_TRUE(image->enabled());
    press();
    EXPECT_FALSE(pause->Paused());
    EXPECT_FALSE(TimeController::isPaused());
    EXPECT_TRUE(worker->enabled());
    EXPECT_FALSE(resolved->enabled()) << "off before the pause, off after it";
    // Sending the application to the background pauses the game clock without any key, and coming
    // back resumes it. The game was running beforehand, so this starts from an unpaused state.
    cw.world().SendApplicationPause(true);  // to the background
    EXPECT_TRUE(TimeController::isPaused());
    cw.world().SendApplicationPause(false);
    EXPECT_FALSE(TimeController::isPaused());
}

TEST_F(OptionsPage, TheTimeScalerFollowsTheScaleAndSetsIt) {
    TimeController::Reset();
    GameObject* go = GameObject::Create("TimeScaler");
    // Built while inactive, so the slider already has its range up to 2 when the scaler becomes
    // active. The 1.5 set later has to fit into that range.
    go->SetActive(false);
    auto* slider = go->AddComponent<engine::Slider>();
    slider->maxValue = 2.0f;
    go->AddComponent<TimeScaler>();
    go->SetActive(true);
    // Checks both directions in turn, each with a frame for the scaler to act: first the scale of
    // 0.5 moves the slider, then the slider at 1.5 sets the engine's time scale.
    TimeController::ChangeTimeScale(0.5f);
    cw.tw().Frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    slider->SetValue(1.5f);
    cw.tw().Frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    // The time scale is static and would otherwise stay at 1.5 after this test.
    TimeController::Reset();
}

TEST_F(OptionsPage, LeftoverMenuFunctions) {
    cw.log().ExpectError("unknown scene 'GameScene'");
    // Builds a menu while it is inactive, because the choice between the two buttons is made on
    // activation and both fields must be filled by then. A second menu is needed after the profile
    // is saved, for the same reason.
    auto menu = [] {
        GameObject* go = GameObject::Create("TitleMenu");
        go->SetActive(false);
        auto* c = go->AddComponent<MainMenuController>();
        c->newGameButton = GameObject::Create("NewGame");
        c->continueButton = GameObject::Create("Continue");
        go->SetActive(true);
        return c;
    };
    MainMenuController* fresh = menu();
    EXPECT_TRUE(fresh->newGameButton->activeSelf());
    EXPECT_FALSE(fresh->continueButton->activeSelf());
    // The saved profile is the sole difference between the two menus: with it, Continue replaces
    // New Game.
    PlayerProfile::SaveToFile(std::make_shared<PlayerProfile>());
    MainMenuController* saved = menu();
    EXPECT_FALSE(saved->newGameButton->activeSelf());
    EXPECT_TRUE(saved->continueButton->activeSelf());

    auto* functions = GameObject::Create("Functions")->AddComponent<MainMenuFunctions>();
    functions->NewGame();
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Error, "unknown scene 'GameScene'"));
    auto* loader = GameObject::Create("Loader")->AddComponent<LoadOnClick>();
    loader->loadingImage = GameObject::Create("Spinner");
    loader->loadingImage->SetActive(false);
    // The loading image shows at once, but the scene changes during the next frame, so the active
    // scene is checked after Frame.
    loader->LoadScene("start_scene");
    EXPECT_TRUE(loader->loadingImage->activeSelf());
    cw.tw().Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "start_scene");
    GameObject::Create("Additive")->AddComponent<LoadAdditive>()->LoadAddOnClick(0);
    cw.tw().Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Loading");
    // Made anew after the scene loads above, rather than using the pointer to an object created
    // before them.
    functions = GameObject::Create("Functions")->AddComponent<MainMenuFunctions>();
    functions->Quit();
    // Quitting is a request that can be read back as a flag, so the test itself carries on and can
    // check it.
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

}  // namespace
