/*
 * Plays notifications on a single text line and checks what is shown, how its alpha moves and what
 * becomes of further requests. Enqueue takes an identifier, the Notifications asset maps it to a
 * Notification, and the display writes that one's text and colour into the label on its own
 * object. Time advances in frames of 0.1 s, and a notification left at its defaults lasts one
 * second, so ten frames see it through. An idle display deactivates its object, which is why the
 * checks look at the active state as well as the text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/foundation/Errors.h"
#include "game/ui/hud/NotificationDisplay.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

// A notification line with its two assets; frames of 0.1 s.
struct Line {
    // The world is declared first and so destroyed last. The label and display pointers below do
    // not own their objects.
    test::TestWorld tw;
    Notification airborne, unspent;
    Notifications notifications;
    engine::TextLabel* label = nullptr;
    NotificationDisplay* display = nullptr;

    Line() {
        airborne._text = "AIRBORNE ENEMY INBOUND";
        airborne._color = {1.0f, 0.2f, 0.2f, 1.0f};
        unspent._text = "BUILD POINTS LEFT";
        notifications._airborneEnemyInbound = &airborne;
        notifications._unspentBuildPoints = &unspent;
        auto* go = engine::GameObject::Create("NotificationsTop");
        label = go->AddComponent<engine::TextLabel>();
        display = go->AddComponent<NotificationDisplay>();
        display->_notifications = &notifications;
    }
    void Seconds(double s) {
        // Half is added before the cut, so a product falling just short of a whole number does not
        // lose a frame: 0.3 s gives 3.5, hence 3 frames.
        for (int i = 0; i < static_cast<int>(s * 10.0 + 0.5); ++i) tw.Frame(0.1);
    }
    // The active state decides first, so text left in a hidden label is not taken for a visible
    // line.
    std::string shown() const { return display->gameObject().activeSelf() ? label->text : "(idle)"; }
};

TEST(NotificationDisplay, AnIdleLineShowsTheNotificationAtOnceAndFadesItAlongItsCurve) {
    Line line;
    line.tw.Frame(0.1);
    EXPECT_FALSE(line.display->gameObject().activeSelf()) << "an idle line hides itself";
    line.display->Enqueue(NotificationId::AirborneEnemyInbound);
    // No frame runs between Enqueue and this check: the request itself wakes the hidden line and
    // sets the text.
    EXPECT_EQ(line.shown(), "AIRBORNE ENEMY INBOUND");
    EXPECT_FLOAT_EQ(line.label->color.r, 1.0f);
    EXPECT_FLOAT_EQ(line.label->color.a, 0.0f) << "invisible at the start";
    line.Seconds(0.5);
    EXPECT_NEAR(line.label->color.a, 1.0f, 1e-4) << "fully opaque half way";
    EXPECT_FLOAT_EQ(line.label->color.g, 0.2f) << "the colour channels stay";
    line.Seconds(0.5);
    EXPECT_EQ(line.label->text, "") << "over after its second";
    EXPECT_NEAR(line.label->color.a, 0.0f, 1e-4);
    // The ending takes two steps: the text is cleared in the frame where the second is up, and the
    // object hides itself in the following one.
    line.tw.Frame(0.1);
    EXPECT_EQ(line.shown(), "(idle)");
}

TEST(NotificationDisplay, QueueLimitsAndRestarts) {
    struct Case {
        const char* name;
        int limit;
        bool restart;
        int requests;
        int shownTimes;  // how many times the text appears in turn
    };
    // The request already playing does not count as queued. In the last case one plays, two wait
    // and the fourth is dropped, which makes three shows.
    const Case cases[] = {
        {"limit 1 with restart: shown once", 1, true, 3, 1},
        {"limit 1 without restart: one more waits, the third is dropped", 1, false, 3, 2},
        {"no limit: every request in turn", 0, false, 3, 3},
        {"a negative limit drops every request", -1, false, 3, 0},
        {"restart without a limit of 1 does not restart", 2, true, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line line;
        line.unspent._maxQueuedCount = c.limit;
        line.unspent._restartIfPlaying = c.restart;
        line.display->Enqueue(NotificationId::UnspentBuildPoints);
        // Three frames in, the first request is still playing, so the others meet a busy line.
        line.Seconds(0.3);
        for (int i = 1; i < c.requests; ++i) line.display->Enqueue(NotificationId::UnspentBuildPoints);
        int shows = 0;
        bool showing = false;
        // Count the runs of the text; a restart keeps one run going longer.
        for (int frame = 0; frame < 80; ++frame) {
            const bool now = line.display->currentNotification() != nullptr;
            if (now && !showing) ++shows;
            showing = now;
            line.tw.Frame(0.1);
        }
        EXPECT_EQ(shows, c.shownTimes);
    }
}

TEST(NotificationDisplay, TwoNotificationsInOneFrameFollowEachOtherAFrameApart) {
    Line line;
    line.display->Enqueue(NotificationId::AirborneEnemyInbound);
    line.display->Enqueue(NotificationId::UnspentBuildPoints);
    EXPECT_EQ(line.shown(), "AIRBORNE ENEMY INBOUND");
    line.Seconds(1.0);
    // Nothing is current for one frame between two notifications. The counting of runs in the test
    // above relies on this gap to tell consecutive shows apart.
    EXPECT_EQ(line.display->currentNotification(), nullptr) << "the first has ended";
    line.tw.Frame(0.1);
    EXPECT_EQ(line.shown(), "BUILD POINTS LEFT");
}

TEST(NotificationDisplay, RunsOnRealTimeWhileTheGameIsPaused) {
    Line line;
    engine::Time::SetTimeScale(0.0f);
    line.display->Enqueue(NotificationId::UnspentBuildPoints);
    line.Seconds(0.5);
    EXPECT_NEAR(line.label->color.a, 1.0f, 1e-4);
    // In total 1.1 s: one second of showing plus the frame in which the line hides.
    line.Seconds(0.6);
    EXPECT_EQ(line.shown(), "(idle)");
    // The time scale is static state, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST(NotificationDisplay, BrokenSetUpsAreLoggedAndDropped) {
    {
        SCOPED_TRACE("a duration of 0 ends in the frame it starts");
        Line line;
        line.unspent._duration = 0.0f;
        line.display->Enqueue(NotificationId::UnspentBuildPoints);
        EXPECT_EQ(line.display->currentNotification(), nullptr);
        // A progress worked out as 0 / 0 would turn the alpha into NaN, which this catches.
        EXPECT_FALSE(std::isnan(line.label->color.a));
        line.tw.Frame(0.1);
        EXPECT_EQ(line.shown(), "(idle)");
    }
    {
        SCOPED_TRACE("an identifier without an asset");
        Line line;
        line.notifications._airborneEnemyInbound = nullptr;
        // The expected error is announced before the call that logs it.
        line.tw.log().ExpectError("Notification 'AirborneEnemyInbound' has no asset.");
        line.display->Enqueue(NotificationId::AirborneEnemyInbound);
        EXPECT_TRUE(line.display->queue().empty());
        EXPECT_EQ(line.shown(), "(idle)");
    }
    {
        SCOPED_TRACE("a line without notifications");
        Line line;
        line.display->_notifications = nullptr;
        line.tw.log().ExpectError("field '_notifications' is NULL");
        line.display->Enqueue(NotificationId::UnspentBuildPoints);
        EXPECT_EQ(line.shown(), "(idle)");
    }
    Notifications none;
    // A value outside the enumeration must throw, unlike a known identifier without an asset,
    // which is logged and dropped.
    EXPECT_THROW(none.GetNotification(static_cast<NotificationId>(7)), ArgumentOutOfRangeError);
}

}  // namespace
