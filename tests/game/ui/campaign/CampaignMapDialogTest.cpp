/*
 * Opens and closes the campaign map's reward dialog in the booted game, through direct calls,
 * mouse clicks, keys and a pad, and reads what is shown. The fixture boots to the map and then
 * picks up the map controller, its dialog and the first mission. Fades need frames, so the tests
 * step 30 of them before reading a closed dialog, except where it is set to fade at once. The last
 * two tests skip the fixture: one assembles a dialog from bare components, the other reads the
 * missions' overview texts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/controls/JoystickController.h"
#include "game/ui/campaign/CampaignMapController.h"
#include "game/ui/campaign/CampaignMapUnlockDetailsDialog.h"
#include "tests/game/ui/ShippedGameRun.h"

using namespace game;

namespace {

// The shipped campaign map with its reward dialog.
struct MapDialog : test::ShippedGameRun {
    CampaignMapController* map = nullptr;
    CampaignMapUnlockDetailsDialog* dialog = nullptr;
    // Tests change this definition in place, before the call that shows its reward.
    MissionDefinition* first = nullptr;
    // The base constructor has already run the boot until the map scene is active, so the
    // controller instance can be read here. The pointers are borrowed from that scene and must not
    // be used after another one is loaded.
    MapDialog() {
        map = CampaignMapController::instance.get();
        dialog = map->unlockDetailsDialog.get();
        first = map->allMissions()[0]->missionDefinitionTemplate.get();
    }
    bool shown() const { return dialog->gameObject().activeSelf(); }
    bool overlayShown() const { return dialog->_overlay->gameObject().activeSelf(); }
    /// A mouse click at a screen point, as the player gives it.
    void Click(engine::Vector2 at) {
        cw.tw().Click(at);
    }
    // Passes both rewards on unchecked, so a test can also ask with neither or with both.
    CampaignMapUnlockDetailsDialogArgs Args(std::optional<GunType> gun, std::optional<TowerType> tower) {
        CampaignMapUnlockDetailsDialogArgs args;
        args.missionDefinition = first;
        args.gunType = gun;
        args.towerType = tower;
        return args;
    }
};

TEST(CampaignMapDialog, TheRewardRequestShowsTheGunFirstWithTheMissionsPictureAndTheOverlayClosesIt) {
    MapDialog d;
    ASSERT_FALSE(d.shown()) << "starts hidden";
    d.first->towerUnlocks = {TowerType::Freeze};  // a gun and a tower: the gun is asked for
    d.cw.tw().Frames(30);
    d.map->ShowMissionUnlocksDetails();
    EXPECT_TRUE(d.shown());
    EXPECT_TRUE(d.overlayShown());
    EXPECT_EQ(d.dialog->_richTextTitleAnimator->richText()->text, "Rockets");
    EXPECT_EQ(d.dialog->imageSprite()->sprite, "ui/unlock_rocket");
    EXPECT_TRUE(d.dialog->imageSprite()->enabled());
    d.cw.tw().Frames(30);
    d.Click({8.0f, 8.0f});  // the overlay's corner, beside the dialog
    d.cw.tw().Frames(30);  // the fades' quarter second
    EXPECT_FALSE(d.shown()) << "faded out and deactivated";
    EXPECT_FALSE(d.overlayShown());
    EXPECT_EQ(GameController::GetTopOverlayDialog(), nullptr) << "no longer on top";
}

TEST(CampaignMapDialog, ArgumentsPicturesAndTheCloseRules) {
    MapDialog d;
    // Exactly one of gun and tower must be given. Show throws before it activates anything, so a
    // refused request leaves the dialog hidden.
    EXPECT_THROW(d.dialog->Show(d.Args(std::nullopt, std::nullopt)), std::invalid_argument);
    EXPECT_THROW(d.dialog->Show(d.Args(GunType::RocketPrimary, TowerType::Cannon)), std::invalid_argument);
    EXPECT_FALSE(d.shown()) << "left as it was";

    // Without a picture name the image component is switched off, so no picture of an earlier
    // reward can stay on view.
    d.first->unlockSprite.clear();
    d.dialog->Show(d.Args(std::nullopt, TowerType::Cannon));
    EXPECT_EQ(d.dialog->_richTextTitleAnimator->richText()->text, "Cannon tower");
    EXPECT_FALSE(d.dialog->imageSprite()->enabled()) << "no picture";

    d.dialog->Hide();
    // Lets the quarter-second fade, about 15 frames, run out before the closing and fading
    // settings change.
    d.cw.tw().Frames(30);
    d.dialog->_canBeClosedManually = false;
    d.dialog->_fadeInOutInstantaneously = true;
    // No frame is stepped from here to the end, so showing and hiding must both take effect inside
    // their calls.
    d.dialog->Show(d.Args(GunType::LaserPrimary, std::nullopt));
    EXPECT_TRUE(d.shown()) << "at once";
    EXPECT_FALSE(d.overlayShown()) << "no overlay without closing by hand";
    d.dialog->OnOverlayPointerClick();
    EXPECT_TRUE(d.shown()) << "an overlay click closes only a dialog closed by hand";
    d.dialog->Hide();
    EXPECT_FALSE(d.shown()) << "and vanishes at once";
}

TEST(CampaignMapDialog, TheRewardActionOpensItAndEscapeOrAPadsCancelClosesIt) {
    MapDialog d;
    auto& input = engine::InputSystem::Of(d.cw.world());
    // Down and up each get a frame of their own, so the game sees the control held for one frame
    // before the release arrives.
    const auto press = [&](engine::InputEvent down, engine::InputEvent up) {
        input.Push(std::move(down));
        d.cw.tw().Frame();
        input.Push(std::move(up));
        d.cw.tw().Frame();
    };
    d.cw.tw().Frames(30);
    EXPECT_FALSE(d.map->richTextShowUnlockDetailsDialog->enabled()) << "the prompt is for controller players";
    press(engine::InputEvent::Key("I", true), engine::InputEvent::Key("I", false));
    ASSERT_TRUE(d.shown()) << "the reward action";
    press(engine::InputEvent::Key("Escape", true), engine::InputEvent::Key("Escape", false));
    d.cw.tw().Frames(30);
    EXPECT_FALSE(d.shown()) << "Escape cancels, with no controller too";
    press(engine::InputEvent::Key("I", true), engine::InputEvent::Key("I", false));
    ASSERT_TRUE(d.shown());
    JoystickController::SetBlockControllerControls(false);
    input.Push(engine::InputEvent::ControllerConnect(3, "Pad"));
    // The connection gets its own frame, so the pad is known before its button is pressed.
    d.cw.tw().Frame();
    // The flag holds back an overlay click, but not the cancel action.
    d.dialog->_canBeClosedManually = false;  // cancel closes even so
    press(engine::InputEvent::ControllerButton(3, "b", true), engine::InputEvent::ControllerButton(3, "b", false));
    d.cw.tw().Frames(30);
    EXPECT_FALSE(d.shown());
    // Showing an overview updates the prompt, which was off at the start of the test when no pad
    // was connected.
    d.map->ShowMissionOverview(d.map->allMissions()[0].get());
    EXPECT_TRUE(d.map->richTextShowUnlockDetailsDialog->enabled()) << "a controller and a reward";
    JoystickController::ResetStaticState();
}

TEST(CampaignMapDialog, AFadeThatLeavesTheDialogActiveIsASetUpErrorAndIsMended) {
    test::ShippedGameRun run;
    auto* go = engine::GameObject::Create("Dialog");
    // The object stays inactive while it is put together, so the dialog's set-up check waits for
    // the activation below and finds the fade flag already false.
    go->SetActive(false);
    go->AddComponent<engine::CanvasGroup>();
    auto* fade = go->AddComponent<FadeInOut>();
    fade->deactivateOnFadedOut = false;
    auto* dialog = go->AddComponent<CampaignMapUnlockDetailsDialog>();
    run.cw.log().ExpectError("must deactivate its object when faded out");
    // This one call reports the error, corrects the flag and hides the object again, as no frame
    // runs before the checks.
    go->SetActive(true);
    EXPECT_TRUE(fade->deactivateOnFadedOut);
    EXPECT_FALSE(go->activeSelf()) << "starts hidden";
    (void)dialog;
}

// The shipped overviews, worded by the loaded texts: one wave is "wave", and a mission with no
// reward has no rewards heading.
TEST(CampaignMapDialog, TheShippedOverviewsWordTheirWavesAndHeadOnlyRealRewards) {
    test::ShippedGameRun run;
    CampaignMapController* map = CampaignMapController::instance.get();
    ASSERT_NE(map, nullptr);
    // An assertion, because the missions are indexed up to 3 below.
    ASSERT_EQ(map->allMissions().size(), 4u);
    const CampaignMapMission& first = *map->allMissions()[0];
    const CampaignMapMission& second = *map->allMissions()[1];
    EXPECT_NE(first.missionObjectives().find("Clear 2 waves"), std::string::npos) << first.missionObjectives();
    // rfind with position 0 can match only at the start, so the result 0 means that the text
    // begins with the heading and the gun.
    EXPECT_EQ(first.missionUnlocks().rfind("<b>REWARDS</b>\nRockets", 0), 0u) << first.missionUnlocks();
    // The line break belongs to the searched text: without it, "Clear 1 wave" would also match
    // "Clear 1 waves".
    EXPECT_NE(second.missionObjectives().find("Clear 1 wave\n"), std::string::npos) << second.missionObjectives();
    EXPECT_EQ(second.missionUnlocks(), "");
    const CampaignMapMission& fourth = *map->allMissions()[3];
    EXPECT_NE(fourth.missionObjectives().find("Clear 2 waves"), std::string::npos) << fourth.missionObjectives();
}

}  // namespace
