// The stepper on fixed physics steps, driving a hover car on the test scene's navmesh.

#include <cmath>

#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"
#include "game/combat/StatusEffect.h"
#include "game/shell/foundation/StandardShaderPropertyAccessor.h"
#include "tests/game/enemies/EnemyFixture.h"

using engine::Vector3;
using namespace game;
using test::EnemyScene;

namespace {

// The clamp matters for nearly parallel vectors: rounding can push their dot product just past 1,
// where acos returns NaN and the comparison in the caller would fail. Vectors at right angles give
// a dot of 0, acos 1.5708 and so 90 degrees. Neither vector may be close to zero, since it then
// has no direction to compare.
float AngleDegrees(const Vector3& a, const Vector3& b) {
    const float d = engine::Dot(engine::Normalize(a), engine::Normalize(b));
    return std::acos(std::clamp(d, -1.0f, 1.0f)) * 57.2957795f;
}

TEST_F(EnemyScene, TheStepperAcceleratesAtOnceThenTurnsAndChangesSpeedWithinTheAgentsLimits) {
    Load();
    HoverCar* car = Spawn("HoverCar_Basic", {}, Vector3(0, 0, -40));  // no path: the test steers
    engine::NavMeshAgent* agent = car->navigationAgent();
    NavigationAgentStepper* stepper = car->navigationAgentStepper();
    agent->baseOffset = 0.5f;
    car->gameObject().SetActive(true);
    cw.tw().Frame();
    // One frame after activation the agent may neither move the object nor look for new paths by
    // itself; the stepper and the kinematic body carry the movement.
    EXPECT_FALSE(agent->updatePosition);
    EXPECT_FALSE(agent->autoRepath);
    EXPECT_EQ(agent->obstacleAvoidanceType, engine::ObstacleAvoidanceType::GoodQualityObstacleAvoidance);
    EXPECT_TRUE(car->rigidbody() && car->rigidbody()->isKinematic());

    const float dt = engine::Time::fixedDeltaTime();
    struct Case {
        const char* name;
        Vector3 destination;
        float resetSpeed;  // < 0: keep the velocity
    };
    // First acceleration, a right-angle turn, a stop and start again.
    const Case cases[] = {{"first move", Vector3(0, 0, -80), -1.0f},
                          {"turn right", Vector3(60, 0, -45), -1.0f},
                          {"from rest", Vector3(-60, 0, -45), 0.0f}};
    // This flag outlives the cases on purpose. Only the very first physics step of the test may
    // jump to full speed; the "from rest" case also starts at zero but is held to the agent's
    // acceleration.
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(agent->SetDestination(c.destination));
        if (c.resetSpeed >= 0.0f) stepper->SetVelocity(Vector3(0.0f));
        // Read after the reset above, so that "from rest" compares its first step with zero and
        // not with the speed left over from the turn.
        Vector3 before = stepper->velocity();
        for (int step = 0; step < 40; ++step) {
            const double fixedBefore = engine::Time::fixedTime();
            cw.tw().Frame();
            // A frame shorter than the fixed step can pass without any physics step. Skipping it
            // keeps `first` and `before` for the next frame that really moves the car.
            if (engine::Time::fixedTime() == fixedBefore) continue;  // no step this frame
            const Vector3 v = stepper->velocity();
            if (first) {
                EXPECT_NEAR(engine::Magnitude(v), agent->speed, 1e-4f) << "full speed in the first step";
                first = false;
            } else {
                // One frame can run several fixed steps, so the allowed change in speed and
                // heading grows with the physics time that passed in it.
                const float steps = static_cast<float>((engine::Time::fixedTime() - fixedBefore) / dt + 0.5);
                EXPECT_LE(std::fabs(engine::Magnitude(v) - engine::Magnitude(before)),
                          agent->acceleration * dt * steps + 1e-4f);
                // A heading only exists while the car moves, so the turn limit is left out when
                // either speed is about zero, as in the step that leaves rest.
                if (engine::Magnitude(before) > 0.01f && engine::Magnitude(v) > 0.01f)
                    EXPECT_LE(AngleDegrees(before, v), agent->angularSpeed * dt * steps + 0.01f);
            }
            // The velocity stays flat, exactly so; height is kept apart from it in the vertical
            // offset.
            EXPECT_EQ(v.y, 0.0f);
            // The body: the ground position raised by the hover and the base offset, facing along v.
            const Vector3 body = car->rigidbody()->position();
            // The 0.5 is the base offset set at the top of the test. With the hover range checked
            // below, the body rides between 1.5 and 3.5 above the stepper's ground position.
            EXPECT_NEAR(body.y - stepper->nextPosition().y, stepper->verticalOffset() + 0.5f, 1e-4f);
            EXPECT_GE(stepper->verticalOffset(), 1.0f - 1e-4f);
            EXPECT_LE(stepper->verticalOffset(), 3.0f + 1e-4f);
            if (engine::Magnitude(v) > 0.0001f) EXPECT_LT(AngleDegrees(car->transform().forward(), v), 0.05f);
            // The priority follows the speed rounded to the nearest whole number, but never drops
            // below 1: a speed of 7.6 gives 8, and 0.3 rounds to 0 and is raised to 1.
            EXPECT_EQ(agent->avoidancePriority(),
                      std::max(1, static_cast<int>(std::lround(engine::Magnitude(v)))));
            before = v;
        }
    }
}

}  // namespace

namespace {

TEST_F(EnemyScene, ASlowedUnitBrakesToItsCapDoesNotSpeedUpBeyondItAndTurnsTowardsTheFrozenTint) {
    Load();
    HoverCar* car = Spawn("HoverCar_Basic", {}, Vector3(-150, 0, -150));
    car->gameObject().SetActive(true);
    cw.tw().Frame();
    // The target is 300 units away. At a speed of 8 the seven seconds of this test cover about 56,
    // so the car never brakes for its arrival and each change of speed comes from the effect.
    ASSERT_TRUE(car->navigationAgent()->SetDestination(Vector3(150, 0, -150)));
    Seconds(1.0);
    NavigationAgentStepper* stepper = car->navigationAgentStepper();
    // Full speed has to be reached before the effect is added, or the check at the cap would not
    // show any braking.
    ASSERT_NEAR(stepper->velocityMagnitude(), 8.0f, 1e-3f);

    StatusEffectSlowMovement slow;
    slow._percentage = 0.5f;  // no time limit
    ASSERT_NE(car->globalStatusEffectAggregator()->Add(slow, &car->gameObject(), false,
                                                       StatusEffectInstanceAddMode::SingleKeep),
              nullptr);
    Seconds(3.0);
    // Half of 8 is the cap of 4. The tolerance scales with the fixed step, so a step of 0.02 s
    // would allow 0.16 plus 0.001 either way.
    EXPECT_NEAR(stepper->velocityMagnitude(), 4.0f, 8.0f * engine::Time::fixedDeltaTime() + 1e-3f)
        << "held at the cap though the agent asks for full speed";
    StandardShaderPropertyAccessor* body = car->gameObject().GetComponent<StandardShaderPropertyAccessor>();
    const engine::Color frozen = MissionController::instance->enemyUnitsSharedConfiguration->frozenTint();
    EXPECT_NEAR(body->color().value().b, frozen.b, 0.05f) << "tinted while slowed";

    // The effect has no end of its own, so it must be removed before the car can speed up again
    // and lose its tint.
    car->globalStatusEffectAggregator()->Clear();
    Seconds(3.0);
    EXPECT_NEAR(stepper->velocityMagnitude(), 8.0f, 1e-3f) << "back to full speed";
    EXPECT_NEAR(body->color().value().r, 1.0f, 0.05f) << "and back to white";
    EXPECT_FALSE(body->color().IsLocked()) << "the tint takes the lock only to write";
}

}  // namespace
