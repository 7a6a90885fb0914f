// The mission props no other component drives: the combo counter's multiplier and text, the
// asteroid's throw and break into its fragments, the teleporter's move that keeps a body's
// speed, the developer's agent probe; each reported and switched off without its parts.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/Health.h"
#include "game/missions/Asteroid.h"
#include "game/missions/ComboUpdater.h"
#include "game/missions/NavigationAgentRigidbody.h"
#include "game/missions/Teleporter.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Drives the props by hand in a bare TestWorld, without a mission, and reads the effect from the
// components beside them. On an active object a component starts inside AddComponent, so where
// parts or settings must be in place first, the object is made inactive, filled and then
// activated. Collision and trigger methods are called directly instead of waiting for contacts.
// The failure tests leave out a needed part, expect an error that names the object, and check that
// the component has switched itself off.
TEST(ComboUpdater, TheMultiplierFollowsTheCounterThroughTheTable) {
    test::TestWorld tw;
    GameObject* o = GameObject::Create("Combo");
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto* label = o->AddComponent<engine::TextLabel>();
    auto* combo = o->AddComponent<game::ComboUpdater>();
    tw.Frame();
    EXPECT_FALSE(renderer->enabled()) << "no combo, nothing shown";
    enum Op { Inc, Dec, Reset };
    // The operation is applied `times` times, then one frame runs and the display is checked.
    struct Step {
        Op op;
        int times;
        int multiplier;
        const char* text;  // null: hidden
    };
    // The counter carries over from row to row: the first six leave it at 2, 3, 2, 6, 9 and 12,
    // for multipliers of 1, 2, 1, 3, 4 and 5.
    const Step steps[] = {
        {Inc, 2, 1, nullptr},    {Inc, 1, 2, "Combo 2x"},   // 3 hits
        {Dec, 1, 1, nullptr},                               // 3, 2: x2, then no combo
        {Inc, 4, 3, "Combo 3x"},                            // 6
        {Inc, 3, 4, "Combo 4x"},                            // 9
        {Inc, 3, 5, "Combo 5x"}, {Inc, 20, 5, "Combo 5x"},  // 12 and far beyond stay at x5
        {Dec, 30, 1, nullptr},                              // down to 0, never below
        {Inc, 3, 2, "Combo 2x"}, {Reset, 1, 1, nullptr},
    };
    for (const Step& s : steps) {
        for (int i = 0; i < s.times; ++i) {
            if (s.op == Inc) combo->Increment();
            if (s.op == Dec) combo->Decrement();
            if (s.op == Reset) combo->Reset();
        }
        // The label and the renderer are read after a frame, as they are at the start of the test.
        tw.Frame();
        SCOPED_TRACE(std::to_string(combo->counter()));
        EXPECT_EQ(combo->comboMultiplier(), s.multiplier);
        EXPECT_EQ(renderer->enabled(), s.text != nullptr);
        if (s.text) EXPECT_EQ(label->text, s.text);
    }
    EXPECT_EQ(combo->counter(), 0);
    // The last row reset the counter, so this decrement starts from zero and must not go negative.
    combo->Decrement();
    EXPECT_EQ(combo->counter(), 0);
}

// An asteroid with one shell part and one fragment, left inactive so that a test chooses when it
// starts. The pointers lead into the world `tw` and are good only while the Rock exists.
struct Rock {
    test::TestWorld tw;
    GameObject* rock = nullptr;
    game::Asteroid* asteroid = nullptr;
    engine::Rigidbody* body = nullptr;
    game::Health* health = nullptr;
    GameObject* shell = nullptr;     // an active part, hidden at the break
    GameObject* fragment = nullptr;  // an inactive child, set flying
    engine::Rigidbody* fragmentBody = nullptr;

    // With `complete` false, `body` and `health` stay null, so such a test must not use them.
    explicit Rock(bool complete = true) {
        rock = GameObject::Create("Asteroid");
        rock->SetActive(false);
        rock->transform().SetPosition(Vector3(0.0f, 100.0f, 0.0f));
        if (complete) {
            body = rock->AddComponent<engine::Rigidbody>();
            // Without gravity, the velocity measured later comes from the throw alone.
            body->SetUseGravity(false);
            health = rock->AddComponent<game::Health>();
        }
        shell = GameObject::Create("Shell", &rock->transform());
        shell->AddComponent<engine::SphereCollider>()->SetRadius(2.0f);
        fragment = GameObject::Create("Fragment", &rock->transform());
        // One unit to the side along x; the break test relies on this for both the distance of 1
        // and the direction of the burst.
        fragment->transform().SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
        fragment->AddComponent<engine::BoxCollider>();
        fragmentBody = fragment->AddComponent<engine::Rigidbody>();
        // Starts kinematic so that the test can see the break release it.
        fragmentBody->SetIsKinematic(true);
        fragmentBody->SetUseGravity(false);
        fragment->SetActive(false);
        // Added while the rock is inactive, so the axis switch below is set before the asteroid
        // starts.
        asteroid = rock->AddComponent<game::Asteroid>();
        asteroid->_y = false;  // a spin about the horizontal axes only
    }
};

TEST(Asteroid, ThrownForwardItBreaksOnceIntoItsFragmentsWhenItsHealthDies) {
    Rock r;
    r.rock->SetActive(true);
    r.tw.Frames(3);
    const Vector3 v = r.body->velocity();
    EXPECT_GT(v.z, 0.0f) << "pushed along its forward axis";
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_NEAR(r.body->angularVelocity().y, 0.0f, 1e-4f) << "no spin about a switched-off axis";
    EXPECT_GT(engine::Magnitude(r.body->angularVelocity()), 0.0f);
    r.health->Kill();
    r.tw.Frame();
    EXPECT_TRUE(r.asteroid->isBroken());
    EXPECT_FALSE(r.asteroid->enabled());
    EXPECT_TRUE(r.body->isKinematic()) << "a kinematic shell stays";
    EXPECT_FALSE(r.shell->activeSelf()) << "its parts are hidden";
    EXPECT_TRUE(r.fragment->activeSelf());
    EXPECT_EQ(r.fragment->transform().parent(), nullptr) << "detached to the scene root";
    EXPECT_FALSE(r.fragmentBody->isKinematic());
    // A distance is compared, not a position, because the rock has moved and turned since the
    // start; the offset of 1 survives both.
    EXPECT_NEAR(engine::Distance(r.fragment->transform().position(), r.rock->transform().position()), 1.0f,
                1e-3f)
        << "where it was on the rock";
    // The fragment lies on the +x side and the rock has turned only a little, so flying outwards
    // shows as a positive x speed.
    r.tw.Frames(5);
    EXPECT_GT(r.fragmentBody->velocity().x, 0.0f) << "bursting away from the rock's centre";
    // Once: a second death changes nothing.
    r.fragment->transform().SetParent(&r.rock->transform());
    // Puts the fragment back as an inactive child, as it was before the break, so a second break
    // would show by activating it.
    r.fragment->SetActive(false);
    // Called directly, the method runs even though the component is disabled, so the method itself
    // has to refuse.
    r.asteroid->OnCollisionEnter(engine::Collision{});
    EXPECT_FALSE(r.fragment->activeSelf());
}

TEST(Asteroid, WithoutABodyOrAHealthItIsReportedAndSwitchedOff) {
    Rock r(false);
    // Announced before activation, since that is when the asteroid looks for its parts; it is
    // already disabled on the next check, with no frame between.
    r.tw.log().ExpectError("Asteroid 'Asteroid' needs a rigid body and a health");
    r.rock->SetActive(true);
    EXPECT_FALSE(r.asteroid->enabled());
    r.tw.Frames(2);
    EXPECT_TRUE(r.shell->activeSelf());
    EXPECT_FALSE(r.fragment->activeSelf());
}

TEST(Teleporter, ABodyEnteringGoesAheadOfTheDestinationWithItsSpeedTurned) {
    test::TestWorld tw;
    GameObject* destination = GameObject::Create("Exit");
    destination->transform().SetPosition(Vector3(50.0f, 0.0f, 0.0f));
    destination->transform().SetRotation(engine::LookRotation(Vector3(1.0f, 0.0f, 0.0f)));
    GameObject* gate = GameObject::Create("Gate");
    // Inactive until the destination is set; otherwise the teleporter would start without one and
    // switch itself off, as in the next test.
    gate->SetActive(false);
    auto* teleporter = gate->AddComponent<game::Teleporter>();
    teleporter->teleportTo = &destination->transform();
    teleporter->teleportationForwardOffset = 2.0f;
    gate->SetActive(true);
    GameObject* ball = GameObject::Create("Ball");
    auto* collider = ball->AddComponent<engine::SphereCollider>();
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(Vector3(0.0f, -2.0f, 4.0f));  // 4 m/s across, falling 2
    teleporter->OnTriggerEnter(*collider);
    // The exit at x = 50 faces +x, and the forward offset of 2 puts the body at 52. No frame has
    // run, so its own motion adds nothing.
    EXPECT_LT(engine::Distance(body->position(), Vector3(52.0f, 0.0f, 0.0f)), 1e-4f);
    // The 4 along z turns to +x, where the exit faces, while the fall of 2 stays vertical.
    EXPECT_LT(engine::Distance(body->velocity(), Vector3(4.0f, -2.0f, 0.0f)), 1e-4f);
    // A collider without a body is left where it is.
    GameObject* wall = GameObject::Create("Wall");
    auto* still = wall->AddComponent<engine::BoxCollider>();
    teleporter->OnTriggerEnter(*still);
    EXPECT_LT(engine::Distance(wall->transform().position(), Vector3(0.0f)), 1e-6f);
}

TEST(Teleporter, WithoutADestinationItIsReportedAndSwitchedOff) {
    test::TestWorld tw;
    tw.log().ExpectError("Teleporter 'Gate' has no destination");
    // The object is active, so the teleporter starts before a destination could be assigned.
    auto* teleporter = GameObject::Create("Gate")->AddComponent<game::Teleporter>();
    EXPECT_FALSE(teleporter->enabled());
}

TEST(NavigationAgentRigidbody, TakesOverTheBodyAndPacesTheApplicationOrStandsDown) {
    test::TestWorld tw;
    // The frame rate belongs to the whole application, so it is kept here and put back below, both
    // for later tests and for the last check.
    const int pace = engine::Application::targetFrameRate();
    GameObject* probe = GameObject::Create("Probe");
    probe->SetActive(false);
    auto* agent = probe->AddComponent<engine::NavMeshAgent>();
    auto* body = probe->AddComponent<engine::Rigidbody>();
    probe->AddComponent<game::NavigationAgentRigidbody>();
    probe->SetActive(true);
    // Read straight after activation without a frame: the takeover happens as the probe starts.
    EXPECT_FALSE(agent->updatePosition);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(engine::Application::targetFrameRate(), 50);
    engine::Application::SetTargetFrameRate(pace);

    tw.log().ExpectError("NavigationAgentRigidbody 'Bare' needs a navigation agent and a rigid body");
    GameObject* bare = GameObject::Create("Bare");
    auto* stood = bare->AddComponent<game::NavigationAgentRigidbody>();
    EXPECT_FALSE(stood->enabled());
    // The rate was restored just before, so this shows that a probe without its parts leaves it
    // alone.
    EXPECT_EQ(engine::Application::targetFrameRate(), pace);
}

}  // namespace
