#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The list of written transforms is what the physics world follows; a world without physics
// never reads it, and it must not grow with the objects made and destroyed over time.
TEST(TransformChanges, ListEachWrittenTransformOnceAndStayBoundedWhenNothingReadsThem) {
    test::TestWorld tw;
    Transform::ClearChanges();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", &a->transform());
    a->transform().SetPosition(Vector3(1, 0, 0));
    b->transform().SetLocalScale(Vector3(2));
    a->transform().SetRotation(engine::QuaternionIdentity());
    auto listed = Transform::changes();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], &a->transform());
    EXPECT_EQ(listed[1], &b->transform());
    engine::DestroyImmediate(b);
    EXPECT_EQ(Transform::changes()[1], nullptr) << "a destroyed transform reads null";

    for (int i = 0; i < 10000; ++i) {
        GameObject* shot = GameObject::Create("Shot");
        shot->transform().SetPosition(Vector3(static_cast<float>(i), 0, 0));
        engine::DestroyImmediate(shot);
    }
    EXPECT_LT(Transform::changes().size(), 200u);
    EXPECT_NE(std::find(Transform::changes().begin(), Transform::changes().end(), &a->transform()),
              Transform::changes().end());
    Transform::ClearChanges();
    EXPECT_TRUE(Transform::changes().empty());
}

}  // namespace
