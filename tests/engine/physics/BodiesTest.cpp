/*
 * Sets up small scenes of colliders and rigid bodies, steps a physics world by hand, and checks
 * positions, velocities and collision events against hand-worked numbers. A scene is built first,
 * then writes alternate with Steps, because continuous forces, kinematic moves and contacts take
 * effect during a step. Transform writes, impulses and velocity changes are read back at once,
 * with no step between, and several checks rely on that. Bounds are loose where contacts settle
 * and tight where the result is plain arithmetic on the step length.
 */
#include "tests/engine/physics/PhysicsFixture.h"

using engine::ForceMode;
using engine::Physics;
using engine::Rigidbody;
using engine::Vector3;
using test::Near3;

namespace {

// Adds nothing to the fixture and only names the suite. The tests after the unnamed namespace
// closes can still use it, since its names stay visible to the end of the file.
class Bodies : public test::PhysicsTest {};

TEST_F(Bodies, FallingSphereComesToRestOnABoxAndSleeps) {
    Box("Ground", Vector3(0, 0, 0), Vector3(10, 1, 10));
    auto* ball = Sphere("Ball", Vector3(0, 5, 0), 0.5f);
    Rigidbody* rb = Body(ball);
    auto* log = Log(ball);

    Steps(10);  // 0.2 s of free fall
    // Gravity near 9.81 over 0.2 s gives a drop of about 0.2 m and a speed of about 1.96 m/s, so
    // both bounds leave room for how the steps add up.
    EXPECT_LT(ball->transform().position().y, 5.0f - 0.15f);
    EXPECT_LT(rb->velocity().y, -1.5f);
    // The ball's underside is still near 4.3, far above the ground's top at 0.5, so no hook may
    // have fired.
    EXPECT_TRUE(log->events.empty());

    Steps(240);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.03f);  // ground top 0.5 + radius 0.5
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    EXPECT_TRUE(rb->IsSleeping());
    // One enter and no exit mean the contact held from landing onwards: neither settling nor
    // falling asleep may count as leaving the ground.
    EXPECT_EQ(log->Count("CollisionEnter:Ground"), 1);
    EXPECT_EQ(log->Count("CollisionExit:Ground"), 0);
    // The 4 m fall takes about 0.9 s, some 45 of the 250 steps, so about 200 remain in contact and
    // the bound allows for steps without a stay event.
    EXPECT_GT(log->Count("CollisionStay:Ground"), 100);
    EXPECT_TRUE(Near3(log->lastCollision.GetContact(0).normal, Vector3(0, 1, 0), 0.05f));
}

TEST_F(Bodies, AStaticColliderMovedByItsTransformCatchesBodiesWhereItNowIs) {
    // At x = 50 the ground spans 45 to 55, so the ball at x = 0 would miss it unless the later
    // move reaches the physics world.
    auto* ground = Box("Ground", Vector3(50, 0, 0), Vector3(10, 1, 10));
    auto* ball = Sphere("Ball", Vector3(0, 3, 0), 0.5f);
    Body(ball);
    Steps(5);
    ground->transform().SetPosition(Vector3(0, 0, 0));  // slid under the falling ball
    Steps(120);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.03f);
    // A sleeping body woken by a write falls onto it too.
    auto* crate = Box("Crate", Vector3(3, 1.0f, 0), Vector3(1));
    // Its centre at 1.0 puts its underside level with the ground's top at 0.5, so it has nothing
    // to fall and soon sleeps.
    Rigidbody* crateBody = Body(crate);
    Steps(150);
    // An awake crate would fall after the move anyway; the check on waking means something only if
    // it sleeps here.
    ASSERT_TRUE(crateBody->IsSleeping());
    crate->transform().SetPosition(Vector3(-3, 4, 0));
    Steps(120);
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(crate->transform().position().x, -3.0f, 0.03f);
}

TEST_F(Bodies, ImpactReportsTheRelativeVelocityAndTheContact) {
    auto* ground = Log(Box("Ground", Vector3(0, 0, 0), Vector3(10, 1, 10)));
    auto* ball = Sphere("Ball", Vector3(0, 3, 0), 0.5f);
    Body(ball);
    auto* log = Log(ball);
    engine::Collision enter, groundEnter;
    // Copied out at the moment of entry: a contact from later steps, with the ball at rest, would
    // show almost no relative velocity.
    log->onEvent = [&](const std::string& hook, engine::Collider&) {
        if (hook == "CollisionEnter") enter = log->lastCollision;
    };
    ground->onEvent = [&](const std::string& hook, engine::Collider&) {
        if (hook == "CollisionEnter") groundEnter = ground->lastCollision;
    };
    // The 2 m fall takes about 0.64 s, or 32 steps, so 60 cover the impact.
    Steps(60);
    ASSERT_EQ(ground->Count("CollisionEnter:Ball"), 1);
    // Fell 2 m: about 6.3 m/s downward; seen from the ball, the ground comes up.
    EXPECT_NEAR(enter.relativeVelocity.y, 6.26f, 0.4f);
    // The same impact from the ground's side, so the sign flips. The collider, object and body in
    // a collision are the other party's: the ground is told of the ball and its body, the ball of
    // a ground without one.
    EXPECT_NEAR(groundEnter.relativeVelocity.y, -6.26f, 0.4f);
    EXPECT_EQ(groundEnter.gameObject->name, "Ball");
    EXPECT_NE(groundEnter.rigidbody, nullptr);
    EXPECT_EQ(enter.collider->gameObject().name, "Ground");
    EXPECT_EQ(enter.rigidbody, nullptr);
    ASSERT_GE(enter.contactCount, 1);
    EXPECT_NEAR(enter.GetContact(0).point.y, 0.5f, 0.05f);
    // Unlike the collision's own collider, thisCollider is the receiver's side of the contact.
    EXPECT_EQ(enter.GetContact(0).thisCollider, ball);
    EXPECT_TRUE(Near3(groundEnter.GetContact(0).normal, Vector3(0, -1, 0), 0.05f));
}

TEST_F(Bodies, ForceModesChangeVelocityByMassAndStep) {
    // Force and Acceleration are spread over the step, Impulse and VelocityChange act whole, and
    // only Force and Impulse are divided by the mass. That gives 0.1, 0.2, 5 and 10 in table
    // order.
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for 10 units along +x on 2 kg, step 0.02
    } cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        auto* box = Box("Crate", Vector3(0, 10, 0));
        Rigidbody* rb = Body(box);
        rb->SetMass(2.0f);
        rb->SetUseGravity(false);
        rb->AddForce(Vector3(10, 0, 0), c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
        Steps(1);  // a continuous force lasts one step only
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
        // Every case spawns its crate at the same spot, so the old one must be gone at once or the
        // two would overlap and push each other.
        engine::DestroyImmediate(&box->gameObject());
    }
}

TEST_F(Bodies, KinematicBodiesReadZeroVelocityAndMoveOnlyByHand) {
    auto* box = Box("Lift", Vector3(0, 2, 0));
    Rigidbody* rb = Body(box, true);
    // Neither this velocity nor the impulse may move a kinematic body or be stored for later.
    rb->SetVelocity(Vector3(5, 0, 0));
    rb->AddForce(Vector3(0, 100, 0), ForceMode::Impulse);
    Steps(10);
    EXPECT_TRUE(Near3(box->transform().position(), Vector3(0, 2, 0), 1e-5f));
    EXPECT_EQ(rb->velocity(), Vector3(0.0f));

    rb->MovePosition(Vector3(1, 2, 0));
    EXPECT_TRUE(Near3(box->transform().position(), Vector3(0, 2, 0), 1e-5f)) << "moves during the next step";
    Steps(1);
    EXPECT_TRUE(Near3(box->transform().position(), Vector3(1, 2, 0), 1e-5f));
    // It has just moved 1 m in a single step, yet a hand-made move does not show up as velocity.
    EXPECT_EQ(rb->velocity(), Vector3(0.0f));

    // Back to dynamic: it starts at rest and falls.
    rb->SetIsKinematic(false);
    // The (5, 0, 0) written while it was kinematic must not come back now.
    EXPECT_EQ(rb->velocity(), Vector3(0.0f));
    Steps(5);
    EXPECT_LT(rb->velocity().y, -0.5f);
}

TEST_F(Bodies, KinematicMoveSweepsAndPushesADynamicBody) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    auto* pusher = Box("Pusher", Vector3(-2, 0.5f, 0));
    Rigidbody* prb = Body(pusher, true);
    auto* crate = Box("Crate", Vector3(0, 0.5f, 0));
    Rigidbody* crb = Body(crate);
    for (int i = 0; i < 100; ++i) {
        // The next target is taken from the current transform, so one step must follow each move
        // or the targets would not add up. Over 100 rounds the pusher goes from -2 to 3.
        prb->MovePosition(pusher->transform().position() + Vector3(0.05f, 0, 0));  // 2.5 m/s
        Steps(1);
    }
    EXPECT_GT(crate->transform().position().x, 2.0f);
    // Centres of two unit boxes in contact are 1 apart, so 0.9 allows only a slight overlap and
    // fails if the pusher passes through.
    EXPECT_GE(crate->transform().position().x - pusher->transform().position().x, 0.9f);
    (void)crb;
}

TEST_F(Bodies, TransformWritesMoveBodiesAtOnceAndKeepVelocity) {
    auto* shell = Sphere("Shell", Vector3(0, -1000, 0), 0.1f);
    Rigidbody* rb = Body(shell);
    rb->SetUseGravity(false);
    rb->SetVelocity(Vector3(0, 0, 10));
    Steps(1);

    // The pool places it at the muzzle: queries see it there at once, and it flies on from there.
    shell->transform().SetPosition(Vector3(5, 1, 0));
    // No step has run since the write, so both the body and the raycast below must already see the
    // new place.
    EXPECT_TRUE(Near3(rb->position(), Vector3(5, 1, 0), 1e-5f));
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(5, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, shell);
    EXPECT_EQ(hit.rigidbody, rb);
    // The ray starts at y = 5 and meets the top of the sphere at 1 + 0.1, which leaves 3.9.
    EXPECT_NEAR(hit.distance, 3.9f, 1e-3f);
    Steps(1);
    // The velocity survived the move: 10 m/s for 0.02 s is 0.2 along z.
    EXPECT_TRUE(Near3(shell->transform().position(), Vector3(5, 1, 0.2f), 1e-4f));

    // Writing a parent's transform moves the body under it too.
    auto* carrier = Object("Carrier", Vector3(0, 0, 0));
    shell->transform().SetParent(&carrier->transform());
    // The carrier was at the origin when the shell joined it, so this shifts the shell by 100
    // along x, from (5, 1, 0.2) to (105, 1, 0.2).
    carrier->transform().SetPosition(Vector3(100, 0, 0));
    ASSERT_TRUE(Physics::Raycast(Vector3(105, 5, 0.2f), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, shell);
}

TEST_F(Bodies, ExplosionPushesAwayFromTheCentreAndFallsOffWithDistance) {
    const float distances[] = {1.0f, 2.0f, 4.0f, 6.0f};  // radius 5
    Rigidbody* bodies[4];
    for (int i = 0; i < 4; ++i) {
        // Each crate has its own blast centre at the same y and z, so the push is purely along x.
        auto* box = Box("Crate", Vector3(distances[i], 0, static_cast<float>(i) * 20.0f), Vector3(0.5f));
        bodies[i] = Body(box);
        bodies[i]->SetUseGravity(false);
    }
    for (int i = 0; i < 4; ++i)
        bodies[i]->AddExplosionForce(100.0f, Vector3(0, 0, static_cast<float>(i) * 20.0f), 5.0f, 0.0f,
                                     ForceMode::Impulse);
    // Impulse: velocity = 100 * (1 - d / 5) / 1 kg along +x.
    for (int i = 0; i < 3; ++i) {
        // Distances 1, 2 and 4 give 80, 60 and 20 m/s. The distance runs to the body's centre;
        // measured to the near face of the 0.5 box, the first would give 85.
        EXPECT_TRUE(Near3(bodies[i]->velocity(), Vector3(100.0f * (1.0f - distances[i] / 5.0f), 0, 0), 1e-3f))
            << i;
    }
    EXPECT_EQ(bodies[3]->velocity(), Vector3(0.0f)) << "beyond the radius";

    // The upwards modifier lowers the centre, so the push tilts up.
    bodies[0]->SetVelocity(Vector3(0.0f));
    // The centre drops to (0, -1, 0), so the push towards (1, 0, 0) is an even diagonal and both
    // components come out well above 1.
    bodies[0]->AddExplosionForce(10.0f, Vector3(0, 0, 0), 5.0f, 1.0f, ForceMode::VelocityChange);
    EXPECT_GT(bodies[0]->velocity().y, 1.0f);
    EXPECT_GT(bodies[0]->velocity().x, 1.0f);
}

TEST_F(Bodies, GravityDragAndFreezeRotation) {
    auto* floater = Box("Floater", Vector3(0, 10, 0));
    Rigidbody* f = Body(floater);
    f->SetUseGravity(false);
    auto* dragged = Box("Dragged", Vector3(10, 10, 0));
    Rigidbody* d = Body(dragged);
    d->SetUseGravity(false);
    d->SetDrag(5.0f);
    d->SetVelocity(Vector3(10, 0, 0));
    auto* spinner = Box("Spinner", Vector3(20, 10, 0));
    Rigidbody* s = Body(spinner);
    s->SetUseGravity(false);
    s->SetFreezeRotation(true);
    s->AddTorque(Vector3(0, 100, 0), ForceMode::Impulse);
    Steps(10);
    EXPECT_TRUE(Near3(floater->transform().position(), Vector3(0, 10, 0), 1e-5f));
    // Drag scales the velocity by 1 - 5 * 0.02 = 0.9 each step, so ten steps leave 10 * 0.9^10,
    // about 3.49.
    EXPECT_NEAR(d->velocity().x, 10.0f * std::pow(1.0f - 5.0f * kStep, 10.0f), 1e-3f);
    EXPECT_EQ(s->angularVelocity(), Vector3(0.0f));
    // MoveRotation still turns a frozen body.
    s->MoveRotation(engine::Quaternion(glm::radians(Vector3(0, 90, 0))));
    Steps(1);
    EXPECT_NEAR(glm::degrees(glm::angle(spinner->transform().rotation())), 90.0f, 0.01f);

    Physics::SetGravity(Vector3(0, -4.9f, 0));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -4.9f, 0));
    f->SetUseGravity(true);
    Steps(10);
    // The floater was at rest until now, so ten steps of the new gravity give -4.9 * 0.2 = -0.98.
    EXPECT_NEAR(f->velocity().y, -4.9f * 10 * kStep, 1e-3f);
}

TEST_F(Bodies, TorqueTurnsTheBodyAboutWorldOrOwnAxes) {
    auto* box = Box("Crate", Vector3(0, 10, 0));
    Rigidbody* rb = Body(box);
    rb->SetUseGravity(false);
    box->transform().SetRotation(engine::Quaternion(glm::radians(Vector3(0, 0, 90))));  // own y is world -x
    // VelocityChange leaves inertia out, so one unit of torque is exactly 1 rad/s and can be read
    // without a step.
    rb->AddRelativeTorque(Vector3(0, 1, 0), ForceMode::VelocityChange);
    EXPECT_TRUE(Near3(rb->angularVelocity(), Vector3(-1, 0, 0), 1e-4f));
    rb->SetAngularVelocity(Vector3(0.0f));
    rb->AddTorque(Vector3(0, 1, 0), ForceMode::VelocityChange);
    EXPECT_TRUE(Near3(rb->angularVelocity(), Vector3(0, 1, 0), 1e-4f));
    // Off-centre impulses turn it as well as push it.
    rb->SetAngularVelocity(Vector3(0.0f));
    // The point lies 0.5 along x from the centre, so a push along z has a lever arm and turns the
    // crate about the vertical axis.
    rb->AddForceAtPosition(Vector3(0, 0, 1), Vector3(0.5f, 10, 0), ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
    EXPECT_GT(glm::length(rb->angularVelocity()), 0.1f);
}

TEST_F(Bodies, CollidersUnderABodyFormOneShapeWithAComputedCentreOfMass) {
    auto* root = Object("Cart", Vector3(0, 5, 0));
    Rigidbody* rb = root->AddComponent<Rigidbody>();
    auto* left = Object("Left", Vector3(-1, 5, 0), &root->transform())->AddComponent<engine::BoxCollider>();
    auto* right = Object("Right", Vector3(2, 5, 0), &root->transform())->AddComponent<engine::BoxCollider>();
    right->SetSize(Vector3(2, 1, 1));  // twice the volume
    EXPECT_EQ(left->attachedRigidbody(), rb);
    EXPECT_EQ(right->attachedRigidbody(), rb);
    // (-1 * 1 + 2 * 2) / 3 = 1
    EXPECT_TRUE(Near3(rb->centerOfMass(), Vector3(1, 0, 0), 1e-4f));
    EXPECT_TRUE(Near3(rb->worldCenterOfMass(), Vector3(1, 5, 0), 1e-4f));
    // The override is in the body's own space: the root at (0, 5, 0) plus (0, -1, 0) gives (0, 4,
    // 0).
    rb->SetCenterOfMass(Vector3(0, -1, 0));
    EXPECT_TRUE(Near3(rb->worldCenterOfMass(), Vector3(0, 4, 0), 1e-4f));
    rb->ResetCenterOfMass();
    EXPECT_TRUE(Near3(rb->centerOfMass(), Vector3(1, 0, 0), 1e-4f));

    // The cart lands on both boxes.
    Box("Ground", Vector3(0, 0, 0), Vector3(20, 1, 20));
    Steps(150);
    EXPECT_NEAR(left->transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(right->transform().position().y, 1.0f, 0.03f);
    // The centre of mass at x = 1 lies between the two boxes, so the cart settles level instead of
    // tipping over one of them.
    EXPECT_TRUE(Near3(glm::eulerAngles(root->transform().rotation()), Vector3(0.0f), 0.01f));

    // Without the body the colliders are static and stay where they are.
    engine::DestroyImmediate(rb);
    EXPECT_EQ(left->attachedRigidbody(), nullptr);
    const Vector3 was = left->transform().position();
    Steps(20);
    EXPECT_TRUE(Near3(left->transform().position(), was, 1e-5f));
}

TEST_F(Bodies, EnablingDisablingAndReparentingKeepTheWorldConsistent) {
    auto* ground = Box("Ground", Vector3(0, 0, 0), Vector3(10, 1, 10));
    auto* ball = Sphere("Ball", Vector3(0, 2, 0), 0.5f);
    Rigidbody* rb = Body(ball);

    // A disabled ground lets the ball through; enabled again, it catches the next one.
    ground->SetEnabled(false);
    EXPECT_EQ(ground->bounds().size(), Vector3(0.0f));
    Steps(50);
    // One second of fall covers about 4.9 m, which takes the ball from 2 to near -3.
    EXPECT_LT(ball->transform().position().y, -1.0f);
    ground->SetEnabled(true);
    EXPECT_TRUE(Near3(ground->bounds().size(), Vector3(10, 1, 10), 1e-4f));
    ball->transform().SetPosition(Vector3(0, 2, 0));
    // Moving the transform keeps the velocity, by now close to 10 m/s downward, so it has to be
    // cleared for a fresh drop.
    rb->SetVelocity(Vector3(0.0f));
    Steps(100);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.03f);

    // A deactivated body keeps its velocity for when it comes back.
    rb->SetVelocity(Vector3(3, 0, 0));
    ball->gameObject().SetActive(false);
    EXPECT_EQ(physics().stats().bodies, 0);
    // The body has left the world, as the count of 0 shows, so this value has to be kept outside
    // the simulation until it returns.
    EXPECT_EQ(rb->velocity(), Vector3(3, 0, 0));
    ball->gameObject().SetActive(true);
    EXPECT_EQ(physics().stats().bodies, 1);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f);

    // A collider moved under another body joins it.
    auto* other = Sphere("Other", Vector3(5, 5, 5));
    EXPECT_EQ(other->attachedRigidbody(), nullptr);
    other->transform().SetParent(&ball->transform());
    EXPECT_EQ(other->attachedRigidbody(), rb);
    other->transform().SetParent(nullptr);
    EXPECT_EQ(other->attachedRigidbody(), nullptr);

    engine::DestroyImmediate(&ball->gameObject());
    engine::DestroyImmediate(&ground->gameObject());
    EXPECT_EQ(physics().stats().bodies, 0);
    // What remains is Other, which was taken out from under the ball before the ball was
    // destroyed; as its child it would have gone too.
    EXPECT_EQ(physics().stats().colliders, 1);
    Steps(2);
}

}  // namespace

// A collider with no shape yet (a mesh collider given no mesh) still belongs to the body above
// it: the body going first hands it on, so neither order of removal reads a freed record.
TEST_F(Bodies, AShapelessColliderOutlivesOrPrecedesItsBody) {
    for (bool bodyFirst : {true, false}) {
        SCOPED_TRACE(bodyFirst ? "body first" : "collider first");
        engine::GameObject* car = Object("Car", engine::Vector3(0, 5, 0));
        auto* body = car->AddComponent<engine::Rigidbody>();
        engine::GameObject* wreck = engine::GameObject::Create("Wreck", &car->transform());
        auto* hull = wreck->AddComponent<engine::MeshCollider>();
        // A step follows each stage, so the world has to work with whatever the last change left
        // behind.
        Steps(1);
        if (bodyFirst) {
            engine::DestroyImmediate(body);
            Steps(1);
            engine::DestroyImmediate(hull);
        } else {
            engine::DestroyImmediate(hull);
            Steps(1);
            engine::DestroyImmediate(body);
        }
        Steps(1);
        engine::DestroyImmediate(car);
    }
}

// Records of removed bodies and colliders are reused (pooled objects come and go every shot):
// a reused record carries nothing over, and a collider resized while disabled comes back at
// its new size.
TEST_F(Bodies, ARecordReusedAfterARemovalStartsAfresh) {
    auto* first = Sphere("First", Vector3(0, 10, 0), 0.5f);
    Rigidbody* firstBody = Body(first);
    // The offset centre, the frozen rotation and the sideways speed are the three traits checked
    // for on the second body below.
    firstBody->SetCenterOfMass(Vector3(0.3f, 0.0f, 0.0f));
    firstBody->SetFreezeRotation(true);
    firstBody->SetVelocity(Vector3(5, 0, 0));
    Steps(2);
    engine::DestroyImmediate(&first->gameObject());

    auto* second = Box("Second", Vector3(20, 10, 0));
    Rigidbody* secondBody = Body(second);
    Steps(1);
    EXPECT_TRUE(Near3(secondBody->centerOfMass(), Vector3(0.0f), 1e-5f));
    EXPECT_EQ(secondBody->velocity().x, 0.0f);
    EXPECT_LT(secondBody->velocity().y, 0.0f) << "falls as a fresh body";

    // Out of play, resized, and back: queries see the new size.
    second->gameObject().SetActive(false);
    // The size changes while the collider is out of the world, so it has to be picked up on the
    // way back in.
    second->SetSize(Vector3(6.0f));
    second->gameObject().SetActive(true);
    EXPECT_TRUE(Near3(second->bounds().size(), Vector3(6.0f), 0.05f));
    // The ray passes 2.5 to the side of the centre: outside the old unit box, whose half width was
    // 0.5, and inside the new one's 3.
    EXPECT_TRUE(
        Physics::Raycast(second->transform().position() + Vector3(2.5f, 0, -10), Vector3(0, 0, 1), 20.0f));

    secondBody->AddTorque(Vector3(0, 10, 0));
    Steps(1);
    EXPECT_GT(std::abs(secondBody->angularVelocity().y), 0.0f)
        << "the first body's frozen rotation stays with it";
}
