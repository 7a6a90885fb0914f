// Achievement progress: counted only after a sign-in, reported as a rising percentage into the
// data folder's achievements.json, restored from it at the run's first sign-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/platform/Json.h"
#include "tests/game/shell/SocialRig.h"

using namespace game;
using engine::LogLevel;

namespace {

namespace fs = std::filesystem;

// Every gap on the way, be it text that does not parse, an id without an entry or an entry without
// a percentage, ends in -1. The tests compare against percentages of 1 and above, so a missing
// value can't pass for a stored one.
double StoredPercent(const fs::path& store, const std::string& id) {
    auto json = engine::ParseJson(test::TempFolder::Read(store));
    const engine::JsonValue* entry = json ? json->Find(id) : nullptr;
    const engine::JsonValue* p = entry ? entry->Find("percentage") : nullptr;
    return p ? p->AsNumber(-1.0) : -1.0;
}

// The percentage is passed as text, so a comparison also fixes how the number is printed: a third
// of the way must read 33.333333333333336, not a rounded 33.33.
std::string Reported(const std::string& id, const std::string& percent) {
    return "[Achievement] Achievement '" + id + "' progress '" + percent + "' successfully reported.";
}

TEST(Achievements, NothingIsCountedOrLoggedBeforeTheSignIn) {
    test::SocialRig rig;
    SocialManager& social = rig.Spawn();
    social.AddProgress(AchievementType::FirstBlood, 1);  // before its first frame: no sign-in yet
    // Until the sign-in builds the achievements, the lookup gives null. The kill added above is
    // dropped rather than queued, which is why the count is still 0 once the rig is built.
    EXPECT_EQ(social.GetAchievement(AchievementType::FirstBlood), nullptr);
    EXPECT_TRUE(rig.cw.log().records().empty());
    // At most ten frames, so a sign-in that never completes fails at the assertion below instead
    // of hanging the test.
    for (int i = 0; i < 10 && !rig.Built(); ++i) rig.cw.tw().Frame();
    ASSERT_TRUE(rig.Built());
    EXPECT_EQ(social.GetAchievement(AchievementType::FirstBlood)->currentValue(), 0);
    EXPECT_TRUE(rig.cw.log().Contains(LogLevel::Info, "[SocialManager] Initial authentication successful."));
    // Signing in alone leaves no store behind; the file first appears with reported progress.
    EXPECT_FALSE(fs::exists(rig.store()));
}

// Stored percentage and target -> the count restored at sign-in; then kills -> the reports.
TEST(Achievements, PercentAndCountFollowTheTargetAndTheStoredPercentage) {
    struct Case {
        int target;
        const char* stored;  // the store's percentage before the run, or null
        int restored;
        int kills;
        std::vector<std::string> reports;
    };
    // The stored percentage turns back into a whole count, rounded down: 39 percent of 10 is 3.9,
    // restored as 3, and one kill then makes 4 of 10, reported as 40. With 40 stored the count is
    // 4 and the same kill gives 50. A target of 3 rises by thirds, and its fourth kill reports
    // nothing because the third completed it.
    const Case cases[] = {
        {100, nullptr, 0, 5, {"1", "2", "3", "4", "5"}},
        {1, nullptr, 0, 1, {"100"}},
        {1, nullptr, 0, 3, {"100"}},  // completed: nothing more is reported
        {10, "40", 4, 1, {"50"}},
        {10, "39", 3, 1, {"40"}},
        {3, nullptr, 0, 4, {"33.333333333333336", "66.66666666666667", "100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("target " + std::to_string(c.target) + ", stored " + (c.stored ? c.stored : "none"));
        // A definition is the type's name, the id used in the store and the log, and the target
        // count.
        test::SocialRig rig({{"KillEnemiesOne", "kills", c.target}});
        // The store has to be written before SignIn, because that is when the percentage is read
        // and turned into a count.
        if (c.stored)
            test::TempFolder::Write(rig.store(), std::string(R"({"kills": {"percentage": )") + c.stored +
                                                     R"(, "completed": false}})");
        SocialManager& social = rig.SignIn();
        ASSERT_TRUE(rig.Built());
        Achievement* a = social.GetAchievement(AchievementType::KillEnemiesOne);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->currentValue(), c.restored);
        for (int k = 0; k < c.kills; ++k) {
            social.AddProgress(AchievementType::KillEnemiesOne, 1);
            rig.cw.tw().Frame();  // one store write a frame
        }
        std::vector<std::string> expected;
        for (const std::string& p : c.reports) expected.push_back(Reported("kills", p));
        // The whole list is compared, in order, so one surplus report after completion fails as
        // surely as a missing one.
        EXPECT_EQ(rig.Lines("[Achievement]"), expected);
        // The file must end at the last reported value. This takes the back of the list, so each
        // case needs at least one report.
        EXPECT_DOUBLE_EQ(StoredPercent(rig.store(), "kills"), std::stod(c.reports.back()));
    }
}

TEST(Achievements, AZeroValueOrATypeWithoutDefinitionReportsNothing) {
    test::SocialRig rig;
    SocialManager& social = rig.SignIn();
    // The second call below has no definition behind it, so it must log an error; the first one,
    // with a value of 0, must stay silent.
    rig.cw.log().ExpectError("[SocialManager] Achievement 'AbsoluteAccuracy' not found.");
    social.AddProgress(AchievementType::KillEnemiesOne, 0);
    social.AddProgress(AchievementType::AbsoluteAccuracy, 1);
    // Frames have to pass before checking that nothing happened, since a report raised by mistake
    // would be written during a frame and not in the call itself.
    rig.cw.tw().Frames(2);
    EXPECT_TRUE(rig.Lines("[Achievement]").empty());
    EXPECT_TRUE(
        rig.cw.log().Contains(LogLevel::Error, "[SocialManager] Achievement 'AbsoluteAccuracy' not found."));
    EXPECT_FALSE(fs::exists(rig.store()));
}

TEST(Achievements, ProgressOfOneRunIsRestoredAtTheNextRunsFirstSignIn) {
    test::SocialRig rig;
    {
        SocialManager& social = rig.SignIn();
        // Seven calls without a frame between them still give seven reports, 1 to 7 percent of a
        // target of 100. Together with the one for FirstBlood that makes the eight lines counted
        // below.
        for (int k = 0; k < 7; ++k) social.AddProgress(AchievementType::KillEnemiesOne, 1);
        social.AddProgress(AchievementType::FirstBlood, 1);
        rig.cw.tw().Frame();
        // Destroying the manager and running a frame ends the first run. The rig and its data
        // folder live on, so the second SignIn finds the store that this run wrote.
        engine::Destroy(&social.gameObject());
        rig.cw.tw().Frame();
    }
    EXPECT_EQ(rig.Lines("successfully reported").size(), 8u) << "every rise of the frame, in one write";
    // The first run's lines must go, or the exact comparison at the end would find its eight
    // reports as well.
    rig.cw.log().Clear();
    Achievement::ResetStaticState();  // a new run knows nothing of the last one
    SocialManager& social = rig.SignIn();
    EXPECT_EQ(social.GetAchievement(AchievementType::KillEnemiesOne)->currentValue(), 7);
    social.AddProgress(AchievementType::KillEnemiesOne, 1);
    social.AddProgress(AchievementType::FirstBlood, 1);  // completed in the last run
    rig.cw.tw().Frame();
    // Seven restored plus one is 8 of 100. FirstBlood adds no line, because the store brought it
    // back as completed.
    EXPECT_EQ(rig.Lines("[Achievement]"), std::vector<std::string>{Reported("kill100", "8")});
}

TEST(Achievements, AFailedWriteLowersThePercentageBackSoItIsReportedAgain) {
    test::SocialRig rig;
    SocialManager& social = rig.SignIn();
    rig.cw.log().ExpectError("could not be reported");
    fs::create_directories(rig.store());  // a folder in the store's place: the write fails
    social.AddProgress(AchievementType::FirstBlood, 1);
    rig.cw.tw().Frame();
    EXPECT_TRUE(rig.cw.log().Contains(
        LogLevel::Error, "[Achievement] Achievement 'first' progress '100' could not be reported."));
    // A report that failed must leave no trace in the native achievement. If it stayed at 100 and
    // completed, the next call would count as progress on a finished achievement and report
    // nothing.
    const ServiceAchievement* native =
        social.GetAchievement(AchievementType::FirstBlood)->nativeAchievement();
    EXPECT_EQ(native->percentCompleted, 0.0);
    EXPECT_FALSE(native->completed);
    // Removing the empty folder frees the path, so the next write can create the file there.
    fs::remove(rig.store());
    // FirstBlood has a target of one, so this call reaches 100 percent again and is reported as if
    // for the first time.
    social.AddProgress(AchievementType::FirstBlood, 1);
    rig.cw.tw().Frame();
    EXPECT_EQ(rig.Lines("successfully reported"), std::vector<std::string>{Reported("first", "100")});
    EXPECT_DOUBLE_EQ(StoredPercent(rig.store(), "first"), 100.0);
}

TEST(Achievements, ASecondDefinitionOfATypeIsLoggedAndSkippedAndTheSignInStillCallsBack) {
    // The duplicate stands between two good definitions. That shows both that the earlier one wins
    // and that skipping it doesn't stop the ones after it from being built.
    test::SocialRig rig(
        {{"FirstBlood", "first", 1}, {"FirstBlood", "first_again", 5}, {"KillEnemiesOne", "kill100", 100}});
    // A part of the message is enough to announce the error; the full text, with the id of the
    // skipped definition, is checked after the sign-in.
    rig.cw.log().ExpectError("A second achievement of type 'FirstBlood'");
    SocialManager& social = rig.SignIn();
    ASSERT_TRUE(rig.Built());
    EXPECT_TRUE(rig.cw.log().Contains(
        LogLevel::Error,
        "[SocialManager] A second achievement of type 'FirstBlood' ('first_again') is skipped."));
    EXPECT_TRUE(rig.cw.log().Contains(LogLevel::Info, "[SocialManager] Initial authentication successful."));
    EXPECT_EQ(social.GetAchievement(AchievementType::FirstBlood)->id(), "first");
    EXPECT_NE(social.GetAchievement(AchievementType::KillEnemiesOne), nullptr);
}

// A store that cannot be trusted gives a warning and no progress from the bad part; the good
// entries stay, and a file that cannot be read at all is kept aside, not overwritten.
TEST(Achievements, AHostileStoreIsRefusedPartByPart) {
    struct Case {
        const char* what;
        std::string text;
        // True where the whole file is refused and moved to a corrupt-1 name; false where the file
        // parses and a single entry is dropped. NaN is not valid JSON, so it spoils the file,
        // while -5, 1e9 and a quoted number spoil just their own entry. The 2 MiB text is well
        // formed and is refused as a whole all the same.
        bool keptAside;
    };
    const Case cases[] = {
        {"NaN", R"({"first": {"percentage": 100, "completed": true}, "kill100": {"percentage": NaN}})", true},
        {"-5", R"({"first": {"percentage": 100, "completed": true}, "kill100": {"percentage": -5}})", false},
        {"1e9", R"({"first": {"percentage": 100, "completed": true}, "kill100": {"percentage": 1e9}})",
         false},
        {"a string", R"({"first": {"percentage": 100, "completed": true}, "kill100": {"percentage": "50"}})",
         false},
        {"2 MiB",
         R"({"first": {"percentage": 100, "completed": true}, "pad": ")" + std::string(2u << 20, 'x') + "\"}",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SocialRig rig;
        test::TempFolder::Write(rig.store(), c.text);
        SocialManager& social = rig.SignIn();
        ASSERT_TRUE(rig.Built());
        // Exactly one warning per store, whichever way it is refused.
        EXPECT_EQ(rig.cw.log().Count(LogLevel::Warning), 1);
        EXPECT_EQ(social.GetAchievement(AchievementType::KillEnemiesOne)->currentValue(), 0);
        EXPECT_EQ(fs::exists(rig.data() / "achievements.json.corrupt-1"), c.keptAside);
        social.AddProgress(AchievementType::KillEnemiesOne, 1);
        social.AddProgress(AchievementType::FirstBlood, 1);
        rig.cw.tw().Frame();
        // The bad entry starts from nothing; a completed good one stays completed.
        std::vector<std::string> expected;
        // With the file set aside, the completion of 'first' is lost too, so its kill is reported
        // anew. Where the entry survived, it is restored as completed and the same call adds no
        // line.
        if (c.keptAside) expected.push_back(Reported("first", "100"));
        expected.push_back(Reported("kill100", "1"));
        std::vector<std::string> reported = rig.Lines("[Achievement]");
        // Both lists are sorted because the order of reports between two achievements is not what
        // this test is about.
        std::sort(reported.begin(), reported.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(reported, expected);
        // One kill of 100 is 1 percent. This holds in the set-aside cases as well, since a new
        // store is written in the old one's place.
        EXPECT_DOUBLE_EQ(StoredPercent(rig.store(), "kill100"), 1.0);
        EXPECT_DOUBLE_EQ(StoredPercent(rig.store(), "first"), 100.0);
    }
}

TEST(Achievements, ASilentSignInThatFailsIsRetriedOnceInteractively) {
    test::SocialRig rig;
    SocialManager& social = rig.Spawn();
    // Initialize is called by hand before any frame, so the services exist and can be switched
    // off, and this test's own sign-in is already outstanding when the start-up's comes.
    social.Initialize();
    social.services().SetSignInAvailable(false);
    int calls = 0;
    // Starts as true, the opposite of the expected outcome, so a callback that never runs can't
    // pass for a failed sign-in.
    bool result = true;
    social.Authenticate(true, true, [&](bool ok) {
        ++calls;
        result = ok;
    });
    bool second = true;
    social.Authenticate(true, false, [&](bool ok) { second = ok; });  // outstanding: false at once
    // Checked before any frame has run: the second caller is refused inside its own call, and the
    // first attempt goes on undisturbed.
    EXPECT_FALSE(second);
    rig.cw.log().ExpectError("[SocialManager] Initial authentication failed.");
    rig.cw.tw().Frames(5);
    // Two attempts, one answer: the caller hears nothing of the silent failure and is called back
    // once, after the interactive attempt has failed too.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_EQ(rig.Lines("[SocialManager] Login NOT successful! -> ").size(), 2u)
        << "the call's silent and interactive attempts; the start-up's found one outstanding";
}

}  // namespace
