/*
 * Runs the shipped game without drawing it and checks the menu's structure and behaviour through
 * its objects. The menu is opened through the GameController's flag and a few frames are run
 * before the recurrent instance is asked for it. The tests cover which buttons the campaign map
 * and a mission offer, that the controls page is created once and then reused, and that a
 * controller's cancel closes the topmost page before the menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "game/controls/ControllerConnectionConfirmationDialog.h"
#include "game/shell/GameController.h"
#include "game/shell/OptionsView.h"
#include "game/shell/services/SocialManager.h"
#include "game/ui/menus/MapControlsView.h"
#include "game/ui/menus/Menu.h"
#include "tests/game/ui/ShippedGameRun.h"

using namespace game;

namespace {

// The names of the menu panel's buttons that are shown, in their places from the top.
std::vector<std::string> ShownButtons(const Menu& menu) {
    // Positions grow upwards, so y is negated to make the highest button sort first: buttons at
    // -10 and -60 get the keys 10 and 60. Buttons at the same height fall back to the order of
    // their names.
    std::vector<std::pair<float, std::string>> shown;
    for (engine::Button* b : menu.menuPanel()->gameObject().GetComponentsInChildren<engine::Button>(true))
        if (b->gameObject().activeSelf())
            shown.emplace_back(-b->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y,
                               b->gameObject().name);
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> names;
    for (auto& [y, name] : shown) names.push_back(name);
    return names;
}

// A path that does not exist counts as not active, so a false result does not tell a hidden object
// from an absent one.
bool ActiveAt(const Menu& menu, const char* path) {
    const engine::Transform* t = menu.transform().Find(path);
    return t && t->gameObject().activeSelf();
}

TEST(Menu, TheCampaignMapAndAMissionShowTheirOwnButtonSets) {
    test::ShippedGameRun run;
    // Fetches the menu afresh on each call, since the test asks once on the campaign map and again
    // after a mission has been loaded. The frames in between let the game act on the flag.
    auto open = [&]() -> Menu& {
        GameController::instance->SetIsMenuOpen(true);
        run.cw.tw().Frames(3);
        return *GameController::instance->recurrentInstance()->canvasMenuInstance();
    };
    Menu& mapMenu = open();
    EXPECT_EQ(ShownButtons(mapMenu),
              (std::vector<std::string>{"ContinueButton", "AchievementsButton", "CreditsButton",
                                        "TutorialButton", "ControlsButton"}));
    EXPECT_FALSE(ActiveAt(mapMenu, "Options/CloudGroup")) << "no saves folder: no cloud-save group";
    // The map's menu is closed, and its fade given time to end, before the mission is loaded and
    // the menu opened there.
    mapMenu.Continue();
    run.cw.tw().Frames(30);
    EXPECT_FALSE(mapMenu.gameObject().activeSelf());

    run.Load("mission_01");
    Menu& missionMenu = open();
    EXPECT_EQ(ShownButtons(missionMenu),
              (std::vector<std::string>{"ContinueButton", "RestartButton", "AchievementsButton",
                                        "TutorialButton", "ControlsButton", "BackToMapButton"}))
        << "laid out without gaps";
    EXPECT_FALSE(ActiveAt(missionMenu, "Options/CloudGroup"));
}

TEST(Menu, TheRemappingPageIsMadeOnceAndTheAchievementsWaitForTheSignIn) {
    test::ShippedGameRun run;
    GameController::instance->SetIsMenuOpen(true);
    run.cw.tw().Frames(3);
    Menu& menu = *GameController::instance->recurrentInstance()->canvasMenuInstance();
    // The page is shown by a direct call, so no controller has to be in use as it would for the
    // menu's own button.
    menu.ShowMapControlsView();
    MapControlsView* page = menu.mapControlsViewInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->gameObject().activeSelf());
    EXPECT_EQ(page->transform().parent(), &menu.transform());
    // The page is only hidden here, not destroyed. Showing it again must bring back the same
    // object, which the pointer comparison checks.
    page->gameObject().SetActive(false);
    menu.ShowMapControlsView();
    EXPECT_EQ(menu.mapControlsViewInstance(), page) << "made once";
    EXPECT_TRUE(page->gameObject().activeSelf());
    EXPECT_TRUE(menu._achievementsButton->interactable) << "no sign-in outstanding";
}

// With a controller in use, its cancel closes the controls page first (the page is the top
// overlay) and only the next cancel closes the menu.
TEST(Menu, AControllersCancelClosesTheControlsPageBeforeTheMenu) {
    test::ShippedGameRun run;
    GameController::instance->SetIsMenuOpen(true);
    run.cw.tw().Frames(3);
    Menu& menu = *GameController::instance->recurrentInstance()->canvasMenuInstance();
    menu.ShowMapControlsView();
    auto& input = engine::InputSystem::Of(run.cw.world());
    input.Push(engine::InputEvent::ControllerConnect(4, "Pad"));
    run.cw.tw().Frames(2);
    auto* question = engine::FindObjectOfType<ControllerConnectionConfirmationDialog>(true);
    ASSERT_NE(question, nullptr);
    question->OnYesButtonClick();  // the player takes the controller
    run.cw.tw().Frames(2);
    // Press and release take a frame each, and the 30 frames after them leave time for a fade, so
    // the outcome of one cancel is settled before the next is sent.
    auto cancel = [&] {
        input.Push(engine::InputEvent::ControllerButton(4, "b", true));
        run.cw.tw().Frame();
        input.Push(engine::InputEvent::ControllerButton(4, "b", false));
        run.cw.tw().Frames(30);
    };
    cancel();
    EXPECT_FALSE(menu.mapControlsViewInstance()->gameObject().activeSelf());
    EXPECT_TRUE(menu.gameObject().activeSelf()) << "the menu stays";
    // The very same input now reaches the menu, because the page that took the first cancel is no
    // longer on top.
    cancel();
    EXPECT_FALSE(menu.gameObject().activeSelf());
    // The accepted controller lives on in static state, so it is cleared before another test
    // starts.
    JoystickController::ResetStaticState();
}

}  // namespace
