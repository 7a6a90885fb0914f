// Transform: the world values it keeps between reads follow every write that moves it (its
// own, an ancestor's, a re-parenting) and are the very floats a fresh walk up the chain gives.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/math/Rotation.h"
#include "tests/support/TestWorld.h"

using engine::Euler;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// What the transform computed before it kept anything: the local matrices multiplied from the
// object up to its root, and the rotations likewise.
Matrix4x4 FreshMatrix(const Transform& t) {
    Matrix4x4 m = engine::TRS(t.localPosition(), t.localRotation(), t.localScale());
    for (const Transform* p = t.parent(); p; p = p->parent())
        m = engine::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
}
Quaternion FreshRotation(const Transform& t) {
    Quaternion q = t.localRotation();
    for (const Transform* p = t.parent(); p; p = p->parent()) q = glm::normalize(p->localRotation() * q);
    return q;
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// Every cached world value of `t` against a fresh computation, bit for bit.
void ExpectFresh(const Transform& t, const std::string& what) {
    const Matrix4x4 fresh = FreshMatrix(t);
    EXPECT_TRUE(SameBits(t.localToWorldMatrix(), fresh)) << what << ": matrix";
    EXPECT_TRUE(SameBits(t.rotation(), FreshRotation(t))) << what << ": rotation";
    const Vector3 position =
        t.parent() ? Vector3(FreshMatrix(*t.parent()) * engine::Vector4(t.localPosition(), 1.0f))
                   : t.localPosition();
    EXPECT_TRUE(SameBits(t.position(), position)) << what << ": position";
    EXPECT_TRUE(SameBits(t.TransformPoint({1, 2, 3}), Vector3(fresh * engine::Vector4(1, 2, 3, 1))))
        << what << ": TransformPoint";
}

struct Chain {
    Transform& root;
    Transform& mid;
    Transform& leaf;
    Transform& other;  // a second root to re-parent under
};

Chain MakeChain() {
    Transform& root = GameObject::Create("Root")->transform();
    root.SetLocalPosition({10.3f, -2.1f, 4.7f});
    root.SetLocalRotation(Euler(12.5f, 33.3f, -7.1f));
    root.SetLocalScale({1.7f, 0.9f, 1.3f});
    Transform& mid = GameObject::Create("Mid", &root)->transform();
    mid.SetLocalPosition({0.3f, 1.9f, -0.7f});
    mid.SetLocalRotation(Euler(-41.0f, 5.5f, 19.0f));
    mid.SetLocalScale({0.6f, 2.2f, 1.1f});
    Transform& leaf = GameObject::Create("Leaf", &mid)->transform();
    leaf.SetLocalPosition({-1.3f, 0.45f, 2.9f});
    leaf.SetLocalRotation(Euler(3.0f, -77.0f, 11.0f));
    leaf.SetLocalScale({1.05f, 0.95f, 3.1f});
    Transform& other = GameObject::Create("Other")->transform();
    other.SetLocalPosition({-6.2f, 3.3f, 0.1f});
    other.SetLocalRotation(Euler(0.0f, 141.0f, 22.0f));
    other.SetLocalScale({0.5f, 0.5f, 2.0f});
    return {root, mid, leaf, other};
}

// What the write does to the leaf's world matrix: a new one, the kept one to the bit, or a
// pose kept up to rounding (either).
enum class Leaf { Moves, Stays, Either };

struct WriteCase {
    const char* name;
    std::function<void(Chain&)> write;
    Leaf leaf;
};

TEST(TransformCache, WorldValuesFollowEveryWriteAndMatchAFreshComputation) {
    const WriteCase cases[] = {
        {"own local move",
         [](Chain& c) {
             c.leaf.SetLocalPosition({0.2f, 0.1f, -4.0f});
         },
         Leaf::Moves},
        {"own rotation", [](Chain& c) { c.leaf.SetLocalRotation(Euler(60.0f, 2.0f, 0.0f)); }, Leaf::Moves},
        {"own scale",
         [](Chain& c) {
             c.leaf.SetLocalScale({2.0f, 2.0f, 0.5f});
         },
         Leaf::Moves},
        {"world move",
         [](Chain& c) {
             c.leaf.SetPosition({1.0f, 2.0f, 3.0f});
         },
         Leaf::Moves},
        {"parent moved",
         [](Chain& c) {
             c.mid.Translate({0.5f, 0.0f, 0.25f});
         },
         Leaf::Moves},
        {"root turned", [](Chain& c) { c.root.Rotate(Vector3(0, 1, 0), 25.0f); }, Leaf::Moves},
        {"root scaled",
         [](Chain& c) {
             c.root.SetLocalScale({1.0f, 1.0f, 1.0f});
         },
         Leaf::Moves},
        {"parent re-parented, keeping the world pose", [](Chain& c) { c.mid.SetParent(&c.other, true); },
         Leaf::Either},
        {"parent re-parented, keeping the local pose", [](Chain& c) { c.mid.SetParent(&c.other, false); },
         Leaf::Moves},
        {"re-parented, keeping the world pose", [](Chain& c) { c.leaf.SetParent(&c.other, true); },
         Leaf::Either},
        {"re-parented, keeping the local pose", [](Chain& c) { c.leaf.SetParent(&c.other, false); },
         Leaf::Moves},
        {"to the root, keeping the local pose", [](Chain& c) { c.leaf.SetParent(nullptr, false); },
         Leaf::Moves},
        {"an unrelated object moved",
         [](Chain& c) {
             c.other.SetLocalPosition({9.0f, 9.0f, 9.0f});
         },
         Leaf::Stays},
    };
    for (const WriteCase& wc : cases) {
        SCOPED_TRACE(wc.name);
        test::TestWorld tw;
        Chain c = MakeChain();
        // Read everything once, so that each value is kept.
        for (Transform* t : {&c.root, &c.mid, &c.leaf, &c.other}) ExpectFresh(*t, "before");
        const Matrix4x4 before = c.leaf.localToWorldMatrix();
        const Quaternion rotationBefore = c.leaf.rotation();

        wc.write(c);
        for (Transform* t : {&c.root, &c.mid, &c.leaf, &c.other}) ExpectFresh(*t, t->gameObject().name);
        if (wc.leaf == Leaf::Moves) EXPECT_FALSE(SameBits(c.leaf.localToWorldMatrix(), before));
        if (wc.leaf == Leaf::Stays)
            EXPECT_TRUE(SameBits(c.leaf.localToWorldMatrix(), before) &&
                        SameBits(c.leaf.rotation(), rotationBefore));
        // A second read gives the kept value, still the fresh one.
        ExpectFresh(c.leaf, "read again");
    }
}

TEST(TransformCache, AnObjectMadeWhereADestroyedOneLivedKeepsNothingOfIt) {
    test::TestWorld tw;
    Chain c = MakeChain();
    ExpectFresh(c.leaf, "before");
    // The whole chain goes; objects made next take the pooled places of its transforms.
    engine::DestroyImmediate(&c.root.gameObject());
    Transform& a = GameObject::Create("A")->transform();
    Transform& b = GameObject::Create("B", &a)->transform();
    Transform& d = GameObject::Create("D", &b)->transform();
    ExpectFresh(d, "new leaf, untouched");
    EXPECT_TRUE(SameBits(d.localToWorldMatrix(), Matrix4x4(1.0f)));
    a.SetLocalPosition({1.0f, 2.0f, 3.0f});
    ExpectFresh(d, "new leaf under a moved root");
    EXPECT_TRUE(SameBits(d.position(), Vector3(1.0f, 2.0f, 3.0f)));
}

}  // namespace
