// The log console made from its shipped template: the ring of rows, the counts, the report and
// the initializer's gate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/DevelopmentBuild.h"
#include "engine/serialize/Instantiate.h"
#include "game/fx/devtools/VirtualConsole.h"
#include "game/fx/devtools/VirtualConsoleInitializer.h"
#include "tests/support/ShippedGame.h"

using engine::Color32;
using engine::GameObject;
using engine::LogKind;
using game::VirtualConsole;

namespace {

// RowColour turns the image's colour into a Color32 before the comparison, so these must match
// channel for channel, alpha included.
constexpr Color32 kInfoRow{189, 229, 248, 255};
constexpr Color32 kWarningRow{254, 239, 179, 255};
constexpr Color32 kErrorRow{255, 186, 186, 255};

// googletest builds a new fixture for each test, so every test has its own world and its own
// console, and no rows, counts or selection carry over from one test to the next.
class ConsoleFixture : public ::testing::Test {
protected:
    // The shipped game has to be prepared in the world before the template is loaded from it. A
    // fatal failure here makes googletest skip the test body, which is why the tests use console
    // without a null check. One frame has already run when a test body starts.
    void SetUp() override {
        test::PrepareShippedGame(cw);
        auto loaded = cw.content().LoadTemplate("VirtualConsole");
        ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
        GameObject* copy = engine::Instantiate(loaded.value());
        ASSERT_NE(copy, nullptr);
        console = copy->GetComponent<VirtualConsole>();
        ASSERT_NE(console, nullptr);
        cw.tw().Frame();
    }
    // Hands the message straight to the console's handler instead of going through the log, so a
    // test can pick the trace and even a kind outside the named ones. The way through the log has
    // its own test.
    void Message(LogKind kind, const std::string& text, const std::string& trace = {}) {
        console->OnLogMessage(text, trace, kind);
    }
    // Reads the labels on screen, not the counts behind them, so a count that changes without its
    // label being refreshed fails the test. The order is info, warning, error, and the expected
    // lists follow it.
    std::vector<std::string> Counters() const {
        return {console->infoCountText->text, console->warningCountText->text, console->errorCountText->text};
    }
    // The index is the slot in the ring, not the place in the displayed list: once the ring has
    // wrapped, slot 0 can hold the newest message. Nothing checks the range, so it must stay
    // within the 100 rows.
    const VirtualConsole::ConsoleItem& Row(int i) const {
        return console->consoleItems()[static_cast<size_t>(i)];
    }
    Color32 RowColour(int i) const { return Color32(Row(i).buttonImage->color); }
    // Fires the button's event directly, with no pointer or hit test, so a row can be selected
    // while the panel is still collapsed.
    void ClickRow(int i) { Row(i).button->onClick.Invoke(); }

    test::ContentWorld cw;
    // Points into an object that lives in cw's world; the fixture does not delete it.
    VirtualConsole* console = nullptr;
};

TEST_F(ConsoleFixture, TheShippedConsoleStartsEmptyWithItsRowsMadeOnce) {
    // The wrapping tests below depend on this size: they send exactly 100 messages to come round
    // to the first slot again.
    ASSERT_EQ(console->consoleItems().size(), 100u);
    EXPECT_EQ(Counters(), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_FALSE(console->panelExpanded->gameObject().activeSelf());
    for (const auto& row : console->consoleItems()) {
        // Fatal, because the next checks go through the row's button.
        ASSERT_TRUE(row.button && row.buttonImage && row.buttonInnerImage && row.buttonText);
        EXPECT_FALSE(row.button->gameObject().activeSelf());
        // Compares addresses: each row must hang directly under the list's content object, not
        // merely somewhere below it.
        EXPECT_EQ(&row.button->transform().parent()->gameObject(),
                  &console->scrollRectItemsContent->gameObject());
    }
}

TEST_F(ConsoleFixture, EachKindCountsInItsClassAndColoursItsRow) {
    struct Case {
        LogKind kind;
        int info, warning, error;
        Color32 row;
        // Points at the console's own icon setting, so the expected sprite follows whatever the
        // shipped template names.
        const std::string* icon;
    };
    // Two kinds are easy to get wrong: Assert counts as info and looks like it, while Exception
    // shares the error class.
    const Case cases[] = {
        {LogKind::Error, 0, 0, 1, kErrorRow, &console->errorIcon},
        {LogKind::Assert, 1, 0, 0, kInfoRow, &console->infoIcon},
        {LogKind::Warning, 0, 1, 0, kWarningRow, &console->warningIcon},
        {LogKind::Log, 1, 0, 0, kInfoRow, &console->infoIcon},
        {LogKind::Exception, 0, 0, 1, kErrorRow, &console->errorIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Clear brings the counts back to zero and makes slot 0 the next to fill, so each case can
        // look at Row(0) and expect counts of 0 or 1.
        console->Clear();
        Message(c.kind, "line");
        EXPECT_EQ(console->infoCount(), c.info);
        EXPECT_EQ(console->warningCount(), c.warning);
        EXPECT_EQ(console->errorCount(), c.error);
        EXPECT_EQ(RowColour(0), c.row);
        EXPECT_EQ(Row(0).buttonInnerImage->sprite, *c.icon);
        EXPECT_TRUE(Row(0).button->gameObject().activeSelf());
        EXPECT_EQ(Row(0).buttonText->text, "line");
    }
    // The row's text takes the colour of its class's counter.
    console->Clear();
    Message(LogKind::Warning, "w");
    EXPECT_EQ(Row(0).buttonText->color, console->warningCountText->color);
    // A kind the engine never delivers takes a row but counts nothing.
    console->Clear();
    Message(static_cast<LogKind>(5), "odd");
    EXPECT_EQ(Counters(), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_TRUE(Row(0).isSet);
}

TEST_F(ConsoleFixture, The101stMessageTakesTheFirstRowAndTheOldClassDropsFirst) {
    // Fills every slot once: "w0" goes to slot 0 and "w99" to slot 99, with nothing overwritten
    // yet.
    for (int i = 0; i < 100; ++i) Message(LogKind::Warning, "w" + std::to_string(i));
    EXPECT_EQ(Counters(), (std::vector<std::string>{"0", "100", "0"}));
    // Overwrites "w0" in slot 0. Its warning is taken off (100 to 99) before the error is added (0
    // to 1), so the counters still add up to the 100 messages held.
    Message(LogKind::Error, "the 101st");
    EXPECT_EQ(Row(0).condition, "the 101st");
    EXPECT_EQ(Row(1).condition, "w1");
    EXPECT_EQ(Counters(), (std::vector<std::string>{"0", "99", "1"}));
    // The index names the slot to be filled next, so it is 1 after slot 0 has been reused.
    EXPECT_EQ(console->consoleItemsIndex(), 1);
    // The newest row is the last one shown.
    const engine::Transform& content = console->scrollRectItemsContent->transform();
    // Slot order and display order part here: the reused row must move to the end of the content's
    // children, or the newest message would show at the top.
    EXPECT_EQ(content.GetChild(content.childCount() - 1), &Row(0).button->transform());
}

TEST_F(ConsoleFixture, ClearEmptiesEveryRowAndTheNextMessageFillsTheFirst) {
    // Four logs and three errors, so two of the counters have something to lose when the console
    // is cleared.
    for (int i = 0; i < 7; ++i) Message(i % 2 ? LogKind::Error : LogKind::Log, "m");
    console->Clear();
    EXPECT_EQ(Counters(), (std::vector<std::string>{"0", "0", "0"}));
    for (const auto& row : console->consoleItems()) {
        EXPECT_FALSE(row.isSet);
        EXPECT_FALSE(row.button->gameObject().activeSelf());
        EXPECT_TRUE(row.condition.empty());
    }
    // This must land in slot 0 and not in slot 7, so Clear has to rewind the ring as well as empty
    // it.
    Message(LogKind::Warning, "after");
    EXPECT_EQ(Row(0).condition, "after");
    EXPECT_EQ(Counters(), (std::vector<std::string>{"0", "1", "0"}));
}

TEST_F(ConsoleFixture, TheListFollowsOnlyWhileExpandedAndAtTheBottom) {
    for (int i = 0; i < 60; ++i) Message(LogKind::Log, "filler");
    console->Toggle();
    EXPECT_TRUE(console->panelExpanded->gameObject().activeSelf());
    cw.tw().Frame();
    engine::ScrollRect& list = *console->scrollRectItems;
    // A vertical position of 0 is the bottom of the list. The value is read back, and later
    // compared with that reading, rather than trusting that exactly 0.5 was kept.
    list.SetNormalizedPosition({0.0f, 0.5f});
    const float up = list.normalizedPosition().y;
    ASSERT_GT(up, 0.1f) << "the list is long enough to scroll";
    Message(LogKind::Log, "while scrolled up");
    EXPECT_FLOAT_EQ(list.normalizedPosition().y, up);
    list.SetNormalizedPosition({0.0f, 0.0005f});  // within the tolerance of the bottom
    // The list must end at exactly 0, not stay at 0.0005: a position just short of the bottom
    // still counts as following.
    Message(LogKind::Log, "at the bottom");
    EXPECT_EQ(list.normalizedPosition().y, 0.0f);
    console->Toggle();
    EXPECT_FALSE(console->panelExpanded->gameObject().activeSelf());
}

TEST_F(ConsoleFixture, TheReportPairsTheSelectedMessageWithItsOwnTraceOnly) {
    std::vector<std::string> opened;
    // Catches the addresses that would otherwise be opened, so the test can count and read them.
    engine::Application::SetURLOpener([&](const std::string& url) { opened.push_back(url); });
    Message(LogKind::Error, "boom", "at Gun::Fire");
    Message(LogKind::Log, "other", "at Main");
    // Nothing selected: the mail still opens, with an empty message.
    EXPECT_EQ(console->BugReportText(), "");
    console->SendBugReport();
    ASSERT_EQ(opened.size(), 1u);

    ClickRow(0);
    EXPECT_EQ(console->detailText->text, "at Gun::Fire");
    EXPECT_EQ(console->BugReportText(), "boom\nat Gun::Fire");
    console->SendBugReport();
    ASSERT_EQ(opened.size(), 2u);
    // The report is percent-encoded in the address: the line break becomes %0A, the space %20 and
    // each colon %3A.
    EXPECT_NE(opened[1].find("boom%0Aat%20Gun%3A%3AFire"), std::string::npos) << opened[1];

    // After Clear nothing is selected any more.
    console->Clear();
    EXPECT_EQ(console->BugReportText(), "");
    EXPECT_EQ(console->detailText->text, "");

    // The selected row overwritten by the ring: its old trace never goes with the new message.
    Message(LogKind::Error, "first", "trace of first");
    ClickRow(0);
    // "first" sits in slot 0, so 99 messages fill slots 1 to 99 and the hundredth overwrites the
    // selected row. One fewer would leave the selection standing.
    for (int i = 0; i < 100; ++i) Message(LogKind::Log, "newer");
    EXPECT_EQ(Row(0).condition, "newer");
    EXPECT_EQ(console->selectedItem(), nullptr);
    EXPECT_EQ(console->BugReportText(), "");
    EXPECT_EQ(console->detailText->text, "");
    // The opener holds a reference to the local list, so it must not stay installed after the test
    // returns.
    engine::Application::SetURLOpener(nullptr);
}

TEST_F(ConsoleFixture, MessagesComeThroughTheLogAndNotWhileDisabled) {
    // Nothing in SetUp connects the console to the log, so this arrives only if the console has
    // subscribed by itself.
    engine::Log::Warning("through the log");
    EXPECT_EQ(Row(0).condition, "through the log");
    EXPECT_EQ(console->warningCount(), 1);
    console->SetEnabled(false);
    engine::Log::Warning("dropped");
    EXPECT_EQ(console->warningCount(), 1);
    console->SetEnabled(true);
}

TEST_F(ConsoleFixture, TheBackquoteKeyOpensAndClosesThePanel) {
    auto& input = engine::InputSystem::Of(cw.world());
    input.Push(engine::InputEvent::Key("`", true));
    cw.tw().Frame();
    EXPECT_TRUE(console->isExpanded());
    // The release gets a frame of its own, so the second push is a fresh press and not a key still
    // held down.
    input.Push(engine::InputEvent::Key("`", false));
    cw.tw().Frame();
    input.Push(engine::InputEvent::Key("`", true));
    cw.tw().Frame();
    EXPECT_FALSE(console->isExpanded());
}

TEST(VirtualConsoleLoad, ARingOutsideOneTo999IsALoadError) {
    // 0 and 1000 lie just outside the two limits; -3 covers a negative count. Each gets a new
    // world, and the error has to name the field.
    for (const char* count : {"0", "1000", "-3"}) {
        SCOPED_TRACE(count);
        test::ContentWorld cw;
        test::PrepareShippedGame(cw);
        cw.Write("templates/BadConsole.json",
                 std::string(
                     R"({"name": "BadConsole", "components": [{"type": "VirtualConsole", "maxItemCount": )") +
                     count + "}]}");
        auto loaded = cw.content().LoadTemplate("BadConsole");
        ASSERT_FALSE(loaded.ok());
        EXPECT_NE(loaded.error().ToString().find("maxItemCount"), std::string::npos)
            << loaded.error().ToString();
    }
}

// The mode is a static setting that outlives any test world, so it is undone in the destructor,
// which also runs when an ASSERT leaves the test early. It goes back to off, not to the value it
// had before.
struct DeveloperMode {
    explicit DeveloperMode(bool on) { engine::DevelopmentBuild::SetDeveloperMode(on); }
    ~DeveloperMode() { engine::DevelopmentBuild::SetDeveloperMode(false); }
};

TEST(VirtualConsoleInitializer, APlayerBuildHasNoConsoleAndADeveloperOneHasItAtOnce) {
    if (engine::DevelopmentBuild::isDevelopmentCompiled())
        GTEST_SKIP() << "a development build has no player gate";
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        test::ContentWorld cw;
        test::PrepareShippedGame(cw);
        DeveloperMode mode(developer);
        auto loaded = cw.content().LoadTemplate("DeveloperTools");
        ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
        GameObject* tools = engine::Instantiate(loaded.value());
        auto* initializer = tools->GetComponent<game::VirtualConsoleInitializer>();
        ASSERT_NE(initializer, nullptr);
        // Checked before any frame has run: the console must be there as soon as the template is
        // instantiated.
        EXPECT_EQ(initializer->console() != nullptr, developer);
        if (developer) EXPECT_NE(initializer->console()->GetComponent<VirtualConsole>(), nullptr);
        // The object may be destroyed during the frame, when the raw pointer could no longer be
        // tested; the Ref reads as null then.
        engine::Ref<GameObject> kept(tools);
        cw.tw().Frame();
        EXPECT_EQ(kept.get() != nullptr, developer) << "a player build removes the initializer's object";
    }
}

TEST(VirtualConsoleInitializer, KeepingTheConsoleInAPlayerBuildIsRefused) {
    if (engine::DevelopmentBuild::isDevelopmentCompiled()) GTEST_SKIP() << "a development build keeps it";
    test::ContentWorld cw;
    test::PrepareShippedGame(cw);
    // The refusal is a logged error and not a load error: the template still loads and
    // instantiates, but no console is made.
    cw.log().ExpectError("removeFromReleaseBuild");
    cw.Write("templates/KeptTools.json",
             R"({"name": "KeptTools", "components": [{"type": "VirtualConsoleInitializer",
                 "virtualConsoleTemplate": {"template": "VirtualConsole"}, "removeFromReleaseBuild": false}]})");
    auto loaded = cw.content().LoadTemplate("KeptTools");
    ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
    GameObject* tools = engine::Instantiate(loaded.value());
    EXPECT_EQ(tools->GetComponent<game::VirtualConsoleInitializer>()->console(), nullptr);
    EXPECT_TRUE(cw.log().Contains(engine::LogLevel::Error, "removeFromReleaseBuild"));
}

}  // namespace
