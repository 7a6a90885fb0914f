// The controller layer: the connection test (the hardware once a frame, the answer every time),
// the interaction modes with their rule sets, the controller question, and the station step.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputSystem.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Fields.h"
#include "engine/time/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputModule.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/GUICamera.h"
#include "game/camera/SplineController.h"
#include "game/camera/TouchPanCameraScript.h"
#include "game/combat/IAbility.h"
#include "game/combat/TVMissileCamera.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/TVMissile.h"
#include "game/combat/Tower.h"
#include "game/combat/TowerSpawner.h"
#include "game/controls/ControllerConnectionConfirmationDialog.h"
#include "game/controls/GuiVisibilityFromJoystickState.h"
#include "game/controls/JoystickController.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorTarget.h"
#include "game/controls/UIPointerEx.h"
#include "game/controls/VirtualJoystick.h"
#include "game/fx/Uber.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/missions/Statistics.h"
#include "game/shell/GameController.h"
#include "game/shell/GameControllerPersistent.h"
#include "game/shell/GameControllerRecurrent.h"
#include "game/ui/campaign/CampaignMapController.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "game/ui/hud/HorizontalDragMenu.h"
#include "game/ui/hud/ObjectivesOverview.h"
#include "game/ui/hud/StationList.h"
#include "game/ui/kit/AutoSelectElement.h"
#include "game/ui/kit/DialogContext.h"
#include "game/ui/kit/RadialMenuItem.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

using game::JoystickController;

namespace {

// Clears the controller layer's static state on both sides of a test, because the answer and the
// frame's hardware result belong to no object and would carry over. The constructor body runs
// after the members are built and the destructor body before they are destroyed, so both resets
// happen while the world exists.
struct Connection {
    Connection() { JoystickController::ResetStaticState(); }
    ~Connection() { JoystickController::ResetStaticState(); }
    test::TestWorld tw;
    // Initialised from tw, so it has to stay declared after it.
    engine::InputMapping& mapping = engine::InputMapping::Of(tw.world());
};

TEST(JoystickConnection, TheHardwareOnceAFrameAndTheAnswerOnEveryCall) {
    Connection c;
    c.tw.Frame();
    EXPECT_FALSE(JoystickController::IsAnyJoystickConnected(true));
    // The event is only queued here; the frame that follows delivers it and also lets the hardware
    // be looked at afresh.
    engine::InputSystem::Of(c.tw.world()).Push(engine::InputEvent::ControllerConnect(2, "Pad"));
    c.tw.Frame();
    struct Case {
        std::optional<bool> answer;
        bool usable;
    };
    // The stored answer says whether the pad is blocked, so only an explicit false makes it
    // usable; no answer yet counts like a refusal. Passing true asks about the hardware alone and
    // ignores the answer, passing false takes both into account.
    for (const Case& k : {Case{std::nullopt, false}, Case{true, false}, Case{false, true}}) {
        JoystickController::SetBlockControllerControls(k.answer);
        EXPECT_TRUE(JoystickController::IsAnyJoystickConnected(true));
        EXPECT_EQ(JoystickController::IsAnyJoystickConnected(false), k.usable);
    }
    // Disabled mid-frame: the frame's answer stands; the next frame sees it.
    c.mapping.SetAllJoysticksEnabled(false);
    EXPECT_TRUE(JoystickController::IsAnyJoystickConnected(true));
    c.tw.Frame();
    EXPECT_FALSE(JoystickController::IsAnyJoystickConnected(true));
}

}  // namespace

// The controller layer in the shipped game: the mode each situation asks for, its one rule
// set, the question, the cursor canvas and the panner's mode, frame by frame.

namespace {

using game::GameController;
using Mode = JoystickController::InteractionMode;

// Boots the shipped game as far as its start scene and clears away what would choose a mode by
// itself, the tutorial and the campaign map. Tests then create a mission, a dialog or a pad, run a
// frame and read the mode the layer settled on.
class ControllerLayer : public ::testing::Test {
protected:
    ControllerLayer() {
        test::PrepareShippedGame(cw);
        engine::SceneManager::LoadSceneAsync(0);
        // The load is asynchronous, so it gets up to 60 frames, and the loop stops as soon as the
        // start scene is the active one.
        for (int i = 0; i < 60 && engine::SceneManager::GetActiveScene().name() != "start_scene"; ++i)
            cw.tw().Frame();
        cw.tw().Frames(5);
        // The layer and the question dialog hang on the persistent instance, so these pointers
        // stay usable after a test loads the mission scene.
        layer =
            GameController::instance->persistentInstance()->gameObject().GetComponent<JoystickController>();
        dialog = GameController::instance->persistentInstance()->controllerConnectionConfirmationDialog();
        HideTutorial();
        // The booted map out of the way: each situation below arranges its own.
        if (game::CampaignMapController* map = game::CampaignMapController::instance.get())
            engine::DestroyImmediate(&map->gameObject());
        // One frame without the map, so that the layer has left the map's mode before a test
        // begins.
        cw.tw().Frame();
        panner = engine::GameObject::Create("Rig")->AddComponent<game::TouchPanCameraScript>();
    }
    /// The first visit's tutorial is an overlay dialog of its own: out of the way.
    static void HideTutorial() {
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test and also finds names with something appended after "TutorialPanel".
        for (game::DialogContext* other : engine::FindObjectsOfType<game::DialogContext>(false))
            if (other->gameObject().name.rfind("TutorialPanel", 0) == 0) other->gameObject().SetActive(false);
    }
    // Queues the event for the world's input. Nothing reacts until a frame runs, so several pushes
    // before one frame arrive together.
    void Push(engine::InputEvent e) { engine::InputSystem::Of(cw.world()).Push(std::move(e)); }
    // Joins the tags of the enabled rule sets with commas. Comparing the result with a single tag
    // therefore also proves that no second set is on: two would read "TouchMode,UIMode".
    std::string EnabledRuleSets() {
        std::string on;
        for (const auto& s : engine::InputMapping::Of(cw.world()).player().mapEnabler().ruleSets())
            if (s.enabled) on += (on.empty() ? "" : ",") + s.tag;
        return on;
    }
    bool CursorShown() { return layer->canvasVirtualCursor->gameObject().activeSelf(); }
    // Creates the mission on the first call and only changes stage and state on later ones. A test
    // that destroys the mission object must set the `mission` pointer to null before calling this
    // again, or it would be handed the old object.
    game::MissionController* Mission(game::MissionStage stage, game::MissionState state) {
        if (!mission) {
            auto* go = engine::GameObject::Create("Mission");
            // Inactive until the definition is attached, so the controller does not start without
            // one.
            go->SetActive(false);
            mission = go->AddComponent<game::MissionController>();
            mission->missionDefinition = go->AddComponent<game::MissionDefinition>();
            go->SetActive(true);
            cw.tw().Frame();  // started: its own stage first
            HideTutorial();
        }
        // Set after the frame above, since the mission's own start would otherwise overwrite the
        // requested stage.
        mission->missionStage = stage;
        mission->missionState = state;
        return mission;
    }
    /// A pad plugged in and, asked about, accepted by a click on "Yes" (its mode starts with
    /// the next frame).
    void ConnectAndAcceptPad() {
        // Needs a situation in which a controller mode would apply, otherwise no question comes up
        // and there is no button to click. The id 5 is the one the tests use for their later
        // button, axis and disconnect events.
        Push(engine::InputEvent::ControllerConnect(5, "Pad"));
        cw.tw().Frame();
        ClickOn(dialog->_yesButton.get());
    }
    /// The shipped first mission, ten frames in, its tutorial out of the way.
    void LoadFirstMission() {
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
        // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE to stop there as well.
        ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
        cw.tw().Frames(10);
        HideTutorial();
    }
    void ClickOn(engine::Button* button) {
        ASSERT_TRUE(button);
        // Clicks through the real input path at the middle of the button, so the button must be
        // visible and not covered by another control.
        ClickAt(button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center());
    }
    // Press and release fall in two separate frames, because the click is complete only with the
    // release. When this returns the button's handler has run, but a mode change it causes shows
    // only after one more frame.
    void ClickAt(engine::Vector2 at) {
        Push(engine::InputEvent::MouseMove(at, {1.0f, 0.0f}));
        Push(engine::InputEvent::MouseButton(0, true));
        cw.tw().Frame();
        Push(engine::InputEvent::MouseButton(0, false));
        cw.tw().Frame();
    }
    // The world owns the objects behind the pointers below; the fixture deletes none of them.
    test::ContentWorld cw;
    JoystickController* layer = nullptr;
    game::ControllerConnectionConfirmationDialog* dialog = nullptr;
    game::TouchPanCameraScript* panner = nullptr;
    game::MissionController* mission = nullptr;
};

// Walks one world through every mode in a single run. The parts build on each other: the answer
// given early on is what lets the later rows enter controller modes without a new question.
TEST_F(ControllerLayer, TheModeOfEachSituationItsRuleSetTheQuestionTheCursorAndThePanner) {
    ASSERT_TRUE(layer && dialog);
    // No controller: Touch from the first frame, no question.
    EXPECT_EQ(layer->interactionMode(), Mode::Touch);
    EXPECT_EQ(EnabledRuleSets(), "TouchMode");
    EXPECT_FALSE(dialog->gameObject().activeSelf());

    // A controller found while a controller mode would apply: the question, Touch, pads off.
    Mission(game::MissionStage::Conflict, game::MissionState::Unresolved);
    // The mission is in conflict before the pad arrives, so a controller mode is wanted and the
    // question has a reason to appear.
    Push(engine::InputEvent::ControllerConnect(5, "Pad"));
    cw.tw().Frame();
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_EQ(layer->interactionMode(), Mode::Touch);
    // The pad is already assigned to the player but disabled, so it can steer nothing while the
    // question is open.
    EXPECT_FALSE(engine::InputMapping::Of(cw.world()).player().joysticks().front().enabled);
    cw.tw().Frames(3);
    EXPECT_EQ(layer->interactionMode(), Mode::Touch) << "stays in Touch until answered";

    // "Yes" by a mouse click: the controller mode from the next frame.
    ClickOn(dialog->_yesButton.get());
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    // False means "not blocked", which is how a "yes" is stored.
    EXPECT_EQ(JoystickController::blockControllerControls(), std::optional<bool>(false));
    cw.tw().Frame();

    // One situation and what has to hold one frame after it is arranged. The rows are cumulative:
    // each starts from what the one before left behind, so they can be neither reordered nor run
    // singly.
    struct Row {
        const char* situation;
        std::function<void()> arrange;
        Mode mode;
        const char* ruleSet;
        bool cursor;
        game::PanningMode panning;
    };
    // Declared outside the table because one row creates the object and the next destroys it; the
    // lambdas capture both pointers by reference and see the value of the moment they run.
    game::DialogContext* overlay = nullptr;
    game::CampaignMapController* map = nullptr;
    // The first row arranges nothing, as the mission is still in the conflict set up above.
    // Overlay, map and mission are each removed by a later row, and the last row unplugs the pad.
    const std::vector<Row> rows = {
        {"conflict", [] {}, Mode::FPS, "FPSMode", false, game::PanningMode::DragAndDrop},
        {"preparation", [&] { Mission(game::MissionStage::Preparation, game::MissionState::Unresolved); },
         Mode::TD, "TDMode", true, game::PanningMode::PointerNearEdge},
        {"an overlay dialog over it",
         [&] { overlay = engine::GameObject::Create("Overlay")->AddComponent<game::DialogContext>(); },
         Mode::UI, "UIMode", false, game::PanningMode::DragAndDrop},
        {"the campaign map",
         [&] {
             // Destroyed at once, not at the end of the frame, so the overlay can no longer ask
             // for the UI mode when the layer next looks.
             engine::DestroyImmediate(&overlay->gameObject());
             cw.log().ExpectError("no planet with missions");  // a bare map: its mode is what counts
             // The mission is still there in its preparation stage, so this row also shows that
             // the map takes precedence over a mission.
             map = engine::GameObject::Create("Map")->AddComponent<game::CampaignMapController>();
         },
         Mode::CampaignMap, "CampaignMapMode", false, game::PanningMode::DragAndDrop},
        {"a lost mission",
         [&] {
             // The map has to go first, since while it exists it would decide the mode instead of
             // the lost mission.
             engine::DestroyImmediate(&map->gameObject());
             Mission(game::MissionStage::Conflict, game::MissionState::Defeat);
         },
         Mode::UI, "UIMode", false, game::PanningMode::DragAndDrop},
        {"no mission", [&] { engine::DestroyImmediate(&mission->gameObject()); }, Mode::UI, "UIMode", false,
         game::PanningMode::DragAndDrop},
        {"the pad gone", [&] { Push(engine::InputEvent::ControllerDisconnect(5)); }, Mode::Touch, "TouchMode",
         false, game::PanningMode::DragAndDrop},
    };
    for (const Row& r : rows) {
        r.arrange();
        // Arranging a mission or a map can bring the tutorial up again; as an overlay dialog it
        // would turn the expected mode into UI.
        HideTutorial();
        // A single frame on purpose: the mode, rule set, cursor and panner all have to follow
        // within it.
        cw.tw().Frame();
        EXPECT_EQ(layer->interactionMode(), r.mode) << r.situation;
        EXPECT_EQ(EnabledRuleSets(), r.ruleSet) << r.situation;
        EXPECT_FALSE(dialog->gameObject().activeSelf()) << r.situation << ": asked once only";
        EXPECT_EQ(CursorShown(), r.cursor) << r.situation;
        EXPECT_EQ(panner->panningMode(), r.panning) << r.situation;
    }
    // Re-plugged after "yes": no second question, the controller mode again.
    mission = nullptr;
    // The "no mission" row destroyed the earlier object, so with the pointer cleared this builds a
    // new mission.
    Mission(game::MissionStage::Conflict, game::MissionState::Unresolved);
    // A different id from the first pad shows that the "yes" is kept for the run and not for one
    // device.
    Push(engine::InputEvent::ControllerConnect(6, "Pad again"));
    cw.tw().Frame();
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_EQ(layer->interactionMode(), Mode::FPS);
}

// The refusal has to outlive the pad it was given for: a pad with another id is neither asked
// about nor assigned to the player.
TEST_F(ControllerLayer, NoMeansTouchForTheRunEvenAfterARePlug) {
    Mission(game::MissionStage::Conflict, game::MissionState::Unresolved);
    Push(engine::InputEvent::ControllerConnect(5, "Pad"));
    cw.tw().Frame();
    ASSERT_TRUE(dialog->gameObject().activeSelf());
    ClickOn(dialog->_noButton.get());
    // The stored value is "blocked", so a "no" is true here.
    EXPECT_EQ(JoystickController::blockControllerControls(), std::optional<bool>(true));
    Push(engine::InputEvent::ControllerDisconnect(5));
    cw.tw().Frame();
    Push(engine::InputEvent::ControllerConnect(7, "Pad again"));
    cw.tw().Frames(3);
    EXPECT_EQ(layer->interactionMode(), Mode::Touch);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_TRUE(engine::InputMapping::Of(cw.world()).player().joysticks().empty()) << "left unassigned";
    // This query ignores the answer, yet it says no, because the pad was never assigned to the
    // player. In the connection test, where no controller layer exists to keep the pad out, a
    // refused pad still counts.
    EXPECT_FALSE(JoystickController::IsAnyJoystickConnected(true));
}

// Checks the TD cursor in three steps: its image lets clicks through, its canvas binds to the
// interface camera as soon as one exists, and its place on the canvas matches the virtual mouse.
TEST_F(ControllerLayer, InPreparationThePadMovesTheCursorWhichNeverCatchesClicks) {
    Mission(game::MissionStage::Preparation, game::MissionState::Unresolved);
    ConnectAndAcceptPad();
    cw.tw().Frame();
    ASSERT_EQ(layer->interactionMode(), Mode::TD);
    ASSERT_TRUE(CursorShown());
    auto* cursor = layer->canvasVirtualCursor->gameObject().GetComponentInChildren<game::UIPointerEx>(true);
    ASSERT_TRUE(cursor);
    // The image lies exactly where the click goes, so as a raycast target it would be hit itself
    // instead of the control beneath it.
    EXPECT_FALSE(cursor->gameObject().GetComponent<engine::Image>()->raycastTarget);
    // The cursor canvas renders through the interface camera once there is one.
    EXPECT_FALSE(cursor->canvasInitialized());
    // The camera is created only now, so that the state before it, an uninitialised canvas, could
    // be checked first. One frame is then enough for the cursor to find it.
    auto* guiCamera = engine::GameObject::Create("GUICamera");
    guiCamera->AddComponent<engine::Camera>();
    guiCamera->AddComponent<game::GUICamera>();
    cw.tw().Frame();
    EXPECT_TRUE(cursor->canvasInitialized());
    EXPECT_EQ(layer->canvasVirtualCursor->renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(layer->canvasVirtualCursor->worldCamera.get(), guiCamera->GetComponent<engine::Camera>());
    EXPECT_EQ(layer->canvasVirtualCursor->planeDistance, 5.0f);
    auto* module = engine::EventSystem::current()->currentInputModule();
    const float before = module->virtualMouse().screenPosition.x;
    // An axis keeps its value until the next event for it, so one push holds the stick over for
    // all 30 frames and the zero below lets it go.
    Push(engine::InputEvent::ControllerAxis(5, "leftx", 1.0f));
    cw.tw().Frames(30);
    Push(engine::InputEvent::ControllerAxis(5, "leftx", 0.0f));
    cw.tw().Frame();
    // Read after the stick is released, so that the pointer has stopped and the cursor's place
    // belongs to the same position.
    const engine::Vector2 at = module->virtualMouse().screenPosition;
    EXPECT_GT(at.x, before + 100.0f);
    auto* canvas = layer->canvasVirtualCursor.get();
    const engine::Vector2 size = canvas->gameObject().GetComponent<engine::RectTransform>()->size();
    const engine::Vector2 placed =
        cursor->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition;
    // Screen pixels become canvas units by dividing by the scale factor; x then counts from the
    // middle of the canvas and y from its bottom edge. With a scale of 2 and a canvas 960 units
    // wide, a pointer at pixel (1200, 300) belongs at (600 - 480, 150), that is (120, 150).
    EXPECT_NEAR(placed.x, at.x / canvas->scaleFactor - size.x * 0.5f, 0.01f);
    EXPECT_NEAR(placed.y, at.y / canvas->scaleFactor, 0.01f);
}

/// An ability that only records whether it is on.
class SwitchedAbility : public engine::Behaviour, public game::IFireAbility {
public:
    // Raised by Activate and dropped by Deactivate, so it shows whether the display currently
    // holds the ability's button down.
    bool active = false;
    game::Cooldown cooldown{1.0f};
    const game::AbilityConfigBase* config() const override { return nullptr; }
    bool HasAlternateAbility() const override { return false; }
    game::Cooldown& currentCooldown() override { return cooldown; }
    // Ready at every call, so an ability that stays off in a test means that no press arrived, not
    // that it was cooling down.
    bool isReady() override { return true; }
    bool alternateModeActive() const override { return false; }
    void Activate(game::ControllerType) override { active = true; }
    void Deactivate() override { active = false; }
    void ZeroOutCooldowns() override {}
};

// Follows pad input through the layer and the gunner display to the abilities and the zoom
// callback, then repeats it in three situations where nothing may arrive: the missile's view, a
// mission without a stick, and a refused pad.
TEST_F(ControllerLayer, InTheConflictThePadPressesTheGunnerDisplaysButtons) {
    // A gunner display with two ability buttons and a zoom button, made by the navigator.
    auto* gui = engine::GameObject::Create("GunnerDisplay");
    // The display is only a template and stays inactive; the navigator makes the instance that is
    // used.
    gui->SetActive(false);
    auto* display = gui->AddComponent<game::GunnerCameraGui>();
    auto button = [&](const char* name) {
        auto* go = engine::GameObject::Create(name, &gui->transform());
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        return go;
    };
    display->_zoomButton = button("Zoom")->GetComponent<engine::Button>();
    display->primaryAbilityButton = button("Primary")->AddComponent<game::AbilityButton>();
    display->secondaryAbilityButton = button("Secondary")->AddComponent<game::AbilityButton>();
    auto* missileTemplate = engine::GameObject::Create("MissileCamera");
    // Also a template: inactive, so that its camera does not render beside the instance made from
    // it.
    missileTemplate->SetActive(false);
    missileTemplate->AddComponent<engine::Camera>();
    missileTemplate->AddComponent<game::Uber>();  // as on the shipped one: the menu blurs it
    auto* missileCameraTemplate = missileTemplate->AddComponent<game::TVMissileCamera>();
    auto* rig = engine::GameObject::Create("Navigator");
    rig->SetActive(false);
    auto* navigator = rig->AddComponent<game::CameraNavigator>();
    navigator->gunnerCameraGuiTemplate = display;
    navigator->tvMissileCameraTemplate = missileCameraTemplate;
    // Both templates have to be set before this, because the navigator makes its instances as it
    // is activated; the next line already reads one without a frame in between.
    rig->SetActive(true);
    game::GunnerCameraGui* shown = game::CameraNavigator::instance->gunnerCameraGuiInstance();
    ASSERT_TRUE(shown);
    shown->Show();
    auto* primary = engine::GameObject::Create("Gun")->AddComponent<SwitchedAbility>();
    auto* secondary = engine::GameObject::Create("Gun2")->AddComponent<SwitchedAbility>();
    // The abilities go to the instance, not to the template built above, since the pad presses the
    // buttons of the instance.
    shown->SetAbilities(primary, true, secondary, true);
    int zooms = 0;
    // Only the zoom callback is given; counting its calls shows a repeated press as well as a
    // missing one.
    shown->Attach([&] { ++zooms; }, nullptr, nullptr, nullptr);

    game::MissionController* m = Mission(game::MissionStage::Conflict, game::MissionState::Unresolved);
    auto* stick = engine::GameObject::Create("Stick");
    stick->AddComponent<engine::RectTransform>();
    // The layer passes fire and zoom on only in a mission that has an on-screen stick, so a bare
    // one is enough here; the case without it is checked further down.
    m->joystick = stick->AddComponent<game::VirtualJoystick>();
    ConnectAndAcceptPad();
    cw.tw().Frame();
    ASSERT_EQ(layer->interactionMode(), Mode::FPS);

    // The trigger is an axis, but fully pulled it works as a held button: the ability stays on
    // until the axis goes back to zero.
    Push(engine::InputEvent::ControllerAxis(5, "righttrigger", 1.0f));
    cw.tw().Frame();
    EXPECT_TRUE(primary->active);
    Push(engine::InputEvent::ControllerAxis(5, "righttrigger", 0.0f));
    // Pushed together with the trigger's release, so one frame has to switch the first ability off
    // and the second on.
    Push(engine::InputEvent::ControllerButton(5, "x", true));
    cw.tw().Frame();
    EXPECT_FALSE(primary->active);
    EXPECT_TRUE(secondary->active);
    Push(engine::InputEvent::ControllerButton(5, "x", false));
    Push(engine::InputEvent::ControllerButton(5, "y", true));
    cw.tw().Frame();
    EXPECT_FALSE(secondary->active);
    EXPECT_EQ(zooms, 1);
    Push(engine::InputEvent::ControllerButton(5, "y", false));
    // Lets the release of "y" arrive, so that the next push of it is a new press and not a
    // continued hold.
    cw.tw().Frame();
    // While the steerable missile's camera renders, the pad's fire and zoom do nothing.
    game::TVMissileCamera* missileCamera = game::CameraNavigator::instance->tvMissileCameraInstance();
    ASSERT_TRUE(missileCamera);
    auto* tower = engine::GameObject::Create("Tower")->AddComponent<game::Tower>();
    // The missile's view needs a manned tower as well as an active missile camera. The ASSERT
    // below confirms that the view has really changed; without it, the silence that follows would
    // prove nothing.
    game::CameraNavigator::instance->SetCurrentTower(tower);
    missileCamera->gameObject().SetActive(true);
    ASSERT_EQ(game::CameraNavigator::instance->currentCamera(), missileCamera->camera());
    Push(engine::InputEvent::ControllerButton(5, "y", true));
    Push(engine::InputEvent::ControllerAxis(5, "righttrigger", 1.0f));
    cw.tw().Frame();
    EXPECT_EQ(zooms, 1);
    EXPECT_FALSE(primary->active);
    // Both controls are let go and the view is put back, with a frame to take it in, so that the
    // next case starts from the normal gunner view with nothing held.
    Push(engine::InputEvent::ControllerButton(5, "y", false));
    Push(engine::InputEvent::ControllerAxis(5, "righttrigger", 0.0f));
    missileCamera->gameObject().SetActive(false);
    game::CameraNavigator::instance->SetCurrentTower(nullptr);
    cw.tw().Frame();
    // A mission without an on-screen stick: nothing at all.
    m->joystick = nullptr;
    Push(engine::InputEvent::ControllerButton(5, "y", true));
    Push(engine::InputEvent::ControllerAxis(5, "righttrigger", 1.0f));
    cw.tw().Frame();
    EXPECT_EQ(zooms, 1);
    EXPECT_FALSE(primary->active);
    // Refused ("No" to the question, as when it is asked), the pad dispatches nothing: its
    // trigger is not a press.
    m->joystick = stick->GetComponent<game::VirtualJoystick>();
    // Calls the handler directly, because the dialog was closed by the earlier "yes" and its
    // button cannot be clicked.
    dialog->OnNoButtonClick();
    // The trigger is still pulled from the case before. It has to return to zero for a frame, or
    // the pull that follows would be no change and could not show that the press is refused.
    Push(engine::InputEvent::ControllerAxis(5, "righttrigger", 0.0f));
    cw.tw().Frame();
    Push(engine::InputEvent::ControllerAxis(5, "righttrigger", 1.0f));
    cw.tw().Frame();
    EXPECT_FALSE(primary->active);
}

// Moves the focus between a plain button, a radial item and two overlays and reads each button's
// highlight colour to see what the layer did to it.
TEST_F(ControllerLayer, TheFocusTintSparesRadialMenuItemsAndAnOverlayGivesFocusToItsAutoSelectedControl) {
    Mission(game::MissionStage::Conflict, game::MissionState::Unresolved);
    ConnectAndAcceptPad();
    cw.tw().Frame();
    auto control = [&](const char* name, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        go->AddComponent<engine::Image>();
        auto* b = go->AddComponent<engine::Button>();
        // Red is neither the grey of the focus tint nor the white a control gets when the focus
        // leaves it, so the colour alone tells which of the three applies.
        b->colors.highlightedColor = engine::Color::red;
        return b;
    };
    const engine::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    engine::Button* plain = control("Plain");
    engine::Button* radial = control("RadialItem");
    radial->gameObject().AddComponent<game::RadialMenuItem>();
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_TRUE(events);

    events->SetSelectedGameObject(&plain->gameObject());
    cw.tw().Frame();
    EXPECT_EQ(plain->colors.highlightedColor, grey);
    events->SetSelectedGameObject(&radial->gameObject());
    cw.tw().Frame();
    // White, not the red the button was created with: losing the focus sets the plain colour.
    EXPECT_EQ(plain->colors.highlightedColor, engine::Color::white) << "the old focus restored";
    EXPECT_EQ(radial->colors.highlightedColor, engine::Color::red) << "a radial item keeps its own";

    // An overlay opens and the focus is lost: the previous control is not under it, so the
    // overlay's auto-selected control takes the focus, tinted.
    auto* overlay = engine::GameObject::Create("Overlay");
    overlay->AddComponent<game::DialogContext>();
    // A child of the overlay, which is what makes it eligible for the focus while the overlay is
    // on top; the two buttons created earlier lie outside it.
    engine::Button* inside = control("Inside", overlay);
    inside->gameObject().AddComponent<game::AutoSelectElement>();
    events->SetSelectedGameObject(nullptr);
    // The focus is found in this frame and the tint follows in the next, hence the second frame
    // before the colour is read.
    cw.tw().Frame();
    EXPECT_EQ(events->currentSelectedGameObject(), &inside->gameObject());
    cw.tw().Frame();
    EXPECT_EQ(inside->colors.highlightedColor, grey);
    // A top overlay that takes no focus clears it every frame.
    auto* blind = engine::GameObject::Create("BlindOverlay");
    // Inactive while the flag is written through the field table, so the dialog context already
    // has it when it opens.
    blind->SetActive(false);
    auto* context = blind->AddComponent<game::DialogContext>();
    *static_cast<bool*>(engine::StructInfoOf<game::DialogContext>().Find("_nonSelectable")->Get(context)) = true;
    blind->SetActive(true);
    cw.tw().Frame();
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(inside->colors.highlightedColor, engine::Color::white) << "restored";
    // Selecting a control by hand does not get past the overlay: the layer removes the focus again
    // in the next frame.
    events->SetSelectedGameObject(&plain->gameObject());
    cw.tw().Frame();
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "cleared again";
    engine::DestroyImmediate(blind);
    engine::DestroyImmediate(overlay);
}

// The same button press is made twice, once with an overlay dialog open and once without, so the
// overlay is the only difference between the two results.
TEST_F(ControllerLayer, TheMenuButtonOpensTheMenuButNotOverAnOverlayDialog) {
    ASSERT_NO_FATAL_FAILURE(LoadFirstMission());
    ConnectAndAcceptPad();
    cw.tw().Frames(2);
    game::GameControllerRecurrent* recurrent = GameController::instance->recurrentInstance();
    ASSERT_TRUE(recurrent && recurrent->canvasMenuInstance());
    engine::GameObject& menu = recurrent->canvasMenuInstance()->gameObject();
    ASSERT_FALSE(menu.activeInHierarchy());
    // Presses and releases the button, then gives the menu 40 frames to open, so that a menu that
    // stays shut is not merely late.
    auto start = [&] {
        Push(engine::InputEvent::ControllerButton(5, "start", true));
        cw.tw().Frame();
        Push(engine::InputEvent::ControllerButton(5, "start", false));
        cw.tw().Frames(40);
    };
    auto* overlay = engine::GameObject::Create("Overlay");
    overlay->AddComponent<game::DialogContext>();
    start();
    EXPECT_FALSE(menu.activeInHierarchy()) << "an overlay dialog is up";
    engine::DestroyImmediate(overlay);
    // A frame without the overlay, so that the layer has left the UI mode before the button goes
    // down again.
    cw.tw().Frame();
    start();
    EXPECT_TRUE(menu.activeInHierarchy());
}

// A controller plugged in while the player mans the tower in the first mission: asked once;
// after "yes" its trigger fires the tower and its shoulder buttons step along the stations
// (wrapping), and plugged in again it is not asked about a second time.
TEST_F(ControllerLayer, APadConnectedMidConflictIsAskedAboutOnceThenFiresAndChangesStations) {
    // Set up by hand and not with ConnectAndAcceptPad, because here the pad must arrive only after
    // the wave has started and the player is in the gunner view, with Touch still active.
    engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
    cw.tw().Frames(45);
    HideTutorial();
    game::MissionController* m = game::MissionController::instance.get();
    ASSERT_TRUE(m);
    m->OnStartWaveButtonClicked();
    cw.tw().Frames(30);
    m->OnStartWaveButtonClicked();  // the first press only warns of the unspent build points
    // Time for the conflict to begin and the camera to reach the tower; the ASSERT below checks
    // that it has.
    cw.tw().Frames(240);
    HideTutorial();
    game::CameraNavigator* navigator = game::CameraNavigator::instance.get();
    ASSERT_TRUE(navigator && navigator->currentTower() == m->playerTower.get()) << "in the gunner view";
    ASSERT_EQ(layer->interactionMode(), Mode::Touch);
    engine::Transform* hints = navigator->gunnerCameraGuiInstance()->transform().Find("ControllerHints/Hints");
    ASSERT_TRUE(hints);
    EXPECT_FALSE(hints->gameObject().activeSelf()) << "no controller hints without a controller";

    Push(engine::InputEvent::ControllerConnect(5, "Pad"));
    cw.tw().Frame();
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_EQ(layer->interactionMode(), Mode::Touch);
    ClickOn(dialog->_yesButton.get());
    cw.tw().Frame();
    EXPECT_EQ(layer->interactionMode(), Mode::FPS);

    // Shots are compared with a count taken just before, since the mission's statistics run on
    // from whatever happened earlier.
    const int before = m->statistics()->accuracy.shotsFired();
    Push(engine::InputEvent::ControllerAxis(5, "righttrigger", 1.0f));
    cw.tw().Frames(60);
    Push(engine::InputEvent::ControllerAxis(5, "righttrigger", 0.0f));
    cw.tw().Frame();
    // The trigger was held for about a second, so a second shot shows that the fire is repeated
    // while it is held and not only given once on the pull.
    EXPECT_GE(m->statistics()->accuracy.shotsFired() - before, 2) << "the trigger fires the tower";
    EXPECT_TRUE(hints->gameObject().activeSelf()) << "the pad's buttons named beside the display's";

    game::StationList* list = navigator->gunnerCameraGuiInstance()->stationList.get();
    game::SplineController* rail = navigator->splineController();
    ASSERT_TRUE(list && rail);
    const auto& stations = list->splineStops();
    ASSERT_EQ(stations.size(), 3u);
    // The station steps below are counted from here, so the rail must be heading for the first
    // station.
    ASSERT_EQ(rail->targetSplineStop(), stations[0].get());
    // Down for one frame and up for one, so that each call makes exactly one step and the next
    // call is a new press.
    auto press = [&](const char* button) {
        Push(engine::InputEvent::ControllerButton(5, button, true));
        cw.tw().Frame();
        Push(engine::InputEvent::ControllerButton(5, button, false));
        cw.tw().Frame();
    };
    press("rightshoulder");
    EXPECT_EQ(rail->targetSplineStop(), stations[1].get()) << "next";
    // With three stations the index goes from 1 to 0 with the first press, and from 0 round to 2
    // with the second.
    press("leftshoulder");
    press("leftshoulder");
    EXPECT_EQ(rail->targetSplineStop(), stations[2].get()) << "previous from the first is the last";

    // While the steerable missile's camera renders the trigger fires nothing, but "back" still
    // opens and shuts the objectives panel.
    engine::GameObject* missileObject = engine::GameObject::Create("Missile");
    missileObject->AddComponent<engine::Rigidbody>()->SetUseGravity(false);  // never fired: it stays put
    auto* missile = missileObject->AddComponent<game::TVMissile>();
    // Attaching the missile switches the navigator to the missile's camera, which the ASSERT
    // confirms before the pad is tried.
    navigator->AttachTvMissileCamera(missile);
    cw.tw().Frame();
    ASSERT_EQ(navigator->currentCamera(), navigator->tvMissileCameraInstance()->camera());
    game::HorizontalDragMenu* panel = m->objectivesOverview->horizontalDragMenu();
    ASSERT_TRUE(panel);
    // Remembered instead of assumed, because the test only needs the panel to change, whichever
    // way it stood.
    const bool expanded = m->objectivesOverview->expanded();
    press("back");
    EXPECT_NE(m->objectivesOverview->expanded(), expanded) << "the objectives toggle still works";
    // Taken after the view has changed, so that shots from before it do not count.
    const int shotsBefore = m->statistics()->accuracy.shotsFired();
    Push(engine::InputEvent::ControllerAxis(5, "righttrigger", 1.0f));
    cw.tw().Frames(30);
    Push(engine::InputEvent::ControllerAxis(5, "righttrigger", 0.0f));
    press("rightshoulder");
    EXPECT_EQ(m->statistics()->accuracy.shotsFired(), shotsBefore) << "no fire from the missile's view";
    EXPECT_EQ(rail->targetSplineStop(), stations[2].get()) << "no station step from the missile's view";
    m->playerTower->SetEnabled(false);
    navigator->ReleaseTvMissileCamera(missile);
    cw.tw().Frame();

    Push(engine::InputEvent::ControllerDisconnect(5));
    cw.tw().Frame();
    EXPECT_EQ(layer->interactionMode(), Mode::Touch);
    // A new id: the answer given for pad 5 has to hold for this one as well, and the mode comes
    // back within one frame.
    Push(engine::InputEvent::ControllerConnect(6, "Pad again"));
    cw.tw().Frame();
    EXPECT_FALSE(dialog->gameObject().activeSelf()) << "not asked a second time";
    EXPECT_EQ(layer->interactionMode(), Mode::FPS);
}

/// The first mission in preparation with a usable controller: the cursor in TD mode over the
/// real build markers.
class CursorOverMarkers : public ControllerLayer {
protected:
    // Runs after the base constructor, which has already booted the start scene. If an ASSERT
    // fails here, GoogleTest skips the test body, so the bodies can rely on the cursor and on two
    // build points.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadFirstMission());
        ConnectAndAcceptPad();
        cw.tw().Frames(3);
        ASSERT_EQ(layer->interactionMode(), Mode::TD);
        cursor = layer->canvasVirtualCursor->gameObject().GetComponentInChildren<game::UIPointerEx>(true);
        ASSERT_TRUE(cursor);
        spawner = game::TowerSpawner::instance.get();
        ASSERT_TRUE(spawner && spawner->spawnBeacons().size() >= 2);
    }
    // Can be null when the point has no marker at the moment, so the tests assert it before use.
    game::ScreenIndicator* Marker(size_t i) {
        return spawner->spawnBeacons()[i]->screenIndicatorTarget()->screenIndicatorInstance();
    }
    engine::Vector2 OnScreen(game::ScreenIndicator* marker) {
        auto* r = marker->gameObject().GetComponent<engine::RectTransform>();
        const engine::Rect rect = r->screenRect();
        // The marker's anchor point is its pivot, not its centre. A rectangle from (100, 200) of
        // size 40 by 60 with pivot (0.5, 0) gives (120, 200).
        return rect.min() + rect.size() * r->pivot;
    }
    // In canvas units, unlike OnScreen, which is in pixels; compare it only with other results of
    // this method.
    engine::Vector2 Placed() { return cursor->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition; }
    float RadiusPixels() {
        auto* canvas = layer->canvasVirtualCursor.get();
        // The snapping ratio is a share of the canvas height, and the scale factor turns it into
        // pixels: a height of 1080, a ratio of 0.05 and a scale of 0.5 give 27 pixels.
        return canvas->gameObject().GetComponent<engine::RectTransform>()->size().y * cursor->_towerSpawnerSnappingRatio *
               canvas->scaleFactor;
    }
    game::UIPointerEx* cursor = nullptr;
    game::TowerSpawner* spawner = nullptr;
};

TEST_F(CursorOverMarkers, SnapsOntoTheNearestMarkerStrictlyWithinItsRadiusAndNotUnderABlocker) {
    game::ScreenIndicator* marker = Marker(0);
    ASSERT_TRUE(marker && marker->isActiveAndEnabled());
    const engine::Vector2 at = OnScreen(marker);
    const float radius = RadiusPixels();
    // Leaves room for the "just inside" case, which lies one pixel short of the radius and must
    // still be off the marker.
    ASSERT_GT(radius, 2.0f);
    struct Case {
        const char* what;
        engine::Vector2 offset;
        bool snapped;
    };
    // The distance is a true length: 0.6 of the radius along both axes is about 0.85 of it, so the
    // diagonal case snaps. At exactly the radius nothing snaps, as the comparison is strict.
    for (const Case& c : {Case{"on the marker", {0, 0}, true}, Case{"just inside", {radius - 1.0f, 0}, true},
                          Case{"diagonally inside", {0.6f * radius, -0.6f * radius}, true},
                          Case{"exactly at the radius", {0, radius}, false},
                          Case{"outside", {radius + 5.0f, 0}, false}}) {
        SCOPED_TRACE(c.what);
        cursor->OnScreenPositionChanged(at + c.offset);
        EXPECT_EQ(cursor->snappedScreenIndicator(), c.snapped ? marker : nullptr);
        cursor->OnScreenPositionChanged(at);  // snapped: placed on the marker itself
        // Reference for the comparison: where the cursor is drawn when the pointer is right on the
        // marker. The pointer then goes back to the case's own position; a snapped cursor must be
        // drawn at the same spot, any other elsewhere.
        const engine::Vector2 onMarker = Placed();
        cursor->OnScreenPositionChanged(at + c.offset);
        if (c.snapped)
            EXPECT_LT(engine::Distance(Placed(), onMarker), 1e-3f);
        else
            EXPECT_GT(engine::Distance(Placed(), onMarker), 1.0f);
    }
    // A snapping blocker over the marker.
    auto* blockerObject = engine::GameObject::Create("Blocker", &layer->canvasVirtualCursor->transform());
    auto* blocker = blockerObject->AddComponent<engine::RectTransform>();
    // Anchors and pivot in the lower left corner make the anchored position equal to the pixel
    // position divided by the scale.
    blocker->anchorMin = blocker->anchorMax = {0, 0};
    blocker->pivot = {0, 0};
    const float scale = layer->canvasVirtualCursor->scaleFactor;
    // A square of 40 pixels centred on the marker. For a marker at (300, 200) and a scale of 2 it
    // is placed at (140, 90) with a size of 20 by 20 units, which covers pixels 280 to 320 across
    // and 180 to 220 up.
    blocker->anchoredPosition = (at - engine::Vector2(20, 20)) / scale;
    blocker->sizeDelta = engine::Vector2(40, 40) / scale;
    game::MissionController::instance->towerSpawnerIndicatorSnappingBlockers.push_back(blocker);
    cursor->OnScreenPositionChanged(at);
    EXPECT_EQ(cursor->snappedScreenIndicator(), nullptr) << "under a blocker";
    // The list is looked at again with each move of the pointer, so after clearing it the same
    // position snaps once more.
    game::MissionController::instance->towerSpawnerIndicatorSnappingBlockers.clear();
    cursor->OnScreenPositionChanged(at);
    EXPECT_EQ(cursor->snappedScreenIndicator(), marker);
    // The marker released (its point's target switched off): no longer snapped.
    spawner->spawnBeacons()[0]->screenIndicatorTarget()->SetEnabled(false);
    // Asked without moving the cursor and without a frame in between, so a released marker must
    // stop counting at once.
    EXPECT_EQ(cursor->snappedScreenIndicator(), nullptr) << "released";
    spawner->spawnBeacons()[0]->screenIndicatorTarget()->SetEnabled(true);
    cw.tw().Frame();
}

TEST_F(CursorOverMarkers, TheClickOpensTheSnappedPointsBuildMenu) {
    // The second point, so that a click that simply took the first one would be noticed.
    game::ScreenIndicator* marker = Marker(1);
    ASSERT_TRUE(marker);
    // Away from every marker a click opens nothing.
    cursor->OnScreenPositionChanged({5, 5});
    // "a" is the pad's click; like a mouse click it needs its press and its release in separate
    // frames.
    Push(engine::InputEvent::ControllerButton(5, "a", true));
    cw.tw().Frame();
    Push(engine::InputEvent::ControllerButton(5, "a", false));
    cw.tw().Frame();
    EXPECT_EQ(spawner->selectedSpawnBeacon(), nullptr);
    cursor->OnScreenPositionChanged(OnScreen(marker));
    // Checked before the press, so that a cursor that failed to snap is not mistaken for a click
    // that failed.
    ASSERT_EQ(cursor->snappedScreenIndicator(), marker);
    Push(engine::InputEvent::ControllerButton(5, "a", true));
    cw.tw().Frame();
    Push(engine::InputEvent::ControllerButton(5, "a", false));
    cw.tw().Frame();
    // Nothing but the snapped marker links the click to this point, so the selection must be the
    // beacon the marker belongs to.
    EXPECT_EQ(spawner->selectedSpawnBeacon(), spawner->spawnBeacons()[1].get());
    EXPECT_EQ(layer->interactionMode(), Mode::UI) << "the build menu is open";
}

// Controller hints: looked at every 30th frame, touched only on a change; a missing target is
// logged and switches the component off.
TEST(GuiVisibilityFromJoystickState, FollowsAUsableControllerOnEveryThirtiethFrame) {
    Connection c;
    auto* hint = engine::GameObject::Create("Hint");
    auto* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    auto* visibility = holder->AddComponent<game::GuiVisibilityFromJoystickState>();
    // The component's fields are reached by name through its field table and written while the
    // holder is inactive, so they are in place when it starts.
    auto& info = engine::StructInfoOf<game::GuiVisibilityFromJoystickState>();
    using Mode = game::GuiVisibilityFromJoystickState::Mode;
    *static_cast<Mode*>(info.Find("_mode")->Get(visibility)) = Mode::ObjectActive;
    *static_cast<engine::Ref<engine::GameObject>*>(info.Find("_uiObject")->Get(visibility)) = hint;
    while (engine::Time::frameCount() % 30 != 5) c.tw.Frame();
    holder->SetActive(true);  // enabled off the thirtieth frame: nothing yet
    EXPECT_TRUE(hint->activeSelf());
    while (engine::Time::frameCount() % 30 != 1) c.tw.Frame();
    // Going from remainder 5 to remainder 1 passes one multiple of 30, the frame on which the
    // component looks: from frame 35 to 61, for example, that is frame 60.
    EXPECT_FALSE(hint->activeSelf()) << "no usable controller";
    engine::InputSystem::Of(c.tw.world()).Push(engine::InputEvent::ControllerConnect(2, "Pad"));
    // Gives the "yes" directly, as no controller layer exists here to ask; without it the pad
    // would be connected but not usable.
    JoystickController::SetBlockControllerControls(false);
    // From frame 61 to 71 there is no multiple of 30, so the hint has to stay hidden. The 30
    // frames after that pass frame 90, where it appears.
    c.tw.Frames(10);
    EXPECT_FALSE(hint->activeSelf()) << "until the next thirtieth frame";
    c.tw.Frames(30);
    EXPECT_TRUE(hint->activeSelf());

    // Each mode needs its own target field, so each reports a different message when that field is
    // left empty.
    for (Mode mode : {Mode::ObjectActive, Mode::GraphicEnabled}) {
        const bool objectMode = mode == Mode::ObjectActive;
        c.tw.log().ExpectError(objectMode ? "The 'UI Object' field is empty!" : "The 'UI Graphics' field is empty!");
        auto* empty = engine::GameObject::Create("Empty");
        empty->SetActive(false);
        auto* bare = empty->AddComponent<game::GuiVisibilityFromJoystickState>();
        *static_cast<Mode*>(info.Find("_mode")->Get(bare)) = mode;
        empty->SetActive(true);
        // No frame has run since the activation, so the component checks its target and switches
        // itself off as it starts.
        EXPECT_FALSE(bare->enabled());
    }
}

TEST(StationStep, WrapsBothWaysAndNeverDividesByZero) {
    struct Case {
        int current, count, step, expected;
    };
    // An index of -1 means no current station: forward then goes to the first and backward to the
    // last, where plain wrapping of -2 among three would give 1. With no stations the result is -1
    // in both directions, and with one station it stays at 0.
    for (const Case& c : {Case{2, 3, +1, 0}, Case{0, 3, -1, 2}, Case{1, 3, +1, 2}, Case{-1, 3, -1, 2},
                          Case{-1, 3, +1, 0}, Case{0, 0, +1, -1}, Case{-1, 0, -1, -1}, Case{0, 1, -1, 0}})
        EXPECT_EQ(JoystickController::StepStationIndex(c.current, c.count, c.step), c.expected)
            << c.current << " of " << c.count << " by " << c.step;
}

}  // namespace

namespace {

// Start-up with other rule sets than the five: the remapping page's temporary one is passed
// over, a missing one is logged by name, an unknown one ends the start-up with its tag.
TEST(ControllerLayerStartUp, RuleSetsByTag) {
    test::TestWorld tw;
    engine::InputConfig config;
    config.categories = {"Default"};
    config.layouts = {"Default"};
    // CampaignMapMode is left out to provoke the missing-set message, and the temporary set is put
    // in to show that it causes none.
    for (const char* tag : {"TouchMode", "MapControlsView Temporary", "UIMode", "TDMode", "FPSMode"})
        config.ruleSets.push_back({tag, false, {}});
    engine::InputMapping::Of(tw.world()).Configure(config);
    tw.log().ExpectError("CampaignMapMode rule set not found.");
    // Start-up runs while the component is added, so the checks below need no frame.
    auto* layer = engine::GameObject::Create("Layer")->AddComponent<JoystickController>();
    // A missing rule set is only reported; the layer carries on with the others.
    EXPECT_TRUE(layer->isActiveAndEnabled());
    // Exactly one, so the temporary set was passed over silently.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 1);

    config.ruleSets.push_back({"Extra", false, {}});
    engine::InputMapping::Of(tw.world()).Configure(config);
    tw.log().ExpectError("Unhandled rule set Extra.");
    // The same world is configured anew, and a second layer starts up against the set it does not
    // know.
    engine::GameObject::Create("Second")->AddComponent<JoystickController>();
    // The failure ends up in the log as an exception and does not come out of AddComponent, so the
    // test looks for it there and not with EXPECT_THROW.
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Exception, "Unhandled rule set Extra."));
}

}  // namespace
