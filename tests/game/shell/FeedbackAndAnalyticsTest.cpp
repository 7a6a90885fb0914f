// The feedback mail and the privacy button on the shipped options page, and the level events
// written to the data folder's analytics file.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "game/shell/services/AnalyticsAPI.h"
#include "game/shell/services/BugReportSender.h"
#include "game/shell/services/DataPrivacyButtonEx.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ShippedGame.h"

using namespace game;
using engine::Application;
using engine::LogLevel;

namespace {

namespace fs = std::filesystem;

// Turns each "%XX" back into one byte, so "%2F" becomes "/". A '%' with fewer than two characters
// after it is copied as it stands, and '+' is not read as a space. Two characters that are not
// hexadecimal make std::stoi throw, so the input has to be percent-encoded text.
std::string PercentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// An empty piece between two separators is kept, but a separator at the very end adds no empty
// last piece: "a&" gives one part and "a&&b" gives three. The last element is therefore the last
// real line even when the text ends in a newline.
std::vector<std::string> Split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

/// Records the addresses opened while it lives.
struct OpenedAddresses {
    OpenedAddresses() {
        // The opener holds this object's address, so the object has to stay in place while it is
        // installed, and it must exist before the click or call whose address it is to record.
        Application::SetURLOpener([this](const std::string& a) { list.push_back(a); });
    }
    // The destructor's body runs before the members are destroyed, so the opener is gone before
    // the list it writes to. It sets no opener rather than the earlier one, so two recorders must
    // not overlap.
    ~OpenedAddresses() { Application::SetURLOpener(nullptr); }
    std::vector<std::string> list;
};

TEST(FeedbackMail, AHostileMessageGivesOnlySubjectAndBodyAndDecodesBack) {
    test::TestWorld tw;
    OpenedAddresses opened;
    // Each part of the message tests the encoding: a raw "&cc=" would start another mail field,
    // '#' would end the query, '%' and '+' can be decoded as something else, and the rest is a
    // space, a two-byte UTF-8 letter, a line break and a control character.
    const std::string message = "a&cc=x@y.z?#%+ \xC3\xA9\r\n\x01";
    BugReportSender& sender = *engine::GameObject::Create("Feedback")->AddComponent<BugReportSender>();
    sender.Send(message);
    ASSERT_EQ(opened.list.size(), 1u);
    const std::string& mail = opened.list[0];
    const std::string prefix = "mailto:support@gunward.example?";
    ASSERT_EQ(mail.rfind(prefix, 0), 0u) << mail;
    // The search starts after the prefix because the prefix has a '?' of its own. '%' and '&' are
    // left out of the list, since the encoded text needs the first and the join between subject
    // and body needs the second.
    for (char c : std::string("?#+ \r\n\x01"))
        EXPECT_EQ(mail.find(c, prefix.size()), std::string::npos) << int(c);
    const std::vector<std::string> fields = Split(mail.substr(prefix.size()), '&');
    // Two parts mean a single raw '&', the one between the subject and the body. An unencoded '&'
    // from the message would make a third part.
    ASSERT_EQ(fields.size(), 2u) << mail;
    EXPECT_EQ(fields[0], "subject=Feedback%2FBug%20Report");
    ASSERT_EQ(fields[1].rfind("body=", 0), 0u);
    const std::string body = PercentDecode(fields[1].substr(5));
    // rfind with position 0 can match only at the start, so this is a "starts with" test. The
    // message has to come back byte for byte between the fixed header and the device line.
    EXPECT_EQ(body.rfind("Please enter your message here:\n\n_______________________________\n"
                         "Please do not modify the following:\n[Message]: " +
                             message + "\n[Device]: ",
                         0),
              0u)
        << body;
    // Each label is searched together with the newline before it, so it has to begin a line. The
    // values after the labels depend on the machine and are not compared.
    for (const char* line :
         {"\n[OS]: ", "\n[CPU]: ", "\n[RAM]: ", "\n[GPU]: ", "\n[RAM usage (engine)]: ", "\n[Heap usage]: "})
        EXPECT_NE(body.find(line), std::string::npos) << line << body;
}

TEST(FeedbackMail, TheTokenIsTheBlocksFnvHashAndAnyEditChangesIt) {
    // Known values of 32-bit FNV-1a, as signed numbers.
    EXPECT_EQ(BugReportSender::Token(""), static_cast<std::int32_t>(0x811c9dc5u));
    // For one letter the hash starts from 0x811c9dc5, is XORed with 0x61 to give 0x811c9da4, and
    // is multiplied by 0x01000193, keeping the low 32 bits: 0xe40c292c. The cast makes that a
    // negative number, the form in which the token is returned.
    EXPECT_EQ(BugReportSender::Token("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_EQ(BugReportSender::Token("foobar"), static_cast<std::int32_t>(0xbf9cf968u));

    test::TestWorld tw;
    BugReportSender& sender = *engine::GameObject::Create("Feedback")->AddComponent<BugReportSender>();
    const std::string block = sender.InformationBlock("");
    ASSERT_EQ(block.rfind("[Message]: \n[Device]: ", 0), 0u) << block;
    const std::size_t tokenAt = block.rfind("[Token]: ");
    ASSERT_NE(tokenAt, std::string::npos) << block;
    // The signed part is everything before the token's own line, including the newline that ends
    // the line above. Hashing without that newline would give another number.
    const std::string signedBlock = block.substr(0, tokenAt);
    EXPECT_EQ(block.substr(tokenAt),
              "[Token]: " + std::to_string(BugReportSender::Token(signedBlock)) + "\n");
    std::string edited = signedBlock;
    // Index 3 is the first 's' of "[Message]". Swapping a single byte changes this hash for
    // certain: the XOR gives a different state, and multiplying by an odd number modulo 2^32 never
    // maps two states to one.
    edited[3] = 'X';
    EXPECT_NE(BugReportSender::Token(edited), BugReportSender::Token(signedBlock));

    sender.appendHashCode = false;
    const std::string plain = sender.InformationBlock("");
    EXPECT_EQ(plain.find("[Token]: "), std::string::npos);
    const std::vector<std::string> lines = Split(plain, '\n');
    EXPECT_EQ(lines.back().rfind("[Heap usage]: ", 0), 0u) << plain;
    // 3 * 1048576 - 1 is 3145727, one byte short of three full units, so a result of 2 shows that
    // the conversion rounds down.
    EXPECT_EQ(BugReportSender::ConvertBytesToMegaBytes(3 * 1048576 - 1), 2);
}

class OptionsPageButtons : public ::testing::Test {
protected:
    OptionsPageButtons() { test::PrepareShippedGame(cw); }
    // Runs one frame after creating the panel, so callers get a page that has already been through
    // a frame before they click on it.
    engine::GameObject* Open() {
        auto loaded = cw.content().LoadTemplate("OptionsPanel");
        EXPECT_TRUE(loaded.ok()) << loaded.error().ToString();
        engine::GameObject* panel = engine::Instantiate(loaded.value());
        cw.tw().Frame();
        return panel;
    }
    // The result of Find is used directly, so the name must be that of an object the panel's
    // transform can find.
    static engine::Button* ButtonOf(engine::GameObject* panel, const char* name) {
        return panel->transform().Find(name)->gameObject().GetComponent<engine::Button>();
    }
    // Calls the button's handler directly with a default event, so neither a pointer position nor
    // the event system plays a part in these tests.
    static void Click(engine::Button* button) {
        engine::PointerEventData click;
        button->OnPointerClick(click);
    }
    test::ContentWorld cw;
};

TEST_F(OptionsPageButtons, FeedbackOpensTheMailWithTheShippedSubject) {
    OpenedAddresses opened;
    Click(ButtonOf(Open(), "Feedback"));
    ASSERT_EQ(opened.list.size(), 1u);
    EXPECT_EQ(opened.list[0].rfind("mailto:support@gunward.example?subject=Feedback%2FBug%20Report&body=", 0),
              0u)
        << opened.list[0];
}

TEST_F(OptionsPageButtons, ThePrivacyPageOpensOnlyAsHttpsAndItsReturnRefreshesTheSettings) {
    const struct {
        const char* url;
        bool opens;
        const char* reason;
    } cases[] = {
        {"", false, "no data privacy page is set"},
        {"http://gunward.example/privacy", false, "the data privacy address is not an https address"},
        {"mailto:privacy@gunward.example", false, "the data privacy address is not an https address"},
        {"file:///etc/passwd", false, "the data privacy address is not an https address"},
        {"https://gunward.example/privacy", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The shipped setting is the first case's; the others change it as loaded.
        auto settings = engine::Assets::Load<AnalyticsSettings>("Analytics");
        ASSERT_TRUE(settings.ok()) << settings.error().ToString();
        // Compared before the assignment below, which overwrites the value that was loaded.
        if (c.url[0] == '\0') EXPECT_EQ(settings.value()->privacyUrl, "") << "the shipped setting";
        // The test relies on the button reading this same loaded settings object, so the address
        // is written before the page is opened and clicked.
        settings.value()->privacyUrl = c.url;
        OpenedAddresses opened;
        // Several refused addresses give the same warning text, so a warning left from the case
        // before would otherwise satisfy this case's check.
        cw.log().Clear();
        engine::GameObject* panel = Open();
        engine::Button* button = ButtonOf(panel, "Privacy");
        auto* privacy = button->gameObject().GetComponent<DataPrivacyButtonEx>();
        Click(button);
        EXPECT_TRUE(button->interactable);
        EXPECT_EQ(privacy->urlOpened(), c.opens);
        EXPECT_EQ(opened.list, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        if (!c.opens) {
            EXPECT_TRUE(cw.log().Contains(LogLevel::Warning,
                                          std::string("Failed to get data privacy url: ") + c.reason));
        } else {
            // Losing the focus keeps the mark that the page was opened. Getting it back clears the
            // mark and refreshes the settings, so the order of the two calls matters.
            privacy->OnApplicationFocus(false);
            EXPECT_TRUE(privacy->urlOpened());
            privacy->OnApplicationFocus(true);
            EXPECT_FALSE(privacy->urlOpened());
            EXPECT_TRUE(cw.log().Contains(LogLevel::Info, "[Analytics] Remote settings refreshed"));
        }
        engine::Destroy(panel);
        cw.tw().Frame();
    }
}

// Reads one JSON value from each line. A line that does not parse records a failure and is left
// out, so the indexes used by the caller count only the events that parsed.
std::vector<engine::JsonValue> ReadEvents(const fs::path& file) {
    std::vector<engine::JsonValue> events;
    std::istringstream in(test::TempFolder::Read(file));
    for (std::string line; std::getline(in, line);) {
        std::string error;
        auto value = engine::ParseJson(line, &error);
        EXPECT_TRUE(value) << error << ": " << line;
        if (value) events.push_back(*value);
    }
    return events;
}

TEST(Analytics, EventsAreJsonLinesNamedByTheSceneWithoutATitleAndMoveAsidePastOneMiB) {
    test::ContentWorld cw;
    cw.Write("scenes/build.json", R"({"scenes": ["mission_01"]})");
    cw.Write("scenes/mission_01.scene.json", R"({"objects": []})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission_01"));
    cw.tw().Frame();
    const fs::path file = engine::Paths::persistentDataPath() / "analytics.jsonl";

    AnalyticsAPI::LogLevelStart("", 3);
    // The title holds a quote and a newline. Written unescaped, the newline would cut the event
    // into two lines, and ReadEvents would report both as broken.
    AnalyticsAPI::LogLevelFail("Quote\"d\nname", 4, {{"score", 120}});
    AnalyticsAPI::LogLevelQuit("Q", 5);
    std::vector<engine::JsonValue> events = ReadEvents(file);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Find("event")->AsString(), "LevelStart");
    EXPECT_EQ(events[0].Find("name")->AsString(), "[UNKNOWN] mission_01");
    EXPECT_EQ(events[0].Find("index")->AsNumber(), 3);
    // An event logged without parameters still carries the field, with nothing in it, so a reader
    // of the file can look it up without a special case.
    EXPECT_EQ(events[0].Find("parameters")->size(), 0u);
    EXPECT_FALSE(events[0].Find("time")->AsString().empty());
    EXPECT_EQ(events[1].Find("event")->AsString(), "LevelFail");
    EXPECT_EQ(events[1].Find("name")->AsString(), "Quote\"d\nname");
    EXPECT_EQ(events[1].Find("parameters")->Find("score")->AsNumber(), 120);
    EXPECT_EQ(events[2].Find("event")->AsString(), "LevelQuit");

    // A full file moves aside whole; the new one starts with the next event.
    const std::string full(AnalyticsAPI::kRollOverBytes - 10, 'x');
    // The file is ten bytes under the limit, and an event's line is longer than that, so the next
    // event is the one that would take it over. The moved file must equal this text exactly, which
    // shows that the move comes before the write.
    test::TempFolder::Write(file, full);
    AnalyticsAPI::LogLevelComplete("Training Grounds", 1, {{"score", 900}, {"starCount", 2}});
    EXPECT_EQ(test::TempFolder::Read(fs::path(file.string() + ".1")), full);
    events = ReadEvents(file);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Find("parameters")->Find("starCount")->AsNumber(), 2);
}

}  // namespace
