// The tip display on the booted campaign map (fresh data: mission_01 open, mission_02 locked):
// which tips it keeps, their turns and fades on real time, the click, and the faded panel
// holding a tip's clock.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/campaign/CampaignMapController.h"
#include "game/ui/menus/GameTipDisplay.h"
#include "tests/game/ui/ShippedGameRun.h"

using namespace game;

namespace {

// Builds a tip panel by hand on the booted campaign map and watches which tip is shown, how far it
// has faded in and when it gives way to the next. Tip fills in one entry, and Tips assembles
// panel, label, button and display, with missions from the map deciding which entries are kept.
// The tests step frames and compare the display's index and start time with the label's text and
// alpha. The campaign map must be up before Tips is built, since its constructor reads the
// missions.
GameTip Tip(const char* text, float duration, CampaignMapMission* unlockWith = nullptr) {
    GameTip tip;
    tip._richText = text;
    tip._duration = duration;
    tip._unlockWith = unlockWith;
    return tip;
}

struct Tips : test::ShippedGameRun {
    engine::CanvasGroup* group = nullptr;
    engine::TextLabel* label = nullptr;
    GameTipDisplay* display = nullptr;
    engine::Button* next = nullptr;

    Tips() {
        const auto& missions = CampaignMapController::instance->allMissions();
        CampaignMapMission* first = missions.at(0).get();
        CampaignMapMission* second = missions.at(1).get();
        // The filtering checks rest on these two states: an open mission lets its tip through and
        // a locked one holds it back.
        EXPECT_FALSE(first->isLocked());
        EXPECT_TRUE(second->isLocked());
        auto* panel = engine::GameObject::Create("Panel");
        group = panel->AddComponent<engine::CanvasGroup>();
        auto* go = engine::GameObject::Create("Tip", &panel->transform());
        // Kept inactive until label, button, curve and tips are set, so the display first wakes
        // with all of them in place.
        go->SetActive(false);
        label = go->AddComponent<engine::TextLabel>();
        display = go->AddComponent<GameTipDisplay>();
        next = engine::GameObject::Create("Next", &panel->transform())->AddComponent<engine::Button>();
        display->SetRichText(label);
        display->SetButtonNextGameTip(next);
        engine::AnimationCurve curve;
        // A straight line from 0 to 1 makes the alpha equal to the share of the tip's time that
        // has passed, which lets the tests work it out.
        curve.AddKey(0.0f, 0.0f);
        curve.AddKey(1.0f, 1.0f);
        display->SetAlphaCurve(curve);
        display->SetGameTips({Tip("always", 1.0f), Tip("after the first", 2.0f, first),
                              Tip("after the second", 1.0f, second), Tip("also always", 1.0f)});
        go->SetActive(true);
        cw.tw().Frame();
    }
};

TEST(GameTipDisplay, KeepsTheUnlockedTipsAndTurnsThemOnRealTimeWithTheirFade) {
    Tips t;
    // Compared without regard to order; later checks read texts and durations back from the
    // display instead of assuming which tip comes first.
    std::multiset<std::string> kept;
    for (const GameTip& tip : t.display->gameTips()) kept.insert(tip.richText());
    EXPECT_EQ(kept, (std::multiset<std::string>{"always", "after the first", "also always"}))
        << "the tip of the locked mission is left out";
    ASSERT_EQ(t.display->currentGameTipIndex(), 0);
    EXPECT_EQ(t.label->text, t.display->gameTips()[0].richText());

    // The fade follows the curve over the tip's own time; then the next one, wrapping.
    const float duration = t.display->gameTips()[0].duration();
    // Half the duration at 60 frames a second: 30 frames for a 1 s tip, 60 for the 2 s one. The
    // tolerance takes in the frame already run by the constructor.
    const int half = static_cast<int>(duration * 30.0f);
    t.cw.tw().Frames(half);
    EXPECT_NEAR(t.label->color.a, 0.5f, 0.05f);
    int seen = 0;
    // The kept tips last 1, 2 and 1 s, so four turns take at most 6 s, within the 10 s allowed.
    // The indices expected are 1, 2, 0 and 1.
    for (int i = 0, index = 0; i < 60 * 10 && seen < 4; ++i) {
        t.cw.tw().Frame();
        if (t.display->currentGameTipIndex() != index) {
            index = t.display->currentGameTipIndex();
            EXPECT_EQ(index, (seen + 1) % 3);
            EXPECT_EQ(t.label->text, t.display->gameTips()[static_cast<size_t>(index)].richText());
            ++seen;
        }
    }
    EXPECT_EQ(seen, 4) << "three tips, then the first again";
}

TEST(GameTipDisplay, AClickShowsTheNextAtOnceAndAFadedPanelHoldsTheClock) {
    Tips t;
    t.cw.tw().Frames(10);
    t.next->onClick.Invoke();
    EXPECT_EQ(t.display->currentGameTipIndex(), 1);
    t.cw.tw().Frame();
    // One frame into a tip of 1 s the alpha is about 0.017, and less for a longer one.
    EXPECT_LT(t.label->color.a, 0.05f) << "its fade starts from the beginning";
    engine::PointerEventData click;
    t.display->OnPointerClick(click);
    EXPECT_EQ(t.display->currentGameTipIndex(), 2);

    // Half faded: the tip keeps its remaining time.
    const float left = t.display->currentGameTipStartTime() - engine::Time::realtimeSinceStartup();
    t.group->alpha = 0.5f;
    t.cw.tw().Frames(600);
    EXPECT_EQ(t.display->currentGameTipIndex(), 2);
    EXPECT_NEAR(t.display->currentGameTipStartTime() - engine::Time::realtimeSinceStartup(), left, 0.02f);
    t.group->alpha = 1.0f;
    // Three seconds cover what remains of any tip, the longest being 2 s; the loop ends early when
    // the index changes.
    for (int i = 0; i < 60 * 3 && t.display->currentGameTipIndex() == 2; ++i) t.cw.tw().Frame();
    EXPECT_EQ(t.display->currentGameTipIndex(), 0) << "then it runs on and wraps";
}

}  // namespace
