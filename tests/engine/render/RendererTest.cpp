#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

TEST(Renderer, WorldBoundsEncloseTheMeshPlacedByTheTransform) {
    test::TestWorld tw;
    Mesh cube("Cube", Bounds(Vector3(0.0f), Vector3(2.0f)));
    GameObject* go = GameObject::Create("Crate");
    go->AddComponent<MeshFilter>()->sharedMesh = &cube;
    auto* r = go->AddComponent<MeshRenderer>();
    go->transform().SetPosition({5, 0, 0});
    go->transform().SetRotation(Euler(0, 45, 0));
    go->transform().SetLocalScale({1, 2, 1});
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 5.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.extents.z, std::sqrt(2.0f), 1e-5f);

    go->GetComponent<MeshFilter>()->sharedMesh = nullptr;
    EXPECT_EQ(r->bounds().extents, Vector3(0.0f)) << "no mesh, no size";
}

TEST(Renderer, OwnMaterialCopiesLeaveTheSharedOneAlone) {
    test::TestWorld tw;
    Material shared("Hull");
    shared.SetColor("_Color", Color::white);
    auto* a = GameObject::Create("A")->AddComponent<Renderer>();
    auto* b = GameObject::Create("B")->AddComponent<Renderer>();
    a->SetSharedMaterial(&shared);
    b->SetSharedMaterial(&shared);
    Material* own = a->material();
    ASSERT_NE(own, &shared);
    own->SetColor("_Color", Color::red);
    EXPECT_EQ(shared.GetColor("_Color"), Color::white);
    EXPECT_EQ(a->sharedMaterial(), own) << "the renderer now draws its copy";
    EXPECT_EQ(b->sharedMaterial(), &shared);
    EXPECT_EQ(a->material(), own) << "made once";

    MaterialPropertyBlock block;
    block.SetFloat("_SliceAmount", 0.5f);
    b->SetPropertyBlock(block);
    block.Clear();
    MaterialPropertyBlock read;
    b->GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat("_SliceAmount"), 0.5f) << "the renderer keeps its own copy of the values";
}

struct VisibilityProbe : Behaviour {
    std::vector<std::string> calls;
    void OnBecameVisible() override { calls.push_back("visible"); }
    void OnBecameInvisible() override { calls.push_back("invisible"); }
};

TEST(Renderer, VisibilityFollowsTheCamerasAndRaisesCallbacksOnChange) {
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Target");
    auto* r = go->AddComponent<Renderer>();
    auto* probe = go->AddComponent<VisibilityProbe>();
    go->transform().SetPosition({0, 0, 10});
    tw.Frame();
    EXPECT_FALSE(r->isVisible()) << "no camera";

    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    tw.Frame();
    EXPECT_TRUE(r->isVisible());
    tw.Frame();  // no change, no call

    go->transform().SetPosition({0, 0, -10});  // behind the camera
    tw.Frame();
    EXPECT_FALSE(r->isVisible());
    go->transform().SetPosition({30, 0, 10});  // far outside the side of the view
    tw.Frame();
    EXPECT_FALSE(r->isVisible());
    go->transform().SetPosition({5, 0, 10});  // inside a 60 degree, 16:9 view
    tw.Frame();
    EXPECT_TRUE(r->isVisible());

    go->layer = 4;
    cam->cullingMask = ~(1 << 4);
    tw.Frame();
    EXPECT_FALSE(r->isVisible());
    cam->cullingMask = -1;
    tw.Frame();
    r->SetEnabled(false);
    tw.Frame();
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"visible", "invisible", "visible", "invisible",
                                                      "visible", "invisible"}));
    engine::Destroy(go);
    tw.Frame();
}

}  // namespace
