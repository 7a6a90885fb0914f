/*
 * Checks two components that move a texture across a surface by writing offset and tiling to the
 * renderer's own material. The fixture builds an inactive cube in view of a camera; each test adds
 * its animator, sets it up, activates the cube and steps the clock by hand. One animator plays a
 * timed run that depends on when it was restarted, the other follows the game time and depends on
 * whether the cube is seen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/fx/TextureAnimators.h"
#include "tests/support/TestWorld.h"

using namespace game;
using engine::GameObject;
using engine::Vector2;

namespace {

/// A textured cube 10 m in front of a camera.
struct Animated : ::testing::Test {
    test::TestWorld tw;
    std::unique_ptr<engine::Mesh> cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    engine::Material material{"Strip"};
    GameObject* object = nullptr;
    engine::MeshRenderer* renderer = nullptr;

    Animated() {
        GameObject::Create("Camera")->AddComponent<engine::Camera>();
        object = GameObject::Create("Strip");
        // Kept inactive so that each test can add and set up its animator before anything wakes.
        // The camera stays at the origin and looks along +Z, so z = 10 is in view and z = -10 is
        // behind it.
        object->SetActive(false);
        object->transform().SetPosition({0, 0, 10});
        object->AddComponent<engine::MeshFilter>()->sharedMesh = cube.get();
        renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(&material);
    }
    // What the renderer really draws with, and where the animators write. The fixture's `material`
    // is the shared original, which must keep its values.
    engine::Material& drawn() { return *renderer->material(); }
};

TEST_F(Animated, TheGeneralAnimatorPlaysOnceFromItsRestart) {
    auto* animator = object->AddComponent<TextureGeneralAnimator>();
    animator->_textureAnimations[0]._offsetFrom = {0, 0};
    animator->_textureAnimations[0]._offsetTo = {2, -4};
    animator->_textureAnimations[0]._animateTiling = true;
    animator->_textureAnimations[0]._tilingFrom = {1, 1};
    animator->_textureAnimations[0]._tilingTo = {3, 1};
    animator->SetDeactivateOnFinished(true);
    object->SetActive(true);

    // A restart at game time 0 plays but does not count as running.
    animator->Restart();
    EXPECT_FALSE(animator->isRunning());
    tw.Frames(40, 0.25);  // to game time 10 (frames are held to a third of a second); done long ago
    EXPECT_FALSE(object->activeSelf());

    // The numbers below count from this moment: 40 frames of 0.25 make 10 seconds. If the clock
    // were elsewhere, the later failures would mislead, so the test ends here.
    ASSERT_NEAR(engine::Time::time(), 10.0f, 1e-4f);
    animator->Restart();  // at 10: activates its object
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(animator->isRunning());
    // The restart writes the starting values itself, before a frame has run.
    EXPECT_EQ(drawn().mainTextureOffset, Vector2(0, 0));
    tw.Frames(2, 0.25);
    EXPECT_TRUE(animator->isRunning());
    EXPECT_NEAR(engine::Time::time(), 10.5f, 1e-4f);
    // Half a second into a run of one second, each value is half-way: the offset goes from 0 to 2
    // and -4 and stands at 1 and -2, and the tiling goes from 1 to 3 and stands at 2.
    EXPECT_NEAR(drawn().mainTextureOffset.x, 1.0f, 1e-4f) << "the curve at 0.5";
    EXPECT_NEAR(drawn().mainTextureOffset.y, -2.0f, 1e-4f);
    EXPECT_NEAR(drawn().mainTextureScale.x, 2.0f, 1e-4f);
    EXPECT_EQ(material.mainTextureOffset, Vector2(0, 0)) << "its own copy, not the shared one";
    tw.Frames(2, 0.25);
    EXPECT_FALSE(animator->isRunning());
    EXPECT_EQ(drawn().mainTextureOffset, Vector2(2, -4));
    EXPECT_FALSE(object->activeSelf()) << "deactivated on finishing";

    // No frame runs between the restart and the stop, so the offset written by the restart is the
    // one that must remain.
    object->SetActive(true);
    animator->Restart();
    animator->Stop();
    tw.Frames(2, 0.25);
    EXPECT_FALSE(animator->isRunning());
    EXPECT_EQ(drawn().mainTextureOffset, Vector2(0, 0)) << "stands where it stopped";
}

TEST_F(Animated, TheOffsetAnimatorScrollsWithGameTimeOnlyWhileSeen) {
    material.mainTextureOffset = {0.0f, 0.25f};
    auto* scroller = object->AddComponent<TextureOffsetAnimator>();
    scroller->scrollSpeed = {-5.0f, 0.0f};
    object->SetActive(true);
    tw.Frames(10, 0.1);
    const float t = engine::Time::time();
    // The offset is worked out from the time itself, without wrapping into 0..1: after 10 frames
    // of 0.1 it is about -5.
    EXPECT_NEAR(drawn().mainTextureOffset.x, -5.0f * t, 1e-4f);
    EXPECT_EQ(drawn().mainTextureOffset.y, 0.25f) << "a still axis keeps its offset";

    // Out of the camera's view it stands still, and scrolls on when seen again.
    object->transform().SetPosition({0, 0, -10});
    // Gives the move time to show in the renderer's visibility before the resting offset is read.
    tw.Frames(2, 0.1);
    const float hidden = drawn().mainTextureOffset.x;
    tw.Frames(5, 0.1);
    EXPECT_EQ(drawn().mainTextureOffset.x, hidden);
    object->transform().SetPosition({0, 0, 10});
    tw.Frames(2, 0.1);
    // It does not go on from where it stood. The offset jumps to what the clock asks, about -9.5
    // at 1.9 seconds, as if the cube had been seen all along.
    EXPECT_NEAR(drawn().mainTextureOffset.x, -5.0f * engine::Time::time(), 1e-4f);
}

}  // namespace
