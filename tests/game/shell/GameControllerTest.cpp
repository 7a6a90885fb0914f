// The application controller on the shipped content: the boot from "Loading" to the campaign
// map, trips to a mission and back, the loading screen, overlay dialogs, the single visible
// canvas, the menu and the low-memory signal.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/RegisterEngine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "game/RegisterGame.h"
#include "game/fx/AnimatedBlur.h"
#include "game/shell/GameController.h"
#include "game/shell/LoadSceneWithProgressBarAsync.h"
#include "game/shell/Options.h"
#include "game/shell/TimeController.h"
#include "game/ui/kit/DialogContext.h"
#include "tests/support/ContentWorld.h"
#include "tests/support/ShippedGame.h"

using namespace game;
using engine::GameObject;
using engine::SceneManager;

namespace {

/// Notes, when its scene's objects are created, what the load left around them.
class ArrivalProbe : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ArrivalProbe>& f) { f.Base<engine::Behaviour>(); }
    // The scene loader creates the probes from their type name, so a test cannot hand them
    // anything; they reach the test's list through this static pointer. It must be set before a
    // scene with a probe loads, as OnCreate uses it without a check.
    static inline std::vector<std::string>* journal = nullptr;
    // Runs in the middle of a load, so it catches a state that a test stepping whole frames would
    // miss. A missing controller is reported as a missing profile, and the loading screen is
    // looked up by its instance name.
    void OnCreate() override {
        GameController* c = GameController::instance.get();
        engine::EventSystem* es = engine::EventSystem::current();
        journal->push_back(gameObject().scene().name() + ": profile " +
                           (c && c->playerProfile ? "read" : "missing") + ", input " + (es ? "on" : "off") +
                           ", loading screen " + (GameObject::Find("LoadingScreen(Clone)") ? "up" : "gone"));
    }
};

class Shell : public ::testing::Test {
protected:
    Shell() {
        test::PrepareShippedGame(cw);
        // The type has to be registered before a scene naming "ArrivalProbe" is loaded. The build
        // list below puts "Loading" at index 0, the index by which the tests start the game.
        cw.types().Register<ArrivalProbe>("ArrivalProbe");
        // A mission after the shipped scenes, and a probe on the campaign map.
        cw.Write("scenes/build.json", R"({"scenes": ["Loading", "start_scene", "mission_01"]})");
        cw.Write("scenes/mission_01.scene.json", R"({"objects": [{"name": "Mission", "components": [
            {"type": "ArrivalProbe"}, {"type": "Canvas"}]}]})");
        // The map's canvas has a scaler and a child panel whose canvas is off from the start. The
        // single-canvas test relies on both: the scaler is copied to a popup, and the panel must
        // not be switched on by a restore.
        cw.Write("scenes/start_scene.scene.json", R"({"objects": [{"name": "CampaignMap", "components": [
            {"type": "ArrivalProbe"}, {"type": "Canvas"}, {"type": "CanvasScaler"}],
            "children": [{"name": "Panel", "components": [{"type": "Canvas", "enabled": false}]}]}]})");
        ArrivalProbe::journal = &arrivals;
    }
    // The journal pointer and the time state are static and outlive the fixture. The pointer would
    // be left pointing at the destroyed list, and a test that ends paused would pass the pause on
    // to the next one.
    ~Shell() override {
        ArrivalProbe::journal = nullptr;
        TimeController::Reset();
    }
    /// Frames until the named scene is active and its loading screen has gone.
    void RunUntilLoaded(const std::string& scene, int limit = 60) {
        // A frame runs before the first check, so a load requested just before the call gets a
        // chance to begin. After the limit the test is marked as failed, but FAIL leaves only this
        // helper and the caller carries on.
        for (int i = 0; i < limit; ++i) {
            cw.tw().Frame();
            // The name alone does not show that a load is over: the scene is active while the
            // loading screen is still up, and on a restart the wanted scene is already active at
            // the start. The loading flag has to be down too, because a new load is refused until
            // then.
            if (SceneManager::GetActiveScene().name() == scene && !loadingScreen() &&
                !GameController::instance->isLoadingScene())
                return;
        }
        FAIL() << "'" << scene << "' did not finish loading";
    }
    // Asks only for "Loading"; the controller in that scene then starts the load of the campaign
    // map by itself.
    void Boot() {
        SceneManager::LoadSceneAsync(0);
        RunUntilLoaded("start_scene");
    }
    static GameObject* loadingScreen() { return GameObject::Find("LoadingScreen(Clone)"); }
    // Each name other than "GameController" counts the recurrent controllers, so a new type needs
    // a branch of its own here.
    static int Count(const char* type) {
        if (std::string(type) == "GameController")
            return static_cast<int>(engine::FindObjectsOfType<GameController>(true).size());
        return static_cast<int>(engine::FindObjectsOfType<GameControllerRecurrent>(true).size());
    }
    test::ContentWorld cw;
    std::vector<std::string> arrivals;
};

TEST_F(Shell, BootsFromLoadingToTheCampaignMapThroughTheLoadingScreen) {
    SceneManager::LoadSceneAsync(0);
    cw.tw().Frame();  // "Loading" is active; the controller made itself persistent
    GameController* controller = GameController::instance.get();
    ASSERT_NE(controller, nullptr);
    // A build index of -1 means that the object no longer belongs to a scene of the build list, so
    // unloading "Loading" does not take it along.
    EXPECT_EQ(controller->gameObject().scene().buildIndex(), -1) << "kept across loads";
    ASSERT_NE(controller->persistentInstance(), nullptr);
    EXPECT_EQ(&controller->persistentInstance()->transform().parent()->gameObject(),
              &controller->gameObject());
    EXPECT_FALSE(controller->persistentInstance()
                     ->controllerConnectionConfirmationDialog()
                     ->gameObject()
                     .activeSelf());
    EXPECT_EQ(engine::Canvas::GetDefaultCanvasMaterial().shader, "UI/Default");
    EXPECT_EQ(controller->recurrentInstance(), nullptr) << "none in Loading";

    // Its start in that same frame applied the options and started the load: the loading
    // screen is on top of everything, kept across the load, and input is off.
    GameObject* screen = loadingScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->scene().buildIndex(), -1);
    EXPECT_EQ(screen->GetComponent<engine::Canvas>()->sortingOrder,
              GameController::LoadingCanvasSortingOrder);
    // With no current event system, nothing on screen receives input until the new scene's objects
    // are being created, when the probe sees it on again.
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
    auto* blocker = screen->GetComponentInChildren<DialogContext>(true);
    EXPECT_EQ(GameController::GetTopOverlayDialog(), blocker);
    EXPECT_EQ(engine::Screen::width(), 1440) << "the Medium resolution of the 1920 x 1080 display";

    RunUntilLoaded("start_scene");
    // The profile was read before the map's objects came; input was back, the loading screen
    // still up; it went one frame later.
    EXPECT_EQ(arrivals, std::vector<std::string>{"start_scene: profile read, input on, loading screen up"});
    EXPECT_EQ(loadingScreen(), nullptr);
    EXPECT_TRUE(controller->firstSceneLoaded());
    EXPECT_NE(engine::EventSystem::current(), nullptr);
    EXPECT_EQ(Count("GameControllerRecurrent"), 1);
    ASSERT_NE(controller->recurrentInstance(), nullptr);
    // The menu is created together with the recurrent controller but stays inactive until it is
    // opened.
    EXPECT_FALSE(controller->recurrentInstance()->canvasMenuInstance()->gameObject().activeSelf());
    EXPECT_FALSE(GameController::AnyOverlayDialogsVisible());
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Info, "SceneLoaded 'Loading'"));
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Info, "SceneLoaded 'start_scene'"));
    EXPECT_EQ(cw.log().Count(engine::LogLevel::Warning), 0);
}

TEST_F(Shell, TripsToAMissionAndBackPassLoadingAndLeaveOneController) {
    Boot();
    GameController* controller = GameController::instance.get();
    TimeController::Pause();  // left paused from the menu: the full load resets time
    controller->LoadScene("mission_01", true, false);
    std::vector<std::string> scenes;
    // Notes a scene name only when it differs from the last one, so the frames spent in one scene
    // leave a single entry. It ends when the mission is active and the loading screen has gone, or
    // after 60 frames, in which case the checks below decide.
    for (int i = 0; i < 60 && (SceneManager::GetActiveScene().name() != "mission_01" || loadingScreen());
         ++i) {
        cw.tw().Frame();
        const std::string name = SceneManager::GetActiveScene().name();
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
        // The recurrent controller belongs to one stay in a scene: it is gone while "Loading" is
        // active and a new one is made for the mission, whereas the main controller is kept for
        // the whole trip.
        if (name == "Loading") EXPECT_EQ(Count("GameControllerRecurrent"), 0);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"start_scene", "Loading", "mission_01"}));
    // "Loading" contains a controller of its own, so passing through it again creates a second
    // one. The first must remain the instance, or the pointers held here and the state kept in it
    // would be lost.
    EXPECT_EQ(GameController::instance.get(), controller);
    EXPECT_EQ(Count("GameController"), 1) << "the copy in Loading removed itself";
    EXPECT_EQ(Count("GameControllerRecurrent"), 1);
    EXPECT_FALSE(TimeController::isPaused());
    EXPECT_EQ(arrivals.back(), "mission_01: profile read, input on, loading screen up");

    // Back to the map, and a restart that does not pass Loading.
    controller->BackToMainMenu(true);
    RunUntilLoaded("start_scene");
    EXPECT_EQ(Count("GameController"), 1);
    // The earlier trips have already logged this message, so the count is taken just before the
    // restart and compared afterwards. An unchanged count shows that the restart did not go
    // through "Loading".
    const size_t loadingTrips = static_cast<size_t>(
        std::count_if(cw.log().records().begin(), cw.log().records().end(),
                      [](const engine::LogRecord& r) { return r.message == "SceneLoaded 'Loading'"; }));
    controller->RestartMission();
    RunUntilLoaded("start_scene");
    EXPECT_EQ(std::count_if(cw.log().records().begin(), cw.log().records().end(),
                            [](const engine::LogRecord& r) { return r.message == "SceneLoaded 'Loading'"; }),
              static_cast<long>(loadingTrips));
    EXPECT_EQ(cw.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(Shell, ASecondLoadWhileOneRunsIsIgnoredWithAWarning) {
    Boot();
    GameController* controller = GameController::instance.get();
    controller->LoadScene("mission_01", true, false);
    // Called before a frame has run, so the first load has been accepted but has not finished. The
    // second request is dropped, not queued.
    controller->LoadScene("start_scene", true, false);
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Warning, "LoadScene('start_scene') ignored"));
    cw.tw().Frame();
    EXPECT_EQ(engine::FindObjectsOfType<LoadSceneWithProgressBarAsync>(true).size(), 1u);
    RunUntilLoaded("mission_01");
    // The extra frames give a wrongly kept second request time to run, which would replace the
    // mission with the map.
    cw.tw().Frames(10);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "mission_01");
    // Once done, the next load is taken.
    controller->LoadScene("start_scene", true, false);
    RunUntilLoaded("start_scene");
}

TEST_F(Shell, ALoadFromAnotherSceneBeforeTheFirstOneSaysSoAndStillLoads) {
    cw.log().ExpectError("Loading scene is not the first scene.");
    // The controller placed in the campaign map instead of "Loading".
    cw.Write(
        "scenes/start_scene.scene.json",
        R"({"objects": [{"template": "Boot"}, {"name": "CampaignMap", "components": [{"type": "ArrivalProbe"}]}]})");
    // The template gives the controller the references it needs to build its companions, its
    // loading screen and its time settings, since this scene is loaded without passing through
    // "Loading".
    cw.Write("templates/Boot.json", R"({"name": "Boot", "components": [{"type": "GameController",
        "_persistentTemplate": {"template": "GameControllerPersistent"},
        "_recurrentTemplate": {"template": "GameControllerRecurrent"},
        "_loadingGuiTemplate": {"template": "LoadingScreen"},
        "_timeControllerConfig": {"asset": "TimeControllerConfig"}}]})");
    SceneManager::LoadSceneAsync("start_scene");
    cw.tw().Frames(10);
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Error, "Loading scene is not the first scene."));
    EXPECT_TRUE(GameController::instance->firstSceneLoaded());
}

TEST_F(Shell, TheLoadingScreenShowsTheProgressOnItsSlider) {
    SceneManager::LoadSceneAsync(0);
    cw.tw().Frames(3);
    GameObject* screen = loadingScreen();
    ASSERT_NE(screen, nullptr);
    auto* slider = screen->transform().Find("ProgressBar")->gameObject().GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 100.0f) << "the engine holds at 0.9 until activation: 0.9 / 0.9";
    // The progress is given in percent: 0.45 is half of the 0.9 at which loading holds, so 0.45 /
    // 0.9 * 100 = 50, and the slider shows that number unscaled.
    screen->GetComponent<LoadSceneWithProgressBarAsync>()->SetProgress(0.45f / 0.9f * 100.0f);
    EXPECT_FLOAT_EQ(slider->value(), 50.0f);
}

// The overlay-dialog questions, over two markers A and B enrolled in that order.
TEST_F(Shell, OverlayDialogQuestions) {
    Boot();
    auto make = [](const char* name) {
        GameObject* go = GameObject::Create(name);
        // The object is made inactive before the marker is added, so the marker does not enrol
        // yet. The rows below switch the objects on, and that decides the order.
        go->SetActive(false);
        auto* d = go->AddComponent<DialogContext>();
        return d;
    };
    DialogContext* a = make("A");
    DialogContext* b = make("B");
    // The reference tests false once the object is destroyed, so the loop can leave out the
    // question about A in the last row instead of using a dead pointer.
    const engine::Ref<DialogContext> aRef = a;  // a is destroyed by the last row
    GameObject* plain = GameObject::Create("Plain");
    // The rows are steps of one sequence, each starting from the state the one before left, so
    // they cannot be reordered or run singly. The field "listed" counts entries, including those
    // that are no longer visible.
    struct Row {
        const char* step;
        std::function<void()> act;
        DialogContext* top;
        bool any;
        size_t listed;
        bool aPasses, bPasses;
    };
    const Row rows[] = {
        {"none enrolled", [] {}, nullptr, false, 0, true, true},
        {"A then B",
         [&] {
             a->gameObject().SetActive(true);
             // B enrols after A and becomes the top one. From here only B passes the filter, while
             // A is held back although it is still visible.
             b->gameObject().SetActive(true);
         },
         b, true, 2, false, true},
        {"B disabled: still listed, skipped", [&] { b->SetEnabled(false); }, a, true, 2, true, false},
        {"the frame ends: B leaves", [&] { cw.tw().Frame(); }, a, true, 1, true, false},
        {"A's object inactive",
         [&] {
             a->gameObject().SetActive(false);
             cw.tw().Frame();
         },
         nullptr, false, 0, true, true},
        {"A enrolled twice",
         [&] {
             a->gameObject().SetActive(true);
             // Activating A has already enrolled it, and this call adds a second entry, so the
             // list holds 2. Duplicates do no harm to the answers: A is still the top one, and
             // destroying it in the next row removes both entries.
             GameController::AddOverlayDialog(a);
         },
         a, true, 2, true, false},
        {"A destroyed: pruned", [&] { engine::DestroyImmediate(&a->gameObject()); }, nullptr, false, 0, true,
         true},
    };
    for (const Row& r : rows) {
        r.act();
        EXPECT_EQ(GameController::GetTopOverlayDialog(), r.top) << r.step;
        EXPECT_EQ(GameController::AnyOverlayDialogsVisible(), r.any) << r.step;
        EXPECT_EQ(GameController::OverlayDialogs.size(), r.listed) << r.step;
        // An object that belongs to no dialog passes in each row, even with a dialog on top: the
        // filter holds back just those that belong to another dialog than the top one.
        EXPECT_TRUE(GameController::FilterOverlayDialogInput(plain->GetComponent<engine::Transform>()))
            << r.step;
        if (aRef) EXPECT_EQ(GameController::FilterOverlayDialogInput(aRef.get()), r.aPasses) << r.step;
        // B stays blocked while A is on top, even after B has been disabled and has left the list.
        // With no visible dialog it passes again.
        EXPECT_EQ(GameController::FilterOverlayDialogInput(b), r.bPasses) << r.step;
    }
}

TEST_F(Shell, OneCanvasAloneIsVisibleAndNoneBringsBackOnlyTheCanvasesItHid) {
    Boot();
    GameObject* map = GameObject::Find("CampaignMap");
    auto* mapCanvas = map->GetComponent<engine::Canvas>();
    // Off before any showing, as the game left it.
    auto* panel = map->transform().Find("Panel")->gameObject().GetComponent<engine::Canvas>();
    GameObject* popup = GameObject::Create("Popup", &map->transform());
    GameObject* nested = GameObject::Create("Nested", &popup->transform());
    // The object is inactive but its canvas component is on, so hiding has to reach canvases on
    // inactive objects as well. Otherwise this one would appear over the rest as soon as its
    // object was activated.
    nested->SetActive(false);
    auto* popupCanvas = popup->AddComponent<engine::Canvas>();
    auto* nestedCanvas = nested->AddComponent<engine::Canvas>();
    // A second panel shown over the first (the in-game menu over the build menu).
    GameObject* over = GameObject::Create("Over");
    auto* overCanvas = over->AddComponent<engine::Canvas>();
    over->AddComponent<engine::CanvasScaler>();
    // The companion's tutorial panel, made with its canvas off.
    auto* tutorial = GameController::instance->recurrentInstance()->tutorialControllerInstance()->canvas();
    ASSERT_NE(tutorial, nullptr);
    // Both values are set before the popup is first shown, because that is when the popup takes
    // its sorting layer and scaler settings from the canvas above it. The checks after the loop
    // look for these two values.
    mapCanvas->sortingLayerName = "Interface";
    map->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    engine::Canvas* seen = popupCanvas;
    GameController::singleVisibleCanvasChanged.AddListener([&](engine::Canvas* c) { seen = c; });
    // This canvas sits below the persistent controller, outside the active scene, and serves as
    // the check that hiding leaves such canvases alone.
    auto* kept = GameController::instance->gameObject().GetComponentInChildren<engine::Canvas>(true);
    ASSERT_NE(kept, nullptr);

    const std::vector<engine::Canvas*> canvases = {mapCanvas,    panel,      popupCanvas,
                                                   nestedCanvas, overCanvas, tutorial};
    struct Row {
        const char* step;
        engine::Canvas* shown;  // the call's argument
        engine::Canvas* single;
        std::string enabled;  // map, panel, popup, nested, over, tutorial: 1 on, 0 off
    };
    // Showing works like a stack: a canvas adds a level unless it is already the shown one, and
    // null takes the latest level away. In the digits, "101110" is map, popup, nested and over on,
    // with panel and tutorial off, which is the state before the first call.
    const Row rows[] = {
        {"the popup alone, its nested canvas off too", popupCanvas, popupCanvas, "001000"},
        {"the popup again counts once", popupCanvas, popupCanvas, "001000"},
        {"a second panel over it", overCanvas, overCanvas, "000010"},
        {"none: the popup alone again", nullptr, popupCanvas, "001000"},
        {"none: as before, the panel and the tutorial still off", nullptr, nullptr, "101110"},
        {"none once more changes nothing", nullptr, nullptr, "101110"},
    };
    for (const Row& r : rows) {
        GameController::MakeSingleCanvasVisible(r.shown);
        std::string enabled;
        // Reads each canvas's own switch and not whether it can be seen, which is why the nested
        // canvas counts as on although its object is inactive.
        for (engine::Canvas* c : canvases) enabled += c->enabled() ? '1' : '0';
        EXPECT_EQ(enabled, r.enabled) << r.step;
        EXPECT_EQ(GameController::singleVisibleCanvas.get(), r.single) << r.step;
        EXPECT_EQ(seen, r.single) << r.step;
        EXPECT_TRUE(kept->enabled()) << r.step << ": objects kept across loads are not touched";
    }
    // The popup lies under the map's canvas, which is off while the popup is alone, so it is given
    // sorting of its own.
    EXPECT_TRUE(popupCanvas->overrideSorting);
    EXPECT_EQ(popupCanvas->sortingLayerName, "Interface");
    auto* scaler = popup->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr) << "copied from the parent canvas's";
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);

    cw.log().ExpectError("Component 'Canvas Scaler' not found.");
    // This object has neither a scaler nor a parent to copy one from. The error is logged, yet the
    // canvas still becomes the single visible one.
    GameObject* loose = GameObject::Create("Loose");
    GameController::MakeSingleCanvasVisible(loose->AddComponent<engine::Canvas>());
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Error, "Component 'Canvas Scaler' not found."));
    EXPECT_EQ(GameController::singleVisibleCanvas.get(), loose->GetComponent<engine::Canvas>());
}

TEST_F(Shell, TheMenuPausesAndIsTheOnlyCanvasWhileOpen) {
    Boot();
    GameController* controller = GameController::instance.get();
    Menu* menu = controller->recurrentInstance()->canvasMenuInstance();
    auto* mapCanvas = GameObject::Find("CampaignMap")->GetComponent<engine::Canvas>();
    controller->SetIsMenuOpen(true);
    EXPECT_FALSE(TimeController::isPaused()) << "waits for the end of the frame";
    cw.tw().Frames(2);
    EXPECT_TRUE(TimeController::isPaused());
    EXPECT_TRUE(menu->gameObject().activeSelf());
    EXPECT_TRUE(controller->recurrentInstance()->animatedBlur()->blurred());
    EXPECT_EQ(GameController::singleVisibleCanvas.get(), menu->canvas.get());
    EXPECT_FALSE(mapCanvas->enabled());

    // Closing happens in two stages: time runs again after the next frame, but the map's canvas,
    // the menu object and the blur wait for the fade.
    controller->SetIsMenuOpen(false);
    cw.tw().Frame();
    EXPECT_FALSE(TimeController::isPaused());
    EXPECT_FALSE(mapCanvas->enabled()) << "until the fade has ended";
    cw.tw().Frames(30);  // the fade's 0.25 s of real time
    EXPECT_TRUE(mapCanvas->enabled());
    EXPECT_FALSE(controller->recurrentInstance()->tutorialControllerInstance()->canvas()->enabled())
        << "the hidden tutorial stays hidden";
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_FALSE(controller->recurrentInstance()->animatedBlur()->blurred());

    // The end of a mission comes on real time, so it can show its panel while the menu is open:
    // closing the menu then leaves the end panel alone on screen.
    GameObject* endPanel = GameObject::Create("EndPanel");
    auto* endCanvas = endPanel->AddComponent<engine::Canvas>();
    endPanel->AddComponent<engine::CanvasScaler>();
    controller->SetIsMenuOpen(true);
    cw.tw().Frames(2);
    // The end panel is shown on top of the open menu. Closing the menu must take out the menu's
    // own level and not the latest one, as a plain null call would, or the end panel would vanish
    // and the menu would be left.
    GameController::MakeSingleCanvasVisible(endCanvas);
    controller->SetIsMenuOpen(false);
    cw.tw().Frames(30);
    EXPECT_TRUE(endCanvas->enabled());
    EXPECT_FALSE(mapCanvas->enabled());
    EXPECT_EQ(GameController::singleVisibleCanvas.get(), endCanvas);
}

TEST_F(Shell, CreditsWithoutACompanionRunTheActionAtOnce) {
    SceneManager::LoadSceneAsync(0);
    cw.tw().Frame();
    int finished = 0;
    // One frame after the start the controller exists but its recurrent companion does not, so
    // there are no credits to play. The action still has to run, because whatever waits for the
    // end of the credits would otherwise never go on.
    GameController::instance->ShowCredits([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Warning, "Credits skipped (_recurrentInstance is null)"));
    RunUntilLoaded("start_scene");
    GameController::instance->ShowCredits([&] { ++finished; });
    // The count stays at 1 because the action is now stored in the credits display, to be run when
    // they finish, and not called straight away.
    EXPECT_EQ(finished, 1) << "handed to the credits";
    CreditsDisplay* credits = GameController::instance->recurrentInstance()->creditsGuiInstance();
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->hasOnFinishedAction());
}

TEST_F(Shell, LowMemoryRaisesTheTextureLimitTwiceAtMost) {
    Boot();
    // Each signal raises the limit by one until it reaches 2; the third is still logged but
    // changes nothing.
    const int limits[] = {1, 2, 2};
    for (int expected : limits) {
        cw.world().SendLowMemory();
        EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), expected);
    }
    EXPECT_TRUE(GameController::LowMemorySignalReceived());
    EXPECT_EQ(std::count_if(cw.log().records().begin(), cw.log().records().end(),
                            [](const engine::LogRecord& r) { return r.message == "ApplicationOnLowMemory"; }),
              3);
    // The total is 7: one warning for each of the three signals, and two more for each of the two
    // signals that raised the limit.
    EXPECT_EQ(cw.log().Count(engine::LogLevel::Warning), 3 + 2 * 2);
    // The options then refuse a texture change, but still store it.
    Options::SetTextureQuality(TextureQuality::High);
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 2);
    EXPECT_TRUE(cw.log().Contains(
        engine::LogLevel::Info, "Applying Texture Quality 'High' failed (Reason: LowMemorySignalReceived)."));
    // The chosen quality and the applied limit now differ on purpose: the player's choice is kept,
    // while the limit set by the low-memory signals stays in force.
    EXPECT_EQ(Options::textureQuality(), TextureQuality::High);
}

}  // namespace
