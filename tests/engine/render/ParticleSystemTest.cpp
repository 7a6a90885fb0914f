#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Systems are set up on an inactive object, as content would be, and then switched on.
ParticleSystem* Inactive(const char* name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    return go->AddComponent<ParticleSystem>();
}

ParticleSystem* Burst(const char* name, int count, float lifetime, Transform* parent = nullptr) {
    auto* p = Inactive(name, parent);
    p->main.loop = false;
    p->main.duration = 0.5f;
    p->main.startLifetime = lifetime;
    p->emission.rateOverTime = 0.0f;
    p->emission.bursts = {{0.0f, count}};
    p->gameObject().SetActive(true);
    return p;
}

// A one-shot effect: burst, particles die after their lifetime, then the system is no longer
// alive, as the pool's particle recycler waits for.
TEST(ParticleSystem, AOneShotBurstLivesUntilItsLastParticleDies) {
    test::TestWorld tw;
    auto* p = Burst("Spark", 12, 1.0f);
    // Activated with play-on-creation: it plays at once.
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 12);
    tw.Frames(30);  // 0.5 s: the cycle ended, the particles live on
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->IsAlive());
    tw.Frames(31);  // just past their 1 s lifetime
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
    EXPECT_FALSE(p->isPlaying());

    p->Play();  // again, from a new cycle
    EXPECT_EQ(p->particleCount(), 12);
    EXPECT_TRUE(p->IsAlive());
}

// A growing ring: one particle of start size 10 whose size follows a line from 0 to 1 over
// its 1 s life, read through the one-particle buffer an area effect uses.
TEST(ParticleSystem, AParticleGrowsWithItsSizeOverLifetimeAndTwoConstantsDrawStartSizes) {
    test::TestWorld tw;
    auto* ring = Inactive("Ring");
    ring->main.loop = false;
    ring->main.duration = 0.5f;
    ring->main.startLifetime = 1.0f;
    ring->main.startSize = 10.0f;
    ring->emission.rateOverTime = 0.0f;
    ring->emission.bursts = {{0.0f, 1}};
    ring->sizeOverLifetime.enabled = true;
    ring->sizeOverLifetime.size = AnimationCurve::Linear(0, 0, 1, 1);
    ring->gameObject().SetActive(true);
    Particle one[1];
    tw.Frames(31);  // the burst comes in the first frame's advance, then 30 frames of age
    ASSERT_EQ(ring->GetParticles(one, 1), 1);
    EXPECT_NEAR(one[0].GetCurrentSize(*ring), 5.0f, 0.2f);
    ring->sizeOverLifetime.enabled = false;
    EXPECT_EQ(one[0].GetCurrentSize(*ring), 10.0f);
    EXPECT_EQ(ring->main.startSizeMode, ParticleSystemCurveMode::Constant);

    Random::InitState(5);
    auto* sparks = Burst("Sparks", 0, 1.0f);
    sparks->main.startSizeMode = ParticleSystemCurveMode::TwoConstants;
    sparks->main.startSize = 2.0f;
    sparks->main.startSizeMax = 3.0f;
    sparks->Emit(50);
    float lo = 3.0f, hi = 2.0f;
    for (const Particle& p : sparks->particles()) {
        lo = std::min(lo, p.startSize);
        hi = std::max(hi, p.startSize);
    }
    EXPECT_GE(lo, 2.0f);
    EXPECT_LE(hi, 3.0f);
    EXPECT_LT(lo, 2.3f);
    EXPECT_GT(hi, 2.7f);
}

TEST(ParticleSystem, RateEmissionLoopsAndHoldsWhilePaused) {
    test::TestWorld tw;
    auto* p = Inactive("Smoke");
    p->main.startLifetime = 10.0f;
    p->main.duration = 1.0f;
    p->emission.rateOverTime = 30.0f;
    p->gameObject().SetActive(true);
    tw.Frames(120);  // two cycles of 30 particles
    EXPECT_EQ(p->particleCount(), 60);
    EXPECT_TRUE(p->isEmitting());
    Time::SetTimeScale(0.0f);
    tw.Frames(60);
    EXPECT_EQ(p->particleCount(), 60) << "game time stands still";
    Time::SetTimeScale(1.0f);

    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->IsAlive()) << "stopped, but its particles live";
    p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(p->IsAlive());
}

TEST(ParticleSystem, ChildrenAreAskedAndDrivenByDefault) {
    test::TestWorld tw;
    auto* top = Burst("Explosion", 1, 0.1f);
    auto* debris = Burst("Debris", 5, 2.0f, &top->transform());
    tw.Frames(40);  // 0.67 s: the top's cycle ended and its particle died; the child's live
    EXPECT_FALSE(top->IsAlive(false));
    EXPECT_TRUE(top->IsAlive());
    top->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(debris->IsAlive());
    top->Play(false);
    EXPECT_FALSE(debris->isPlaying());
    top->Play();
    EXPECT_TRUE(debris->isPlaying());
}

TEST(ParticleSystem, DeactivationClearsAndPlayOnAwakeRestarts) {
    test::TestWorld tw;
    auto* p = Burst("Spark", 3, 5.0f);
    GameObject* go = &p->gameObject();
    go->SetActive(false);
    EXPECT_FALSE(p->IsAlive());
    p->Play();
    EXPECT_FALSE(p->isPlaying()) << "an inactive system does not play";
    go->SetActive(true);
    EXPECT_EQ(p->particleCount(), 3);
    p->main.playOnAwake = false;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(p->IsAlive());
}

TEST(ParticleSystem, NeverEmitsPastItsMaximumNorAllocatesWhilePlaying) {
    test::TestWorld tw;
    auto* p = Inactive("Spray");
    p->emission.rateOverTime = 6000.0f;  // 100 per frame against the default 1000
    p->gameObject().SetActive(true);
    tw.Frames(30);
    EXPECT_EQ(p->particleCount(), 1000);
    Particle buffer[4];
    EXPECT_EQ(p->GetParticles(buffer, 4), 4);
    EXPECT_FLOAT_EQ(buffer[0].startSize, 1.0f);
    EXPECT_EQ(p->particles().capacity(), 1000u);
}

}  // namespace

// Size and colour over a particle's life, read at chosen ages: the start values times the
// curve's and the gradient's values at the fraction of the life that has passed (the colour's
// alpha included); a module switched off leaves the start values.
TEST(ParticleSystem, SizeAndColourFollowTheirOverLifetimeCurvesByAge) {
    test::TestWorld tw;
    auto* p = Inactive("Fx");
    p->sizeOverLifetime.enabled = true;
    p->sizeOverLifetime.size = AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 2.0f);
    p->colorOverLifetime.enabled = true;
    p->colorOverLifetime.color.SetKeys({{Color::white, 0.0f}, {Color::red, 1.0f}},
                                       {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}});
    struct Case {
        float remaining;  // of a 2 s life
        float size;       // start size 4
        Color color;      // start colour (0.5, 1, 1, 1)
    };
    const Case cases[] = {
        {2.0f, 2.0f, {0.5f, 1.0f, 1.0f, 1.0f}},    // just born
        {1.5f, 3.5f, {0.5f, 0.75f, 0.75f, 1.0f}},  // a quarter through
        {1.0f, 5.0f, {0.5f, 0.5f, 0.5f, 1.0f}},    // half: the fade starts
        {0.5f, 6.5f, {0.5f, 0.25f, 0.25f, 0.5f}},  // three quarters: half faded
        {0.0f, 8.0f, {0.5f, 0.0f, 0.0f, 0.0f}},    // at its death
    };
    for (const Case& c : cases) {
        Particle q;
        q.startLifetime = 2.0f;
        q.remainingLifetime = c.remaining;
        q.startSize = 4.0f;
        q.startColor = {0.5f, 1.0f, 1.0f, 1.0f};
        EXPECT_NEAR(q.GetCurrentSize(*p), c.size, 1e-4f) << "remaining " << c.remaining;
        const Color k = q.GetCurrentColor(*p);
        EXPECT_NEAR(k.r, c.color.r, 1e-4f) << "remaining " << c.remaining;
        EXPECT_NEAR(k.g, c.color.g, 1e-4f) << "remaining " << c.remaining;
        EXPECT_NEAR(k.b, c.color.b, 1e-4f) << "remaining " << c.remaining;
        EXPECT_NEAR(k.a, c.color.a, 1e-4f) << "remaining " << c.remaining;
    }
    p->colorOverLifetime.enabled = false;
    Particle q;
    q.startLifetime = 2.0f;
    q.remainingLifetime = 0.5f;
    q.startColor = Color::green;
    EXPECT_EQ(q.GetCurrentColor(*p), Color::green);

    // Emitted particles take the main module's start colour.
    p->main.startColor = {1.0f, 0.5f, 0.0f, 0.8f};
    p->Emit(1);
    ASSERT_EQ(p->particleCount(), 1);
    EXPECT_EQ(p->particles()[0].startColor, p->main.startColor);
}
