/*
 * Checks the layout arithmetic of rectangles against numbers worked out by hand: size and corner
 * in a parent, the rectangle on the screen in pixels, and whether a point falls in it. Each test
 * makes its world first, builds a small tree of objects, sets their rectangles and canvases and
 * reads the result at once. No frame is run in between, so a change to a field, the tree, a canvas
 * or the screen has to show at the very next read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

void ExpectVec(Vector2 actual, Vector2 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(RectTransform, AStretchedChildOfARootCanvasCoversTheScreenInCanvasUnits) {
    test::TestWorld tw;
    engine::Screen::SetResolution(1280, 720);
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<RectTransform>();
    GameObject* image = GameObject::Create("Image", &root->transform());
    auto* rect = image->AddComponent<RectTransform>();
    rect->Stretch();
    ExpectVec(rect->size(), {1280, 720});
    ExpectVec(rect->minCorner(), {0, 0});

    canvas->scaleFactor = 2.0f;
    ExpectVec(rect->size(), {640, 360});

    // A fixed-size box anchored at the parent's centre, pivot at its lower left.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0, 0};
    rect->anchoredPosition = {10, 20};
    rect->sizeDelta = {100, 50};
    ExpectVec(rect->size(), {100, 50});
    // With both anchors at the centre the span is zero and the size is sizeDelta alone. The centre
    // of 640 x 360 is (320, 180); a pivot at the lower left puts that corner at the position, (320
    // + 10, 180 + 20).
    ExpectVec(rect->minCorner(), {330, 200});
}

TEST(RectTransform, TheScreenRectangleAddsTheCornersUpToTheCanvasInPixels) {
    test::TestWorld tw;
    engine::Screen::SetResolution(1280, 720);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>()->scaleFactor = 2.0f;  // 640 x 360 canvas units
    root->AddComponent<RectTransform>();
    GameObject* panel = GameObject::Create("Panel", &root->transform());
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->anchorMin = panelRect->anchorMax = {0, 0};
    panelRect->pivot = {0, 0};
    panelRect->anchoredPosition = {100, 50};
    panelRect->sizeDelta = {200, 100};
    GameObject* cross = GameObject::Create("Crosshair", &panel->transform());
    auto* crossRect = cross->AddComponent<RectTransform>();  // centred, 100 x 100, pivot in the middle
    crossRect->anchoredPosition = {10, 0};

    const engine::Rect r = crossRect->screenRect();
    // In x, the panel's corner 100, half its width 100 and the offset 10, less half the
    // crosshair's own width 50, make 160 units or 320 pixels. In y, 50 + 50 - 50 is 50 units or
    // 100 pixels. The centre lies half of 200 further on, at (420, 200).
    ExpectVec(r.min(), {(100 + 100 + 10 - 50) * 2.0f, (50 + 50 - 50) * 2.0f});
    ExpectVec(r.size(), {200, 200});
    ExpectVec(r.center(), {420, 200});
    ExpectVec(root->GetComponent<RectTransform>()->screenRect().size(), {1280, 720});
}

// A screen point is inside the rectangle it falls on, edges included, under a screen-space
// canvas; a world-space canvas's rectangle is not projected and holds none.
TEST(RectTransform, AScreenPointIsInsideTheRectangleItFallsOnUnderAScreenSpaceCanvas) {
    test::TestWorld tw;
    engine::Screen::SetResolution(1280, 720);
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<RectTransform>();
    GameObject* area = GameObject::Create("Area", &root->transform());
    auto* rect = area->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {200, 100};  // centred: x 540..740, y 310..410
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The second point is the lower left corner exactly; the last two lie one pixel outside, left
    // of 540 and above 410.
    for (const Case c :
         {Case{{640, 360}, true}, Case{{540, 310}, true}, Case{{539, 360}, false}, Case{{640, 411}, false}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(rect->ContainsScreenPoint(c.point), c.inside);
    }
    canvas->scaleFactor = 2.0f;  // twice the pixels: x 440..840
    EXPECT_TRUE(rect->ContainsScreenPoint({450, 360}));
    canvas->renderMode = engine::RenderMode::WorldSpace;
    // The same centre point that was inside above, so only the render mode can turn it away.
    EXPECT_FALSE(rect->ContainsScreenPoint({640, 360}));
}

TEST(RectTransform, OffsetsAndAnchoredPositionDescribeTheSameEdges) {
    test::TestWorld tw;
    auto* rect = GameObject::Create("R")->AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.25f, 0.5f};
    // The two setters work out sizeDelta and anchoredPosition between them: the size is max minus
    // min, -30 - 10 = -40 and -40 - 20 = -60, and the position is min plus pivot times size, (0,
    // -10). Setting the max must leave the min edge where it was.
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    ExpectVec(rect->offsetMin(), {10, 20});
    ExpectVec(rect->offsetMax(), {-30, -40});
    ExpectVec(rect->sizeDelta, {-40, -60});
    ExpectVec(rect->anchoredPosition, {10 + 0.25f * -40, 20 + 0.5f * -60});
}

// A rectangle keeps the rectangle and canvas it found above it between calls: every change of
// the tree under it must still be followed.
TEST(RectTransform, TheParentRectangleFollowsTheTreeAsItChanges) {
    test::TestWorld tw;
    engine::Screen::SetResolution(1280, 720);
    GameObject* a = GameObject::Create("A");
    a->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    GameObject* b = GameObject::Create("B");
    b->AddComponent<RectTransform>()->sizeDelta = {300, 300};
    GameObject* mid = GameObject::Create("Mid", &a->transform());  // no rectangle of its own
    GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
    auto* rect = leaf->AddComponent<RectTransform>();
    rect->Stretch();
    // Each check also makes the rectangle look up its parent, so the next change meets a lookup
    // already kept rather than a first one.
    ExpectVec(rect->size(), {100, 100});

    auto* midRect = mid->AddComponent<RectTransform>();
    midRect->sizeDelta = {40, 40};
    ExpectVec(rect->size(), {40, 40}, "a rectangle added between");
    engine::DestroyImmediate(midRect);
    ExpectVec(rect->size(), {100, 100}, "and destroyed");

    mid->transform().SetParent(&b->transform());
    ExpectVec(rect->size(), {300, 300}, "an object between moved to another parent");
    leaf->transform().SetParent(&a->transform());
    ExpectVec(rect->size(), {100, 100}, "the rectangle moved itself");

    // A's 100 x 100 no longer counts: as the topmost rectangle with a screen canvas it takes the
    // screen's size.
    auto* canvas = a->AddComponent<engine::Canvas>();
    ExpectVec(rect->size(), {1280, 720}, "the root became a canvas: the screen");
    engine::Screen::SetResolution(640, 480);
    ExpectVec(rect->size(), {640, 480}, "the screen resized");
    engine::DestroyImmediate(canvas);
    ExpectVec(rect->size(), {100, 100}, "the canvas destroyed");

    GameObject* top = GameObject::Create("Top");
    top->AddComponent<RectTransform>()->sizeDelta = {500, 500};
    a->transform().SetParent(&top->transform());
    ExpectVec(rect->size(), {100, 100}, "A's own size still holds under a new root");
    // Until here A's anchors lay on one point, so its size did not depend on the parent;
    // stretched, it passes Top's 500 x 500 down to the leaf.
    a->GetComponent<RectTransform>()->Stretch();
    ExpectVec(rect->size(), {500, 500});
}

TEST(RectTransform, ADeepRectangleFollowsAMoveFarAboveIt) {
    test::TestWorld tw;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    GameObject* b = GameObject::Create("B");
    b->AddComponent<RectTransform>()->sizeDelta = {300, 300};
    // Twenty plain objects between the rectangle and its parent rectangle.
    GameObject* top = GameObject::Create("Level0", &a->transform());
    GameObject* below = top;
    for (int i = 1; i < 20; ++i) below = GameObject::Create("Level" + std::to_string(i), &below->transform());
    auto* rect = GameObject::Create("Leaf", &below->transform())->AddComponent<RectTransform>();
    rect->Stretch();
    ExpectVec(rect->size(), {100, 100});
    // Moves the far end of the chain; no object near the leaf changes.
    top->transform().SetParent(&b->transform());
    ExpectVec(rect->size(), {300, 300}, "the top of the chain moved under B");
}

}  // namespace
