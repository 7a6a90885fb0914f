/*
 * Steps a small test world frame by frame and checks what the line network, the seek force, the
 * shield's rings and the view-based pausing leave behind in components and materials. Where an
 * object is switched off and later on again, the component under test gets its settings in
 * between, so it starts with them. Timing rests on a frame of 1/60 s. The world must exist before
 * the first object is created.
 */
#include "game/fx/ParticleEffects.h"

#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/camera/CameraNavigator.h"
#include "game/combat/Projectile.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vector3;

// A still particle system holding exactly the given particles.
ParticleSystem* StillSystem(GameObject& go, const std::vector<Vector3>& positions, int maxParticles = 200) {
    auto* system = go.AddComponent<ParticleSystem>();
    system->main.maxParticles = maxParticles;
    // With no play on awake and lifetimes of 1000 s, nothing starts by itself and no particle
    // expires in the few frames a test runs.
    system->main.playOnAwake = false;
    std::vector<Particle> particles;
    for (const Vector3& p : positions) {
        Particle particle;
        particle.position = p;
        particle.startLifetime = particle.remainingLifetime = 1000.0f;
        particles.push_back(particle);
    }
    system->SetParticles(particles.data(), static_cast<int>(particles.size()));
    return system;
}

struct Plexus {
    GameObject* go;
    game::ParticlePlexus* plexus;
    // Counts the lines shown, not the lines held, since hidden ones stay in the list. A null
    // reference counts as 0.
    int Enabled() const {
        int n = 0;
        for (const auto& l : plexus->lineRenderers()) n += l && l->enabled();
        return n;
    }
};

// The limits are set while the object is off, so the plexus does not run a frame with its
// defaults.
Plexus MakePlexus(const std::vector<Vector3>& positions, float maxDistance, int maxConnections,
                  int maxLines) {
    GameObject* go = GameObject::Create("Plexus");
    go->SetActive(false);
    StillSystem(*go, positions);
    auto* plexus = go->AddComponent<game::ParticlePlexus>();
    plexus->SetMaxDistance(maxDistance);
    plexus->SetMaxConnections(maxConnections);
    plexus->SetMaxLineRenderers(maxLines);
    go->SetActive(true);
    return {go, plexus};
}

TEST(ParticlePlexusTest, JoinsCloseParticlesWithinItsCaps) {
    struct Case {
        const char* name;
        std::vector<Vector3> particles;
        float maxDistance;
        int maxConnections, maxLines;
        int expected;
    };
    // A spacing of 1 gives the distances 1, 1, 1, 2, 2 and 3, so a limit of 3 joins all 6 pairs.
    // With one connection each, particles 0, 1 and 2 join the next one and particle 3 has no later
    // neighbour, which makes 3. A total cap of 4 stops after 4 of the 6.
    const std::vector<Vector3> row = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    const Case cases[] = {
        {"exactly maxDistance is joined", {{0, 0, 0}, {3, 0, 0}}, 3.0f, 5, 60, 1},
        {"a hair more is not", {{0, 0, 0}, {3.001f, 0, 0}}, 3.0f, 5, 60, 0},
        {"every close pair once", row, 3.0f, 5, 60, 6},
        {"maxConnections 1: the first later neighbour", row, 3.0f, 1, 60, 3},
        {"no connection limit at 0", row, 3.0f, 0, 60, 6},
        {"the total cap", row, 3.0f, 5, 4, 4},
    };
    for (const Case& c : cases) {
        test::TestWorld tw;
        Plexus p = MakePlexus(c.particles, c.maxDistance, c.maxConnections, c.maxLines);
        auto* system = p.go->GetComponent<ParticleSystem>();
        std::vector<Particle> again(c.particles.size());
        for (size_t i = 0; i < again.size(); ++i) {
            again[i].position = c.particles[i];
            again[i].startLifetime = again[i].remainingLifetime = 1000.0f;
        }
        // Loaded again after activation, so the frame starts from exactly these particles whatever
        // activation did to the set.
        system->SetParticles(again.data(), static_cast<int>(again.size()));
        tw.Frame();
        EXPECT_EQ(p.Enabled(), c.expected) << c.name;
        EXPECT_EQ(static_cast<int>(p.plexus->lineRenderers().size()), c.expected) << c.name;
    }
}

TEST(ParticlePlexusTest, LinesAreReusedHiddenAndDestroyedOnlyWhenTheCapIsLowered) {
    test::TestWorld tw;
    const std::vector<Vector3> row = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // 1.5 lies between the neighbour distance 1 and the next distance 2, so only the 3 adjacent
    // pairs are joined, below the cap of 10.
    Plexus p = MakePlexus(row, 1.5f, 5, 10);
    auto* system = p.go->GetComponent<ParticleSystem>();
    std::vector<Particle> particles(row.size());
    for (size_t i = 0; i < row.size(); ++i) {
        particles[i].position = row[i];
        particles[i].startLifetime = particles[i].remainingLifetime = 1000.0f;
    }
    system->SetParticles(particles.data(), 4);
    tw.Frame();
    ASSERT_EQ(p.Enabled(), 3);
    const engine::LineRenderer* first = p.plexus->lineRenderers()[0].get();
    EXPECT_EQ(first->transform().parent(), &p.go->transform());  // Local space: under the system
    EXPECT_FALSE(first->useWorldSpace);
    EXPECT_EQ(first->positions, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}));

    // Two particles apart: one line shown, the others hidden and kept.
    system->SetParticles(particles.data(), 2);
    tw.Frame();
    EXPECT_EQ(p.Enabled(), 1);
    EXPECT_EQ(p.plexus->lineRenderers().size(), 3u);
    EXPECT_EQ(p.plexus->lineRenderers()[0].get(), first);

    // A lowered cap destroys the surplus on the next frame.
    const engine::Ref<engine::LineRenderer> last = p.plexus->lineRenderers()[2];
    p.plexus->SetMaxLineRenderers(1);
    // `last` was taken before the cap dropped, so it can still be asked once the list has shrunk.
    // It turns false only when the renderer is destroyed, not when it merely leaves the list.
    tw.Frame();
    tw.Frame();
    EXPECT_EQ(p.plexus->lineRenderers().size(), 1u);
    EXPECT_FALSE(last);
}

// The push is the unit direction to the target times force times frame time. The distance of 10
// does not scale it, or the speed would come out as 10 and not 1.
TEST(ParticleSeekTest, PullsTowardTheTargetInTheSystemsSpace) {
    test::TestWorld tw;
    GameObject* target = GameObject::Create("Base");
    target->transform().SetPosition(Vector3(10, 0, 0));
    GameObject* go = GameObject::Create("Sparks");
    go->transform().SetPosition(Vector3(0, 5, 0));
    go->SetActive(false);
    auto* system = StillSystem(*go, {});
    auto* seek = go->AddComponent<game::ParticleSeek>();
    seek->SetTarget(&target->transform());
    seek->SetForce(60.0f);
    go->SetActive(true);
    // Local space: the target stands at (10, -5, 0) from the system.
    std::vector<Particle> particles(2);
    particles[0].position = Vector3(10, -5, 0);  // at the target: no push
    particles[1].position = Vector3(0, -5, 0);
    for (Particle& p : particles) p.startLifetime = p.remainingLifetime = 100.0f;
    system->SetParticles(particles.data(), 2);
    tw.Frame();
    ASSERT_EQ(system->particleCount(), 2);
    // The direction has zero length here, and a plain normalize would give NaN, which fails this
    // comparison.
    EXPECT_EQ(system->particles()[0].velocity, Vector3(0.0f));
    EXPECT_NEAR(system->particles()[1].velocity.x, 1.0f, 1e-4f);  // 60 x 1/60 s toward +x
    EXPECT_NEAR(system->particles()[1].velocity.y, 0.0f, 1e-5f);
}

TEST(ShieldEffectTest, SixteenRingsTheSeventeenthDroppedAndTheFirstFreeReused) {
    test::TestWorld tw;
    engine::Material shieldMaterial("Shield");
    GameObject* go = GameObject::Create("Shield");
    go->transform().SetLocalScale(Vector3(2.5f));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(&shieldMaterial);
    go->SetActive(false);
    auto* shield = go->AddComponent<game::ShieldEffect>();
    shield->meshR = renderer;
    go->SetActive(true);

    // Ring 3 alone gets 0.5 s, the rest 4 s. The 31 frames below come to about 0.517 s, so by then
    // just ring 3 has expired.
    for (int i = 0; i < 16; ++i) shield->Add(Vector3(0, 0, 5), 3.0f, 10.0f, i == 3 ? 0.5f : 4.0f);
    ASSERT_EQ(shield->nodes.size(), 16u);
    // Had this impact replaced a ring, that node's pos would be (1, 0, 0). The loop below expects
    // (0, 0, 1) in all 16, the earlier point (0, 0, 5) brought to length 1.
    shield->Add(Vector3(5, 0, 0), 3.0f, 10.0f, 4.0f);  // all 16 in use
    EXPECT_EQ(shield->nodes.size(), 16u);
    for (const auto& n : shield->nodes) EXPECT_EQ(n.pos, Vector3(0, 0, 1));

    tw.Frames(31);  // ring 3 runs out in this time
    engine::Material* m = renderer->material();
    EXPECT_FLOAT_EQ(m->GetFloat("_Intensity3"), 0.0f);
    EXPECT_FLOAT_EQ(m->GetVector("_Position3").w, 10.0f);  // its full radius
    EXPECT_GT(m->GetFloat("_Intensity4"), 0.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Scale"), 2.5f);
    // An expired ring is written once: later frames leave its slot alone.
    m->SetFloat("_Intensity3", 7.0f);
    // The 7 survives only if the effect skips the spent slot; another write would put it back to
    // 0.
    tw.Frame();
    EXPECT_FLOAT_EQ(m->GetFloat("_Intensity3"), 7.0f);

    // The next impact takes the first free slot.
    shield->Add(Vector3(5, 0, 0), 3.0f, 10.0f, 4.0f);
    EXPECT_EQ(shield->nodes[3].pos, Vector3(1, 0, 0));
    EXPECT_EQ(shield->nodes[3].minRadius, 0.0f);
    EXPECT_FALSE(shield->nodes[3].free());
}

TEST(ShieldEffectTest, OnlyProjectilesMakeRings) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Shield");
    auto* shield = go->AddComponent<game::ShieldEffect>();
    GameObject* rock = GameObject::Create("Rock");
    GameObject* shell = GameObject::Create("Shell");
    // The shell stays inactive and does not run as a projectile, yet the shield still has to find
    // the component on it.
    shell->SetActive(false);
    shell->AddComponent<game::Projectile>();
    engine::Collision hit;
    hit.contactCount = 1;
    hit.contactPoints[0].point = Vector3(0, 2, 0);
    hit.gameObject = rock;
    shield->OnCollisionEnter(hit);
    EXPECT_TRUE(shield->nodes.empty());
    hit.gameObject = shell;
    shield->OnCollisionEnter(hit);
    ASSERT_EQ(shield->nodes.size(), 1u);
    // Nothing on this shield is configured, so the radius of 10, the 4 s and the intensity of 3
    // come from the collision handler itself.
    EXPECT_EQ(shield->nodes[0].maxRadius, 10.0f);
    EXPECT_EQ(shield->nodes[0].maxLifeTime, 4.0f);
    EXPECT_EQ(shield->nodes[0].startIntensity, 3.0f);
    EXPECT_EQ(shield->nodes[0].pos, Vector3(0, 1, 0));
}

// The world member is built before the constructor body and torn down after the destructor body,
// so both bodies run while it exists.
class Culling : public ::testing::Test {
protected:
    Culling() {
        GameObject* camObject = GameObject::Create("Camera");
        camera = camObject->AddComponent<engine::Camera>();
        GameObject* nav = GameObject::Create("Navigator");
        nav->SetActive(false);
        // The navigator stays inactive and is published by hand through the static instance; here
        // it only supplies the camera.
        auto* navigator = nav->AddComponent<game::CameraNavigator>();
        navigator->SetNavigationCamera(camera);
        game::CameraNavigator::instance = navigator;
    }
    // The static instance outlives the fixture. Left set, it would point into a world already gone
    // when the next test starts.
    ~Culling() override { game::CameraNavigator::instance = nullptr; }
    test::TestWorld tw;
    engine::Camera* camera = nullptr;
};

TEST_F(Culling, PausesOutOfViewAndPlaysInView) {
    GameObject* volcano = GameObject::Create("Volcano");
    volcano->transform().SetPosition(Vector3(0, 0, 50));  // ahead of the camera
    // Smoke has its own system, which is never handed to the culling component, so its pausing
    // shows that the root's pause reaches its children.
    GameObject* child = GameObject::Create("Smoke", &volcano->transform());
    auto* system = volcano->AddComponent<ParticleSystem>();
    auto* smoke = child->AddComponent<ParticleSystem>();
    volcano->SetActive(false);
    auto* culling = volcano->AddComponent<game::KestruneGames::General::CustomParticleSystemCulling>();
    culling->SetParticleSystem(system);
    volcano->SetActive(true);
    tw.Frame();
    EXPECT_TRUE(culling->cullingGroup()->IsVisible(0));
    EXPECT_FALSE(system->isPaused());

    camera->transform().SetRotation(engine::Quaternion(glm::radians(Vector3(0, 180, 0))));  // looks away
    tw.Frame();
    EXPECT_TRUE(system->isPaused());
    EXPECT_TRUE(smoke->isPaused());
    const float before = system->time();
    tw.Frames(10);
    EXPECT_EQ(system->time(), before);

    camera->transform().SetRotation(engine::Quaternion(1, 0, 0, 0));
    tw.Frame();
    EXPECT_FALSE(system->isPaused());
    EXPECT_FALSE(smoke->isPaused());
    // One more frame, so the clock check does not depend on whether the frame that resumed the
    // system also advanced it.
    tw.Frame();
    EXPECT_GT(system->time(), before);
}

TEST_F(Culling, WithoutAParticleSystemItSaysSoAndActsOnNothing) {
    // Registered before the component is added, so the message is expected whichever later step
    // logs it.
    tw.log().ExpectError("The 'Particle System' field is empty.");
    GameObject* go = GameObject::Create("Empty");
    go->transform().SetPosition(Vector3(0, 0, 50));
    auto* culling = go->AddComponent<game::KestruneGames::General::CustomParticleSystemCulling>();
    tw.Frames(2);
    EXPECT_TRUE(culling->cullingGroup()->IsVisible(0));
    camera->transform().SetRotation(engine::Quaternion(glm::radians(Vector3(0, 180, 0))));
    tw.Frames(2);
    EXPECT_FALSE(culling->cullingGroup()->IsVisible(0));
    // Destroying the object and running another frame covers the cleanup with no system set as
    // well.
    engine::DestroyImmediate(go);
    tw.Frame();
}

}  // namespace
