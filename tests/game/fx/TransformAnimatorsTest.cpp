/*
 * Drives components that turn, face, slide, orbit or carry objects, and compares the resulting
 * transforms with positions worked out by hand. Most tests set the fields, run frames of a
 * sixtieth of a second, so that 60 make one second, and then look at the scene; the billboard's
 * rule is a plain function and needs no world. Where a component reads its settings on waking, its
 * object is kept inactive until they are in place.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/fx/ObjectRotationAnimator.h"
#include "game/fx/TransformAnimators.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::Axis3;

// Compares each component on its own, so a failure tells which axis is off. The tolerance holds
// per axis, not for the distance.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(ObjectRotationAnimatorTest, TurnsItsOwnObjectOrItsTargetsAboutOneAxis) {
    test::TestWorld tw;
    GameObject* own = GameObject::Create("Dish");
    auto* spinner = own->AddComponent<game::ObjectRotationAnimator>();
    spinner->speed = 30.0f;
    EXPECT_EQ(spinner->axis, Axis3::Y);
    tw.Frames(60);
    // One second at 30 degrees per second. The turned forward vector is compared, not the
    // quaternion, whose two signs stand for the same rotation.
    ExpectNear(own->transform().forward(), engine::AngleAxis(30.0f, Vector3(0, 1, 0)) * Vector3(0, 0, 1));

    GameObject* other = GameObject::Create("Rotor");
    GameObject* target = GameObject::Create("Blade");
    auto* withTargets = other->AddComponent<game::ObjectRotationAnimator>();
    withTargets->axis = Axis3::X;
    // With targets given, the component turns them in place of its own object, which must keep its
    // exact starting rotation.
    withTargets->targets = {&target->transform()};
    // A combined axis names no single axis: nothing turns.
    GameObject* combined = GameObject::Create("Combined");
    combined->AddComponent<game::ObjectRotationAnimator>()->axis = Axis3::X | Axis3::Y;
    tw.Frames(60);
    EXPECT_EQ(other->transform().rotation(), engine::Quaternion(1, 0, 0, 0));
    // The speed was left at its default of 5 degrees per second, hence 5 degrees after one second.
    EXPECT_NEAR(engine::Angle(target->transform().up(), Vector3(0, 1, 0)), 5.0f, 1e-2f);
    EXPECT_EQ(combined->transform().rotation(), engine::Quaternion(1, 0, 0, 0));
}

TEST(CameraFacingBillboardTest, AxesPickWhatFollowsTheCamera) {
    // The camera's three coordinates differ in size, so a mixed-up axis cannot pass by chance. Its
    // up vector is tilted, which tells the camera's roll from the world's up.
    const Vector3 pivot(0, 0, 0), camera(3, 4, -5), cameraUp(0.6f, 0.8f, 0.0f), worldUp(0, 1, 0);
    struct Case {
        Axis3 axes;
        Vector3 target, up;
    };
    // The target starts at the pivot. Y takes over the camera's x, X takes over its y, and either
    // of them takes its z; so Y alone gives (3, 0, -5). Z adds no coordinate and picks the
    // camera's up in place of the world's.
    const Case cases[] = {
        {Axis3::Y, {3, 0, -5}, worldUp},                         // upright: turns about the vertical only
        {Axis3::X, {0, 4, -5}, worldUp},                         // tilts only
        {Axis3::X | Axis3::Y, {3, 4, -5}, worldUp},              // faces the camera
        {Axis3::X | Axis3::Y | Axis3::Z, {3, 4, -5}, cameraUp},  // and takes its roll
        {Axis3::Z, {0, 0, 0}, cameraUp},                         // nothing to face
    };
    for (const Case& c : cases) {
        Vector3 target, up;
        game::CameraFacingBillboard::Facing(c.axes, pivot, camera, cameraUp, target, up);
        EXPECT_EQ(target, c.target) << static_cast<int>(c.axes);
        EXPECT_EQ(up, c.up) << static_cast<int>(c.axes);
    }
}

TEST(ObjectMovementAnimatorTest, PlaysOnceAndStopsAtTheEnd) {
    struct Case {
        const char* name;
        float duration;
        engine::AnimationCurve curve;
    };
    const Case cases[] = {
        {"linear", 1.0f, engine::AnimationCurve::Linear(0, 0, 1, 1)},
        {"overshooting curve", 1.0f, engine::AnimationCurve({{0, 0}, {0.5f, 1.5f}, {1, 1.2f}})},
        {"zero duration", 0.0f, engine::AnimationCurve::Linear(0, 0, 1, 1)},
        {"negative duration", -1.0f, engine::AnimationCurve::Linear(0, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so that the gates and the clock of one do not reach the
        // next.
        test::TestWorld tw;
        GameObject* gate = GameObject::Create("Gate");
        gate->transform().SetPosition(Vector3(1, 0, 0));
        // The start position and the fields have to be in place before the object wakes, since the
        // movement begins with its activation.
        gate->SetActive(false);
        auto* mover = gate->AddComponent<game::ObjectMovementAnimator>();
        mover->_endPosition = Vector3(1, 4, 0);
        mover->_duration = c.duration;
        mover->_animationCurve = c.curve;
        gate->SetActive(true);
        tw.Frames(30);
        // After 30 frames a run of one second is half done, so the linear case is at 4 * 0.5 = 2.
        // The other curve stands at 1.5, which would be a height of 6 but is held at 4. The
        // tolerance of 0.1 leaves room for one frame's move of about 0.07. Durations of zero or
        // less have no half-way point.
        if (c.duration > 0.0f) {
            // Half-way in time; the overshooting curve is held at the end position.
            const float expected = c.name[0] == 'l' ? 2.0f : 4.0f;
            EXPECT_NEAR(gate->transform().position().y, expected, 0.1f) << c.name;
        }
        tw.Frames(60);
        // The run ends on the end position itself, even where the curve ends at 1.2 and would ask
        // for 4.8. The component then switches itself off.
        ExpectNear(gate->transform().position(), Vector3(1, 4, 0));
        EXPECT_FALSE(mover->enabled()) << c.name;
        // Enabling it again does not replay it.
        mover->SetEnabled(true);
        tw.Frame();
        ExpectNear(gate->transform().position(), Vector3(1, 4, 0));
        EXPECT_FALSE(mover->enabled()) << c.name;
    }
}

TEST(OrbiterTest, CarriesItsObjectRoundTheCentreOnARingOfPoints) {
    test::TestWorld tw;
    GameObject* hq = GameObject::Create("HQ");
    hq->transform().SetPosition(Vector3(0, 5, 0));
    GameObject* drone = GameObject::Create("Drone");
    // The depth differs from the centre's by 0.5 on purpose: the orbiter reports it and moves the
    // object into the centre's plane, which leaves a radius of 4.
    drone->transform().SetPosition(Vector3(4, 5, 0.5f));
    drone->SetActive(false);
    auto* orbiter = drone->AddComponent<game::Orbiter>();
    orbiter->orbitAround = &hq->transform();
    orbiter->orbitSpeed = 90.0f;
    orbiter->rotationSpeed = 0.0f;
    // Announced before the activation, because the orbiter logs the mismatch as it wakes.
    tw.log().ExpectError("Z coordinates for 'Drone' - 'HQ' don't match.");
    drone->SetActive(true);
    EXPECT_FLOAT_EQ(drone->transform().position().z, 0.0f);

    GameObject* holder = game::Orbiter::temporaryHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name, "Temporary");
    // The pivot carries the centre's name but hangs under the shared holder, not under the centre
    // itself.
    EXPECT_EQ(orbiter->pivotObject()->transform().parent(), &holder->transform());
    EXPECT_EQ(orbiter->pivotObject()->name, "HQ");
    auto* ring = orbiter->pivotObject()->GetComponent<engine::LineRenderer>();
    ASSERT_NE(ring, nullptr);
    // Points at 0.01 .. 1.01 turns: the hundredth closes the ring, the last overlaps the first.
    ASSERT_EQ(ring->positionCount(), 101);
    EXPECT_FALSE(ring->useWorldSpace);
    // Index i lies at (i + 1) / 100 of a turn, so index 99 is the full turn, at the drone's own
    // bearing. The points are local to the pivot, so the centre's height of 5 does not appear in
    // them.
    ExpectNear(ring->positions[99], Vector3(4, 0, 0));
    ExpectNear(ring->positions[100], ring->positions[0]);
    EXPECT_FLOAT_EQ(ring->startColor.a, 0.1f);

    // A quarter turn in a second, about the centre's z, and the centre may move.
    hq->transform().SetPosition(Vector3(0, 6, 0));
    tw.Frames(60);
    // The drone starts on the +X side, and 90 degrees bring it to +Y: the moved centre's height of
    // 6 plus the radius of 4 gives 10.
    ExpectNear(drone->transform().position(), Vector3(0, 10, 0), 1e-3f);

    // A second orbiter shares the holder; once it is gone a new one is made.
    GameObject* second = GameObject::Create("Drone 2");
    second->SetActive(false);
    second->AddComponent<game::Orbiter>()->orbitAround = &hq->transform();
    second->SetActive(true);
    EXPECT_EQ(game::Orbiter::temporaryHolder(), holder);
    // Removing the holder takes its child pivots along. The static accessor must then give null
    // and not a dead object, which is what lets the third orbiter make a new one.
    engine::DestroyImmediate(holder);
    EXPECT_EQ(game::Orbiter::temporaryHolder(), nullptr);
    GameObject* third = GameObject::Create("Drone 3");
    third->SetActive(false);
    third->AddComponent<game::Orbiter>()->orbitAround = &hq->transform();
    third->SetActive(true);
    ASSERT_NE(game::Orbiter::temporaryHolder(), nullptr);
    tw.Frames(2);  // the orbiters whose pivots went with the old holder stand still
}

TEST(ConveyorBeltTest, CarriesACrateAlongItsRightAtItsSpeed) {
    test::TestWorld tw;
    GameObject* belt = GameObject::Create("Belt");
    belt->transform().SetRotation(engine::AngleAxis(90.0f, Vector3(0, 1, 0)));  // right is -Z... turned
    // After the turn the belt's right is -Z, and the collider is long along that axis, so the
    // crate has 10 metres ahead of it. The belt's top face is at 0.1, half of its thickness.
    belt->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 0.2f, 2));
    belt->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* conveyor = belt->AddComponent<game::ConveyorBelt>();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition(Vector3(0, 0.6f, 0));
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<engine::Rigidbody>()->SetMass(5.0f);

    const Vector3 beltStart = belt->transform().position();
    tw.Frames(60);  // settles and gets up to speed
    const Vector3 before = crate->transform().position();
    tw.Frames(60);
    const Vector3 travelled = crate->transform().position() - before;
    const Vector3 right = belt->transform().right();
    // The part of the way along the belt's right is 2 metres in one second, the default speed.
    // What is left after taking that part away is drift to the side or up and down, and must be
    // near zero.
    EXPECT_NEAR(glm::dot(travelled, right), 2.0f, 0.1f);
    EXPECT_NEAR(glm::length(travelled - right * glm::dot(travelled, right)), 0.0f, 0.05f);
    ExpectNear(belt->transform().position(), beltStart, 1e-3f);
    // Counts both seconds, 2 * 2 = 4, including the first, in which the crate was still settling:
    // it measures the belt's run, not the crate's.
    EXPECT_NEAR(conveyor->distanceTravelled, 4.0f, 0.1f);
}

}  // namespace
