/*
 * Checks three things renderers keep: world bounds, materials with property blocks, and
 * visibility. Each test builds a fresh `TestWorld`, places objects, and calls `Frame()` wherever
 * the render pass has to see a change. Bounds are compared to the bit with a box that
 * `CornerByCorner` builds from the same mesh bounds and matrix, both straight after a change and
 * after a frame. The visibility tests put a `VisibilityProbe` beside the renderer and compare
 * `isVisible` with the order and number of hook calls. The two table tests differ: one piles its
 * changes up on one hierarchy, the other starts each case from a new scene.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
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
    // The second argument of `Bounds` is the full size, so this cube has extents of 1. Turned 45
    // degrees about y, its x extent becomes cos 45 + sin 45 = 1.4142, the square root of 2, and z
    // likewise. The scale of 2 on y is untouched by that turn and gives 2.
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

    // The filter stays but holds no mesh. No frame runs in between, so `bounds()` itself has to
    // notice the change.
    go->GetComponent<MeshFilter>()->sharedMesh = nullptr;
    EXPECT_EQ(r->bounds().extents, Vector3(0.0f)) << "no mesh, no size";
}

// The world box as each corner placed by the whole matrix gives it, taken in corner order: what
// the kept bounds must equal to the bit, since game code (targeting, screen markers) reads them.
Bounds CornerByCorner(const Bounds& local, const Matrix4x4& m) {
    Bounds world;
    // The low three bits of `i` choose the side on x, y and z: 5 is binary 101, which gives +x,
    // -y, +z. Rounding can depend on the order in which the points are added, so the loop must
    // keep this order for the bitwise comparison to mean anything.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(local.center.x + ((i & 1) ? local.extents.x : -local.extents.x),
                             local.center.y + ((i & 2) ? local.extents.y : -local.extents.y),
                             local.center.z + ((i & 4) ? local.extents.z : -local.extents.z));
        const Vector3 p(m * Vector4(corner, 1.0f));
        // The first corner seeds a box of no size. Growing a default `Bounds` instead would also
        // take in whatever point that default stands at.
        if (i == 0)
            world = Bounds(p, Vector3(0.0f));
        else
            world.Encapsulate(p);
    }
    return world;
}

// Comparing the bits is stricter than comparing floats: 0.0 and -0.0 are equal as floats but
// differ here, and no rounding tolerance is allowed. The values are printed as floats, so a
// failure in the last bit may show two numbers that look the same.
void ExpectSameBits(const Bounds& actual, const Bounds& expected) {
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(std::bit_cast<uint32_t>(actual.center[k]), std::bit_cast<uint32_t>(expected.center[k]))
            << "centre " << k << ": " << actual.center[k] << " vs " << expected.center[k];
        EXPECT_EQ(std::bit_cast<uint32_t>(actual.extents[k]), std::bit_cast<uint32_t>(expected.extents[k]))
            << "extents " << k << ": " << actual.extents[k] << " vs " << expected.extents[k];
    }
}

// The changes add up: each one acts on the hierarchy as the earlier ones left it, so the mesh
// grows while the turret is already mirrored under a turned and unevenly scaled body. Reordering
// the table therefore changes the matrices being tested. The uneven numbers make rounding
// differences likely to show.
TEST(Renderer, KeptWorldBoundsAreTheCornerByCornerBoxAndFollowEveryChange) {
    test::TestWorld tw;
    Mesh hull("Hull", Bounds(Vector3(0.3f, -0.7f, 1.1f), Vector3(2.2f, 0.9f, 4.7f)));
    GameObject* root = GameObject::Create("Car");
    GameObject* body = GameObject::Create("Body", &root->transform());
    GameObject* part = GameObject::Create("Turret", &body->transform());
    part->AddComponent<MeshFilter>()->sharedMesh = &hull;
    auto* r = part->AddComponent<MeshRenderer>();
    // `apply` is a plain function pointer, so the lambdas can't capture. All they work on comes in
    // as arguments.
    struct Change {
        const char* name;
        void (*apply)(GameObject* root, GameObject* body, GameObject* part, Mesh& hull);
    };
    const Change changes[] = {
        {"as made", [](GameObject*, GameObject*, GameObject*, Mesh&) {}},
        {"the root moved far out",
         [](GameObject* root, GameObject*, GameObject*, Mesh&) {
             root->transform().SetPosition({1234.567f, -89.01f, 4321.5f});
         }},
        {"the root turned", [](GameObject* root, GameObject*, GameObject*,
                               Mesh&) { root->transform().SetRotation(Euler(13.0f, 251.0f, -7.5f)); }},
        {"the middle scaled unevenly and turned",
         [](GameObject*, GameObject* body, GameObject*, Mesh&) {
             body->transform().SetLocalScale({1.5f, 0.25f, 3.0f});
             body->transform().SetLocalRotation(Euler(31.0f, 17.0f, 59.0f));
         }},
        {"the part mirrored and moved",
         [](GameObject*, GameObject*, GameObject* part, Mesh&) {
             part->transform().SetLocalScale({-1.0f, 2.0f, 0.5f});
             part->transform().SetLocalPosition({0.1f, 0.2f, -0.3f});
         }},
        {"the mesh grew",
         [](GameObject*, GameObject*, GameObject*, Mesh& hull) {
             // This writes a field of the mesh and touches no transform or renderer, so bounds
             // kept by transform changes alone would go stale here.
             hull.bounds = Bounds(Vector3(-0.1f, 0.0f, 0.4f), Vector3(9.0f, 1.5f, 0.01f));
         }},
        {"the part went under the root directly",
         [](GameObject* root, GameObject*, GameObject* part, Mesh&) {
             part->transform().SetParent(&root->transform(), true);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply(root, body, part, hull);
        // The matrix is read after the change, and the same `m` serves all three comparisons. The
        // first asks for bounds before any frame has run, when values kept by the previous round's
        // pass are out of date.
        const Matrix4x4 m = part->transform().localToWorldMatrix();
        ExpectSameBits(r->bounds(), CornerByCorner(hull.bounds, m));
        ExpectSameBits(r->BoundsUnder(m), CornerByCorner(hull.bounds, m));
        tw.Frame();  // the render pass keeps them
        ExpectSameBits(r->bounds(), CornerByCorner(hull.bounds, m));
    }
}

// `material()` gives the renderer a copy of its own on the first call and the same copy after
// that, while `sharedMaterial()` returns whatever the renderer draws at present. Recolouring
// through `a` must therefore not reach `b`, which still points at the shared material.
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
    // Clearing the caller's block before reading back tells a stored copy from a stored reference:
    // with a reference, 0.5 would be gone.
    block.Clear();
    MaterialPropertyBlock read;
    b->GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat("_SliceAmount"), 0.5f) << "the renderer keeps its own copy of the values";
}

// Records the hooks in the order they arrive, so a missing, repeated or swapped call shows up as a
// different list.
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
    // The first frame without a camera leaves the renderer unseen and raises no hook, since it was
    // not seen before either. The expected list at the end accordingly begins with "visible".
    EXPECT_FALSE(r->isVisible()) << "no camera";

    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    tw.Frame();
    EXPECT_TRUE(r->isVisible());
    tw.Frame();  // no change, no call

    go->transform().SetPosition({0, 0, -10});  // behind the camera
    tw.Frame();
    EXPECT_FALSE(r->isVisible());
    // At depth 10 a 60 degree view reaches 10 * tan 30 = 5.77 up and, at 16:9, 10.26 to the side,
    // so x = 30 is out and x = 5 is in. Going from behind the camera to its side is unseen to
    // unseen and must add no call.
    go->transform().SetPosition({30, 0, 10});  // far outside the side of the view
    tw.Frame();
    EXPECT_FALSE(r->isVisible());
    go->transform().SetPosition({5, 0, 10});  // inside a 60 degree, 16:9 view
    tw.Frame();
    EXPECT_TRUE(r->isVisible());

    go->layer = 4;
    // The mask holds one bit for each layer, and this clears bit 4, the layer the object was just
    // given. The -1 below sets every bit again.
    cam->cullingMask = ~(1 << 4);
    tw.Frame();
    EXPECT_FALSE(r->isVisible());
    cam->cullingMask = -1;
    tw.Frame();
    r->SetEnabled(false);
    tw.Frame();
    EXPECT_FALSE(r->isVisible());
    // The six calls are: camera added, moved behind, moved back to x = 5, masked out, unmasked,
    // switched off. The frames that changed nothing left no entry.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"visible", "invisible", "visible", "invisible",
                                                      "visible", "invisible"}));
    engine::Destroy(go);
    tw.Frame();
}

// The render pass keeps what it settled for a renderer that did not move under cameras that did
// not change: each change below must still reach `isVisible` and the hooks on the next frame.
TEST(Renderer, VisibilityFollowsEveryChangeOfWhatTheCamerasSee) {
    struct Scene {
        GameObject* holder;  // the renderer's parent, 2 m in front of the camera
        GameObject* go;      // 8 m further on, with a 1 m cube
        Camera* cam;
        Mesh* small;
        Mesh* large;  // 100 m: reaches into the view from 40 m aside
    };
    // `prepare` sets the scene up before the frames that settle it, and `apply` makes the one
    // change under test. `seenBefore` is the visibility expected between the two, and the change
    // must flip it.
    struct Case {
        const char* change;
        bool seenBefore;
        void (*prepare)(Scene&);
        void (*apply)(Scene&);
    };
    auto none = [](Scene&) {};
    // 40 m aside at depth 10 is beyond the 10.26 m half width of the view, so the 1 m cube is
    // unseen.
    auto aside = [](Scene& s) { s.go->transform().SetLocalPosition({40, 0, 8}); };
    // The 100 m cube at x = 40 spans -10 to 90 and so crosses the camera's axis. This scene starts
    // visible although the object's centre lies outside the view.
    auto largeAside = [](Scene& s) {
        s.go->transform().SetLocalPosition({40, 0, 8});
        s.go->GetComponent<MeshFilter>()->sharedMesh = s.large;
    };
    // Without a filter the renderer has no mesh to give it size, so it starts unseen at the side.
    auto noFilterAside = [](Scene& s) {
        s.go->transform().SetLocalPosition({40, 0, 8});
        engine::DestroyImmediate(s.go->GetComponent<MeshFilter>());
    };
    // Positions follow from the holder at z = 2 and the object 8 m on. Turning the holder puts the
    // object at 2 - 8 = -6, behind the camera. Scaling the holder by 200 puts it at 2 + 1600 =
    // 1602 with its near face at 1502. A field of view of 170 degrees reaches 10 * tan 85 = 114 m
    // at depth 10, which takes in x = 40.
    const Case cases[] = {
        {"the renderer moved", true, none,
         [](Scene& s) {
             s.go->transform().SetLocalPosition({40, 0, 8});
         }},
        {"its parent moved", true, none,
         [](Scene& s) {
             s.holder->transform().SetPosition({40, 0, 2});
         }},
        {"its parent turned", true, none,
         [](Scene& s) { s.holder->transform().SetRotation(Euler(0, 180, 0)); }},
        {"it went under a parent behind the camera", true, none,
         [](Scene& s) {
             GameObject* far = GameObject::Create("Far");
             far->transform().SetPosition({0, 0, -50});
             // With `false` the local position stays (0, 0, 8), so the object lands at z = -42,
             // behind the camera. Keeping its world position would leave it in view and change
             // nothing.
             s.go->transform().SetParent(&far->transform(), false);
         }},
        {"the camera moved", true, none,
         [](Scene& s) {
             s.cam->transform().SetPosition({0, 0, 80});
         }},
        {"the camera turned", true, none, [](Scene& s) { s.cam->transform().SetRotation(Euler(0, 180, 0)); }},
        {"the camera's far plane came close", true, none, [](Scene& s) { s.cam->farClipPlane = 2.0f; }},
        {"the camera's mask left the layer out", true, none, [](Scene& s) { s.cam->cullingMask = ~1; }},
        {"the layer left the camera's mask", true, none,
         [](Scene& s) { s.go->layer = 3, s.cam->cullingMask = 1; }},
        {"the camera was switched off", true, none, [](Scene& s) { s.cam->SetEnabled(false); }},
        {"the renderer was switched off", true, none,
         [](Scene& s) { s.go->GetComponent<MeshRenderer>()->SetEnabled(false); }},
        {"the view widened", false, aside, [](Scene& s) { s.cam->fieldOfView = 170.0f; }},
        {"the renderer was scaled up", false, aside,
         [](Scene& s) { s.go->transform().SetLocalScale(Vector3(100.0f)); }},
        {"its parent was scaled up, carrying it past the far plane", true, none,
         [](Scene& s) { s.holder->transform().SetLocalScale(Vector3(200.0f)); }},
        {"the mesh was swapped for a larger one", false, aside,
         [](Scene& s) { s.go->GetComponent<MeshFilter>()->sharedMesh = s.large; }},
        {"the mesh grew", false, aside,
         [](Scene& s) { s.small->bounds = Bounds(Vector3(0.0f), Vector3(100.0f)); }},
        {"a filter came", false, noFilterAside,
         [](Scene& s) { s.go->AddComponent<MeshFilter>()->sharedMesh = s.large; }},
        {"the filter went", true, largeAside,
         [](Scene& s) { engine::DestroyImmediate(s.go->GetComponent<MeshFilter>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A new world for each case keeps one change from hiding or causing the next.
        test::TestWorld tw;
        Mesh small("Small", Bounds(Vector3(0.0f), Vector3(1.0f)));
        Mesh large("Large", Bounds(Vector3(0.0f), Vector3(100.0f)));
        // `go` and `cam` are null until the lines below fill them, so `prepare` and `apply` must
        // come after those lines.
        Scene s{GameObject::Create("Holder"), nullptr, nullptr, &small, &large};
        s.holder->transform().SetPosition({0, 0, 2});
        s.go = GameObject::Create("Target", &s.holder->transform());
        s.go->transform().SetLocalPosition({0, 0, 8});
        s.go->AddComponent<MeshFilter>()->sharedMesh = &small;
        auto* r = s.go->AddComponent<MeshRenderer>();
        auto* probe = s.go->AddComponent<VisibilityProbe>();
        s.cam = GameObject::Create("Cam")->AddComponent<Camera>();
        c.prepare(s);
        // Several frames without a change let the render pass settle on a kept result, so the
        // change has something stale to overturn.
        tw.Frames(3);
        ASSERT_EQ(r->isVisible(), c.seenBefore);
        c.apply(s);
        tw.Frame();
        EXPECT_NE(r->isVisible(), c.seenBefore);
        tw.Frame();
        // A scene seen at first records "visible" and then "invisible", while one unseen at first
        // records just "visible". The extra frame before this check would expose a hook repeated
        // without a change.
        EXPECT_EQ(probe->calls.size(), c.seenBefore ? 2u : 1u) << "one call for each change";
        EXPECT_EQ(probe->calls.back(), c.seenBefore ? "invisible" : "visible");
    }
}

}  // namespace
