// Cost of the per-frame maths that many components call: curve and gradient evaluation,
// rotation interpolation and Euler extraction.
#include <benchmark/benchmark.h>

#include "engine/math/Math.h"

namespace {

using namespace engine;

// Times single maths calls in tight loops, with an input that moves on at every iteration so that
// the same call is not simply repeated. Results are accumulated or fed into the next call, then
// handed to DoNotOptimize after the loop so that the compiler cannot drop the work.
void BM_CurveEvaluate(benchmark::State& state) {
    AnimationCurve curve;
    const int keys = static_cast<int>(state.range(0));
    for (int i = 0; i < keys; ++i)
        curve.AddKey(Keyframe(static_cast<float>(i), static_cast<float>(i % 3), 1, -1));
    float t = 0.0f, sum = 0.0f;
    for (auto _ : state) {
        sum += curve.Evaluate(t);
        t += 0.37f;
        // The last key is at keys - 1, so the sweep also covers times past the end: with 3 keys,
        // 2.22, 2.59 and 2.96 lie beyond the key at 2.
        if (t > static_cast<float>(keys)) t = 0.0f;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_CurveEvaluate)->Name("AnimationCurve/Evaluate")->Arg(3)->Arg(64);

void BM_GradientEvaluate(benchmark::State& state) {
    Gradient g({{Color::red, 0.0f}, {Color::green, 0.3f}, {Color::blue, 0.7f}, {Color::white, 1.0f}},
               {{1.0f, 0.0f}, {0.2f, 0.5f}, {1.0f, 1.0f}});
    float t = 0.0f;
    Color sum;
    for (auto _ : state) {
        sum += g.Evaluate(t);
        // The test comes before the step, so one value just above 1 is evaluated before t returns
        // to 0.
        t = t > 1.0f ? 0.0f : t + 0.013f;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GradientEvaluate)->Name("Gradient/Evaluate");

void BM_RotateTowards(benchmark::State& state) {
    Quaternion q = QuaternionIdentity();
    const Quaternion a = Euler(10, 200, 5), b = Euler(-30, 20, 40);
    bool towardA = true;
    for (auto _ : state) {
        const Quaternion& target = towardA ? a : b;
        q = RotateTowards(q, target, 3.0f);
        // Swapping targets on arrival keeps the rotation moving. Without it q would settle and
        // later iterations would time only the already-there case.
        if (QuaternionsEqual(q, target)) towardA = !towardA;
    }
    benchmark::DoNotOptimize(q);
}
BENCHMARK(BM_RotateTowards)->Name("Quaternion/RotateTowards");

void BM_EulerAngles(benchmark::State& state) {
    Quaternion q = Euler(33, 120, -15);
    const Quaternion step = Euler(0.1f, 0.7f, 0.3f);
    Vector3 sum(0);
    for (auto _ : state) {
        sum += EulerAngles(q);
        q = q * step;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EulerAngles)->Name("Quaternion/EulerAngles");

}  // namespace
