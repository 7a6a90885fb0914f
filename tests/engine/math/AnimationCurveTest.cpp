/*
 * Pins down what a keyframe curve returns between, on and outside its keys, and how editing keeps
 * the keys in time order. Evaluation cases are short tables of time and value run through one
 * helper with a tolerance of 1e-5. The editing tests look at returned indices and at the keys left
 * behind. There each step builds on the keys left by the step before, so steps cannot be reordered
 * or dropped alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

// As a tangent, infinity marks a step: the segment holds its first key's value until the next key.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
    float t, expected;
};

// One call covers many samples, so the message carries both the case name and the time. A failed
// sample does not stop the others.
void ExpectSamples(const AnimationCurve& c, const std::vector<Sample>& samples, const std::string& what) {
    for (const Sample& s : samples)
        EXPECT_NEAR(c.Evaluate(s.t), s.expected, 1e-5f) << what << " at t=" << s.t;
}

TEST(AnimationCurve, EvaluatesEndsSegmentsAndSteps) {
    ExpectSamples(AnimationCurve(), {{-1, 0}, {0, 0}, {3, 0}}, "no key");
    // The slopes of 5 have no effect: with a single key there is no segment for them to shape.
    ExpectSamples(AnimationCurve{Keyframe(2, 7, 5, 5)}, {{-1, 7}, {2, 7}, {9, 7}}, "one key");
    ExpectSamples(AnimationCurve::Linear(0, 0, 1, 1),
                  {{-5, 0}, {0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}, {8, 1}},
                  "linear 0..1, clamped outside");
    // Tangents are slopes: with a span of 2 they must be scaled by it to stay a straight line.
    ExpectSamples(AnimationCurve::Linear(1, 0, 3, 4), {{1.5f, 1}, {2, 2}, {2.5f, 3}},
                  "linear over a span of 2");
    // Flat keys: 3s^2 - 2s^3.
    ExpectSamples(AnimationCurve{Keyframe(0, 0), Keyframe(1, 1)},
                  {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}}, "flat Hermite");
    // Out-tangent 2 and in-tangent -2 over a span of 2: the midpoint is 1/8 * (4 + 4) = 1.
    ExpectSamples(AnimationCurve{Keyframe(0, 0, 0, 2), Keyframe(2, 0, -2, 0)}, {{1, 1}}, "Hermite midpoint");
    // The value still holds at 0.999 and changes at exactly 1, so a key's own time yields that
    // key's value.
    ExpectSamples(AnimationCurve{Keyframe(0, 1, 0, kInf), Keyframe(1, 5)},
                  {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}}, "infinite out-tangent is a step");
    // The infinite tangent belongs to the middle key's incoming side, so only the first segment
    // holds. The second is flat at both ends and passes (5 + 3) / 2 = 4 halfway.
    ExpectSamples(AnimationCurve{Keyframe(0, 1), Keyframe(1, 5, -kInf, 0), Keyframe(2, 3)},
                  {{0.5f, 1}, {1, 5}, {1.5f, 4}, {2, 3}},
                  "infinite in-tangent is a step; the next segment is not");
    // The spans differ, so time must be scaled per segment: 0.6 is (0.6 - 0.2) / 0.8 = 0.5 of the
    // way through the second.
    ExpectSamples(AnimationCurve{Keyframe(0, 0), Keyframe(0.2f, 1), Keyframe(1, 0)},
                  {{0, 0}, {0.1f, 0.5f}, {0.2f, 1}, {0.6f, 0.5f}, {1, 0}}, "three flat keys hit each key");
    // A quarter of the way the flat Hermite has covered 0.15625, and going down from 1 leaves
    // 0.84375.
    ExpectSamples(AnimationCurve::EaseInOut(0, 1, 1, 0), {{0, 1}, {0.25f, 0.84375f}, {0.5f, 0.5f}, {1, 0}},
                  "ease-in-out from 1 to 0");
    ExpectSamples(AnimationCurve::Constant(0, 4, 2.5f), {{-1, 2.5f}, {2, 2.5f}, {5, 2.5f}}, "constant");
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 9).length(), 1) << "equal times give one key, not a NaN slope";
    EXPECT_EQ(AnimationCurve::Linear(0, 0, 1, 1)(0.3f), AnimationCurve::Linear(0, 0, 1, 1).Evaluate(0.3f));
}

TEST(AnimationCurve, KeyEditingKeepsTimeOrder) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1, 10), 0);
    // The result is the index after insertion: time 0 goes in front and pushes the first key to
    // index 1, then 0.5 lands between them.
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(0.5f, 5), 1);
    EXPECT_EQ(c.AddKey(0.5f, 99), -1) << "a key already sits at that time";
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c[2].value, 10);

    // Times 0, 0.5, 1 become 0.5, 1, 2, so the moved key is reported at its new index, not the one
    // passed in.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2, 20)), 2) << "moved past the others";
    EXPECT_EQ(c.keys[0].time, 0.5f);
    EXPECT_EQ(c.keys[2], Keyframe(2, 20));
    // Time 1 belongs to the key at index 1, so the moved key stays at time 2 and takes only the
    // new value 30.
    EXPECT_EQ(c.MoveKey(2, Keyframe(1, 30)), 2) << "a taken time keeps the old one";
    EXPECT_EQ(c.keys[2], Keyframe(2, 30));
    // An index past the last key is refused with -1.
    EXPECT_EQ(c.MoveKey(5, Keyframe(1, 30)), -1);

    c.RemoveKey(1);
    EXPECT_EQ(c.length(), 2);
    EXPECT_EQ(c[1].time, 2);

    // First key to time 0 with a new value, as the fades do.
    AnimationCurve fade = AnimationCurve::Linear(0.2f, 0.3f, 1, 1);
    fade.MoveKey(0, Keyframe(0, 0.7f));
    EXPECT_EQ(fade[0], Keyframe(0, 0.7f));
    // Moving the first key left the last one with its old linear slope. With both ends flat, the
    // midpoint is (0.7 + 1) / 2 = 0.85.
    fade.FlattenTangents();
    for (const Keyframe& k : fade.keys) EXPECT_TRUE(k.inTangent == 0 && k.outTangent == 0);
    EXPECT_NEAR(fade.Evaluate(0.5f), 0.85f, 1e-5f);
}

TEST(AnimationCurve, KeysWrittenDirectlyCanBeSorted) {
    AnimationCurve c;
    // Writing to the member skips the ordering that AddKey does, so SortKeys has to run before
    // Evaluate.
    c.keys = {Keyframe(1, 1), Keyframe(0, 0), Keyframe(0.5f, 2)};
    c.SortKeys();
    EXPECT_EQ(c.keys[0].time, 0);
    EXPECT_EQ(c.keys[1].time, 0.5f);
    EXPECT_EQ(c.Evaluate(0.5f), 2);
    AnimationCurve built({Keyframe(1, 1), Keyframe(0, 0)});
    EXPECT_EQ(built.keys[0].time, 0) << "the constructor sorts";
}

}  // namespace
