#include <gtest/gtest.h>

#include "engine/platform/Json.h"

using engine::JsonValue;
using engine::ParseJson;

namespace {

TEST(Json, ReadsEveryKindInFileOrderAndForgivesWrongLookups) {
    auto v = ParseJson(R"({"z": 1, "a": [true, "two", 3.5, null], "o": {"k": "v"}})");
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isObject());
    EXPECT_EQ(v->keys(), (std::vector<std::string>{"z", "a", "o"}));
    EXPECT_EQ(v->Find("z")->AsNumber(), 1.0);
    const JsonValue& a = *v->Find("a");
    ASSERT_EQ(a.size(), 4u);
    EXPECT_TRUE(a[0].AsBool());
    EXPECT_EQ(a[1].AsString(), "two");
    EXPECT_EQ(a[2].AsNumber(), 3.5);
    EXPECT_TRUE(a[3].isNull());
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

}  // namespace
