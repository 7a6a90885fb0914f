/*
 * Checks the shell's small helpers, from angle clamping and number text to formatting, hierarchy
 * lookups and shared waits. Pure functions are mostly driven by tables of input and expected
 * result, and a failing row is named in the message. Tests that need objects, a log or frames
 * build a test::TestWorld first and create their objects in it. Random results are checked by
 * properties that hold for any draw, such as a rotation leaving its own axis in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/shell/StabilityAPI.h"
#include "game/shell/foundation/Constants.h"
#include "game/shell/foundation/ConverterHelper.h"
#include "game/shell/foundation/EnumExtensions.h"
#include "game/shell/foundation/EnumerableExtensions.h"
#include "game/shell/foundation/Errors.h"
#include "game/shell/foundation/Extensions.h"
#include "game/shell/foundation/HierarchyHelper.h"
#include "game/shell/foundation/MaterialHelper.h"
#include "game/shell/foundation/MathHelper.h"
#include "game/shell/foundation/StringBuilderExtensions.h"
#include "game/shell/foundation/TransformHelper.h"
#include "game/shell/foundation/Vector3Extensions.h"
#include "game/shell/foundation/Wait.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

TEST(AngleHelpers, Table) {
    enum Fn { Simple, AroundZero, Arc, EulerSafeX };
    struct Case {
        Fn fn;
        float angle, min, max, expected;
    };
    // In the Simple rows 725 becomes 365 and not 5, so a single turn is taken off even when more
    // than 360 remains. For the arc from 350 to 20 an angle outside goes to the nearer end: 30 is
    // 10 past 20, while 300 is 50 short of 350 and 80 from 20. EulerSafeX takes the angle alone,
    // so its rows leave min and max at 0; 100 loses half a turn to give -80, but 90 itself is
    // kept.
    const Case cases[] = {
        {Simple, -370, -90, 90, -10},  // one turn added
        {Simple, 725, 0, 400, 365},    // one turn removed only
        {Simple, 100, -90, 90, 90},    {AroundZero, 270, -90, 90, -90}, {AroundZero, 200, -180, 180, -160},
        {AroundZero, 30, -10, 10, 10}, {Arc, 10, 350, 20, 10},    // inside an arc that crosses 0
        {Arc, 30, 350, 20, 20},                                   // past its upper end
        {Arc, 300, 350, 20, 350},      {Arc, -10, 350, 20, 350},  // -10 is 350: on the lower bound
        {Arc, 370, 350, 20, 10},       {Arc, 90, 45, 135, 90},          {EulerSafeX, 45, 0, 0, 45},
        {EulerSafeX, 100, 0, 0, -80},  {EulerSafeX, -100, 0, 0, 80},    {EulerSafeX, 270, 0, 0, -90},
        {EulerSafeX, 90, 0, 0, 90},
    };
    for (const Case& c : cases) {
        float got = 0;
        switch (c.fn) {
            case Simple:
                got = TransformHelper::ClampAngleSimple(c.angle, c.min, c.max);
                break;
            case AroundZero:
                got = TransformHelper::ClampAngleAroundZero(c.angle, c.min, c.max);
                break;
            case Arc:
                got = TransformHelper::ClampAngle1(c.angle, c.min, c.max);
                break;
            case EulerSafeX:
                got = Vector3Extensions::CalcEulerSafeX(c.angle);
                break;
        }
        EXPECT_NEAR(got, c.expected, 1e-4f)
            << "fn " << c.fn << " angle " << c.angle << " min " << c.min << " max " << c.max;
    }
}

TEST(NumberTable, HoldsZeroToNineHundredNinetyNineAndClampsOutsideIt) {
    EXPECT_EQ(Constants::Strings::numbers(0), "0");
    EXPECT_EQ(Constants::Strings::numbers(7), "7");
    EXPECT_EQ(Constants::Strings::numbers(999), "999");
    EXPECT_EQ(Constants::Strings::kNumberCount, 1000);
    EXPECT_EQ(&Constants::Strings::numbers(42), &Constants::Strings::numbers(42))
        << "built once, never rebuilt";
    // A counter that leaves the table's range (score, cooldown, health) reads the nearest end.
    EXPECT_EQ(Constants::Strings::numbers(-1), "0");
    EXPECT_EQ(Constants::Strings::numbers(1000), "999");
    EXPECT_EQ(Constants::Strings::numbers(INT_MIN), "0");
    EXPECT_EQ(Constants::Strings::numbers(INT_MAX), "999");

    ASSERT_EQ(Constants::Colors().size(), 3u);
    EXPECT_EQ(Constants::Colors()[1].Name, "green");
    EXPECT_EQ(Constants::Colors()[1].Color, engine::Color(0, 1, 0, 1));
}

TEST(StabilityAPI, SeveritiesMapToLogLevelsAndAnUnknownOneThrows) {
    test::TestWorld tw;
    tw.log().ExpectError("broken");
    StabilityAPI::Log(LogEntrySeverity::Info, "SpawnWave");
    StabilityAPI::Log(LogEntrySeverity::Warning, "[Saved Games] slow");
    StabilityAPI::Log(LogEntrySeverity::Error, "broken");
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Info, "SpawnWave"));
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "[Saved Games] slow"));
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Error, "broken"));
    // A try block replaces EXPECT_THROW because the fields of the error are checked too. FAIL
    // covers the case where nothing is thrown, and an exception of another type passes this
    // handler and fails the test.
    try {
        StabilityAPI::Log(static_cast<LogEntrySeverity>(3), "x");
        FAIL() << "no error for severity 3";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName, "logEntrySeverity");
        EXPECT_EQ(e.actualValue, "3");
    }
}

TEST(MathHelper, ClosestPointsOnTwoLines) {
    Vector3 a(9.0f), b(9.0f);
    // The arguments are point and direction of one line, then of the other. The directions are
    // parallel although their lengths differ. Both outputs start at 9, so the zeros below must
    // have been written by the call.
    EXPECT_FALSE(MathHelper::ClosestPointsOnTwoLines({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, a, b));
    EXPECT_EQ(a, Vector3(0.0f));
    EXPECT_EQ(b, Vector3(0.0f));

    // The first line is the x axis; the second runs along z through (0, 1, 1). Its closest point
    // (0, 1, 0) lies one step back against its direction, which shows that the lines are infinite
    // and not segments starting at the given points.
    ASSERT_TRUE(MathHelper::ClosestPointsOnTwoLines({0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 0, 1}, a, b));
    EXPECT_NEAR(glm::length(a - Vector3(0, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(b - Vector3(0, 1, 0)), 0.0f, 1e-5f);

    // Directions so short that a e - b^2 is a denormal (1e-40) count as parallel.
    a = b = Vector3(9.0f);
    // These directions are perpendicular, so their length alone decides the result. The squared
    // lengths are 1e-20, and dividing by their product of 1e-40 could overflow a float.
    EXPECT_FALSE(
        MathHelper::ClosestPointsOnTwoLines({0, 0, 0}, {1e-10f, 0, 0}, {0, 1, 1}, {0, 0, 1e-10f}, a, b));
    EXPECT_EQ(a, Vector3(0.0f));
    EXPECT_EQ(b, Vector3(0.0f));
}

// The tolerance grows with the magnitude: a gap of 0.5 passes at 1e6, a ratio of 5e-7, while a gap
// of 1e-5 fails at 1. Near zero such a bound would shrink to nothing, so a fixed floor takes over,
// and the rows with 7 and 9 smallest normals sit on either side of it.
TEST(MathHelper, ApproximatelyIsRelativeWithAFloorOfEightSmallestNormals) {
    const float normalMin = std::numeric_limits<float>::min();
    const struct {
        float a, b;
        bool equal;
    } cases[] = {{1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},        {1e6f, 1e6f + 0.5f, true},
                 {0.0f, 1e-40f, true},       {0.0f, 7.0f * normalMin, true}, {0.0f, 9.0f * normalMin, false},
                 {-1.0f, 1.0f, false}};
    for (const auto& c : cases)
        EXPECT_EQ(MathHelper::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(MathHelper, AxisFlagsPickAnAxisOrAreRejected) {
    EXPECT_EQ(ConverterHelper::AxisToVector(Axis3::X), Vector3(1, 0, 0));
    EXPECT_EQ(ConverterHelper::AxisToVector(Axis3::Z), Vector3(0, 0, 1));
    EXPECT_EQ(ConverterHelper::AxisToVector(Axis3::X | Axis3::Y), Vector3(0, 0, 0));
    try {
        MathHelper::RandomRotationAlongAxis(Axis3::X | Axis3::Y);
        FAIL() << "a combination of axes must be rejected";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName, "axis");
    }

    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        const auto q = MathHelper::RandomRotationAlongAxis(Axis3::Y);
        EXPECT_NEAR(glm::length(q * Vector3(0, 1, 0) - Vector3(0, 1, 0)), 0.0f, 1e-5f)
            << "turns about up only";
    }
    // Relative: about the transform's own axis, the random turn applied after its rotation.
    {
        test::TestWorld tw;
        engine::Transform& t = GameObject::Create("Barrel")->transform();
        t.SetRotation(engine::Euler(0, 0, 90));  // its up is world -x
        for (int i = 0; i < 5; ++i) {
            const auto q = MathHelper::RandomRotationAlongAxisRelative(t, Axis3::Y);
            // The random turn is multiplied onto the rotation from the left, so q times the
            // inverse rotation leaves the turn alone. A turn about the barrel's own up must keep
            // that axis, now (-1, 0, 0), in place.
            const auto turn = q * glm::inverse(t.rotation());
            EXPECT_NEAR(glm::length(turn * Vector3(-1, 0, 0) - Vector3(-1, 0, 0)), 0.0f, 1e-5f);
        }
        EXPECT_THROW(MathHelper::RandomRotationAlongAxisRelative(t, Axis3::Y | Axis3::Z),
                     ArgumentOutOfRangeError);
    }
    // A zero axis has no rotation about it: the identity, never NaN.
    const auto none = MathHelper::RandomRotationAlongAxis(Vector3(0.0f));
    EXPECT_FLOAT_EQ(none.w, 1.0f);

    const Vector3 scattered = MathHelper::DirectionInaccuracyCircular({0, 0, 1}, 10.0f, 1.0f, 2.0f, 2.0f);
    EXPECT_NEAR(glm::length(scattered), 1.0f, 1e-5f);
    EXPECT_GT(scattered.y, 0.0f) << "y lifted by the fixed 2 * radius";
}

// The whole needle must be contained, not just a part of it, so X does not hold X | Y. By the same
// rule an empty needle is always contained.
TEST(EnumExtensions, HasFlagQuick) {
    EXPECT_TRUE(EnumExtensions::HasFlagQuick(Axis3::X | Axis3::Z, Axis3::Z));
    EXPECT_TRUE(EnumExtensions::HasFlagQuick(Axis3::X | Axis3::Z, Axis3::X | Axis3::Z));
    EXPECT_FALSE(EnumExtensions::HasFlagQuick(Axis3::X | Axis3::Z, Axis3::Y));
    EXPECT_FALSE(EnumExtensions::HasFlagQuick(Axis3::X, Axis3::X | Axis3::Y));
    EXPECT_TRUE(EnumExtensions::HasFlagQuick(Axis3::X, static_cast<Axis3>(0))) << "an empty needle";
}

TEST(EnumerableExtensions, ShuffleKeepsTheElementsAndForEachVisitsInOrder) {
    std::vector<int> one{5};
    EnumerableExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    std::vector<int> two{1, 2};
    bool sawSwap = false, sawKeep = false;
    // A fair shuffle keeps or swaps two elements with equal chance, so missing one of the orders
    // in 200 rounds is practically impossible.
    for (int i = 0; i < 200; ++i) {
        EnumerableExtensions::Shuffle(two);
        (two[0] == 1 ? sawKeep : sawSwap) = true;
        std::vector<int> sorted = two;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2}));
    }
    EXPECT_TRUE(sawSwap && sawKeep);

    std::vector<int> visited;
    EnumerableExtensions::ForEach(std::vector<int>{3, 1, 2}, [&](int v) { visited.push_back(v); });
    EXPECT_EQ(visited, (std::vector<int>{3, 1, 2}));
}

TEST(StringBuilderExtensions, CompositeFormatting) {
    EXPECT_EQ(Format("Unoptimized localization file '{0}' load detected.", {"general"}),
              "Unoptimized localization file 'general' load detected.");
    EXPECT_EQ(Format("{1}{0}{1}", {"a", "b"}), "bab");
    EXPECT_EQ(Format("{{0}} {0}", {"x"}), "{0} x");
    EXPECT_THROW(Format("{1}", {"only one"}), std::invalid_argument);
    EXPECT_THROW(Format("{0", {"x"}), std::invalid_argument);
    std::string text = "head\n";
    StringBuilderExtensions::AppendLineFormat(text, "{0}={1}", {"k", "v"});
    EXPECT_EQ(text, "head\nk=v\n");
}

TEST(StringBuilderExtensions, AlignmentAndNumberFormats) {
    // An initializer_list does not own its elements. The tables below are brace-initialised in
    // place, which keeps the backing arrays alive as long as the tables; a Case assigned later
    // from a temporary list would point at dead values.
    struct Case {
        const char* format;
        std::initializer_list<game::FormatArg> values;
        const char* expected;
    };
    // A positive width pads on the left, a negative one on the right, and padding comes after the
    // number format: 3.14159 as F1 is 3.1, then filled to six characters. Rounding starts from the
    // shortest decimal text of the value. The float 1.15f is stored slightly below 1.15, so
    // rounding the stored value would give 1.1 instead of 1.2. In a pattern 0 forces a digit and #
    // drops an unneeded one.
    const Case cases[] = {
        {"[{0,5}|{1,-3}]", {"ab", "c"}, "[   ab|c  ]"},
        {"[{0,2}|{0,-1}]", {"long"}, "[long|long]"},  // a width below the length changes nothing
        {"{0 , 4}", {"a"}, "   a"},
        {"{0:F2}", {"text"}, "text"},  // a text ignores the format
        // The zoom labels and the frame-rate display.
        {"{0:0.#}x", {1.0f}, "1x"},
        {"{0:0.#}x", {1.5f}, "1.5x"},
        {"{0:0.#}x", {1.25f}, "1.3x"},  // halves away from zero
        {"{0:0.#}x", {1.15f}, "1.2x"},  // from the value as written, not its binary neighbour
        {"{0:0.#}", {0.04f}, "0"},
        {"{0:0.#}", {-0.04}, "0"},
        {"{0:F2} FPS", {59.996}, "60.00 FPS"},
        {"{0:F2} FPS", {12.5f}, "12.50 FPS"},
        {"{0:F2}", {2.675}, "2.68"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F0}", {-2.5}, "-3"},
        {"{0:F}", {1}, "1.00"},
        {"{0:F1}", {999.96}, "1000.0"},
        {"{0:D3}", {7}, "007"},
        {"{0:D}", {-42}, "-42"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:00.0}", {3.14159}, "03.1"},
        {"{0,6:F1}|{1,-6:0.#}|", {3.14159, 2.0}, "   3.1|2     |"},
        // Without a format: whole numbers as they are, others in their shortest exact form.
        {"{0} {1} {2} {3}", {42, 0.1, 1.1f, 1e20}, "42 0.1 1.1 1E+20"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.format, c.values), c.expected) << c.format;

    // A bad format throws and leaves the builder as it was.
    const Case bad[] = {
        {"{0,}", {"a"}, ""},     {"{0,x}", {"a"}, ""},      {"{0:N2}", {1.5}, ""}, {"{0:D}", {1.5}, ""},
        {"{0:F100}", {1.5}, ""}, {"{0:0,0}", {1.5}, ""},    {"{0:%}", {1.5}, ""},  {"{-1}", {"a"}, ""},
        {"{0:0.#", {1.5}, ""},   {"ok {0} {1}", {"a"}, ""}, {"ok }", {"a"}, ""},   {"{9999999}", {"a"}, ""},
    };
    // The expected column is empty because these rows must not yield text. The row with {0} and
    // {1} fails after a valid start, so a partly formatted line must not reach the builder either.
    for (const Case& c : bad) {
        std::string builder = "kept\n";
        EXPECT_THROW(StringBuilderExtensions::AppendLineFormat(builder, c.format, c.values),
                     std::invalid_argument)
            << c.format;
        EXPECT_EQ(builder, "kept\n") << c.format;
    }
}

struct Marker : engine::Behaviour {};

TEST(HierarchyHelpers, LookupsOverScenesAndParents) {
    test::TestWorld tw;
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Marker>();
    GameObject* mid = GameObject::Create("Mid", &root->transform());
    mid->AddComponent<Marker>();
    GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
    auto* leafMarker = leaf->AddComponent<Marker>();
    // Leaf counts as inactive too from here on, through its parent, so a search that skips
    // inactive objects must pass both Leaf and Mid before it finds Root.
    mid->SetActive(false);
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<Marker>();
    engine::DontDestroyOnLoad(kept);

    const auto all = HierarchyHelper::FindObjectsOfTypeAll<Marker>();
    ASSERT_EQ(all.size(), 3u) << "inactive ones in, the kept scene out";
    EXPECT_EQ(&all[0]->gameObject(), root);
    EXPECT_EQ(&all[2]->gameObject(), leaf);

    EXPECT_EQ(Extensions::GetComponentInParent<Marker>(*leafMarker, true), leafMarker);
    EXPECT_EQ(&Extensions::GetComponentInParentTopmost<Marker>(*leafMarker, true)->gameObject(), root);
    EXPECT_EQ(&Extensions::GetComponentInParent<Marker>(leaf->transform(), false)->gameObject(), root)
        << "without includeInactive only active objects count";

    TransformHelper::SetLayerR(root, 5);
    EXPECT_EQ(leaf->layer, 5);
    TransformHelper::SetLayerR(nullptr, 5);  // nothing to do

    {
        // The section switches the object off when it is built and on again when it is destroyed,
        // so the braces set how long Root stays inactive.
        Extensions::DeactivateSection section(*root);
        EXPECT_FALSE(root->activeSelf());
    }
    EXPECT_TRUE(root->activeSelf());
}

TEST(ConverterHelper, WorldToScreenPointMeasuresYFromTheTop) {
    test::TestWorld tw;
    engine::Screen::SetResolution(800, 600);
    auto* cam = GameObject::Create("Cam")->AddComponent<engine::Camera>();
    // This is the height of the upper view edge at distance 10 for a vertical field of view of 60
    // degrees, about 5.77. The camera keeps its defaults, so the number must follow if they
    // change. The point lands in the middle column, 400 of 800, and in row 0.
    const float top = 10.0f * std::tan(glm::radians(30.0f));
    const auto p = ConverterHelper::WorldToScreenPoint(*cam, {0, top, 10});
    EXPECT_NEAR(p.x, 400.0f, 1e-2f);
    EXPECT_NEAR(p.y, 0.0f, 1e-2f);

    engine::Material m;
    MaterialHelper::SetShaderKeywordEnabled(m, "_EMISSION", true);
    MaterialHelper::SetShaderKeywordEnabled(m, "_EMISSION", true);
    EXPECT_EQ(m.shaderKeywords().size(), 1u);
    MaterialHelper::SetShaderKeywordEnabled(m, "_EMISSION", false);
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

// Two routines share one wait instruction.
struct Waiter : engine::Behaviour {
    std::vector<std::string>* journal = nullptr;
    // The tag is taken by value so that the coroutine frame holds its own copy; a reference to the
    // caller's temporary string would dangle after the first suspension.
    engine::Routine WaitOneSecond(std::string tag) {
        co_await Wait::ForSeconds1;
        journal->push_back(tag + "@" + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine WaitPhysics() {
        co_await Wait::ForPhysicsStep;
        journal->push_back(std::string("physics inFixedStep=") +
                           (engine::World::Current().inFixedStep() ? "1" : "0"));
    }
};

// Both timed waits use the same object, so it must not hold a deadline of its own. Routine a
// starts at frame 0 and is due at 60, b starts at 30 and is due at 90; if b's start moved a shared
// deadline, a would be late. The physics wait also starts at 30 but ends before either.
TEST(Wait, SharedInstructionsServeEveryRoutine) {
    test::TestWorld tw;
    std::vector<std::string> journal;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->journal = &journal;
    w->StartCoroutine(w->WaitOneSecond("a"));
    tw.Frames(30);
    w->StartCoroutine(w->WaitOneSecond("b"));
    w->StartCoroutine(w->WaitPhysics());
    tw.Frames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"physics inFixedStep=1", "a@60", "b@90"}));
}

}  // namespace
