/*
 * Runs the same inserts, erases and drops on a PairSet and on a std::set and compares the two,
 * then checks the ignore calls of Physics on real colliders. ExpectSame does the comparison: the
 * size first, then each ordered pair of an id range. MakeKey brings a pair into one order, and the
 * reference takes its entries from the key, so both sides hold the same form. The IgnoreStore
 * tests need no world; the last test gets one from PhysicsTest.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "engine/physics/PairSet.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Physics;
using engine::detail::MakeKey;
using engine::detail::PairKey;
using engine::detail::PairSet;
using Reference = std::set<std::pair<int64_t, int64_t>>;

// Every pair over the ids [lo, hi] answers as the reference does.
void ExpectSame(const PairSet& set, const Reference& ref, int64_t lo, int64_t hi, const char* when) {
    // The loops below look only inside [lo, hi], so a stray pair outside that range can show only
    // in the size.
    ASSERT_EQ(set.size(), ref.size()) << when;
    for (int64_t x = lo; x <= hi; ++x)
        for (int64_t y = lo; y <= hi; ++y) {
            // Both (x, y) and (y, x) come up in the loops, so a lookup that depended on the order
            // of the ids would fail here.
            const PairKey k = MakeKey(x, y);
            ASSERT_EQ(set.Contains(k), ref.count({k.a, k.b}) != 0) << when << ": " << x << ", " << y;
        }
}

TEST(IgnoreStore, AnswersAsASetOverSetUnsetAndSetAgainInEitherOrder) {
    enum Op { Set, Unset, Drop };
    struct Step {
        Op op;
        int64_t x, y;
        bool changed;  // what Insert/Erase report
    } steps[] = {
        {Set, 1, 2, true},    {Set, 2, 1, false}, {Unset, 2, 1, true},  {Unset, 1, 2, false},
        {Set, 2, 1, true},    {Set, 3, 3, true},  {Set, -5, 7, true},   {Set, 0, 1, true},
        {Set, 1, 3, true},    {Drop, 1, 0, true}, {Unset, 1, 2, false}, {Set, 7, -5, false},
        {Unset, -5, 7, true}, {Drop, 3, 0, true}, {Set, 1, 2, true},
    };
    PairSet set;
    Reference ref;
    // The steps build on each other. When 1 is dropped, the set holds (1, 2), (3, 3), (-5, 7), (0,
    // 1) and (1, 3). Three of these name 1, so (3, 3) and (-5, 7) stay, and the Unset of 1, 2 that
    // follows must report no change.
    for (const Step& s : steps) {
        const PairKey k = MakeKey(s.x, s.y);
        switch (s.op) {
            case Set:
                EXPECT_EQ(set.Insert(k), s.changed) << "set " << s.x << ", " << s.y;
                ref.insert({k.a, k.b});
                break;
            case Unset:
                EXPECT_EQ(set.Erase(k), s.changed) << "unset " << s.x << ", " << s.y;
                ref.erase({k.a, k.b});
                break;
            case Drop:  // a collider destroyed: every pair naming it goes
                set.EraseWith(s.x);
                std::erase_if(ref, [&](const auto& p) { return p.first == s.x || p.second == s.x; });
                break;
        }
        // The steps use ids from -5 to 7; the range adds one unused id at each end.
        ExpectSame(set, ref, -6, 8, "after a step");
    }
}

TEST(IgnoreStore, GrowsPastItsRoomKeepsEveryPairAndReusesTheRoomAfterRemovals) {
    // Shell ids against tower ids, as the towers' shared shell pool makes them, plus scattered ids
    // whose homes cluster and wrap around the table.
    PairSet set;
    Reference ref;
    size_t growths = 0, lastCapacity = set.capacity();
    for (int64_t tower = 0; tower < 20; ++tower)
        for (int64_t shell = 100; shell < 160; ++shell) {
            const PairKey k = MakeKey(shell, tower);
            set.Insert(k);
            ref.insert({k.a, k.b});
            if (set.capacity() != lastCapacity) ++growths, lastCapacity = set.capacity();
        }
    // 20 towers times 60 shells make 1200 pairs, enough for the table to be rebuilt several times
    // while it holds entries.
    EXPECT_GE(growths, 4u);
    ExpectSame(set, ref, 0, 160, "after growing");

    // Destroy some shells and towers, unset some pairs, then fill it again: the room is reused.
    const size_t room = set.capacity();
    for (int64_t id : {0, 7, 19, 100, 131, 159}) {
        set.EraseWith(id);
        std::erase_if(ref, [&](const auto& p) { return p.first == id || p.second == id; });
    }
    for (int64_t shell = 101; shell < 160; shell += 3) {
        // Shell 131 is already gone, so its Erase finds nothing. The six ids took 180 + 51 pairs
        // and left 969; this loop takes 19 more and leaves 950.
        set.Erase(MakeKey(5, shell));
        ref.erase({5, shell});
    }
    ExpectSame(set, ref, 0, 160, "after removals");
    for (int round = 0; round < 3; ++round) {
        for (int64_t shell = 101; shell < 160; shell += 3) {
            set.Insert(MakeKey(shell, 5));
            set.Erase(MakeKey(shell, 5));
        }
        for (int64_t shell = 101; shell < 160; shell += 3) set.Insert(MakeKey(shell, 5));
        for (int64_t shell = 101; shell < 160; shell += 3) ref.insert({5, shell});
        ExpectSame(set, ref, 0, 160, "after refilling");
    }
    // The table held 1200 pairs at this capacity and at most 970 in the rounds above, so growth
    // here would mean that freed room was not used again.
    EXPECT_EQ(set.capacity(), room);

    // Destroying every remaining id empties it.
    while (!ref.empty()) {
        // Each pass removes at least the first pair of the reference, so the loop ends; the size
        // check stops it if the two sides part.
        const int64_t id = ref.begin()->first;
        set.EraseWith(id);
        std::erase_if(ref, [&](const auto& p) { return p.first == id || p.second == id; });
        ASSERT_EQ(set.size(), ref.size());
    }
    EXPECT_TRUE(set.empty());
    EXPECT_TRUE(ref.empty());
    EXPECT_FALSE(set.Contains(MakeKey(1, 100)));
}

class IgnoreCollisionTest : public test::PhysicsTest {};

TEST_F(IgnoreCollisionTest, PairsAnswerInEitherOrderAndADestroyedColliderTakesOnlyItsPairs) {
    auto* a = Box("A", engine::Vector3(0, 0, 0));
    auto* b = Sphere("B", engine::Vector3(3, 0, 0));
    auto* c = Box("C", engine::Vector3(6, 0, 0));
    EXPECT_FALSE(Physics::GetIgnoreCollision(*a, *b));
    Physics::IgnoreCollision(*a, *b);
    Physics::IgnoreCollision(*c, *b);
    Physics::IgnoreCollision(*a, *c);
    // Passing false takes the pair back, and must leave the other two pairs alone.
    Physics::IgnoreCollision(*a, *c, false);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*b, *a));
    EXPECT_TRUE(Physics::GetIgnoreCollision(*b, *c));
    EXPECT_FALSE(Physics::GetIgnoreCollision(*c, *a));
    Physics::IgnoreCollision(*c, *a);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*a, *c));

    // A is in two pairs at this point, with B and with C. The pointer a must not be used after
    // this line.
    engine::DestroyImmediate(&a->gameObject());
    EXPECT_TRUE(Physics::GetIgnoreCollision(*c, *b)) << "a pair without the destroyed collider stays";
    auto* d = Box("D", engine::Vector3(9, 0, 0));
    // A new collider starts with no ignored pairs: D must not inherit those that A had with B and
    // C.
    EXPECT_FALSE(Physics::GetIgnoreCollision(*d, *b));
    EXPECT_FALSE(Physics::GetIgnoreCollision(*d, *c));
}

}  // namespace
