// The death fade-out of ground units on the engine's clock: the burn, dim and dissolve
// timeline, its times of 0 and below, a repeated start, the locks it keeps, the module
// subtrees it leaves alone, and the hop that ends on the terrain.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/RegisterEngine.h"
#include "engine/core/LayerMask.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Content.h"
#include "engine/time/Time.h"
#include "game/RegisterGame.h"
#include "game/combat/Health.h"
#include "game/combat/Projectile.h"
#include "game/enemies/AirborneEnemy.h"
#include "game/enemies/BomberPropellerModule.h"
#include "game/enemies/FadeOutAirborne.h"
#include "game/enemies/FadeOutByFalling.h"
#include "game/enemies/FadeOutLanded.h"
#include "game/enemies/IModule.h"
#include "game/shell/foundation/StandardShaderPropertyAccessor.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;
using namespace game;

namespace {

// Starts the fade-outs of ground units, falling wrecks and bombers by hand, steps a world frame by
// frame and compares the result with the engine's clock. Each test declares its world first,
// because the objects are created inside it. The ground-unit tests share a small unit with a
// nested module, whose subtree the fade must skip, while the bomber tests share an angle helper
// and a payload set-up. Waiting loops test game time instead of counting frames, so expected
// values are worked out from the time actually reached.
class TestModule : public engine::Behaviour, public IModule {
public:
    GameObject& sceneObject() const override { return gameObject(); }
    // Both bases have a transform(), so the call names Component's version; unqualified, it would
    // call itself without end.
    engine::Transform& transform() const override { return Component::transform(); }
    // Null for the body and the health will do, because the fade only has to recognise the object
    // as a module.
    engine::Rigidbody* rigidbody() const override { return nullptr; }
    Health* health() const override { return nullptr; }
};

// Three objects with a renderer and an accessor: the root, a plain part and a module. The first
// two should fade and the third should not. The unit also owns the config, which the fade holds as
// a raw pointer, so it has to outlive the fading.
struct Unit {
    explicit Unit(float fadeTime, bool useGravity = false) {
        config = std::make_unique<FadeOutLandedConfig>();
        config->fadeTime = fadeTime;
        config->useGravity = useGravity;
        root = GameObject::Create("Unit");
        // Inactive until the children and the config are in place, so that the fade starts up with
        // the complete unit.
        root->SetActive(false);
        root->AddComponent<engine::MeshRenderer>();
        body = root->AddComponent<StandardShaderPropertyAccessor>();
        GameObject* part = GameObject::Create("Part", &root->transform());
        part->AddComponent<engine::MeshRenderer>();
        part->AddComponent<StandardShaderPropertyAccessor>();
        GameObject* module = GameObject::Create("Module", &root->transform());
        module->AddComponent<TestModule>();
        module->AddComponent<engine::MeshRenderer>();
        moduleAccessor = module->AddComponent<StandardShaderPropertyAccessor>();
        fade = root->AddComponent<FadeOutLanded>();
        fade->config = config.get();
        root->SetActive(true);
    }
    std::unique_ptr<FadeOutLandedConfig> config;
    GameObject* root = nullptr;
    StandardShaderPropertyAccessor* body = nullptr;
    StandardShaderPropertyAccessor* moduleAccessor = nullptr;
    FadeOutLanded* fade = nullptr;
};

TEST(FadeOut, TheDefaultTimelineBurnsDimsAndDissolvesThenDeactivatesOnce) {
    test::TestWorld tw;
    Unit u(1.0f);
    tw.Frame();
    EXPECT_FALSE(u.fade->enabled()) << "silent until the unit dies";
    // The two are the root's own accessor and the one on Part.
    ASSERT_EQ(u.fade->standardShaderPropertyAccessors().size(), 2u) << "the module's subtree is left out";

    const float start = engine::Time::time();
    u.fade->StartFading();
    EXPECT_TRUE(u.fade->isFading());
    // Checked without a frame in between: StartFading itself takes the locks and applies the first
    // step.
    EXPECT_TRUE(u.body->color().IsLockedBy(u.fade)) << "the first step runs at once";
    EXPECT_FALSE(u.moduleAccessor->sliceAmount().IsLocked());
    struct Sample {
        float at;  // seconds after the start
        float burn;
    };
    // The burn runs from 0.3 s to 0.5 s. The samples lie before it (0), halfway through it (0.5)
    // and after it, where the clamp holds it at 1.
    for (const Sample s : {Sample{0.25f, 0.0f}, Sample{0.4f, 0.5f}, Sample{0.75f, 1.0f}}) {
        SCOPED_TRACE(s.at);
        while (engine::Time::time() - start < s.at) tw.Frame();
        // The loop stops at the first frame past the sample, so the exact checks use the time
        // reached. One frame of about 0.017 s is some 0.08 of the 0.2 s burn, hence the wide 0.1
        // above the strict 1e-4.
        const float t = engine::Time::time() - start;
        const float burn = std::clamp((t - 0.3f) / 0.2f, 0.0f, 1.0f);
        EXPECT_NEAR(burn, s.burn, 0.1f);
        EXPECT_NEAR(u.body->color().value().r, 1.0f - burn, 1e-4f) << "towards the default burned black";
        EXPECT_NEAR(u.body->emissionMapIntensity().value(), 1.0f - burn, 1e-4f);
        EXPECT_NEAR(u.body->sliceAmount().value(), t, 1e-4f) << "the linear curve over 1 s";
    }
    // If this restarted the timeline, the unit would still be active when the first start's second
    // is over.
    u.fade->StartFading();  // a second start changes nothing
    // The small margin keeps rounding in the summed frame times from adding one more pass, in
    // which the unit would already be inactive.
    while (engine::Time::time() - start < 1.0f - 1e-4f) {
        EXPECT_TRUE(u.root->activeSelf());
        tw.Frame();
    }
    EXPECT_FALSE(u.root->activeSelf()) << "inactive in the frame in which 1 s has passed";
    EXPECT_TRUE(u.fade->fadedOut());
    EXPECT_TRUE(u.body->color().IsLockedBy(u.fade)) << "the locks are kept";
    // The accessor itself asks for the lock here as a second owner and is turned down, even though
    // the fade has ended.
    EXPECT_FALSE(u.body->color().RequestLock(u.body)) << "so a frozen tint cannot take the colour";
}

TEST(FadeOut, ATimeOfZeroEndsAtTheFirstStepAndANegativeOneNever) {
    test::TestWorld tw;
    Unit zero(0.0f);
    Unit never(-1.0f);
    tw.Frame();
    zero.fade->StartFading();
    // No frame is run before this check, so the end must be reached inside StartFading.
    EXPECT_FALSE(zero.root->activeSelf());
    EXPECT_TRUE(zero.fade->fadedOut());
    never.fade->StartFading();
    // About 5 s. A negative time switches the progress off, so the unit keeps its first-step look
    // and never goes away.
    tw.Frames(300);
    EXPECT_TRUE(never.root->activeSelf());
    EXPECT_FALSE(never.fade->fadedOut());
    EXPECT_EQ(never.body->sliceAmount().value(), 0.0f) << "progress stays 0";
}

TEST(FadeOut, TheHopFallsBackOntoTheTerrainAndStaysThere) {
    test::TestWorld tw;
    // The hop looks for the ground by this layer name. Layer names outlive the test's world, so
    // the last line resets them.
    engine::Layers::SetName(8, "Terrain");
    GameObject* ground = GameObject::Create("Ground");
    ground->layer = 8;
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40, 1, 40));
    // The box is 1 high, so its top lies at y = 0, the height that the landing is measured
    // against.
    ground->transform().SetPosition(Vector3(0, -0.5f, 0));
    // The 5 s outlast the 240 frames (4 s) stepped below, so the unit is still active while its
    // position is read.
    Unit u(5.0f, true);
    u.root->transform().SetPosition(Vector3(0, 2, 0));
    tw.Frame();
    u.fade->StartFading();
    float highest = 2.0f;
    for (int i = 0; i < 180; ++i) {
        tw.Frame();
        highest = std::max(highest, u.root->transform().position().y);
    }
    EXPECT_GT(highest, 2.5f) << "it hopped";
    const float landed = u.root->transform().position().y;
    EXPECT_LE(landed, 0.0f);
    // The unit may sink below the surface by the last step of its fall, but it must not drop
    // through the slab, whose middle is at -0.5.
    EXPECT_GT(landed, -0.5f) << "stopped at the first touch";
    tw.Frames(60);
    // Exact equality is intended: the movement has ended and is not merely settling.
    EXPECT_EQ(u.root->transform().position().y, landed);
    engine::Layers::ResetToDefaults();
}

}  // namespace

namespace {

TEST(FadeOutByFalling, TheObjectDropsOutOfEveryCollisionAndGoesAfterItsTime) {
    test::TestWorld tw;
    GameObject* wreck = GameObject::Create("Wreck");
    auto* body = wreck->AddComponent<engine::Rigidbody>();
    auto* box = wreck->AddComponent<engine::BoxCollider>();
    auto* fall = wreck->AddComponent<FadeOutByFalling>();
    tw.Frame();
    fall->StartFading();
    // The repeated start must neither undo the changes checked below nor delay the end.
    fall->StartFading();
    // The collider and the body's detection are both switched off, so nothing can hold the wreck
    // up or be hit by it on the way down.
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(body->detectCollisions());
    EXPECT_TRUE(body->useGravity());
    const float start = engine::Time::time();
    while (engine::Time::time() - start < 10.0f - 1e-3f) {
        ASSERT_TRUE(wreck->activeSelf());
        tw.Frame();
    }
    EXPECT_FALSE(wreck->activeSelf()) << "after 10 s of game time";
    EXPECT_LT(wreck->transform().position().y, -10.0f) << "it fell";
}

}  // namespace

namespace {

float Degrees(const Vector3& a, const Vector3& b) {
    const float d = engine::Dot(engine::Normalize(a), engine::Normalize(b));
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives no
    // number; the clamp prevents that.
    return std::acos(std::clamp(d, -1.0f, 1.0f)) * 57.2957795f;
}

/// A bomber needs its payload and the point it leaves from (without them it is disabled); its
/// payload's pool copies the payload, so the types are registered.
void GivePayload(AirborneEnemy& bomber) {
    // The registry belongs to the current world, so a TestWorld has to exist before this is
    // called.
    engine::TypeRegistry& types = engine::Content::Of(engine::World::Current()).types();
    engine::RegisterEngine(types);
    game::RegisterGame(types);
    GameObject* payload = GameObject::Create("Payload");
    // Stays inactive, as it serves only as the template that the pool copies.
    payload->SetActive(false);
    payload->AddComponent<engine::Rigidbody>();
    bomber._payloadTemplate = payload->AddComponent<game::Projectile>();
    bomber._payloadSpawner = &GameObject::Create("PayloadSpawner", &bomber.transform())->transform();
}

TEST(FadeOutAirborne, ABomberThatLostItsLeftPropellerDivesThatWayThenIsKilledAndDissolves) {
    test::TestWorld tw;
    auto config = std::make_unique<FadeOutAirborneConfig>();
    GameObject* bomber = GameObject::Create("Bomber");
    bomber->SetActive(false);
    bomber->transform().SetPosition(Vector3(0, 50, 0));
    bomber->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    bomber->AddComponent<engine::MeshRenderer>();
    auto* health = bomber->AddComponent<Health>();
    auto* fade = bomber->AddComponent<FadeOutAirborne>();
    fade->config = config.get();
    auto* airborne = bomber->AddComponent<AirborneEnemy>();
    GivePayload(*airborne);
    GameObject* propeller = GameObject::Create("Propeller", &bomber->transform());
    propeller->transform().SetLocalPosition(Vector3(-3, 0, 0));  // no body: its own position counts
    auto* module = propeller->AddComponent<BomberPropellerModule>();
    tw.log().ExpectError("Module 'Propeller' has no rigidbodies.");  // it works on without debris
    bomber->SetActive(true);
    tw.Frame();

    // Reporting the dead module fixes the direction of the dive before the fade starts;
    // StartFading then only begins the movement.
    fade->OnModuleKilled(*module);
    ASSERT_TRUE(fade->initialized());
    const Vector3 desired = fade->killedEnemyVelocityDesired();
    EXPECT_NEAR(engine::Magnitude(desired), 45.0f, 1e-3f) << "1.5 times the bomber's speed";
    // The propeller sits at x = -3, so the level direction is (-1, 0, 0). Tilted down by 45
    // degrees it becomes (-1, -1, 0), scaled to a length of 45.
    EXPECT_NEAR(Degrees(desired, Vector3(-1, -1, 0)), 0.0f, 0.05f) << "45 degrees down towards the left";
    fade->StartFading();
    EXPECT_EQ(fade->killedEnemyVelocityCurrent(), Vector3(0, 0, airborne->speed())) << "from its flight";

    const float start = engine::Time::time();
    tw.Frames(60);
    const float turned = Degrees(fade->killedEnemyVelocityCurrent(), Vector3(0, 0, 1));
    // The desired direction is 90 degrees away from the flight, so the full turn takes 7.5 s and
    // is still under way after this second. The tolerance of 0.6 equals three frames of turning at
    // 0.2 degrees each.
    EXPECT_NEAR(turned, 12.0f * (engine::Time::time() - start), 0.6f) << "12 degrees per second";
    EXPECT_LT(bomber->transform().position().y, 50.0f);
    EXPECT_TRUE(health->isAlive()) << "no time limit while it dives";

    while (health->isAlive() && engine::Time::time() - start < 30.0f) tw.Frame();
    ASSERT_FALSE(health->isAlive()) << "killed by force at the target height (none: 0)";
    // At full speed 45 / 50 = 0.9 is the distance covered in 1/50 s, so the kill may come up to
    // one such step above the target height.
    EXPECT_LE(bomber->transform().position().y, 0.0f + 45.0f / 50.0f);
    const float impact = engine::Time::time();
    while (bomber->activeSelf() && engine::Time::time() - impact < 3.0f) tw.Frame();
    EXPECT_FALSE(bomber->activeSelf());
    // The dissolve is timed from the impact and not from StartFading, so the length of the dive
    // does not shorten it.
    EXPECT_NEAR(engine::Time::time() - impact, 1.0f, 0.05f) << "then the timed dissolve";
}

TEST(FadeOutAirborne, APropellerStraightAboveTheCentreDivesAlongTheBombersForward) {
    test::TestWorld tw;
    auto config = std::make_unique<FadeOutAirborneConfig>();
    GameObject* bomber = GameObject::Create("Bomber");
    bomber->SetActive(false);
    bomber->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    bomber->AddComponent<Health>();
    auto* fade = bomber->AddComponent<FadeOutAirborne>();
    fade->config = config.get();
    GivePayload(*bomber->AddComponent<AirborneEnemy>());
    bomber->SetActive(true);
    // The point lies straight above the centre, so no sideways direction is left once its height
    // is ignored, and the forward axis has to stand in. No frame has run yet, so the dive must be
    // set up inside this call.
    fade->StartFadingOutTowardsPoint(Vector3(0, 10, 0));
    ASSERT_TRUE(fade->initialized());
    // Forward (0, 0, 1) tilted down by 45 degrees gives (0, -1, 1).
    EXPECT_NEAR(Degrees(fade->killedEnemyVelocityDesired(), Vector3(0, -1, 1)), 0.0f, 0.05f);
}

}  // namespace
