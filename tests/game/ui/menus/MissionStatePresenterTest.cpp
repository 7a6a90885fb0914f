// The mission-end panel on the shipped content: booted to the campaign map, then in the first
// mission, the panel shown and continued as its buttons do.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/missions/MissionController.h"
#include "game/missions/Statistics.h"
#include "game/shell/GameController.h"
#include "game/shell/TimeController.h"
#include "game/ui/kit/ImageAnimator.h"
#include "game/ui/menus/MissionStatePresenter.h"
#include "game/ui/menus/StatisticsList.h"
#include "tests/game/ui/ShippedGameRun.h"

using namespace game;
using engine::SceneManager;

namespace {

// Built afresh as a local by the tests instead of serving as a gtest fixture class, so that a
// table of cases can load the mission once per row.
struct MissionEnd : test::ShippedGameRun {
    MissionStatePresenter* presenter = nullptr;
    MissionDefinition* definition = nullptr;

    // Both pointers are borrowed from the mission controller, so they are taken after the load and
    // must not be used once that controller is gone.
    MissionEnd() {
        Load("mission_01");
        presenter = MissionController::instance->missionStatePresenter.get();
        definition = MissionController::instance->missionDefinition.get();
    }
    // Read straight after Continue, with no frame in between, so the scene load that was asked for
    // is still under way.
    bool leavingForTheMap() const { return GameController::instance->isLoadingScene(); }
    // A credits display without a finish action does not count as rolling, and neither does a
    // missing display.
    bool creditsRolling() const {
        const CreditsDisplay* credits = GameController::instance->recurrentInstance()->creditsGuiInstance();
        return credits && credits->hasOnFinishedAction();
    }
    // Asks both the presenter's own record and the page object, so a page that is current but left
    // switched off fails. activeSelf looks at the page's own switch and ignores its parents.
    bool onPage(const engine::Ref<engine::RectTransform>& page) const {
        return presenter->currentPanel() == page.get() && page->gameObject().activeSelf();
    }
};

// Each row sets up one mission end and walks Continue to the way out. The first row, for example,
// goes from the overview to the "Rockets" page on the first Continue and to the scene load on the
// second, so its tower gets no page of its own.
TEST(MissionStatePresenter, ContinueShowsTheUnlockOnceThenLeavesThroughTheCreditsOnlyAfterTheLastLevelsFirstWin) {
    struct Case {
        const char* name;
        std::vector<GunType> guns;
        std::vector<TowerType> towers;
        MissionState state;
        bool firstCompletion, lastLevel;
        const char* unlockTitle;  // null: no unlock page
        bool credits;
        const char* error = nullptr;
    };
    // The defeat row also carries a gun unlock and the last-level flag, which shows that neither
    // has an effect without a win.
    const Case cases[] = {
        {"a gun before a tower", {GunType::RocketPrimary}, {TowerType::Freeze}, MissionState::Victory, true, false,
         "Rockets", false},
        {"a tower alone", {}, {TowerType::Freeze}, MissionState::Victory, true, false, "Freeze tower", false},
        {"a second win shows no unlock", {GunType::RocketPrimary}, {}, MissionState::Victory, false, false, nullptr,
         false},
        {"the last level's first win rolls the credits", {}, {}, MissionState::Victory, true, true, nullptr, true},
        {"the unlock, then the credits", {GunType::LaserPrimary}, {}, MissionState::Victory, true, true, "Laser", true},
        {"a defeat on the last level goes straight back", {GunType::RocketPrimary}, {}, MissionState::Defeat, false,
         true, nullptr, false},
        {"a combined flag has no title: on as without unlocks", {static_cast<GunType>(3)}, {}, MissionState::Victory,
         true, false, nullptr, false, "an unlock outside the titles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game per row: Continue uses up the unlock page and starts a load or the credits,
        // which would carry over into the next row.
        MissionEnd m;
        ASSERT_NE(m.presenter, nullptr);
        // Replaces the shipped unlocks before the panel is shown, so the outcome depends on the
        // row and not on the content of mission_01.
        m.definition->gunUnlocks = c.guns;
        m.definition->towerUnlocks = c.towers;
        m.presenter->SetMissionState(c.state, 700, c.state == MissionState::Victory ? 2 : 0, c.firstCompletion,
                                     c.lastLevel);
        // Half a second of game time at 60 frames a second.
        m.cw.tw().Frames(30);
        EXPECT_TRUE(m.onPage(m.presenter->_overviewRootTransform));
        // Registered just for the row that should log; in the other rows the same message would
        // fail the test when the log capture ends.
        if (c.error) m.cw.log().ExpectError(c.error);
        m.presenter->Continue();
        // Rows without a title skip this block, so for them the checks below judge the first
        // Continue, otherwise the second.
        if (c.unlockTitle) {
            EXPECT_TRUE(m.onPage(m.presenter->_unlocksRootTransform));
            EXPECT_EQ(m.presenter->_unlocksTextAnimator->richText()->text,
                      std::string("<uppercase><color=\"green\">") + c.unlockTitle +
                          "</color> <color=#DDFFFF>Unlocked</color>");
            EXPECT_EQ(m.presenter->_unlocksImage->sprite, m.definition->unlockSprite);
            EXPECT_FALSE(m.presenter->_statisticsButton->gameObject().activeSelf()) << "gone for good";
            EXPECT_FALSE(m.leavingForTheMap());
            m.presenter->Continue();
        }
        // The two ways out exclude each other: while the credits roll, the load of the map must
        // not have begun.
        EXPECT_EQ(m.creditsRolling(), c.credits);
        EXPECT_EQ(m.leavingForTheMap(), !c.credits);
    }
}

// One victory with 2 of 3 stars, followed through the overview, the details page and back.
TEST(MissionStatePresenter, TheBadgeStarsAndScoreAndTheDetailsToggle) {
    MissionEnd m;
    m.presenter->SetMissionState(MissionState::Victory, 1234, 2, false, false);
    m.cw.tw().Frames(30);
    EXPECT_TRUE(m.presenter->rootTransform()->gameObject().activeInHierarchy());
    EXPECT_EQ(m.presenter->_badgeImage->sprite, "ui/badge_victory");
    const auto& stars = m.presenter->_starRewardMultiAnimator->animators();
    // Stops the test here on a wrong count, since the loop below indexes three animators.
    ASSERT_EQ(stars.size(), 3u);
    m.cw.tw().Frames(90);  // the stars light and the score counts up on real time
    for (size_t i = 0; i < 3; ++i) {
        // The cast relies on the star animators being image animators; a lit star is told by the
        // alpha of its image, so stars 0 and 1 have 1 and star 2 has 0.
        auto* lit = static_cast<ImageAnimator*>(stars[i].get())->image();
        EXPECT_FLOAT_EQ(lit->color.a, i < 2 ? 1.0f : 0.0f) << "star " << i;
    }
    EXPECT_EQ(m.presenter->_finalScoreAnimator->richText()->text, "1234");
    for (const auto& label : m.presenter->_defeatRichTexts) EXPECT_FALSE(label->enabled());
    for (const auto& label : m.presenter->_victoryRichTexts) EXPECT_TRUE(label->enabled());

    // Kept in a local so that both toggles are checked on the same graphic: highlighted while the
    // details are open, white again after.
    engine::Graphic* statisticsGraphic = m.presenter->_statisticsButton->targetGraphic.get();
    m.presenter->ToggleDetails();
    EXPECT_TRUE(m.onPage(m.presenter->_statisticsRootTransform));
    EXPECT_EQ(statisticsGraphic->color, m.presenter->_statisticsButtonHighlightedColor);
    m.cw.tw().Frame();  // the list starts: one row per statistic shown in the interface
    auto* list = m.presenter->_statisticsRootTransform->gameObject().GetComponentInChildren<StatisticsList>(true);
    // Counted from the live statistics rather than written as a number, so a statistic added or
    // hidden later does not break the test.
    size_t shown = 0;
    for (IStatisticsItem* item : MissionController::instance->statistics()->GetEnumerator())
        if (item->showInGui()) ++shown;
    ASSERT_NE(list->items(), nullptr);
    EXPECT_EQ(list->items()->size(), shown);
    EXPECT_EQ(list->contentLayoutGroupInstance()->transform().childCount(), static_cast<int>(shown));
    m.presenter->ToggleDetails();
    EXPECT_TRUE(m.onPage(m.presenter->_overviewRootTransform));
    EXPECT_EQ(statisticsGraphic->color, engine::Color::white);

    // An unresolved state is refused with an error, which has to be announced to the log capture.
    m.cw.log().ExpectError("Mission state is still unresolved.");
    m.presenter->SetMissionState(MissionState::Unresolved, 0, 0, false, false);
}

// No frame runs between the call and the checks, so the badge and labels must be set by
// SetMissionState itself.
TEST(MissionStatePresenter, ADefeatShowsTheDefeatBadgeAndTexts) {
    MissionEnd m;
    m.presenter->SetMissionState(MissionState::Defeat, 300, 0, false, false);
    EXPECT_EQ(m.presenter->_badgeImage->sprite, "ui/badge_defeat");
    for (const auto& label : m.presenter->_defeatRichTexts) EXPECT_TRUE(label->enabled());
    for (const auto& label : m.presenter->_victoryRichTexts) EXPECT_FALSE(label->enabled());
}

// Needs no loaded game: the rows are made directly from a Statistics object.
TEST(StatisticsList, RowsPutTheNameLeftAndTheValueRightOnOneLineAndSkipHiddenStatistics) {
    Statistics statistics;
    statistics.RestartStatistics();
    statistics.moves.SetShowInGui(false);
    const auto rows = StatisticsList::ItemsOf(statistics);
    for (const auto& row : rows) EXPECT_EQ(row->text.find(std::string(statistics.moves.name())), std::string::npos);
    ASSERT_FALSE(rows.empty());
    // Held through the interface so that its address has the type stored in the row's parameter;
    // any_cast throws on any other pointer type.
    IStatisticsItem& first = statistics.accuracy;
    // The tiny line height keeps the line break from moving down, so the right-aligned value lands
    // beside the name; 1em then restores the height for what follows.
    EXPECT_EQ(rows.front()->text, "<align=left>" + std::string(first.name()) + "<line-height=0.001%>\n<align=right>" +
                                      first.GetValue() + "<line-height=1em>");
    EXPECT_EQ(std::any_cast<IStatisticsItem*>(rows.front()->parameter), &first);
}

}  // namespace
