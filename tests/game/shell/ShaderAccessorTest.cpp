/*
 * Checks four helpers of the game's foundation code in a small test world: shader values shared
 * through locks, an object's active state following a renderer's visibility, bounding boxes of a
 * hierarchy and the center of an object. Values reach a renderer when a frame runs, so the
 * accessor tests set a value, step a frame and read the renderer's property block back. The
 * expected numbers of the animation assume steps of 1/60 second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/shell/foundation/ActiveStateSynchronizer.h"
#include "game/shell/foundation/BoundsHelper.h"
#include "game/shell/foundation/StandardShaderPropertyAccessor.h"
#include "game/shell/foundation/TransformHelper.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::Bounds;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Reads a value back the way rendering would get it, from the renderer's property block and not
// from the accessor, so it changes after a frame and not at SetValue.
float BlockFloat(const engine::Renderer& r, const char* name) {
    engine::MaterialPropertyBlock block;
    r.GetPropertyBlock(block);
    return block.GetFloat(name);
}
Color BlockColor(const engine::Renderer& r, const char* name) {
    engine::MaterialPropertyBlock block;
    r.GetPropertyBlock(block);
    return block.GetColor(name);
}

// An empty component: the locks identify their holder by the object, so a writer needs no
// behaviour of its own.
struct Writer : engine::Behaviour {};

// The world comes first because the objects below are created in it, and the renderer is added
// before the accessor that writes to it. The two writers sit on objects of their own and compete
// for the accessor's values.
struct AccessorFixture : ::testing::Test {
    test::TestWorld tw;
    GameObject* unit = GameObject::Create("Tank");
    engine::Renderer* renderer = unit->AddComponent<engine::Renderer>();
    StandardShaderPropertyAccessor* accessor = unit->AddComponent<StandardShaderPropertyAccessor>();
    Writer* fadeOut = GameObject::Create("FadeOut")->AddComponent<Writer>();
    Writer* tint = GameObject::Create("SlowTint")->AddComponent<Writer>();
};

TEST_F(AccessorFixture, WritesItsFourValuesIntoTheRendererAfterEveryFrame) {
    tw.Frame();
    EXPECT_EQ(BlockColor(*renderer, "_Color"), Color::white);
    EXPECT_EQ(BlockColor(*renderer, "_EmissionColor"), Color::white);
    EXPECT_EQ(BlockFloat(*renderer, "_EmissionMapIntensity"), 1.0f);
    EXPECT_EQ(BlockFloat(*renderer, "_SliceAmount"), 0.0f);
    EXPECT_TRUE(accessor->emissionMapIntensity().clamp());

    // A transient writer: lock, set, release in the same frame. The value stays afterwards.
    ASSERT_TRUE(accessor->color().RequestLock(tint));
    accessor->color().SetValue(tint, Color::cyan);
    accessor->color().ReleaseLock(tint);
    tw.Frame();
    EXPECT_EQ(BlockColor(*renderer, "_Color"), Color::cyan);

    // An owning writer shuts the transient one out.
    ASSERT_TRUE(accessor->sliceAmount().RequestLock(fadeOut));
    accessor->sliceAmount().SetValue(fadeOut, 0.3f);
    // While another writer holds the lock, both the request and the write return false, and the
    // 0.3 set by the holder is what the next frame shows.
    EXPECT_FALSE(accessor->sliceAmount().RequestLock(tint));
    EXPECT_FALSE(accessor->sliceAmount().SetValue(tint, 0.9f));
    tw.Frame();
    EXPECT_FLOAT_EQ(BlockFloat(*renderer, "_SliceAmount"), 0.3f);
}

// The curve rises from 0 to 1 over a period of one second, so the intensity equals the phase and
// can be computed from the number of frames.
TEST_F(AccessorFixture, AnimatorPulsesOnlyWhileNobodyHoldsTheIntensity) {
    auto* animator = unit->AddComponent<StandardShaderPropertyAccessorAnimator>();
    animator->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // A random starting phase would make the expected values below unpredictable.
    animator->_randomOffset = false;
    tw.Frames(15);  // started on frame 1: a quarter period later
    EXPECT_NEAR(BlockFloat(*renderer, "_EmissionMapIntensity"), 14.0f / 60.0f, 1e-4f);

    // A death fade-out takes the lock and keeps it: the pulsing stops.
    ASSERT_TRUE(accessor->emissionMapIntensity().RequestLock(fadeOut));
    accessor->emissionMapIntensity().SetValue(fadeOut, 0.9f);
    tw.Frames(10);
    EXPECT_FLOAT_EQ(BlockFloat(*renderer, "_EmissionMapIntensity"), 0.9f);
    accessor->emissionMapIntensity().ReleaseLock(fadeOut);
    tw.Frames(5);
    // The phase runs on while the lock is held: 15 + 10 + 5 = 30 frames less the starting one give
    // 29/60, not 19/60.
    EXPECT_NEAR(BlockFloat(*renderer, "_EmissionMapIntensity"), 29.0f / 60.0f, 1e-4f);

    // The phase wraps each period; a period of 0 holds the curve's end instead of dividing by 0.
    tw.Frames(45);
    // After 75 frames the phase is 74/60, which wraps to 14/60. The tolerance is wider here
    // because more steps have added up their rounding.
    EXPECT_NEAR(BlockFloat(*renderer, "_EmissionMapIntensity"), 14.0f / 60.0f, 1e-3f);
    animator->_duration = 0.0f;
    tw.Frame();
    EXPECT_FLOAT_EQ(BlockFloat(*renderer, "_EmissionMapIntensity"), 1.0f);
}

TEST(StandardShaderPropertyAccessor, WithoutARendererReportsAndDisablesItself) {
    test::TestWorld tw;
    tw.log().ExpectError("'_renderer' is not set");
    auto* accessor = GameObject::Create("Bare")->AddComponent<StandardShaderPropertyAccessor>();
    // Two frames with one error in total show that the component reports once and then stays off.
    tw.Frames(2);
    EXPECT_FALSE(accessor->enabled());
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 1);
}

TEST(ActiveStateSynchronizer, FollowsVisibilityAndKeepsAChangeForALateTarget) {
    test::TestWorld tw;
    GameObject::Create("Cam")->AddComponent<engine::Camera>();
    GameObject* beacon = GameObject::Create("Beacon");
    beacon->transform().SetPosition({0, 0, 10});
    beacon->AddComponent<engine::Renderer>();
    // Visibility is known after a frame has run, so this has to come before the synchronizer is
    // added; otherwise it would not start out as visible.
    tw.Frame();  // the renderer is seen
    GameObject* marker = GameObject::Create("Marker");
    marker->SetActive(false);

    // Enabled while visible, before a target: Activate is kept, then applied to the target.
    auto* sync = beacon->AddComponent<ActiveStateSynchronizer>();
    EXPECT_EQ(sync->postInitAction(), ActiveStateSynchronizer::PostInitAction::Activate);
    sync->SetTarget(marker->transform().gameObject().GetComponent<engine::Transform>());
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(sync->postInitAction(), ActiveStateSynchronizer::PostInitAction::None);

    // The camera stands at the origin and looks along +z, so z = -10 is behind it and z = 10 in
    // front.
    beacon->transform().SetPosition({0, 0, -10});
    tw.Frame();
    EXPECT_FALSE(marker->activeSelf()) << "invisible to every camera";
    beacon->transform().SetPosition({0, 0, 10});
    tw.Frame();
    EXPECT_TRUE(marker->activeSelf());

    // Disabled before a target is assigned: Deactivate is kept.
    GameObject* other = GameObject::Create("Other");
    auto* late = GameObject::Create("Late")->AddComponent<ActiveStateSynchronizer>();
    late->SetEnabled(false);
    EXPECT_EQ(late->postInitAction(), ActiveStateSynchronizer::PostInitAction::Deactivate);
    late->SetTarget(&other->transform());
    EXPECT_FALSE(other->activeSelf());
}

TEST(BoundsHelper, WorldAndLocalBoxesOfAHierarchy) {
    test::TestWorld tw;
    GameObject* root = GameObject::Create("Root");
    root->transform().SetPosition({3, 0, 0});
    // Without a renderer the result is a unit box around the root's position, so callers still get
    // a usable size.
    Bounds none = BoundsHelper::GetEncapsulatedBoundsWorldSpace(*root, true);
    EXPECT_EQ(none.center, Vector3(3, 0, 0));
    EXPECT_EQ(none.size(), Vector3(1.0f));

    auto* tiny = root->AddComponent<engine::Renderer>();
    tiny->SetLocalBounds(Bounds(Vector3(0.0f), Vector3(0.01f)));
    // Once renderers exist but all are too small to count, the result is an empty box at the
    // world's origin, not the unit box at the root.
    Bounds allTiny = BoundsHelper::GetEncapsulatedBoundsWorldSpace(*root, true);
    EXPECT_EQ(allTiny.center, Vector3(0.0f));
    EXPECT_EQ(allTiny.extents, Vector3(0.0f));

    GameObject* a = GameObject::Create("A", &root->transform());
    a->transform().SetLocalPosition({0, 0, 5});
    a->AddComponent<engine::Renderer>();
    GameObject* b = GameObject::Create("B", &root->transform());
    b->transform().SetLocalPosition({0, 0, -5});
    b->AddComponent<engine::Renderer>();
    b->SetActive(false);
    // The root is at x = 3 and the child at z = 5, so its unit box starts at (2.5, -0.5, 4.5). The
    // inactive child is left out, and the tiny renderer on the root adds nothing.
    Bounds active = BoundsHelper::GetEncapsulatedBoundsWorldSpace(*root, false);
    EXPECT_EQ(active.min(), Vector3(2.5f, -0.5f, 4.5f));
    // Including inactive children brings in the box around z = -5, which moves the minimum to
    // -5.5.
    Bounds all = BoundsHelper::GetEncapsulatedBoundsWorldSpace(*root, true);
    EXPECT_EQ(all.min(), Vector3(2.5f, -0.5f, -5.5f));
    EXPECT_EQ(all.max(), Vector3(3.5f, 0.5f, 5.5f));

    engine::Mesh big("Big", Bounds(Vector3(0, 2, 0), Vector3(1, 1, 1)));
    engine::Mesh small("Small", Bounds(Vector3(0, -9, 0), Vector3(0.3f)));  // extents 0.15: 0.0675 squared
    a->AddComponent<engine::MeshFilter>()->sharedMesh = &big;
    b->AddComponent<engine::MeshFilter>()->sharedMesh = &small;
    // The mesh boxes are joined as they are, without the children's offsets: the big one spans y
    // from 1.5 to 2.5 and raises the top to 2.5, while z stays at 0.5 although its object sits at
    // z = 5.
    Bounds local = BoundsHelper::GetEncapsulatedBoundsLocalSpace(*root, true);
    EXPECT_EQ(local.min(), Vector3(-0.5f, -0.5f, -0.5f)) << "the unit start box, small meshes skipped";
    EXPECT_EQ(local.max(), Vector3(0.5f, 2.5f, 0.5f));
}

TEST(TransformHelper, ObjectCenterPrefersRendererThenRigidBodyThenPosition) {
    test::TestWorld tw;
    GameObject* plain = GameObject::Create("Plain");
    plain->transform().SetPosition({1, 2, 3});
    EXPECT_EQ(TransformHelper::GetObjectCenter(plain->transform()), Vector3(1, 2, 3));

    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition({0, 0, 5});
    body->AddComponent<engine::Rigidbody>()->SetCenterOfMass({0, 1, 0});
    // The center of mass is given in the body's own space, so (0, 1, 0) at position (0, 0, 5)
    // gives (0, 1, 5) in the world.
    const Vector3 mass = TransformHelper::GetObjectCenter(body->transform());
    EXPECT_NEAR(mass.y, 1.0f, 1e-5f);
    EXPECT_NEAR(mass.z, 5.0f, 1e-5f);

    auto* r = body->AddComponent<engine::Renderer>();
    // The box's center is local as well: 2 in front of an object at z = 5 gives 7, which cannot be
    // confused with the body's 5.
    r->SetLocalBounds(Bounds(Vector3(0, 0, 2), Vector3(1.0f)));
    const Vector3 shown = TransformHelper::GetObjectCenter(body->transform());
    EXPECT_NEAR(shown.z, 7.0f, 1e-5f) << "a renderer wins";

    GameObject* child = GameObject::Create("Child", &plain->transform());
    child->AddComponent<engine::Renderer>();
    EXPECT_EQ(TransformHelper::GetObjectCenter(plain->transform()), Vector3(1, 2, 3))
        << "children are not consulted";
}

}  // namespace
