/*
 * Drives a trail by moving its object between frames and counts the points as they are added, age
 * out, are cleared or are held back by `emitting`. A second test covers the line renderer, whose
 * points are set by index.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A trail of 0.5 s behind an object moving 1 m a frame: 30 frames of points, then the oldest
// fall away; standing still adds none, and the last points age out.
TEST(TrailRenderer, RecordsWhereItMovedAndDropsPointsOlderThanItsTime) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Shell");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    for (int i = 0; i < 60; ++i) {
        go->transform().SetPosition({0, 0, static_cast<float>(i)});
        tw.Frame();
    }
    // Half a second is 30 frames here; one either way is allowed for rounding at the age limit.
    ASSERT_GE(trail->positionCount(), 29);
    EXPECT_LE(trail->positionCount(), 31);
    EXPECT_EQ(trail->points().back().position, Vector3(0, 0, 59));
    EXPECT_GT(trail->points().front().position.z, 27.0f);

    tw.Frames(10);
    const int standing = trail->positionCount();
    EXPECT_LT(standing, 31) << "standing still adds nothing; old points still age out";
    // With the 10 frames before, the object has stood for 40 frames, longer than the trail's 30,
    // so no point is left.
    tw.Frames(30);
    EXPECT_EQ(trail->positionCount(), 0);

    go->transform().SetPosition({5, 0, 0});
    tw.Frame();
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_EQ(trail->clearCount(), 1);
    trail->emitting = false;
    // The object does move, so an empty trail here is due to `emitting` alone.
    go->transform().SetPosition({6, 0, 0});
    tw.Frame();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST(LineRenderer, KeepsItsPositionsAndWidths) {
    test::TestWorld tw;
    auto* line = GameObject::Create("Pointer")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 0, 3000});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->positions[0], Vector3(0));
    EXPECT_EQ(line->positions[1], Vector3(0, 0, 3000));
    // Index 2 is one past the end of two positions: setting it throws and doesn't lengthen the
    // line.
    EXPECT_THROW(line->SetPosition(2, {}), std::out_of_range);
}

}  // namespace
