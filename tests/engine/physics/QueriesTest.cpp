/*
 * Checks the scene queries of Physics (rays, sphere casts, overlaps and checks) against small
 * hand-placed scenes whose answers can be worked out from sizes and positions. Each test places
 * colliders through the builders of PhysicsTest and queries them at once, without running a step,
 * so creation and later changes must reach the queries on their own. Several tests reuse one hit
 * or buffer across calls, so their checks have to stay next to the call that filled it.
 */
#include <algorithm>
#include <array>
#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

using engine::Collider;
using engine::Physics;
using engine::Quaternion;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;
using test::Near3;

namespace {

class Queries : public test::PhysicsTest {
protected:
    /// A floor of two triangles, 10 x 10 around `y`, facing up.
    engine::MeshCollider* Floor(const char* name, float y) {
        auto* mesh = Object(name, Vector3(0, y, 0))->AddComponent<engine::MeshCollider>();
        // The corner order decides the side that faces up. For 0, 1, 2 the edges are (0, 0, 10)
        // and (10, 0, 10), and their cross product (0, 100, 0) points to +y. Reversing the indices
        // would make rays from above meet the back face.
        const bool ok = mesh->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns
        // the mesh.
        EXPECT_TRUE(ok);
        return mesh;
    }
};

TEST_F(Queries, RaycastReportsTheNearestHitWithItsPlaceAndOwner) {
    auto* near = Box("Near", Vector3(0, 0, 5));
    Box("Far", Vector3(0, 0, 10));
    auto* body = Sphere("Ball", Vector3(0, 3, 5), 0.5f);
    auto* rb = Body(body);
    rb->SetUseGravity(false);

    RaycastHit hit;
    // The near face is at z 5 - 0.5 = 4.5. Measured in lengths of the direction (0, 0, 2), the
    // distance would come out as 2.25.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 2), hit));  // direction need not be unit
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &near->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_TRUE(Near3(hit.point, Vector3(0, 0, 4.5f), 1e-4f));
    EXPECT_TRUE(Near3(hit.normal, Vector3(0, 0, -1), 1e-4f));

    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 4.4f)) << "short of it";
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 0))) << "no direction";
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, -1)));

    // The ball's top is at y 3 + 0.5, so the ray from y 10 travels 6.5. The same hit object is
    // filled again, and rigidbody now names the body that was null for the plain box.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 5), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, body);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_TRUE(Near3(hit.normal, Vector3(0, 1, 0), 1e-3f));
}

TEST_F(Queries, RaysFilterByLayerMaskAndTriggerChoice) {
    auto* wall = Box("Wall", Vector3(0, 0, 8));
    auto* zone = Box("Zone", Vector3(0, 0, 4), Vector3(1), true);
    auto* ignored = Box("Ignored", Vector3(0, 0, 2));
    // The layers are written to the objects after their colliders exist, so the queries must go by
    // the current layer.
    ignored->gameObject().layer = 2;  // "Ignore Raycast"
    wall->gameObject().layer = 8;

    // Along +z the ray meets Ignored (layer 2), then Zone (a trigger), then Wall (layer 8). Each
    // row filters some of them out and expects the nearest one left. Rows three and four show that
    // an explicit Ignore or Collide wins over the global switch.
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        const Collider* expected;
    } cases[] = {
        {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, zone},
        {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false, wall},
        {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, wall},
        {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Collide, false, zone},
        {Physics::kAllLayers, QueryTriggerInteraction::Ignore, true, ignored},
        {1 << 0, QueryTriggerInteraction::Ignore, true, nullptr},
        {1 << 8, QueryTriggerInteraction::Collide, true, wall},
    };
    for (const Case& c : cases) {
        // Set for every row, also where the row does not use it, so no row depends on the one
        // before.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        const bool found =
            Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 100.0f, c.mask, c.triggers);
        // The collider is read only when something was found; a miss counts as null, as the row
        // with mask 1 << 0 expects.
        EXPECT_EQ(found ? hit.collider : nullptr, c.expected)
            << "mask " << c.mask << " triggers " << static_cast<int>(c.triggers) << " global "
            << c.globalHitsTriggers;
    }
}

TEST_F(Queries, RaycastNonAllocSortsByDistanceKeepsTheNearestAndStaysInsideTheBuffer) {
    // Made out of order on purpose.
    auto* c = Box("C", Vector3(0, 0, 30));
    auto* a = Box("A", Vector3(0, 0, 10));
    auto* d = Box("D", Vector3(0, 0, 40));
    auto* b = Box("B", Vector3(0, 0, 20));

    std::array<RaycastHit, 6> all{};
    int n = Physics::RaycastNonAlloc(Vector3(0.1f, 0, 0), Vector3(0, 0, 1), all, 100.0f);
    ASSERT_EQ(n, 4);
    const Collider* order[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all[static_cast<size_t>(i)].collider, order[i]) << i;
        // The boxes stand 10 apart and are 1 deep, so the front faces are at 9.5, 19.5, 29.5 and
        // 39.5.
        EXPECT_NEAR(all[static_cast<size_t>(i)].distance, 9.5f + 10.0f * static_cast<float>(i), 1e-3f);
    }

    // A buffer of two, inside a larger array whose tail must stay untouched.
    std::array<RaycastHit, 4> buffer{};
    // -7 cannot be a hit distance, so it shows whether the slots behind the span were written.
    buffer[2].distance = buffer[3].distance = -7.0f;
    // Four boxes are in line but there is room for two. The two kept must be the nearest, A and B,
    // although C was created first.
    n = Physics::RaycastNonAlloc(Vector3(0.1f, 0, 0), Vector3(0, 0, 1),
                                 std::span<RaycastHit>(buffer.data(), 2));
    ASSERT_EQ(n, 2);
    EXPECT_EQ(buffer[0].collider, a);
    EXPECT_EQ(buffer[1].collider, b);
    EXPECT_EQ(buffer[2].collider, nullptr);
    EXPECT_EQ(buffer[2].distance, -7.0f);
    EXPECT_EQ(buffer[3].distance, -7.0f);
    // An empty span is allowed and gives a count of 0.
    EXPECT_EQ(Physics::RaycastNonAlloc(Vector3(0), Vector3(0, 0, 1), std::span<RaycastHit>()), 0);

    // Triangles of one mesh count once, at the nearest.
    auto* bowl = Object("Bowl", Vector3(0, 0, 0))->AddComponent<engine::MeshCollider>();
    // Both triangles face the ray, at z 5 and z 6. Counted one by one they would make six hits
    // with the four boxes, and the six slots have room to show that; counted once, the mesh makes
    // it five.
    ASSERT_TRUE(bowl->SetMesh({{-1, -1, 5}, {-1, 1, 5}, {1, 0, 5}, {-1, -1, 6}, {-1, 1, 6}, {1, 0, 6}},
                              {0, 1, 2, 3, 4, 5}));
    n = Physics::RaycastNonAlloc(Vector3(0, 0, 0), Vector3(0, 0, 1), all, 100.0f);
    ASSERT_EQ(n, 5);
    EXPECT_EQ(all[0].collider, bowl);
    EXPECT_NEAR(all[0].distance, 5.0f, 1e-3f);
    EXPECT_EQ(all[1].collider, a);
}

TEST_F(Queries, RaysIgnoreCollidersTheyStartInsideAndTheBackFacesOfMeshes) {
    Box("Crate", Vector3(0, 0, 0), Vector3(2));
    Sphere("Ball", Vector3(10, 0, 0), 1.0f);
    auto* capsule = Object("Capsule", Vector3(20, 0, 0))->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(4.0f);
    // The last two starts are off centre but still inside: 0.5 from the middle of a ball of radius
    // 1, and at y 1.4 in a capsule that reaches up to y 2.
    const Vector3 starts[] = {Vector3(0, 0, 0), Vector3(10.5f, 0, 0), Vector3(20, 1.4f, 0)};
    for (const Vector3& start : starts) {
        EXPECT_FALSE(Physics::Raycast(start, Vector3(0, 0, 1), 50.0f)) << start.x;
        // The same ray begun 5 units further back does hit, which shows that the miss above comes
        // from starting inside and not from a missing collider.
        EXPECT_TRUE(Physics::Raycast(start + Vector3(0, 0, -5), Vector3(0, 0, 1), 50.0f)) << start.x;
    }

    auto* floor = Floor("Floor", 0.0f);
    // The floor is moved after its mesh was set, so the ray from y -5 travels 5 only if the
    // triangles follow the object.
    floor->gameObject().transform().SetPosition(Vector3(0, -10, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(1, -5, 1), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_TRUE(Near3(hit.normal, Vector3(0, 1, 0), 1e-4f));
    EXPECT_GE(hit.triangleIndex, 0);
    // The floor is 5 above this start and the ray is 9 long, so it is the back face and not the
    // range that makes it miss. The ray ends at y -6, well below the crate.
    EXPECT_FALSE(Physics::Raycast(Vector3(1, -15, 1), Vector3(0, 1, 0), 9.0f)) << "from below the floor";
}

TEST_F(Queries, SphereCastsSweepSortedAndReportWhatTheyStartIn) {
    auto* start = Box("Start", Vector3(0, 0, 0), Vector3(1));
    auto* wide = Box("Wide", Vector3(1.2f, 0, 10));  // missed by a ray along z, not by a sphere of 1
    auto* wall = Box("Wall", Vector3(0, 0, 20), Vector3(10, 10, 1));

    std::array<RaycastHit, 8> hits{};
    // Start overlaps the sphere at its origin. Unlike a ray, the cast reports such a collider,
    // with distance 0, a zero point and a normal against the direction of travel.
    const int n = Physics::SphereCastNonAlloc(Vector3(0, 0, 0), 1.0f, Vector3(0, 0, 1), hits, 100.0f);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider, start);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, Vector3(0.0f));
    EXPECT_TRUE(Near3(hits[0].normal, Vector3(0, 0, -1), 1e-5f));
    EXPECT_EQ(hits[1].collider, wide);
    // Wide begins at x 0.7, so the sphere of radius 1 meets its edge before its centre is level
    // with the front face at z 9.5: at 9.5 - sqrt(1 - 0.49), about 8.79.
    EXPECT_GT(hits[1].distance, 8.0f);
    EXPECT_LT(hits[1].distance, 9.5f);
    EXPECT_EQ(hits[2].collider, wall);
    // The distance is how far the centre travels, 19.5 - 1 = 18.5, while the point lies on the
    // wall's face at z 19.5.
    EXPECT_NEAR(hits[2].distance, 18.5f, 0.02f);
    EXPECT_NEAR(hits[2].point.z, 19.5f, 0.02f);
    EXPECT_TRUE(Near3(hits[2].normal, Vector3(0, 0, -1), 0.02f));
    // A ray along the same line finds nothing within 15: it starts inside Start, passes beside
    // Wide and ends before the wall. It is given hits[0], so the checks of that slot have to come
    // first.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hits[0], 15.0f));

    RaycastHit one;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0, 5), 1.0f, Vector3(0, 0, 1), one, 100.0f));
    // Wide and Wall both lie ahead of z 5; the single cast gives the nearer one.
    EXPECT_EQ(one.collider, wide);
}

TEST_F(Queries, OverlapsFillTheBufferReportTheCountAndNeverWritePastIt) {
    Collider* all[5];
    for (int i = 0; i < 5; ++i) all[i] = Sphere("Ball", Vector3(static_cast<float>(i) * 0.5f, 0, 0), 0.25f);
    Box("Away", Vector3(50, 0, 0));

    std::array<Collider*, 8> out{};
    int n = Physics::OverlapSphereNonAlloc(Vector3(1, 0, 0), 2.0f, out);
    EXPECT_EQ(n, 5);
    // The search covers only the first n slots and accepts any order, since overlaps are not
    // expected to come sorted.
    for (Collider* c : all) EXPECT_NE(std::find(out.begin(), out.begin() + n, c), out.begin() + n);

    Collider* sentinel = all[0];
    // Only the first three slots are handed to the query. The last two hold a known pointer that
    // must still be there afterwards.
    std::array<Collider*, 5> small{nullptr, nullptr, nullptr, sentinel, sentinel};
    n = Physics::OverlapSphereNonAlloc(Vector3(1, 0, 0), 2.0f, std::span<Collider*>(small.data(), 3));
    // Five balls match, but the count is the number written, 3, and not the number found.
    EXPECT_EQ(n, 3);
    for (int i = 0; i < 3; ++i) EXPECT_NE(small[static_cast<size_t>(i)], nullptr);
    EXPECT_EQ(small[3], sentinel);
    EXPECT_EQ(small[4], sentinel);
    n = Physics::OverlapBoxNonAlloc(Vector3(1, 0, 0), Vector3(5), std::span<Collider*>(small.data(), 3));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(small[3], sentinel);

    // Touching counts; a gap does not; a zero radius is a point.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0.75f, 0), 0.5f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0.8f, 0), 0.5f));
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0.2f, 0), 0.0f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0.3f, 0), 0.0f));
}

TEST_F(Queries, BoxOverlapsTurnWithTheirOrientationAndAcceptZeroExtents) {
    auto* corner = Sphere("Corner", Vector3(1.3f, 0, 1.3f), 0.1f);
    Box("Away", Vector3(50, 0, 0));
    const Vector3 half(2, 1, 0.5f);
    std::array<Collider*, 4> out{};
    // Unrotated, the box reaches z 0.5 only; turned 45 degrees about Y, its long axis points at the corner.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(0), half, out), 0);
    // The angle is negative because a turn of +45 about Y takes local +x towards -z. With -45 it
    // points to (0.71, 0, 0.71); the sphere's centre is about 1.84 along that line, inside the
    // half length of 2.
    const Quaternion turned = engine::AngleAxis(-45.0f, Vector3(0, 1, 0));
    ASSERT_EQ(Physics::OverlapBoxNonAlloc(Vector3(0), half, out, turned), 1);
    EXPECT_EQ(out[0], corner);
    EXPECT_TRUE(Physics::CheckBox(Vector3(0), half, turned));

    // Zero half extents: a point test, inside or not.
    EXPECT_TRUE(Physics::CheckBox(Vector3(1.3f, 0, 1.3f), Vector3(0), Quaternion(1, 0, 0, 0)));
    // A point 0.2 above the centre of a sphere of radius 0.1 is outside it.
    EXPECT_FALSE(Physics::CheckBox(Vector3(1.3f, 0.2f, 1.3f), Vector3(0), Quaternion(1, 0, 0, 0)));
    // Layers and triggers filter overlaps as they filter rays.
    corner->SetIsTrigger(true);
    EXPECT_FALSE(
        Physics::CheckBox(Vector3(0), half, turned, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(
        Physics::CheckBox(Vector3(0), half, turned, Physics::kAllLayers, QueryTriggerInteraction::Collide));
    // Triggers are let in here, so it is the mask for layer 9 alone that keeps the corner out.
    EXPECT_FALSE(Physics::CheckBox(Vector3(0), half, turned, 1 << 9, QueryTriggerInteraction::Collide));
}

TEST_F(Queries, ShapesFollowRunTimeChangesScaleAndRotation) {
    auto* ball = Sphere("Ball", Vector3(0, 0, 0), 0.5f);
    EXPECT_FALSE(Physics::CheckSphere(Vector3(2, 0, 0), 0.1f));
    ball->SetRadius(2.0f);
    // The same kind of query missed at radius 0.5 and now reaches the ball, with only the setter
    // called in between.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(2, 0, 0), 0.1f));
    EXPECT_TRUE(Near3(ball->bounds().extents, Vector3(2.0f), 1e-4f));
    ball->transform().SetLocalScale(Vector3(1, 3, 1));  // the largest axis scales the radius
    // The radius 2 times the largest scale, 3, gives 6 on all three axes: the ball stays a sphere
    // under uneven scale.
    EXPECT_TRUE(Near3(ball->bounds().extents, Vector3(6.0f), 1e-4f));
    ball->SetCenter(Vector3(0, 1, 0));
    // The centre offset is scaled axis by axis, so 1 along y becomes 3.
    EXPECT_TRUE(Near3(ball->bounds().center, Vector3(0, 3, 0), 1e-4f));

    auto* box = Box("Crate", Vector3(10, 0, 0), Vector3(2, 1, 1));
    box->SetCenter(Vector3(1, 0, 0));
    box->transform().SetRotation(engine::AngleAxis(90.0f, Vector3(0, 1, 0)));  // local +x is world -z
    const engine::Bounds b = box->bounds();
    // The offset of 1 along local x ends up along world -z, which puts the centre at z -1. The
    // long side of 2 turns with it and covers z -2 to 0.
    EXPECT_TRUE(Near3(b.center, Vector3(10, 0, -1), 1e-4f));
    EXPECT_TRUE(Near3(b.size(), Vector3(1, 1, 2), 1e-4f));
    EXPECT_TRUE(b.Contains(Vector3(10, 0, -1.9f)));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(10, 0, -10), Vector3(0, 0, 1), hit));
    // The ray meets the face at z -2, so the shape that queries use has turned as well, not only
    // the bounds.
    EXPECT_NEAR(hit.point.z, -2.0f, 1e-3f);

    auto* pill = Object("Pill", Vector3(20, 0, 0))->AddComponent<engine::CapsuleCollider>();
    pill->SetRadius(0.5f);
    pill->SetHeight(3.0f);
    pill->SetDirection(2);
    // The height of 3 includes the round ends, so it is the full length along the chosen axis: 2
    // is z and 0 is x. Twice the radius gives the 1 on the other two.
    EXPECT_TRUE(Near3(pill->bounds().size(), Vector3(1, 1, 3), 1e-4f));
    pill->SetDirection(0);
    EXPECT_TRUE(Near3(pill->bounds().size(), Vector3(3, 1, 1), 1e-4f));
}

TEST_F(Queries, QueriesSeeEveryWriteThatMovesAColliderWhereverItIsMade) {
    // Root and Mid hold no physics; the box sits on Leaf under them.
    auto* root = Object("Root", Vector3(0, 0, 0));
    auto* mid = Object("Mid", Vector3(0, 0, 0), &root->transform());
    auto* leaf = Object("Leaf", Vector3(0, 0, 0), &mid->transform());
    leaf->AddComponent<engine::BoxCollider>();
    auto* other = Object("Other", Vector3(0, 0, 50));
    struct Row {
        const char* write;
        std::function<void()> apply;
        Vector3 expected;  // the box's centre afterwards
    };
    // The rows are cumulative and must run in this order. With the root at x 10, the leaf's offset
    // (1, 0, 2) turned by 90 degrees about Y becomes (2, 0, -1), hence (12, 0, -1).
    const Row rows[] = {
        {"the collider's own object",
         [&] { leaf->transform().SetLocalPosition(Vector3(1, 0, 0)); },
         {1, 0, 0}},
        {"its parent", [&] { mid->transform().SetLocalPosition(Vector3(0, 0, 2)); }, {1, 0, 2}},
        {"its root", [&] { root->transform().SetPosition(Vector3(10, 0, 0)); }, {11, 0, 2}},
        {"its root turning",
         [&] { root->transform().SetRotation(engine::AngleAxis(90.0f, Vector3(0, 1, 0))); },
         {12, 0, -1}},
        {"a re-parent under a moved object",
         [&] {
             other->transform().SetPosition(Vector3(0, 0, 60));
             // With false the leaf keeps its local position (1, 0, 0), so it lands at (1, 0, 60),
             // and the old root's turn no longer counts.
             leaf->transform().SetParent(&other->transform(), false);
         },
         {1, 0, 60}},
        {"an object written and destroyed before the query",
         [&] {
             auto* gone = Object("Gone", Vector3(0, 0, 0));
             gone->transform().SetPosition(Vector3(3, 0, 0));
             // The object is gone before a query could take in its move. The next query must cope
             // with that and still find the box where it was.
             engine::DestroyImmediate(gone);
         },
         {1, 0, 60}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.write);
        row.apply();
        EXPECT_TRUE(Physics::CheckSphere(row.expected, 0.1f));
        // Nothing is 5 above the box, so a check that always answered true would fail here.
        EXPECT_FALSE(Physics::CheckSphere(row.expected + Vector3(0, 5, 0), 0.1f));
    }
}

TEST_F(Queries, MeshCollidersHoldTheirTrianglesAndRejectBadOnes) {
    auto* floor = Floor("Floor", 2.0f);
    EXPECT_EQ(floor->triangleCount(), 2);
    EXPECT_EQ(floor->vertices().size(), 4u);
    EXPECT_TRUE(Near3(floor->bounds().center, Vector3(0, 2, 0), 1e-3f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 10, -3), Vector3(0, -1, 0), hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);

    tw.log().ExpectError("Floor");
    // Two ways to be refused: an index beyond the vertices, and an index count that is not a
    // multiple of three.
    EXPECT_FALSE(floor->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
    EXPECT_FALSE(floor->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}));
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Error, "index 2 is 2, outside the 2 vertices"));
    EXPECT_EQ(floor->triangleCount(), 2) << "the old mesh is kept";
    // The ray still hits, so a refused mesh leaves the collider usable in queries and not just its
    // triangle count.
    EXPECT_TRUE(Physics::Raycast(Vector3(3, 10, -3), Vector3(0, -1, 0)));

    // An empty mesh takes no part; a convex one is solid from inside too.
    EXPECT_TRUE(floor->SetMesh({}, {}));
    EXPECT_FALSE(Physics::Raycast(Vector3(3, 10, -3), Vector3(0, -1, 0)));
    EXPECT_EQ(floor->bounds().size(), Vector3(0.0f));
    // Eight corners of a cube but a single triangle, which lies at z -1. A sphere of 0.1 at the
    // centre can touch something only if the convex shape is built from all the vertices and is
    // solid.
    ASSERT_TRUE(floor->SetMesh(
        {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
        {0, 1, 2}));
    floor->SetConvex(true);
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 2, 0), 0.1f));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 2, 0), Vector3(0, 0, 1), 10.0f)) << "starts inside the hull";
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 2, -5), Vector3(0, 0, 1), hit, 10.0f));
    // The object is still at y 2, so the ray runs through the middle of the cube and meets its
    // face at z -1 after 4 units.
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
}

}  // namespace
