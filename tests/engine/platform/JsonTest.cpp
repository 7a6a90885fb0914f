/*
 * Feeds literal texts to the two JSON entry points and checks both the values and the wording of
 * the errors. ParseJson returns a whole tree, or nothing with the reason in an optional string,
 * while ParseJsonList passes each element to a callback and returns an error text that is empty on
 * success. The table tests look for a fragment of the error, so a message may say more than the
 * table does, but the fragment must stay intact.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"

using engine::JsonValue;
using engine::ParseJson;
using engine::ParseJsonList;

namespace {

TEST(Json, ReadsEveryKindInFileOrderAndForgivesWrongLookups) {
    auto v = ParseJson(R"({"z": 1, "a": [true, "two", 3.5, null], "o": {"k": "v"}})");
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isObject());
    EXPECT_EQ(v->keys(), (std::vector<std::string>{"z", "a", "o"}));
    EXPECT_EQ(v->Find("z")->AsNumber(), 1.0);
    // This refers to a value inside v, so v has to stay alive while it is used.
    const JsonValue& a = *v->Find("a");
    ASSERT_EQ(a.size(), 4u);
    EXPECT_TRUE(a[0].AsBool());
    EXPECT_EQ(a[1].AsString(), "two");
    EXPECT_EQ(a[2].AsNumber(), 3.5);
    EXPECT_TRUE(a[3].isNull());
    // An index past the four elements gives a null value, whereas Find gives nullptr for a missing
    // key or a value that is not an object, so the result of Find needs a check before use.
    EXPECT_TRUE(a[99].isNull());
    EXPECT_EQ(a[1].AsNumber(-1.0), -1.0) << "the wrong kind gives the fallback";
    EXPECT_EQ(v->Find("o")->Find("k")->AsString(), "v");
    EXPECT_EQ(v->Find("missing"), nullptr);
    EXPECT_EQ(a.Find("k"), nullptr);
}

TEST(Json, MalformedTextGivesNothingAndThePosition) {
    std::string error;
    EXPECT_FALSE(ParseJson("{\"items\": [", &error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    EXPECT_FALSE(ParseJson(""));
}

// Gives that many opening brackets followed by as many closing ones: Nested(2) is "[[]]", two
// levels deep.
std::string Nested(int levels) {
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

// The rules every file we read is held to (the texts here; scenes, stores and settings share them).
TEST(Json, HostileTextIsRefusedSayingWhere) {
    struct Case {
        const char* title;
        std::string text;
        const char* error;  // empty: the text is read
    };
    const Case cases[] = {
        {"256 levels are read", Nested(256), ""},
        {"257 levels are refused", Nested(257), "nest deeper than 256 levels"},
        {"10,000 levels in a member", R"({"items": [{"key": )" + Nested(10000) + "}]}",
         "nest deeper than 256 levels (at items[0].key[0][0][0][0][0]...)"},
        {"a key twice at the top", R"({"a": 1, "a": 2})",
         "the key 'a' is given twice in the top-level object"},
        {"a key twice inside", R"({"items": [{"key": "k"}, {"key": "k", "value": 1, "key": "j"}]})",
         "the key 'key' is given twice in the object at items[1]"},
        {"a number beyond the double range", "{\n\"a\": 1e400}", "number overflow parsing '1e400' at line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::string error;
        auto v = ParseJson(c.text, &error);
        // Every text contains an empty fragment, so without this branch the accepted case would
        // check nothing.
        if (*c.error == '\0') {
            EXPECT_TRUE(v) << error;
        } else {
            EXPECT_FALSE(v);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

// A long list read element by element: each is handed on whole, in order, with its index; the
// file's rules hold inside each, with the element's place in the path.
TEST(Json, AListIsHandedOnElementByElementUnderTheSameRules) {
    std::vector<std::string> seen;
    const auto note = [&](const JsonValue& v, size_t i) {
        seen.push_back(std::to_string(i) + ":" +
                       (v.isObject() ? v.Find("k")->AsString() : std::to_string(v.AsNumber())));
        return std::string();
    };
    EXPECT_EQ(
        ParseJsonList(R"([{"k": "a"}, {"k": "b", "x": [1, {"y": 2}]}, {"k": "c"}])", note, "not a list"), "");
    EXPECT_EQ(seen, (std::vector<std::string>{"0:a", "1:b", "2:c"}));

    struct Case {
        const char* title;
        std::string text;
        const char* error;
        size_t handed;  // elements handed on before the error
    };
    // An element reaches the callback only once it has been parsed whole. With the repeated key in
    // [2], elements 0 and 1 have been handed on and the third has not, so handed is 2; a text cut
    // short inside [1] gives 1.
    const Case cases[] = {
        {"an object", R"({"k": "a"})", "not a list", 0},
        {"a number", "7", "not a list", 0},
        {"a key twice in the third", R"([{"k": "a"}, {"k": "b"}, {"k": "c", "k": "d"}])",
         "the key 'k' is given twice in the object at [2]", 2},
        {"too deep in the second", R"([{"k": "a"}, )" + Nested(300) + "]",
         "nest deeper than 256 levels (at [1][0]", 1},
        {"cut short", R"([{"k": "a"}, {"k": )", "not valid JSON", 1},
        {"refused by the reader", R"([{"k": "a"}, {"k": "stop"}, {"k": "c"}])", "stop at 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        size_t handed = 0;
        const std::string error = ParseJsonList(
            c.text,
            [&](const JsonValue& v, size_t i) {
                // A non-empty return ends the reading and comes back as the result of
                // ParseJsonList. Returning before the increment leaves "stop" uncounted, so handed
                // is 1 and the element after it never arrives.
                if (v.Find("k") && v.Find("k")->AsString() == "stop") return "stop at " + std::to_string(i);
                ++handed;
                return std::string();
            },
            "not a list");
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(handed, c.handed) << "a reader's error stops the reading";
    }
}

}  // namespace
