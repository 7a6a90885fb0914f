// The keyboard and the mouse in every interaction mode of the shipped game, as script steps
// into a world booted to the campaign map: each row taps one key (or turns the wheel, clicks,
// presses a pad button) and names the one thing that must follow, or nothing. Everything the
// keys may touch is watched after every row, so a key that does two things (Escape closing
// the build menu and opening the menu) or acts under the menu fails its row.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraNavigator.h"
#include "game/camera/CameraZoomWithLevels.h"
#include "game/camera/GunnerCamera.h"
#include "game/camera/SplineController.h"
#include "game/combat/SpawnBeacon.h"
#include "game/combat/Tower.h"
#include "game/combat/TowerSpawner.h"
#include "game/combat/WeaponSelector.h"
#include "game/controls/ControllerConnectionConfirmationDialog.h"
#include "game/controls/JoystickController.h"
#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"
#include "game/shell/GameController.h"
#include "game/shell/GameControllerPersistent.h"
#include "game/shell/GameControllerRecurrent.h"
#include "game/shell/TimeController.h"
#include "game/ui/hud/GunnerCameraGui.h"
#include "game/ui/hud/NotificationDisplay.h"
#include "game/ui/hud/ObjectivesOverview.h"
#include "game/ui/kit/DialogContext.h"
#include "game/ui/menus/Menu.h"
#include "tests/support/ShippedGame.h"

namespace {

using game::GameController;
using game::JoystickController;
using Mode = JoystickController::InteractionMode;

// What a row's input may cause.
enum class Effect {
    // Diff never inserts this value. A row that carries it expects an empty set, so whatever
    // effect the watch picks up fails the row.
    None,
    Fires,
    Turns,
    Weapon,
    Zoom,
    Station,
    Objectives,
    MenuOpens,
    MenuCloses,
    WaveWarns,
    WaveStarts,
    BuildMenuCloses
};

// The words go into the trace of each row and into the failure message. The final return is
// reached just for a value outside the enumerators, so a new effect needs its own case here or it
// prints as "?".
const char* Name(Effect e) {
    switch (e) {
        case Effect::None:
            return "nothing";
        case Effect::Fires:
            return "fires";
        case Effect::Turns:
            return "turns the gun";
        case Effect::Weapon:
            return "picks a weapon";
        case Effect::Zoom:
            return "zooms";
        case Effect::Station:
            return "changes station";
        case Effect::Objectives:
            return "toggles the objectives";
        case Effect::MenuOpens:
            return "opens the menu";
        case Effect::MenuCloses:
            return "closes the menu";
        case Effect::WaveWarns:
            return "warns of unspent points";
        case Effect::WaveStarts:
            return "starts the wave";
        case Effect::BuildMenuCloses:
            return "closes the build menu";
    }
    return "?";
}

struct Row {
    // Play asserts this before the input is sent, so a row also checks the mode that the row
    // before it left behind.
    Mode mode;          // the layer's mode when the input comes
    std::string input;  // "Space" (a key), "wheel", "click centre", "click zoom", "pad y"
    Effect effect;
};

// A snapshot of the state that Diff compares. The -1 and null defaults stand for something that
// does not exist yet, such as the tower on the campaign map. Absent in both snapshots compares
// equal and counts as no effect.
struct Watch {
    int shots = -1, weapon = -1, zoom = -1, warnings = -1;
    float yaw = 0.0f;
    // The rail's target stop, kept as a bare address. It is compared for identity and not
    // dereferenced, so its type does not matter here.
    const void* station = nullptr;
    bool objectives = false, menu = false, buildMenu = false, conflict = false;
};

// Each test boots the game anew, then alternates helpers that bring the world to a stage with
// tables of rows for that stage. Helpers that use ASSERT leave just their own function on failure,
// which is why the tests wrap them in ASSERT_NO_FATAL_FAILURE; without that wrapper the rows would
// run against a world that never reached the stage.
class KeyboardPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // The static state outlives a fixture, so it is reset before the boot and again in
        // TearDown. Otherwise one test's state could reach the next.
        JoystickController::ResetStaticState();
        test::PrepareShippedGame(cw);
        // The size is fixed before the first scene loads. The centre click depends on it: 1280 x
        // 720 puts it at (640, 360).
        engine::Display::SetSystemSize(1280, 720);
        engine::Screen::SetResolution(1280, 720);
        engine::SceneManager::LoadSceneAsync(0);
        // The wait ends as soon as start_scene is the active scene and gives up after 60 frames.
        // The five frames that follow let the scene settle before anything is looked up in it.
        for (int i = 0; i < 60 && engine::SceneManager::GetActiveScene().name() != "start_scene"; ++i)
            cw.tw().Frame();
        cw.tw().Frames(5);
        HideTutorial();
        // The layer is fetched once from the persistent instance, and the same pointer is used
        // after LoadMission has changed the scene.
        layer =
            GameController::instance->persistentInstance()->gameObject().GetComponent<JoystickController>();
        ASSERT_TRUE(layer);
    }
    void TearDown() override { JoystickController::ResetStaticState(); }

    // An open dialog holds the keys, as the end of the first test shows, so a tutorial panel left
    // active would turn the rows that expect an effect into "did nothing". Calling rfind with
    // position 0 tests for a name prefix. It is called after each scene load and again in the
    // gunner view, because panels can appear later.
    static void HideTutorial() {
        for (game::DialogContext* d : engine::FindObjectsOfType<game::DialogContext>(false))
            if (d->gameObject().name.rfind("TutorialPanel", 0) == 0) d->gameObject().SetActive(false);
    }
    void LoadMission() {
        // The physics settings go in ahead of the scene, so the mission's objects are created
        // under them.
        engine::LoadPhysicsSettings(cw.assets() / "config/physics.json");
        ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
        cw.tw().Frames(45);
        HideTutorial();
        cw.tw().Frame();
    }
    void AcceptPad() {
        // Controller number 5 is the one whose buttons the "pad" inputs press later, so the two
        // numbers must stay equal.
        Script("[{\"frame\": F, \"step\": \"controller connect\", \"controller\": 5, \"name\": \"Pad\"}]");
        cw.tw().Frame();
        game::ControllerConnectionConfirmationDialog* dialog =
            GameController::instance->persistentInstance()->controllerConnectionConfirmationDialog();
        ASSERT_TRUE(dialog && dialog->gameObject().activeSelf()) << "asked";
        // The question is answered by a scripted click on the button's centre, so the pad is
        // accepted along the same path a player would take.
        Click(Centre(dialog->_yesButton->gameObject()));
        cw.tw().Frame();
    }
    /// Plays script steps from the next frame on ("F" is that frame, "G" and "H" the two after).
    void Script(std::string text) {
        // The marks become frame numbers relative to now. At frame 100, F turns into 101, G into
        // 102 and H into 103. The search wants a colon, a space and the letter, so a quoted value
        // such as the key "G" is left alone, and a replaced mark is a number that cannot match
        // again.
        const int64_t f = engine::Time::frameCount() + 1;
        for (auto [mark, value] : {std::pair{"F", f}, std::pair{"G", f + 1}, std::pair{"H", f + 2}})
            for (size_t at = text.find(std::string(": ") + mark); at != std::string::npos;
                 at = text.find(std::string(": ") + mark))
                text.replace(at + 2, 1, std::to_string(value));
        auto script = engine::InputScript::Parse(text, "row");
        ASSERT_TRUE(script.ok()) << script.error().ToString();
        engine::InputScriptPlayer::Play(cw.world(), std::move(script.value()));
    }
    static engine::Vector2 Centre(const engine::GameObject& go) {
        return go.GetComponent<engine::RectTransform>()->screenRect().center();
    }
    // Move, press and release take one frame each, so the pointer is already in place when the
    // button goes down. Four frames are run here, enough to play all three steps before the
    // function returns.
    void Click(engine::Vector2 at) {
        Script("[{\"frame\": F, \"step\": \"mouse move\", \"position\": [" + std::to_string(at.x) + ", " +
               std::to_string(at.y) + "]}, {\"frame\": G, \"step\": \"mouse down\", \"button\": 0}," +
               " {\"frame\": H, \"step\": \"mouse up\", \"button\": 0}]");
        cw.tw().Frames(4);
    }
    // Anything that is not one of the special words is taken as a key name. The key and wheel
    // branches just schedule their steps; the frames that Play runs afterwards carry them out. A
    // new kind of input needs its branch before the last one, or it is sent as a key.
    void Input(const std::string& input) {
        if (input == "wheel") {
            Script("[{\"frame\": F, \"step\": \"wheel\", \"scroll\": [0, 1]}]");
        } else if (input == "click centre") {
            Click({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
        } else if (input == "click zoom") {
            // Needs the gunner view, since Gui returns null without a navigator and the result is
            // used unchecked.
            Click(Centre(Gui()->zoomButton()->gameObject()));
        } else if (input.rfind("pad ", 0) == 0) {
            // The pad was plugged in by an earlier script: its button straight into the input.
            auto& events = engine::InputSystem::Of(cw.world());
            // The button's name is what follows the four characters of "pad ", so "pad y" sends
            // "y". The press gets a frame of its own, while the release is just queued and is
            // taken up in the frames that Play runs next.
            events.Push(engine::InputEvent::ControllerButton(5, input.substr(4), true));
            cw.tw().Frame();
            events.Push(engine::InputEvent::ControllerButton(5, input.substr(4), false));
        } else {
            Script("[{\"frame\": F, \"step\": \"key down\", \"key\": \"" + input +
                   "\"}, {\"frame\": G, \"step\": \"key up\", \"key\": \"" + input + "\"}]");
        }
    }
    game::GunnerCameraGui* Gui() {
        game::CameraNavigator* n = game::CameraNavigator::instance.get();
        return n ? n->gunnerCameraGuiInstance() : nullptr;
    }
    // Reads the game without changing it. The menu is read first because it exists on the map too;
    // with no mission controller the rest keeps its defaults. Each later link is checked for null,
    // so the same function serves the map, the preparation and the conflict.
    Watch Look() {
        Watch w;
        game::GameControllerRecurrent* recurrent = GameController::instance->recurrentInstance();
        game::Menu* menu = recurrent ? recurrent->canvasMenuInstance() : nullptr;
        w.menu = menu && menu->gameObject().activeInHierarchy();
        game::MissionController* m = game::MissionController::instance.get();
        if (!m) return w;
        w.shots = m->statistics()->accuracy.shotsFired();
        w.warnings = m->notificationDisplayCenter ? m->notificationDisplayCenter->enqueuedCount() : -1;
        w.conflict = m->missionStage == game::MissionStage::Conflict;
        w.objectives = m->objectivesOverview && m->objectivesOverview->expanded();
        if (game::TowerSpawner* s = game::TowerSpawner::instance.get())
            w.buildMenu = s->buildMenu() && s->buildMenu()->isActiveAndEnabled();
        // The heading is read at every stage, but Diff uses it just when both snapshots are in the
        // conflict.
        if (game::Tower* t = m->playerTower.get()) w.yaw = t->rotationY();
        if (game::Tower* t = m->playerTower.get())
            if (auto* selector = t->gameObject().GetComponent<game::WeaponSelector>())
                w.weapon = selector->desiredWeaponIndex();
        if (game::CameraNavigator* n = game::CameraNavigator::instance.get()) {
            if (game::GunnerCamera* g = n->gunnerCameraInstance())
                if (game::CameraZoomWithLevels* z = g->cameraZoomWithLevels())
                    w.zoom = z->selectedZoomLevelIndex();
            if (game::SplineController* rail = n->splineController()) w.station = rail->targetSplineStop();
        }
        return w;
    }
    // Turns two snapshots into the set of effects between them. Counters must rise, so a
    // notification leaving the queue is no warning. Weapon, zoom, station and objectives count in
    // either direction. Menu and stage changes count in one direction each: a menu open in both
    // snapshots yields nothing.
    static std::set<Effect> Diff(const Watch& a, const Watch& b) {
        std::set<Effect> e;
        if (b.shots > a.shots) e.insert(Effect::Fires);
        // In the preparation the tower turns to the coming wave by itself.
        if (a.conflict && b.conflict && std::abs(b.yaw - a.yaw) > 0.01f) e.insert(Effect::Turns);
        if (b.weapon != a.weapon) e.insert(Effect::Weapon);
        if (b.zoom != a.zoom) e.insert(Effect::Zoom);
        if (b.station != a.station) e.insert(Effect::Station);
        if (b.objectives != a.objectives) e.insert(Effect::Objectives);
        if (b.menu && !a.menu) e.insert(Effect::MenuOpens);
        if (!b.menu && a.menu) e.insert(Effect::MenuCloses);
        if (b.warnings > a.warnings) e.insert(Effect::WaveWarns);
        if (b.conflict && !a.conflict) e.insert(Effect::WaveStarts);
        if (!b.buildMenu && a.buildMenu) e.insert(Effect::BuildMenuCloses);
        return e;
    }
    // Rows share one running world, so each starts from what the previous one left and their order
    // matters. A wrong mode is an ASSERT and ends the table, since later rows would mean little. A
    // wrong effect is an EXPECT, so the remaining rows still report.
    void Play(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE("\"" + row.input + "\" should " + Name(row.effect));
            ASSERT_EQ(layer->interactionMode(), row.mode);
            const Watch before = Look();
            Input(row.input);
            cw.tw().Frames(50);  // the menu's fades, the preparation canvas's fade
            // Comparing whole sets catches side effects as well as missing ones. If Escape closes
            // the build menu and also opens the menu, seen holds two effects against one expected
            // and the row fails.
            std::set<Effect> expected;
            if (row.effect != Effect::None) expected.insert(row.effect);
            std::set<Effect> seen = Diff(before, Look());
            // The conflict's start moves the objectives panel itself.
            if (seen.count(Effect::WaveStarts)) seen.erase(Effect::Objectives);
            std::string names;
            for (Effect e : seen) names += std::string(Name(e)) + "; ";
            EXPECT_EQ(seen, expected) << "it " << (names.empty() ? "did nothing" : names);
        }
    }
    // The camera needs time to travel to the tower after the wave starts. The check on the current
    // tower makes a flight that has not arrived fail here, and not in the first row that follows.
    void ToGunnerView() {
        cw.tw().Frames(240);
        game::MissionController* m = game::MissionController::instance.get();
        game::CameraNavigator* n = game::CameraNavigator::instance.get();
        ASSERT_TRUE(m && n && n->currentTower() == m->playerTower.get()) << "in the gunner view";
        HideTutorial();
    }

    test::ContentWorld cw;
    JoystickController* layer = nullptr;
};

// No pad: the keyboard and the mouse alone, on the map and through the first mission.
TEST_F(KeyboardPlay, WithoutAPadTheKeysPlayTheMapAndTheMissionAndRestUnderTheMenu) {
    // Tab is tried while the menu is open, between the Escape that opens it and the one that
    // closes it.
    Play({
        {Mode::Touch, "Escape", Effect::MenuOpens},
        {Mode::Touch, "Tab", Effect::None},
        {Mode::Touch, "Escape", Effect::MenuCloses},
    });
    ASSERT_NO_FATAL_FAILURE(LoadMission());
    // Tab comes twice to cover both directions of the toggle. Return comes three times: under the
    // menu it must do nothing, then it warns, and the next one starts the wave. The table
    // therefore ends in the conflict, as ToGunnerView needs.
    Play({
        {Mode::Touch, "Tab", Effect::Objectives},
        {Mode::Touch, "Tab", Effect::Objectives},
        {Mode::Touch, "Space", Effect::None},
        {Mode::Touch, "Z", Effect::None},
        {Mode::Touch, "E", Effect::None},
        {Mode::Touch, "Escape", Effect::MenuOpens},
        {Mode::Touch, "Return", Effect::None},
        {Mode::Touch, "Tab", Effect::None},
        {Mode::Touch, "Escape", Effect::MenuCloses},
        {Mode::Touch, "Return", Effect::WaveWarns},  // two build points unspent
        {Mode::Touch, "Return", Effect::WaveStarts},
    });
    ASSERT_NO_FATAL_FAILURE(ToGunnerView());
    // Weapon and station rows count just when the value changes, so 2 is pressed before 1 to give
    // each a change to make. The keys that worked above are repeated under the open menu, where
    // each must do nothing.
    Play({
        {Mode::Touch, "Return", Effect::None},  // first: a clicked control would take it
        {Mode::Touch, "Space", Effect::Fires},
        {Mode::Touch, "D", Effect::Turns},
        {Mode::Touch, "Left", Effect::Turns},
        {Mode::Touch, "click centre", Effect::Fires},
        {Mode::Touch, "click zoom", Effect::Zoom},  // the display's button: no shot
        {Mode::Touch, "Z", Effect::Zoom},
        {Mode::Touch, "wheel", Effect::Zoom},
        {Mode::Touch, "2", Effect::Weapon},
        {Mode::Touch, "1", Effect::Weapon},
        {Mode::Touch, "3", Effect::None},  // no third slot
        {Mode::Touch, "E", Effect::Station},
        {Mode::Touch, "PageDown", Effect::Station},
        {Mode::Touch, "Q", Effect::Station},
        {Mode::Touch, "PageUp", Effect::Station},
        {Mode::Touch, "Tab", Effect::Objectives},
        {Mode::Touch, "Escape", Effect::MenuOpens},
        {Mode::Touch, "Space", Effect::None},
        {Mode::Touch, "2", Effect::None},
        {Mode::Touch, "Z", Effect::None},
        {Mode::Touch, "E", Effect::None},
        {Mode::Touch, "D", Effect::None},
        {Mode::Touch, "Escape", Effect::MenuCloses},
    });
    // A dialog that does not pause the game (as the controller question does not) holds the
    // keys too, Escape's menu included.
    auto* dialog = engine::GameObject::Create("Dialog");
    // A bare object with this component is enough to hold the keys. No menu is involved, so the
    // watch shows no difference during these rows.
    dialog->AddComponent<game::DialogContext>();
    Play({
        {Mode::Touch, "Space", Effect::None},
        {Mode::Touch, "D", Effect::None},
        {Mode::Touch, "2", Effect::None},
        {Mode::Touch, "Tab", Effect::None},
        {Mode::Touch, "Escape", Effect::None},
    });
    // The dialog is removed at once and one frame passes before D is tried again. That last row
    // proves the hold ends with the dialog, and that the silence above was not a gun that could no
    // longer turn.
    engine::DestroyImmediate(dialog);
    cw.tw().Frame();
    Play({{Mode::Touch, "D", Effect::Turns}});
}

// An accepted pad: the keys keep working beside it in each controller mode; the build menu
// (UI mode) holds the preparation's keys, and Escape closes it alone.
TEST_F(KeyboardPlay, BesideAnAcceptedPadTheKeysWorkInEachControllerMode) {
    ASSERT_NO_FATAL_FAILURE(AcceptPad());
    // The second row's mode is part of the test: opening the menu must have switched the layer
    // from CampaignMap to UI.
    Play({
        {Mode::CampaignMap, "Escape", Effect::MenuOpens},
        {Mode::UI, "Escape", Effect::MenuCloses},
    });
    ASSERT_NO_FATAL_FAILURE(LoadMission());
    // The warning is spent here on purpose. It is why "pad y" further down starts the wave
    // straight away.
    Play({{Mode::TD, "Tab", Effect::Objectives}, {Mode::TD, "Return", Effect::WaveWarns}});
    game::TowerSpawner* spawner = game::TowerSpawner::instance.get();
    ASSERT_TRUE(spawner && spawner->hasSpawnBeacons());
    // The build menu is opened by a direct call on the first beacon, and the check above
    // guarantees that there is one. The 30 frames after it let the menu open and the layer reach
    // UI mode, which the next table asserts first.
    spawner->ShowRadialMenu(*spawner->spawnBeacons().front());
    cw.tw().Frames(30);
    Play({
        {Mode::UI, "Space", Effect::None},  // (Return submits the focused tile: a purchase)
        {Mode::UI, "Escape", Effect::BuildMenuCloses},
        {Mode::TD, "pad y", Effect::WaveStarts},
    });
    ASSERT_NO_FATAL_FAILURE(ToGunnerView());
    // In FPS mode the three play keys act beside the pad. Escape then moves the layer to UI mode,
    // where Space must no longer fire.
    Play({
        {Mode::FPS, "Space", Effect::Fires},
        {Mode::FPS, "Z", Effect::Zoom},
        {Mode::FPS, "E", Effect::Station},
        {Mode::FPS, "Escape", Effect::MenuOpens},
        {Mode::UI, "Space", Effect::None},
        {Mode::UI, "Escape", Effect::MenuCloses},
    });
}

}  // namespace
