// The landing craft on the enemies' test scene: a hover car lowered from 100 m onto the
// navmesh, its thrusters, the subscribers told in order, the ground found by a ray where
// there is no mesh, no ground at all, a curve that ends short, a second landing; and the
// portal that fades over its clip's length.

#include <memory>

#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/enemies/AirborneEnemySpawner.h"
#include "game/enemies/Door.h"
#include "game/enemies/FlyingTransporter.h"
#include "game/enemies/IOnLandedSubscriber.h"
#include "game/enemies/Warp.h"
#include "tests/game/enemies/EnemyFixture.h"

using engine::GameObject;
using engine::Vector3;
using namespace game;
using test::EnemyScene;

namespace {

// Lowers units onto navmesh, platform or nothing at all, and checks where they end, who is told
// and what runs afterwards. The fixture points this global at its own list, and each LandingProbe
// adds its object's name to it, which records the order of the calls. Carried equips a car and
// leaves it inactive, so a test can still change the curve or the offset before activation starts
// the landing. The portal and transporter tests build their own objects and use only the scene and
// its clock.
std::vector<std::string>* g_landed = nullptr;

class LandingProbe : public engine::Behaviour, public IOnLandedSubscriber {
public:
    void OnLanded() override {
        // Does nothing when no fixture is alive to own the list.
        if (g_landed) g_landed->push_back(gameObject().name);
    }
};

class LandingCraftTest : public EnemyScene {
protected:
    LandingCraftTest() { g_landed = &landed; }
    // Cleared because the list is a member: the global must not go on pointing at it once the
    // fixture is gone.
    ~LandingCraftTest() override { g_landed = nullptr; }

    /// A hover car at `at` carried by a landing craft with two thrusters (the second with a
    /// body) and two subscribers.
    HoverCar* Carried(Vector3 at, float baseOffset = 0.0f) {
        HoverCar* car =
            Spawn("HoverCar_Basic", {engine::Ref<Waypoint>(Find("HQ_Gate")->GetComponent<Waypoint>())}, at);
        // Raises the unit above the mesh, so a landing on ground at 0 has to end at this height.
        car->navigationAgent()->baseOffset = baseOffset;
        GameObject* go = &car->gameObject();
        // Overwritten on each call: after a second Carried, craft means the second car's.
        craft = go->AddComponent<AirborneEnemySpawner>();
        craft->_landOnStart = true;
        for (int i = 0; i < 2; ++i) {
            GameObject* thruster = GameObject::Create(i ? "BodiedThruster" : "Thruster", &go->transform());
            AirborneEnemySpawner::Thruster t;
            t.particleSystem = thruster->AddComponent<engine::ParticleSystem>();
            if (i) {
                t.rigidbody = thruster->AddComponent<engine::Rigidbody>();
                // Kinematic while attached, so the thruster rides down with the craft instead of
                // falling by itself.
                t.rigidbody->SetIsKinematic(true);
            }
            // The thruster is added to the list by value, so its body has to be set before this
            // line.
            craft->_thrusters.push_back(t);
        }
        // The two probes are created in the order in which they are expected to be told.
        GameObject::Create("First", &go->transform())->AddComponent<LandingProbe>();
        GameObject::Create("Second", &go->transform())->AddComponent<LandingProbe>();
        return car;
    }
    std::vector<std::string> landed;
    AirborneEnemySpawner* craft = nullptr;
};

// Follows one descent from y = 100 to y = 2, the ground plus the agent's offset, then checks the
// handover from craft to agent.
TEST_F(LandingCraftTest, AUnitLoweredFrom100MetresLandsInOneSecondAndDrivesOn) {
    Load();
    HoverCar* car = Carried(Vector3(-40, 100, -40), 2.0f);
    car->gameObject().SetActive(true);
    cw.tw().Frame();
    ASSERT_TRUE(craft->isLanding());
    EXPECT_FALSE(car->navigationAgent()->enabled()) << "the agent is off during the descent";
    const float start = engine::Time::time();
    auto* thruster = Find("Thruster")->GetComponent<engine::ParticleSystem>();
    bool stoppedBelowATenth = false;
    // Ends after 2 s of game time even if the craft never lands; the check below then fails
    // instead of the test hanging.
    while (!craft->hasLanded() && engine::Time::time() - start < 2.0f) {
        cw.tw().Frame();
        // Height left to fall: the 2 taken off is the base offset, at which the descent ends.
        const float above = car->transform().position().y - 2.0f;
        if (!craft->hasLanded() && above >= 10.0f) EXPECT_TRUE(thruster->isEmitting()) << "at " << above;
        // Once true it stays true. It needs a frame in which the thruster is off with less than
        // 10.5 left to fall.
        if (!thruster->isEmitting()) stoppedBelowATenth = stoppedBelowATenth || above < 10.0f + 0.5f;
    }
    ASSERT_TRUE(craft->hasLanded());
    EXPECT_NEAR(engine::Time::time() - start, 1.0f, 0.05f);
    EXPECT_NEAR(craft->endPosition().y, 2.0f, 0.25f) << "the mesh plus the agent's base offset";
    EXPECT_FALSE(thruster->isEmitting());
    EXPECT_TRUE(stoppedBelowATenth);
    EXPECT_EQ(landed, (std::vector<std::string>{"First", "Second"}));
    GameObject* bodied = Find("BodiedThruster");
    EXPECT_EQ(bodied->transform().parent(), nullptr) << "a bodied thruster falls away";
    EXPECT_EQ(bodied->layer, engine::LayerMask::NameToLayer("Debris"));
    EXPECT_FALSE(bodied->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(Find("Thruster")->transform().parent(), &car->transform()) << "one without a body stays";
    EXPECT_TRUE(car->navigationAgent()->enabled());

    // It drives on at ground height, and a second landing changes nothing.
    craft->Land();
    // Land on a craft that is already down must not start another descent, which would switch the
    // driving agent off again.
    EXPECT_FALSE(craft->isLanding());
    const Vector3 gate = Find("HQ_Gate")->transform().position();
    const float before = engine::Magnitude(car->transform().position() - gate);
    Seconds(2.0);
    EXPECT_TRUE(car->navigationAgent()->enabled());
    EXPECT_LT(engine::Magnitude(car->transform().position() - gate), before - 10.0f);
    // The stepper's position lies on the mesh near 0, without the offset of 2 that the car itself
    // had on landing.
    EXPECT_NEAR(car->navigationAgentStepper()->nextPosition().y, 0.0f, 0.3f);
}

TEST_F(LandingCraftTest, ACurveEndingShortStillLandsAndTheUnitDrivesOnAtGroundHeight) {
    Load();
    HoverCar* car = Carried(Vector3(-40, 100, -40));
    // At the end of the time this curve has covered only 0.8 of the way, so of 100 m about 20 are
    // left. A landing that waited for the curve to reach 1 would never end.
    craft->_landingCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.8f);
    car->gameObject().SetActive(true);
    Seconds(1.2);
    ASSERT_TRUE(craft->hasLanded()) << "the normalised time ends the landing";
    // The target is the ground itself and does not depend on how far the curve gets.
    EXPECT_NEAR(craft->endPosition().y, 0.0f, 0.25f);
    Seconds(2.0);
    EXPECT_NEAR(car->navigationAgentStepper()->nextPosition().y, 0.0f, 0.3f)
        << "not back at its start height";
    EXPECT_TRUE(car->navigationAgent()->isOnNavMesh());
}

TEST_F(LandingCraftTest, WithoutAMeshBelowTheRayFindsTheGroundAndWithoutGroundNothingLands) {
    Load();
    // Far outside the ground: no navmesh within 500 m of the sample, but a platform below.
    GameObject* platform = GameObject::Create("Platform");
    // The box is 1 high around y = 5, so its top, where the ray has to hit, is at 5.5.
    platform->transform().SetPosition(Vector3(2000, 5, 2000));
    platform->AddComponent<engine::BoxCollider>()->SetSize(Vector3(10, 1, 10));
    HoverCar* car = Carried(Vector3(2000, 50, 2000));
    car->gameObject().SetActive(true);
    // The missing mesh is logged even though the ray then finds ground; the error alone does not
    // mean that the landing is called off.
    cw.log().ExpectError("The AirborneEnemySpawner object is not placed above the NavMesh.");
    cw.tw().Frame();
    EXPECT_NEAR(craft->endPosition().y, 5.5f, 1e-3f) << "the top of the platform";
    Seconds(1.2);
    EXPECT_TRUE(craft->hasLanded());

    // From here craft belongs to this second car, which has neither mesh nor platform beneath it.
    HoverCar* lost = Carried(Vector3(-3000, 50, -3000));
    lost->gameObject().SetActive(true);
    cw.log().ExpectError("The AirborneEnemySpawner object is not placed above the NavMesh.");
    cw.tw().Frame();
    EXPECT_FALSE(craft->enabled()) << "no ground at all";
    EXPECT_FALSE(craft->isLanding());
    // The same 1.2 s were enough for the landing on the platform, so a descent still running would
    // have ended by now.
    Seconds(1.2);
    EXPECT_FALSE(craft->hasLanded());
}

TEST_F(LandingCraftTest, APortalFadesOverItsClipsLengthThenDeactivates) {
    Load();
    // Clip and material belong to the test, while the portal's components get plain pointers, so
    // both must last until the portal is done.
    auto clip = std::make_unique<engine::AnimationClip>();
    clip->length = 2.0f;
    GameObject* portal = GameObject::Create("Portal");
    portal->SetActive(false);
    auto* animation = portal->AddComponent<engine::Animation>();
    animation->clip = clip.get();
    auto* renderer = portal->AddComponent<engine::MeshRenderer>();
    auto material = std::make_unique<engine::Material>();
    material->SetColor("_TintColor", engine::Color(0.2f, 0.4f, 0.8f, 1.0f));
    renderer->SetSharedMaterial(material.get());
    auto* warp = portal->AddComponent<Warp>();
    warp->_animation = animation;
    Warp::AnimatedRenderer animated;
    animated._renderer = renderer;
    // Runs over normalised time: the alpha is 1 at the start and 0 at the end of the clip,
    // whatever its length.
    animated._fadeCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    warp->_animatedRenderers.push_back(animated);
    portal->SetActive(true);
    EXPECT_EQ(warp->duration(), 2.0f);
    EXPECT_EQ(warp->spawnDelay(), 3.0f) << "independent of the duration";
    const float start = engine::Time::time();
    Seconds(1.0);
    const engine::Color tint = renderer->material()->GetColor("_TintColor");
    // Worked out from the clock and not from the nominal second: after 1 s of 2 the alpha is 1 - 1
    // / 2 = 0.5.
    EXPECT_NEAR(tint.a, 1.0f - (engine::Time::time() - start) / 2.0f, 1e-3f);
    EXPECT_EQ(tint.b, 0.8f) << "only the alpha changes";
    EXPECT_TRUE(portal->activeSelf());
    // Brings the total to 2.02 s, just past the clip's 2 s.
    Seconds(1.02);
    EXPECT_FALSE(portal->activeSelf());
    EXPECT_FALSE(warp->isRunning());
}

}  // namespace

namespace {

// One landing has two listeners to satisfy: the transporter becomes ready to spawn, and the door
// below it in the hierarchy begins to slide.
TEST_F(LandingCraftTest, ATransporterIsReadyOnceLandedAndItsDoorOpens) {
    Load();
    GameObject* transporter = GameObject::Create("Transporter");
    transporter->SetActive(false);
    transporter->transform().SetPosition(Vector3(-40, 30, -40));
    auto* spawner = transporter->AddComponent<FlyingTransporter>();
    auto* lander = transporter->AddComponent<AirborneEnemySpawner>();
    lander->_landOnStart = true;
    GameObject* doorObject = GameObject::Create("Door", &transporter->transform());
    GameObject* left = GameObject::Create("Left", &doorObject->transform());
    GameObject* right = GameObject::Create("Right", &doorObject->transform());
    left->transform().SetLocalPosition(Vector3(-1, 0, 0));
    right->transform().SetLocalPosition(Vector3(1, 0, 0));
    auto* door = doorObject->AddComponent<Door>();
    door->_leftWing = left;
    door->_rightWing = right;
    door->_slideDistance = 2.0f;
    transporter->SetActive(true);
    // Activation alone does not make it ready; that waits for the craft to be down.
    EXPECT_FALSE(spawner->isReady());
    EXPECT_FALSE(spawner->isSpawnPointOffsetProcedural());
    Seconds(1.1);
    ASSERT_TRUE(lander->hasLanded()) << "on the ground found by the ray (no agent)";
    EXPECT_TRUE(spawner->isReady());
    EXPECT_TRUE(door->isSliding()) << "told on landing";
    Seconds(1.1);
    EXPECT_FALSE(door->isSliding());
    // Each wing slides 2 away from the middle: from -1 to -3 on the left and from 1 to 3 on the
    // right.
    EXPECT_NEAR(left->transform().localPosition().x, -3.0f, 1e-3f) << "the wings move apart";
    EXPECT_NEAR(right->transform().localPosition().x, 3.0f, 1e-3f);
}

}  // namespace
