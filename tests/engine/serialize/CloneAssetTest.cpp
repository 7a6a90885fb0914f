/*
 * Clones test assets and checks that the described fields and the name carry over, that run-time
 * state starts afresh, and that a type missing from the registry gives a logged error and null.
 */
#include <gtest/gtest.h>

#include "engine/serialize/CloneAsset.h"
#include "tests/engine/serialize/TestTypes.h"
#include "tests/support/ContentWorld.h"

namespace {

TEST(CloneAsset, ACopyHasTheFieldsAndNameAndChangesApartFromTheOriginal) {
    test::ContentWorld cw;
    test::RegisterTestTypes(cw.types());
    test::Settings original;
    original.name = "Gun";
    original.level = 4;
    original.names = {"a", "b"};
    test::Settings other;
    original.other = &other;
    // Not zero, so that the zero expected in the copy proves the count was left behind.
    original.loadedCalls = 3;  // run-time state, not a field
    auto copy = engine::CloneAsset(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Gun");
    EXPECT_EQ(copy->level, 4);
    EXPECT_EQ(copy->names, original.names);
    EXPECT_EQ(copy->other.get(), &other) << "references are shared";
    EXPECT_EQ(copy->loadedCalls, 0);
    copy->level = 9;
    copy->names.push_back("c");
    EXPECT_EQ(original.level, 4);
    EXPECT_EQ(original.names.size(), 2u);
}

// Has a name and a Describe like any other asset type, which leaves the lack of registration as
// the only reason for the clone to fail.
class Unregistered : public engine::Asset {
public:
    static void Describe(engine::Fields<Unregistered>&) {}
};

TEST(CloneAsset, AnUnregisteredTypeIsAnErrorAndGivesNothing) {
    test::ContentWorld cw;
    cw.log().ExpectError("is not registered");
    Unregistered asset;
    asset.name = "Loose";
    EXPECT_EQ(engine::CloneAsset(asset), nullptr);
}

}  // namespace
