// Mistakes in a type's reflection that would silently give it no fields or methods are caught
// when the type is described: these are the traits that stop the build.

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"

namespace {

// The well-formed case: a struct's members are public by default, so both traits must stay false
// here.
struct PublicDescribe : engine::Behaviour {
    static void Describe(engine::Fields<PublicDescribe>& f) { f.Field("speed", &PublicDescribe::speed); }
    static void Methods(engine::MethodTable<PublicDescribe>& m) { m.Method("Go", &PublicDescribe::Go); }
    void Go() {}
    float speed = 1.0f;
};
// A class is private by default, so Describe and Methods exist but can't be called from outside;
// the traits must report that instead of taking the type for one without them.
class PrivateDescribe : public engine::Behaviour {
    static void Describe(engine::Fields<PrivateDescribe>& f) { f.Field("speed", &PrivateDescribe::speed); }
    static void Methods(engine::MethodTable<PrivateDescribe>& m) {}
    float speed = 1.0f;
};
// Empty bodies are enough, since this type is used just for its access level.
class ProtectedDescribe : public engine::Behaviour {
protected:
    static void Describe(engine::Fields<ProtectedDescribe>& f) {}
    static void Methods(engine::MethodTable<ProtectedDescribe>& m) {}
};
struct NoDescribe : engine::Behaviour {};
struct PlainStruct {
    int count = 0;
};
struct InheritsPublic : PublicDescribe {};  // caught by its own assertion (inherits Describe)

TEST(ReflectionRules, APrivateOrProtectedDescribeOrMethodsIsCaught) {
    using engine::detail::HidesDescribe;
    using engine::detail::HidesMethods;
    EXPECT_FALSE(HidesDescribe<PublicDescribe>);
    EXPECT_TRUE(HidesDescribe<PrivateDescribe>);
    EXPECT_TRUE(HidesDescribe<ProtectedDescribe>);
    // Having no Describe differs from hiding one: a type that lacks it is legal and must not be
    // flagged.
    EXPECT_FALSE(HidesDescribe<NoDescribe>);
    EXPECT_FALSE(HidesDescribe<PlainStruct>);
    EXPECT_FALSE(HidesDescribe<InheritsPublic>);
    // The inherited case belongs to this separate trait, which is why HidesDescribe is false for
    // the same type.
    EXPECT_TRUE(engine::detail::InheritsDescribe<InheritsPublic>);

    EXPECT_FALSE(HidesMethods<PublicDescribe>);
    EXPECT_TRUE(HidesMethods<PrivateDescribe>);
    EXPECT_TRUE(HidesMethods<ProtectedDescribe>);
    EXPECT_FALSE(HidesMethods<NoDescribe>);
    EXPECT_FALSE(HidesMethods<InheritsPublic>) << "an inherited Methods is the base's to list";

    // Describing also works at run time: one field for "speed", and an empty list, not a failure,
    // where there is no Describe.
    EXPECT_EQ(engine::StructInfoOf<PublicDescribe>().fields.size(), 1u);
    EXPECT_EQ(engine::StructInfoOf<NoDescribe>().fields.size(), 0u);
}

}  // namespace
