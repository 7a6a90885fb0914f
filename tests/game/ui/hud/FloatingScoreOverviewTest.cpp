// The floating score list: rows made to fill the container, awards stacking into a running
// row or a waiting entry, the queue released on game time into a free bottom row, rows sliding
// into place, the sum and the list's visibility; set-up errors; the shipped list in mission_01.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Content.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/RegisterGame.h"
#include "game/missions/MissionController.h"
#include "game/ui/hud/FloatingScoreOverview.h"
#include "game/ui/kit/AnimationKinds.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

// Frames have a fixed length, so each wait in these tests is an exact number of frames.
constexpr double kFrame = 1.0 / 60.0;

// The defaults give 300 / 60 = 5 rows that fit, plus one: six rows, each running for a second.
struct ListSetup {
    float containerHeight = 300.0f;
    float rowHeight = 60.0f;     ///< the row template's rectangle
    float expandHeight = -1.0f;  ///< below 0: the row has no expand animation
    float rowSeconds = 1.0f;     ///< how long a row's label and value run (real time)
    // A value of 3 adds a null entry after the label and the value, not a third animator.
    int animators = 2;           ///< child animators given to the row template
    bool restartWhileRunning = true;
    bool withTemplate = true, withContainer = true, withSum = true;
};

void Define(ScoreDefinition& d, const char* label, int value, bool stackable) {
    d._label = label;
    d._value = value;
    d._isStackable = stackable;
}

/// A list built in code: a container, a row template of a label and a value (a counter) that
/// run for `rowSeconds`, and a sum label with a short counter.
struct ScoreList {
    // The first member, so the world is there before the constructor body creates objects and is
    // destroyed last.
    test::TestWorld tw;
    // The animations belong to this struct; the components are handed plain addresses, so the
    // struct has to stay alive as long as the list is used.
    std::unique_ptr<ExpandAnimation> expand = std::make_unique<ExpandAnimation>();
    std::unique_ptr<FontSizeAnimation> labelRun = std::make_unique<FontSizeAnimation>();
    std::unique_ptr<NumericCounterAnimation> valueRun = std::make_unique<NumericCounterAnimation>();
    std::unique_ptr<NumericCounterAnimation> sumRun = std::make_unique<NumericCounterAnimation>();
    GameObject* listObject = nullptr;
    FloatingScoreOverview* list = nullptr;
    RectTransform* container = nullptr;
    RichTextAnimator* sum = nullptr;
    ScoreDefinition stackA, stackB, plainC, plainD, plainE;

    // Wires the list but leaves it inactive. A test can then announce an expected error or add
    // awards before `Create()` activates it for the first time.
    explicit ScoreList(const ListSetup& s = {}) {
        RegisterEngine(Content::Of(tw.world()).types());
        RegisterGame(Content::Of(tw.world()).types());
        Define(stackA, "Hover car", 10, true);
        Define(stackB, "Multi-kill", 5, true);
        Define(plainC, "Crate", 100, false);
        Define(plainD, "Challenge", 250, false);
        Define(plainE, "Bonus", 7, false);
        listObject = GameObject::Create("ScoreList");
        listObject->SetActive(false);  // its fields are set before it is created
        listObject->AddComponent<RectTransform>()->sizeDelta = {400.0f, 400.0f};
        list = listObject->AddComponent<FloatingScoreOverview>();

        auto* containerObject = GameObject::Create("Items", &listObject->transform());
        container = containerObject->AddComponent<RectTransform>();
        // Anchored at the top centre, as the rows are, so a row's y is 0 at the top and negative
        // below: with rows of 60, row i rests at -60 * i.
        container->anchorMin = container->anchorMax = {0.5f, 1.0f};
        container->pivot = {0.5f, 1.0f};
        container->sizeDelta = {400.0f, s.containerHeight};

        auto* sumObject = GameObject::Create("Sum", &listObject->transform());
        sumObject->AddComponent<RectTransform>();
        auto* sumLabel = sumObject->AddComponent<TextLabel>();
        sumLabel->SetText("0");
        sum = sumObject->AddComponent<RichTextAnimator>();
        sum->_richText = sumLabel;
        // Shorter than the default row run of one second, so the rows normally decide how long the
        // list stays busy.
        sumRun->_duration = 0.3f;
        sum->_animationConfigurationsRichText = {sumRun.get()};

        labelRun->_duration = s.rowSeconds;
        labelRun->_isRestartWhileRunningEnabled = s.restartWhileRunning;
        valueRun->_duration = s.rowSeconds;
        valueRun->_isRestartWhileRunningEnabled = s.restartWhileRunning;
        expand->_duration = 0.2f;
        expand->_targetSize = {400.0f, s.expandHeight};

        // Created inactive and outside the container: it is just the pattern from which the list
        // makes its rows.
        auto* rowObject = GameObject::Create("Row");
        rowObject->SetActive(false);
        auto* rowRect = rowObject->AddComponent<RectTransform>();
        rowRect->anchorMin = rowRect->anchorMax = {0.5f, 1.0f};
        rowRect->pivot = {0.5f, 1.0f};
        rowRect->sizeDelta = {400.0f, s.rowHeight};
        auto* row = rowObject->AddComponent<FloatingScoreOverviewItem>();
        // A height of exactly 0 still attaches the animation, which lets a test offer an expand
        // target of no height.
        if (s.expandHeight >= 0.0f) row->_animationConfigurations = {expand.get()};
        RichTextAnimator* label = Text(*rowObject, "Label", "", labelRun.get());
        RichTextAnimator* value = Text(*rowObject, "Value", "0", valueRun.get());
        // The order matters: the first animator shows the label and the second shows the value.
        if (s.animators >= 1) row->_animators.emplace_back(label);
        if (s.animators >= 2) row->_animators.emplace_back(value);
        if (s.animators >= 3) row->_animators.emplace_back(nullptr);

        // A switch turned off leaves its field unset, which is how the set-up errors are produced.
        if (s.withContainer) list->_itemsContainer = container;
        if (s.withTemplate) list->_itemTemplate = row;
        if (s.withSum) list->_animatorSum = sum;
    }
    // Makes a child with a text and an animator that has `run` as its one configuration. `text` is
    // what the label holds before any award is shown.
    static RichTextAnimator* Text(GameObject& parent, const char* name, const char* text,
                                  AnimationRichTextBase* run) {
        auto* go = GameObject::Create(name, &parent.transform());
        go->AddComponent<RectTransform>();
        auto* label = go->AddComponent<TextLabel>();
        label->SetText(text);
        auto* animator = go->AddComponent<RichTextAnimator>();
        animator->_richText = label;
        animator->_animationConfigurationsRichText = {run};
        return animator;
    }

    // The first activation is the point at which the list checks its fields and makes its rows.
    void Create() { listObject->SetActive(true); }
    const std::vector<Ref<FloatingScoreOverviewItem>>& rows() const { return list->items(); }
    // Needs at least one row, so use it after `Create()` on a set-up that works.
    FloatingScoreOverviewItem& top() const { return *rows().front(); }
    int RunningRows() const {
        int n = 0;
        for (const auto& row : rows()) n += row->isRunning() ? 1 : 0;
        return n;
    }
    float Y(const FloatingScoreOverviewItem& row) const { return row.rectTransform()->anchoredPosition.y; }
    // Rounds to the nearest frame, so a product just under a whole number does not lose one: 0.55
    // s gives 33 frames.
    void Seconds(double s) { tw.Frames(static_cast<int>(s * 60.0 + 0.5), kFrame); }
};

// The count is the whole number of rows that fit, plus one: 300 / 50 gives 6 + 1 = 7, and 59 / 60
// gives 0 + 1 = 1. The expand target's height wins over the rectangle's: in the first case the
// rectangle of 10 would have given 31 rows. A container of negative height, or a row height of 0,
// leaves a single row.
TEST(FloatingScoreOverview, MakesTheRowsThatFitTheContainerPlusOneAndStartsHidden) {
    struct Case {
        const char* what;
        float container, rect, expand;
        size_t rows;
        const char* error;
    };
    const Case cases[] = {
        {"expand target 60 in 300", 300.0f, 10.0f, 60.0f, 6, nullptr},
        {"rectangle 60 in 300", 300.0f, 60.0f, -1.0f, 6, nullptr},
        {"rectangle 50 in 300", 300.0f, 50.0f, -1.0f, 7, nullptr},
        {"a row taller than the container", 59.0f, 60.0f, -1.0f, 1, nullptr},
        {"a container of no height", -20.0f, 60.0f, -1.0f, 1, nullptr},
        {"a rectangle of no height", 300.0f, 0.0f, -1.0f, 1, "has a height of 0"},
        {"an expand target of no height", 300.0f, 60.0f, 0.0f, 1, "has a height of 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListSetup s;
        s.containerHeight = c.container;
        s.rowHeight = c.rect;
        s.expandHeight = c.expand;
        ScoreList l(s);
        if (c.error) l.tw.log().ExpectError(c.error);
        l.Create();
        // Expected errors are counted too, so this also proves that the message is logged once and
        // not once for each row.
        EXPECT_EQ(l.tw.log().Count(LogLevel::Error), c.error ? 1 : 0);
        ASSERT_EQ(l.rows().size(), c.rows);
        for (const auto& row : l.rows()) {
            EXPECT_EQ(row->transform().parent(), &l.container->transform());
            EXPECT_FALSE(row->gameObject().activeSelf());
        }
        EXPECT_FALSE(l.listObject->activeSelf());
        l.list->Add(l.plainC);  // one row, even after the error, shows an award
        EXPECT_TRUE(l.listObject->activeSelf());
        EXPECT_EQ(l.top().GetLabel(), "Crate");
    }
}

// Each broken set-up must log its own message, switch the component off and make no rows. The last
// part checks the opposite: a null entry after two good animators is passed over.
TEST(FloatingScoreOverview, ASetUpErrorDisablesTheListAndItTakesNoAwards) {
    struct Case {
        const char* what;
        ListSetup setup;
        const char* error;
    };
    ListSetup none, one, nullSecond, noTemplate, noContainer, noSum;
    none.animators = 0;
    one.animators = 1;
    nullSecond.animators = 3;  // label, value, then a missing one: still two
    noTemplate.withTemplate = false;
    noContainer.withContainer = false;
    noSum.withSum = false;
    const Case cases[] = {
        {"no child animators", none, "has 0 child animators; it needs two"},
        {"one child animator", one, "has 1 child animators; it needs two"},
        {"no row template", noTemplate, "Field '_itemTemplate' is NULL."},
        {"no container", noContainer, "Field '_itemsContainer' is NULL."},
        {"no sum label", noSum, "Field '_animatorSum' is NULL."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreList l(c.setup);
        l.tw.log().ExpectError(c.error);
        l.Create();
        EXPECT_TRUE(l.tw.log().Contains(LogLevel::Error, c.error));
        EXPECT_FALSE(l.list->isEnabledSelf());
        EXPECT_TRUE(l.rows().empty());
        // A plain and a stackable award, then a second of frames: the queue stays empty, so awards
        // to a disabled list are dropped. A list that has merely not been active yet keeps them
        // waiting instead.
        l.list->Add(l.plainC);
        l.list->Add(l.stackA);
        l.Seconds(1.0);
        EXPECT_TRUE(l.list->queue().empty());
        EXPECT_EQ(l.list->sum(), 0);
    }
    // Three entries of which the first two are set is a working template.
    ScoreList l(nullSecond);
    l.Create();
    EXPECT_TRUE(l.list->isEnabledSelf());
    l.list->Add(l.plainD);
    EXPECT_EQ(l.top().GetValue(), 250);
}

TEST(FloatingScoreOverview, StackableAwardsAddToTheirRunningRowOrToTheirWaitingEntry) {
    {
        SCOPED_TRACE("into the running row");
        ScoreList l;
        l.Create();
        for (int i = 1; i <= 3; ++i) {
            l.list->Add(l.stackA);
            EXPECT_EQ(l.top().GetValue(), 10 * i);
            EXPECT_EQ(l.top().GetLabel(), "Hover car");
            EXPECT_EQ(l.list->sum(), 10 * i);
            EXPECT_EQ(l.RunningRows(), 1);
            // Well within the row's one second, so the row is still running when the next award
            // arrives and can be added to.
            l.Seconds(0.2);
        }
        l.list->Add(l.stackB);  // another stackable kind takes a row of its own
        EXPECT_EQ(l.RunningRows(), 2);
        EXPECT_EQ(l.top().GetLabel(), "Multi-kill");
        l.Seconds(0.1);
        // After 0.1 s at 500 units per second this row has slid down about 50 units. The new award
        // moves it to the top of the order at once, but its position has to travel back, so y is
        // still clearly below 0. Its value is 30 + 10 = 40.
        l.list->Add(l.stackA);  // back on top, sliding up from its place
        EXPECT_EQ(l.top().GetValue(), 40);
        EXPECT_LT(l.Y(l.top()), -1.0f);
        EXPECT_EQ(l.list->sum(), 45);
    }
    {
        SCOPED_TRACE("inside the queue while every row is busy");
        ListSetup s;
        s.containerHeight = 50.0f;  // one row
        ScoreList l(s);
        l.Create();
        ASSERT_EQ(l.rows().size(), 1u);
        l.list->Add(l.plainC);
        // The only row is busy with the crate, so the first award waits and the next two join its
        // entry: 3 * 10 = 30 in one entry.
        for (int i = 0; i < 3; ++i) l.list->Add(l.stackA);
        ASSERT_EQ(l.list->queue().size(), 1u);
        EXPECT_EQ(l.list->queue().front().value(), 30);
        // Waiting awards are not in the sum yet; they count once they get a row.
        EXPECT_EQ(l.list->sum(), 100);
        l.Seconds(1.1);
        EXPECT_TRUE(l.list->queue().empty());
        EXPECT_EQ(l.top().GetLabel(), "Hover car");
        EXPECT_EQ(l.top().GetValue(), 30);
        EXPECT_EQ(l.list->sum(), 130);
    }
}

// A release needs both the half-second delay and an idle bottom row, so the later of the two
// decides: max(0.5, 0.2) = 0.5 and max(0.5, 1.0) = 1.0.
TEST(FloatingScoreOverview, TheQueueReleasesOnGameTimeAfterTheDelayIntoAnIdleBottomRow) {
    struct Case {
        const char* what;
        float rowSeconds;
        double earliest;  ///< game seconds after the two awards
    };
    const Case cases[] = {
        {"the row frees first: the delay holds it", 0.2f, 0.5},
        {"the delay passes first: the busy row holds it", 1.0f, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListSetup s;
        s.containerHeight = 50.0f;
        s.rowSeconds = c.rowSeconds;
        ScoreList l(s);
        l.Create();
        l.tw.Frame(kFrame);
        const float added = Time::time();
        l.list->Add(l.plainC);
        l.list->Add(l.plainD);  // same frame: waits
        EXPECT_EQ(l.top().GetLabel(), "Crate");
        ASSERT_EQ(l.list->queue().size(), 1u);
        double released = -1.0;
        // Gives up after 120 frames, or two seconds. If the queue never empties, `released` stays
        // at -1 and the lower bound below fails.
        for (int f = 0; f < 120 && released < 0.0; ++f) {
            l.tw.Frame(kFrame);
            if (l.list->queue().empty()) released = Time::time() - added;
        }
        EXPECT_GE(released, c.earliest - 1e-4);
        // Three frames, or 0.05 s, of slack for the steps in which the row's end and the release
        // are noticed.
        EXPECT_LE(released, c.earliest + 3.0 * kFrame);
        EXPECT_EQ(l.top().GetLabel(), "Challenge");
        EXPECT_EQ(l.list->sum(), 350);
    }
}

TEST(FloatingScoreOverview, DuringAPauseRowsAnimateButNeitherSlideNorLeaveTheQueue) {
    ListSetup s;
    s.containerHeight = 60.0f;  // two rows
    s.rowSeconds = 0.5f;
    ScoreList l(s);
    l.Create();
    l.list->Add(l.plainC);
    // A frame between the two awards, so the second takes the free row at once; the third then
    // finds no row left.
    l.tw.Frame(kFrame);
    l.list->Add(l.plainD);
    l.list->Add(l.plainE);  // both rows busy: waits
    FloatingScoreOverviewItem& lower = *l.rows()[1];
    l.tw.Frame(kFrame);
    // One frame into its slide, about 8 units down out of 60, so any further movement during the
    // pause would show.
    const float before = l.Y(lower);
    ASSERT_LT(before, 0.0f);
    Time::SetTimeScale(0.0f);
    // Three times the rows' run of 0.5 s: both rows end, yet the waiting award stays although the
    // bottom row is idle, because the delay counts game time.
    l.Seconds(1.5);
    EXPECT_EQ(l.RunningRows(), 0) << "the rows ran on real time";
    EXPECT_FALSE(lower.gameObject().activeSelf());
    EXPECT_EQ(l.Y(lower), before);
    EXPECT_EQ(l.list->queue().size(), 1u);
    EXPECT_TRUE(l.listObject->activeSelf()) << "something waits";
    Time::SetTimeScale(1.0f);
    // Long enough for the whole 0.5 s delay to pass once game time moves again.
    l.Seconds(0.55);
    EXPECT_TRUE(l.list->queue().empty());
    EXPECT_EQ(l.top().GetLabel(), "Bonus");
}

TEST(FloatingScoreOverview, ANewRowTakesTheTopAtOnceAndTheOthersSlideDownAtTheMaxSpeed) {
    ScoreList l;  // rows 60 high, 500 units per second
    l.Create();
    l.list->Add(l.plainC);
    FloatingScoreOverviewItem* first = l.rows().front().get();
    l.Seconds(0.2);
    EXPECT_EQ(l.Y(*first), 0.0f);
    // The list reuses its bottom row: it moves to the front of `rows()` and to sibling index 0,
    // and the earlier row becomes the second.
    l.list->Add(l.plainD);
    FloatingScoreOverviewItem* second = l.rows().front().get();
    ASSERT_NE(second, first);
    EXPECT_EQ(l.Y(*second), 0.0f);
    EXPECT_EQ(second->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(l.rows()[1].get(), first);
    // About 8.33 units a frame. Seven frames bring the row to -58.33; an eighth full step would
    // pass -60, so it has to be cut short.
    const float step = 500.0f / 60.0f;
    l.tw.Frame(kFrame);
    EXPECT_NEAR(l.Y(*first), -step, 1e-3f);
    l.Seconds(0.1);
    EXPECT_NEAR(l.Y(*first), -7.0f * step, 1e-3f);
    l.tw.Frame(kFrame);
    l.tw.Frame(kFrame);
    EXPECT_EQ(l.Y(*first), -60.0f) << "stops at its place";
    // The hidden rows below are laid out too, each under the one above it.
    l.Seconds(0.6);
    ASSERT_TRUE(l.listObject->activeSelf());
    for (size_t i = 0; i < l.rows().size(); ++i)
        EXPECT_NEAR(l.Y(*l.rows()[i]), -60.0f * static_cast<float>(i), 1e-3f) << "row " << i;
}

// With a single row the three awards show one after another, and the sum carries on through all of
// them because the list never goes idle in between.
TEST(FloatingScoreOverview, TheListShowsWhileAnythingRunsOrWaitsAndTheSumRestartsOnlyFromIdle) {
    ListSetup s;
    s.containerHeight = 50.0f;  // one row
    ScoreList l(s);
    l.Create();
    l.list->Add(l.plainC);
    l.Seconds(0.3);
    l.list->Add(l.plainD);  // waits; the sum goes on
    l.list->Add(l.stackA);
    EXPECT_EQ(l.list->sum(), 100);
    int hiddenAt = -1;
    // Three runs of one second take a little over 180 frames; 400 is a limit that keeps a list
    // that never hides from looping on.
    for (int f = 0; f < 400 && hiddenAt < 0; ++f) {
        l.tw.Frame(kFrame);
        const bool busy = l.RunningRows() > 0 || l.sum->isRunning() || !l.list->queue().empty();
        // Compared on each frame, so hiding a frame too early between two awards fails as surely
        // as hiding too late.
        ASSERT_EQ(l.listObject->activeSelf(), busy) << "frame " << f;
        if (!busy) hiddenAt = f;
    }
    ASSERT_GE(hiddenAt, 0);
    // 100 + 250 + 10, the crate and both awards that waited.
    EXPECT_EQ(l.list->sum(), 360);
    l.Seconds(0.5);
    l.list->Add(l.stackA);
    EXPECT_TRUE(l.listObject->activeSelf());
    EXPECT_EQ(l.list->sum(), 10) << "a new showing starts from 0";
}

// Without rows the awards go to the queue, where the two stackable ones share an entry, so three
// calls leave two entries. Activation must then keep the list visible, since the queue is worked
// off by its own updates.
TEST(FloatingScoreOverview, AwardsBeforeTheListWasFirstActiveWaitAndShowWhenItIs) {
    ScoreList l;  // its canvas not shown yet: no rows
    l.list->Add(l.plainC);
    l.list->Add(l.stackA);
    l.list->Add(l.stackA);
    ASSERT_EQ(l.list->queue().size(), 2u);
    l.Create();
    EXPECT_TRUE(l.listObject->activeSelf()) << "hidden, it would never release them";
    // Past one delay of 0.5 s but not two, so just the first entry is out. The next wait brings
    // the total to 1.1 s, past the second delay; with six rows there is an idle one while the
    // crate still runs.
    l.Seconds(0.6);
    EXPECT_EQ(l.list->queue().size(), 1u);
    EXPECT_EQ(l.top().GetLabel(), "Crate");
    l.Seconds(0.5);
    EXPECT_TRUE(l.list->queue().empty());
    EXPECT_EQ(l.top().GetValue(), 20);
    EXPECT_EQ(l.list->sum(), 120);
}

TEST(FloatingScoreOverview, FillingABusyBottomRowIsLoggedAndReplaysIt) {
    // Rows whose runs cannot be restarted: a stacked row moves to the top but ends on its first
    // run, so the bottom row can still be running while the top one is idle.
    ListSetup s;
    s.containerHeight = 60.0f;  // two rows
    s.restartWhileRunning = false;
    ScoreList l(s);
    l.Create();
    l.list->Add(l.stackA);
    l.Seconds(0.5);
    l.list->Add(l.plainC);
    l.Seconds(0.1);
    // The row moves to the top with 20, but its run still ends one second after the first award.
    // The crate, started at 0.5 s, is now the bottom row and runs until 1.5 s.
    l.list->Add(l.stackA);
    EXPECT_EQ(l.top().GetValue(), 20);
    l.Seconds(0.5);
    // At 1.1 s the top row has ended and the bottom one has not. Both are asserted because the
    // case below exists only in this state.
    ASSERT_FALSE(l.top().isRunning());
    ASSERT_TRUE(l.rows().back()->isRunning());
    l.tw.log().ExpectError("AddInternal failed. There are no available items.");
    l.list->Add(l.plainD);
    EXPECT_TRUE(l.tw.log().Contains(LogLevel::Error, "AddInternal failed."));
    // The award is shown and counted in spite of the error: the busy bottom row is taken from the
    // crate, whose 100 stays in the sum.
    EXPECT_EQ(l.top().GetLabel(), "Challenge");
    EXPECT_EQ(l.list->sum(), 20 + 100 + 250);
}

TEST(FloatingScoreOverview, TheFirstMissionsListShowsItsAwards) {
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    LoadPhysicsSettings(cw.assets() / "config/physics.json");
    ASSERT_TRUE(SceneManager::LoadScene("mission_01"));
    cw.tw().Frame(kFrame);
    MissionController* mission = MissionController::instance.get();
    ASSERT_NE(mission, nullptr);
    FloatingScoreOverview* list = mission->floatingScoreOverview.get();
    ASSERT_NE(list, nullptr);
    // The list sits on this canvas, so activating it lets the list make its rows in the next
    // frame.
    mission->canvasStage2->gameObject().SetActive(true);
    cw.tw().Frame(kFrame);
    EXPECT_EQ(list->items().size(), 7u) << "264 units of rows 44 high, plus one";
    EXPECT_FALSE(list->gameObject().activeSelf());
    auto hoverCar = cw.content().LoadAsset<ScoreDefinition>("Score_HoverCar");
    ASSERT_TRUE(hoverCar.ok());
    mission->IncreaseScore(hoverCar.value());
    cw.tw().Frame(kFrame);
    // The first award's row is still running a frame later, so the second one stacks onto it: one
    // row with twice the value.
    mission->IncreaseScore(hoverCar.value());
    EXPECT_TRUE(list->gameObject().activeSelf());
    FloatingScoreOverviewItem& top = *list->items().front();
    EXPECT_EQ(top.GetLabel(), "Hover car");
    EXPECT_EQ(top.GetValue(), 200);
    EXPECT_EQ(list->sum(), 200);
    // Four seconds of frames, enough for the shipped animations to end and the list to hide again.
    for (int f = 0; f < 60 * 4; ++f) cw.tw().Frame(kFrame);
    // `GetValue()` already gave 200 right after the award; this reads the text of the second
    // animator, which gets there by counting.
    EXPECT_EQ(top.animators()[1]->Get(), "200") << "the counter reached the value";
    EXPECT_FALSE(list->gameObject().activeSelf());
}

}  // namespace
