/*
 * Plays a shipped mission into its conflict stage, presses the on-screen menu button and checks
 * that game time, the approach bar and the enemies stand still while the menu's fade and a queued
 * notification carry on. It then closes the menu with Escape, and opens and closes it once more
 * from a controller. The steps form one chain in a single running game, so each relies on the
 * state the one before it left, and the frames run between them are what lets the game act on a
 * press.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/controls/JoystickController.h"
#include "game/missions/MissionController.h"
#include "game/shell/GameController.h"
#include "game/shell/TimeController.h"
#include "game/ui/hud/EnemyApproachProgressBars.h"
#include "game/ui/kit/DialogContext.h"
#include "game/ui/menus/Menu.h"
#include "tests/game/ui/ShippedGameRun.h"

using namespace game;

namespace {

// Gives null when the root, the path or the Button component is missing, so a caller can poll for
// a button that may not be there yet. A caller that presses the result directly needs the button
// to exist.
engine::Button* ButtonAt(const char* root, const char* path) {
    engine::GameObject* object = engine::GameObject::Find(root);
    engine::Transform* t = object ? object->transform().Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

TEST(MenuPause, TheMenuButtonInTheConflictFreezesTheGameWhileTheMenuAndNotificationsRunOnRealTime) {
    test::ShippedGameRun run;
    run.Load("mission_01");
    MissionController* mission = MissionController::instance.get();
    // Into the conflict, until the first enemies are on their way and a bar follows them.
    for (int i = 0; i < 60 * 30 && mission->missionStage == MissionStage::Preparation; ++i) {
        // The button is looked up anew and pressed on each pass until the stage changes. The loop
        // stops after 1800 frames at the latest, so a mission stuck in preparation fails the
        // assertion below and does not hang.
        if (engine::Button* start = ButtonAt("CanvasStage1", "StartWaveButton")) start->Press();
        run.cw.tw().Frame();
    }
    ASSERT_EQ(mission->missionStage, MissionStage::Conflict);
    EnemyApproachProgressBars* bars = EnemyApproachProgressBars::instance.get();
    ASSERT_NE(bars, nullptr);
    // The emptiness test must come first, because items()[0] is only valid once a bar exists.
    for (int i = 0; i < 60 * 20 && (bars->items().empty() || bars->items()[0]->enemiesAlive() == 0); ++i)
        run.cw.tw().Frame();
    ASSERT_FALSE(bars->items().empty());
    run.cw.tw().Frames(120);

    ASSERT_TRUE(ButtonAt("CanvasStage2", "MenuButton")->Press());
    run.cw.tw().Frames(2);
    EXPECT_TRUE(run.cw.log().Contains(engine::LogLevel::Info, "[GameState] Paused"));
    Menu* menu = GameController::instance->recurrentInstance()->canvasMenuInstance();
    ASSERT_TRUE(menu->gameObject().activeSelf());
    // A notification raised now runs on real time too.
    mission->notificationDisplayTop->Enqueue(NotificationId::AirborneEnemyInbound);
    // Only active enemies are recorded, in the order of allEnemies. The loop after the wait walks
    // the same list with the same filter, so the k-th position belongs to the k-th active enemy as
    // long as nothing spawns or dies meanwhile.
    std::vector<engine::Vector3> positions;
    for (const auto& e : mission->allEnemies)
        if (e && e->gameObject().activeInHierarchy()) positions.push_back(e->transform().position());
    ASSERT_FALSE(positions.empty());
    const float gameTime = engine::Time::time();
    const float slider = bars->items()[0]->slider()->value();
    const float menuAlpha = menu->gameObject().GetComponent<engine::CanvasGroup>()->alpha;
    run.cw.tw().Frames(150);  // more than the notification's two seconds
    EXPECT_FLOAT_EQ(engine::Time::time(), gameTime);
    EXPECT_FLOAT_EQ(bars->items()[0]->slider()->value(), slider);
    size_t k = 0;
    for (const auto& e : mission->allEnemies)
        if (e && e->gameObject().activeInHierarchy() && k < positions.size())
            EXPECT_EQ(e->transform().position(), positions[k++]);
    EXPECT_GT(menu->gameObject().GetComponent<engine::CanvasGroup>()->alpha, menuAlpha) << "the fade ran";
    EXPECT_EQ(mission->notificationDisplayTop->currentNotification(), nullptr) << "shown and over in real time";

    // Escape (cancel) closes the menu, with no controller too.
    auto& input = engine::InputSystem::Of(run.cw.world());
    // Press and release go into separate frames, so the game gets to see the button held before it
    // is let go.
    const auto press = [&](engine::InputEvent down, engine::InputEvent up) {
        input.Push(std::move(down));
        run.cw.tw().Frame();
        input.Push(std::move(up));
        run.cw.tw().Frame();
    };
    press(engine::InputEvent::Key("Escape", true), engine::InputEvent::Key("Escape", false));
    run.cw.tw().Frames(2);
    EXPECT_TRUE(run.cw.log().Contains(engine::LogLevel::Info, "[GameState] Running"));
    EXPECT_FALSE(TimeController::isPaused());
    run.cw.tw().Frames(30);  // the fade out
    EXPECT_FALSE(menu->gameObject().activeSelf());
    // The controller's menu button opens it again (once the first visit's tutorial, an overlay
    // dialog of its own, is out of the way), and cancel closes it.
    for (DialogContext* other : engine::FindObjectsOfType<DialogContext>(false))
        if (other->gameObject().name.rfind("TutorialPanel", 0) == 0) other->gameObject().SetActive(false);
    ASSERT_FALSE(GameController::AnyOverlayDialogsVisible());
    JoystickController::SetBlockControllerControls(false);
    input.Push(engine::InputEvent::ControllerConnect(3, "Pad"));
    run.cw.tw().Frame();
    press(engine::InputEvent::ControllerButton(3, "start", true),
          engine::InputEvent::ControllerButton(3, "start", false));
    run.cw.tw().Frames(2);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    EXPECT_TRUE(TimeController::isPaused());
    press(engine::InputEvent::ControllerButton(3, "b", true), engine::InputEvent::ControllerButton(3, "b", false));
    run.cw.tw().Frames(2);
    EXPECT_FALSE(TimeController::isPaused());
    // The controller state is static and outlives this run, so it is reset for the tests that
    // follow in the same process.
    JoystickController::ResetStaticState();
}

}  // namespace
