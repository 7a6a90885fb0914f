// Transform: re-parenting, points through a rotated, unevenly scaled parent, LookAt and sibling
// order. The parent of most cases sits at (10, 0, 0), turned 90 degrees about Y (its forward is
// world +X, its right world -Z) and stretched twice along its own X.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "tests/engine/math/MathTestSupport.h"
#include "tests/support/TestWorld.h"

using engine::Euler;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using mathtest::ExpectSameRotation;
using mathtest::ExpectVecNear;

namespace {

Transform& TurnedStretchedParent() {
    Transform& p = GameObject::Create("Parent")->transform();
    p.SetPosition({10, 0, 0});
    p.SetRotation(Euler(0, 90, 0));
    p.SetLocalScale({2, 1, 1});
    return p;
}

struct PointCase {
    Vector3 local;
    Vector3 world;
};

TEST(Transform, PointsGoThroughScaleThenRotationThenPositionAndBack) {
    test::TestWorld tw;
    Transform& p = TurnedStretchedParent();
    Transform& child = GameObject::Create("Child", &p)->transform();
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalScale({1, 3, 1});

    const PointCase parentCases[] = {
        {{0, 0, 0}, {10, 0, 0}}, {{1, 0, 0}, {10, 0, -2}},  // own X is stretched, then turned to world -Z
        {{0, 0, 1}, {11, 0, 0}},                            // own forward is world +X
        {{0, 3, 0}, {10, 3, 0}}, {{1, 2, -1}, {9, 2, -2}},
    };
    for (const PointCase& c : parentCases) {
        ExpectVecNear(p.TransformPoint(c.local), c.world, "parent TransformPoint");
        ExpectVecNear(p.InverseTransformPoint(c.world), c.local, "parent InverseTransformPoint");
    }
    // Through two levels: the child's own Y stretch, then the parent's.
    const PointCase childCases[] = {
        {{0, 0, 0}, {10, 0, -2}},
        {{0, 1, 0}, {10, 3, -2}},
        {{1, 0, 0}, {10, 0, -4}},
    };
    for (const PointCase& c : childCases) {
        ExpectVecNear(child.TransformPoint(c.local), c.world, "child TransformPoint");
        ExpectVecNear(child.InverseTransformPoint(c.world), c.local, "child InverseTransformPoint");
    }
    ExpectVecNear(child.position(), {10, 0, -2}, "child position");
    ExpectVecNear(child.lossyScale(), {2, 3, 1}, "child lossy scale");
    // Directions turn without scale; vectors take the scale too.
    ExpectVecNear(child.TransformDirection({1, 0, 0}), {0, 0, -1}, "TransformDirection");
    ExpectVecNear(child.TransformVector({1, 1, 0}), {0, 3, -2}, "TransformVector");
    ExpectVecNear(child.InverseTransformVector({0, 3, -2}), {1, 1, 0}, "InverseTransformVector");
}

struct ReparentCase {
    const char* name;
    bool worldPositionStays;
    Vector3 localPosition, position;
    Vector3 localEuler, worldEuler;
    Vector3 localScale;
};

void PrintTo(const ReparentCase& c, std::ostream* os) {
    *os << c.name;
}

class Reparent : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(Reparent, KeepsTheWorldPoseOrTheLocalOne) {
    const ReparentCase& c = GetParam();
    test::TestWorld tw;
    Transform& p = TurnedStretchedParent();
    Transform& t = GameObject::Create("Moved")->transform();
    t.SetPosition({5, 5, 5});
    t.SetRotation(Euler(0, 45, 0));

    t.SetParent(&p, c.worldPositionStays);
    EXPECT_EQ(t.parent(), &p);
    ExpectVecNear(t.localPosition(), c.localPosition, "local position");
    ExpectVecNear(t.position(), c.position, "position");
    ExpectSameRotation(t.localRotation(), Euler(c.localEuler), "local rotation");
    ExpectSameRotation(t.rotation(), Euler(c.worldEuler), "rotation");
    ExpectVecNear(t.localScale(), c.localScale, "local scale");

    // Back to the root, keeping the world pose.
    const Vector3 before = t.position();
    t.SetParent(nullptr);
    EXPECT_EQ(t.parent(), nullptr);
    ExpectVecNear(t.position(), before, "position back at the root");
    ExpectSameRotation(t.rotation(), Euler(c.worldEuler), "rotation back at the root");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Reparent,
    ::testing::Values(
        // The world pose stays: the local values absorb the parent's (scale by the lossy ratio).
        ReparentCase{
            "WorldPoseStays", true, {-2.5f, 5, -5}, {5, 5, 5}, {0, -45, 0}, {0, 45, 0}, {0.5f, 1, 1}},
        // The local values stay: the object moves with the parent.
        ReparentCase{"LocalPoseStays", false, {5, 5, 5}, {15, 5, -10}, {0, 45, 0}, {0, 135, 0}, {1, 1, 1}}),
    [](const ::testing::TestParamInfo<ReparentCase>& info) { return info.param.name; });

TEST(Transform, SetParentRefusesToMakeAnObjectItsOwnAncestor) {
    test::TestWorld tw;
    tw.log().ExpectError("its own ancestor");
    Transform& a = GameObject::Create("A")->transform();
    Transform& b = GameObject::Create("B", &a)->transform();
    a.SetParent(&b);
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 2);
}

struct LookCase {
    const char* name;
    Vector3 target, worldUp;
    Vector3 forward, up;
};

TEST(Transform, LookAtPointsForwardAtTheTargetWithUpTowardsWorldUp) {
    test::TestWorld tw;
    const LookCase cases[] = {
        {"ahead", {0, 0, 10}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},
        {"right", {10, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        {"behind and below",
         {0, -10, -10},
         {0, 1, 0},
         {0, -0.70710678f, -0.70710678f},
         {0, 0.70710678f, -0.70710678f}},
        {"ahead, up along X", {0, 0, 10}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}},
        // Straight up: the up hint is parallel, so right stays world +X.
        {"straight up", {0, 10, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, -1}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = GameObject::Create(c.name)->transform();
        t.LookAt(c.target, c.worldUp);
        ExpectVecNear(t.forward(), c.forward, "forward");
        ExpectVecNear(t.up(), c.up, "up");
    }

    // Under a turned parent the target is still a world point.
    Transform& p = TurnedStretchedParent();
    Transform& child = GameObject::Create("Child", &p)->transform();
    Transform& target = GameObject::Create("Target")->transform();
    target.SetPosition({10, 0, 10});
    child.LookAt(target);
    ExpectVecNear(child.forward(), {0, 0, 1}, "forward under a turned parent");

    // A target at the object's own position leaves the rotation alone.
    Transform& still = GameObject::Create("Still")->transform();
    still.SetRotation(Euler(0, 30, 0));
    still.LookAt(still.position());
    ExpectSameRotation(still.rotation(), Euler(0, 30, 0), "looking at itself");
}

std::string Order(const Transform& parent) {
    std::string out;
    for (int i = 0; i < parent.childCount(); ++i) out += parent.GetChild(i)->gameObject().name;
    return out;
}

TEST(Transform, SiblingIndexMovesAChildWithinItsParentsOrder) {
    test::TestWorld tw;
    Transform& q = GameObject::Create("Q")->transform();
    std::vector<Transform*> kids;
    for (const char* name : {"A", "B", "C", "D"}) kids.push_back(&GameObject::Create(name, &q)->transform());
    Transform& a = *kids[0];
    Transform& b = *kids[1];
    Transform& c = *kids[2];
    Transform& d = *kids[3];
    EXPECT_EQ(Order(q), "ABCD");
    EXPECT_EQ(c.GetSiblingIndex(), 2);

    struct Step {
        std::function<void()> act;
        const char* order;
    };
    const Step steps[] = {
        {[&] { c.SetSiblingIndex(0); }, "CABD"},
        {[&] { a.SetAsLastSibling(); }, "CBDA"},
        {[&] { d.SetSiblingIndex(99); }, "CBAD"},  // past the end: last
        {[&] { b.SetAsFirstSibling(); }, "BCAD"},
        {[&] { d.SetSiblingIndex(-3); }, "DBCA"},  // before the start: first
        {[&] { a.SetSiblingIndex(a.GetSiblingIndex()); }, "DBCA"},
        {[&] { GameObject::Create("E", &q); }, "DBCAE"},  // new children go last
        {[&] { b.SetParent(nullptr); }, "DCAE"},
        {[&] { b.SetParent(&q); }, "DCAEB"},  // re-parented ones too
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Order(q), s.order);
        for (int i = 0; i < q.childCount(); ++i) EXPECT_EQ(q.GetChild(i)->GetSiblingIndex(), i) << s.order;
    }
    EXPECT_EQ(q.Find("E")->GetSiblingIndex(), 3);
}

}  // namespace
