// The sample spring shake: its stiffness defaults, the delay, the damped steps, rest, copying
// and the seeded random shakes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "game/fx/samples/SpringCameraShake.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;
using game::SpringCameraShake;

namespace {

// The object stays inactive while the fields are set, because the spring reads them when it wakes:
// a stiffness left at 0 is already filled in when this returns, with no frame run.
SpringCameraShake* Make(Vector3 posSpeed, Vector3 rotSpeed, float hooke = 0.0f, float hookeRot = 0.0f) {
    GameObject* o = GameObject::Create("Shake");
    o->SetActive(false);
    auto* s = o->AddComponent<SpringCameraShake>();
    s->posSpeed = posSpeed;
    s->rotSpeed = rotSpeed;
    s->Hooke = hooke;
    s->HookeRot = hookeRot;
    o->SetActive(true);
    return s;
}

TEST(SpringCameraShake, AMissingStiffnessComesFromTheSpeeds) {
    test::TestWorld w;
    struct Case {
        Vector3 pos, rot;
        float hooke, hookeRot, expectHooke, expectRot;
    };
    // A stiffness of 0 counts as missing. The position gets 10 times the length of its speed, so
    // (3, 4, 0) has length 5 and gives 50; the rotation gets half of its own, so 20 gives 10. The
    // last case shows that given values of 5 and 2 stay as they are.
    for (const Case& c :
         {Case{{0, 100, 0}, {0, 0, 0}, 0, 0, 1000, 0}, Case{{3, 4, 0}, {0, 0, 20}, 0, 0, 50, 10},
          Case{{0, 100, 0}, {0, 0, 20}, 5, 2, 5, 2}}) {
        SpringCameraShake* s = Make(c.pos, c.rot, c.hooke, c.hookeRot);
        EXPECT_FLOAT_EQ(s->Hooke, c.expectHooke);
        EXPECT_FLOAT_EQ(s->HookeRot, c.expectRot);
    }
}

TEST(SpringCameraShake, TheSpringStepsDampedAfterTheDelayAndComesToRestAtZero) {
    test::TestWorld w;
    SpringCameraShake* s = Make({0, 10, 0}, {0, 0, 0}, 100.0f);
    s->delay = 0.05f;
    w.Frame();  // starts: keeps the settings
    s->doShake();
    // Two steps use up 0.04 of the 0.05 delay, so the spring is still held. The third takes the
    // rest and moves by a full 0.02 step, not just by the 0.01 left over.
    s->Step(0.02f);
    s->Step(0.02f);
    EXPECT_EQ(s->transform().localPosition(), Vector3(0.0f));
    EXPECT_FLOAT_EQ(s->curPos, 0.0f) << "held while the delay runs";
    s->Step(0.02f);  // the delay runs out in this step, which moves
    // The speed of 10 is damped by 0.9 to 9, and the position then advances by 0.02 * 9 = 0.18.
    // The spring adds no pull yet, as the offset was 0.
    EXPECT_NEAR(s->curPosSpeed, 9.0f, 1e-5f);
    EXPECT_NEAR(s->curPos, 0.18f, 1e-5f);
    s->Step(0.02f);
    // The transform shows the offset from before this step's advance, so it trails `curPos` by one
    // step. The pull is 0.02 * 0.18 * 100 = 0.36, the speed becomes 0.9 * 8.64 = 7.776 and
    // `curPos` about 0.3355.
    EXPECT_NEAR(s->transform().localPosition().y, 0.18f, 1e-5f);
    EXPECT_NEAR(s->curPosSpeed, 0.9f * (9.0f - 0.02f * 0.18f * 100.0f), 1e-4f);
    EXPECT_NEAR(s->curPos, 0.18f + 0.02f * s->curPosSpeed, 1e-5f);
    // The bound of 2000 steps, 40 seconds of shaking, ends the loop even if the spring never
    // settles; the check after it then fails.
    for (int i = 0; i < 2000 && !s->posover; ++i) s->Step(0.02f);
    EXPECT_TRUE(s->posover);
    EXPECT_EQ(s->transform().localPosition(), Vector3(0.0f));
}

TEST(SpringCameraShake, AZeroTurnKeepsTheRotationAtRest) {
    test::TestWorld w;
    SpringCameraShake* s = Make({0, 10, 0}, {0, 0, 0}, 100.0f);
    w.Frame();
    s->doShake();
    EXPECT_EQ(s->axisRot, Vector3(0.0f)) << "a zero direction, not NaN";
    s->Step(0.02f);
    EXPECT_TRUE(s->rotover);
    const engine::Quaternion q = s->transform().localRotation();
    EXPECT_FLOAT_EQ(q.w, 1.0f);
    EXPECT_FALSE(std::isnan(q.x));
}

TEST(SpringCameraShake, CopyFromOtherTakesItsSettingsBeforeTheFirstFrame) {
    test::TestWorld w;
    SpringCameraShake* model = Make({0, 0, 7}, {1, 0, 0}, 30.0f, 4.0f);
    model->posDamping = 0.5f;
    SpringCameraShake* copy = Make({0, 100, 0}, {0, 0, 0});
    // Set after the spring woke but before its first frame, which is when the copy is made. The
    // stiffness of 1000 that it worked out from its own speed of 100 gives way to the model's 30.
    copy->copyFromOther = model;
    w.Frame();
    EXPECT_EQ(copy->posSpeed, Vector3(0, 0, 7));
    EXPECT_EQ(copy->posSpeed0, Vector3(0, 0, 7));
    EXPECT_FLOAT_EQ(copy->Hooke, 30.0f);
    EXPECT_FLOAT_EQ(copy->HookeRot, 4.0f);
    EXPECT_FLOAT_EQ(copy->posDamping, 0.5f);
}

TEST(SpringCameraShake, RandomShakesScaleTheKeptSpeedsAndRepeatFromASeed) {
    test::TestWorld w;
    SpringCameraShake* s = Make({0, 10, 0}, {0, 0, 4}, 100.0f, 2.0f);
    w.Frame();
    auto shake = [&] {
        s->doRandomShake(0.5f, 2.0f);
        return std::pair{s->posSpeed, s->rotSpeed};
    };
    engine::Random::InitState(7);
    const auto first = shake();
    engine::Random::InitState(7);
    EXPECT_EQ(shake(), first);
    for (int i = 0; i < 50; ++i) {
        shake();
        // The sign may flip, so the size is compared. Each shake scales the kept speed of 10, not
        // the last result; otherwise 50 shakes in a row would drift out of the range 5 to 20.
        const float scale = std::abs(s->posSpeed.y) / 10.0f;
        EXPECT_GE(scale, 0.5f);
        EXPECT_LE(scale, 2.0f);
        EXPECT_FLOAT_EQ(s->posSpeed.x, 0.0f);
        EXPECT_FLOAT_EQ(s->delay, 0.0f) << "no delay kept: none drawn";
    }
    // The delay is scaled from its kept value within the same limits: 0.2 * 0.5 = 0.1 up to 0.2 *
    // 2 = 0.4.
    s->delay0 = 0.2f;
    shake();
    EXPECT_GE(s->delay, 0.1f);
    EXPECT_LE(s->delay, 0.4f);
    EXPECT_FLOAT_EQ(s->curDelay, s->delay);
}

TEST(SpringCameraRandomShaker, WithoutShakersItTakesTheSpringsAmongItsChildren) {
    test::TestWorld w;
    GameObject* root = GameObject::Create("Rig");
    auto* shaker = root->AddComponent<game::SpringCameraRandomShaker>();
    for (int i = 0; i < 3; ++i)
        GameObject::Create("S", &root->transform())->AddComponent<SpringCameraShake>();
    w.Frame();
    EXPECT_EQ(shaker->shakers.size(), 3u);
    EXPECT_EQ(game::SpringCameraRandomShaker::instance.get(), shaker);
    shaker->doShake();
    for (auto& s : shaker->shakers) EXPECT_FALSE(s->posover);
}

}  // namespace
