// A rectangle keeps the rectangles above it and takes its size and screen rectangle over them
// top down. Whatever changes under it, the floats must be the very ones a fresh level-by-level
// walk of the tree gives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The walk as it stands on paper: no kept lookups.
const RectTransform* ParentOf(const RectTransform& r) {
    // The search starts at the parent, so a rectangle is not its own parent, and objects without a
    // rectangle are stepped over: Bar under Plain under Panel gets Panel.
    for (const engine::Transform* p = r.transform().parent(); p; p = p->parent())
        if (const auto* rect = p->gameObject().GetComponent<RectTransform>()) return rect;
    return nullptr;
}

// Climbs to the topmost rectangle, then builds the size on the way back: parent size times the
// anchor span, plus sizeDelta. A parent 100 wide, anchors 0.1 to 0.9 and a sizeDelta of -13.3 give
// 66.7. The results are compared bit for bit, so regrouping this arithmetic could fail the test.
Vector2 FreshSize(const RectTransform& r) {
    const RectTransform* parent = ParentOf(r);
    if (parent) return FreshSize(*parent) * (r.anchorMax - r.anchorMin) + r.sizeDelta;
    // Only a rectangle with none above it asks for a canvas; under a screen canvas the screen
    // decides its size and its own sizeDelta is ignored.
    const auto* canvas = r.gameObject().GetComponent<engine::Canvas>();
    if (canvas && canvas->renderMode != engine::RenderMode::WorldSpace) {
        // A scale of zero or less counts as 1, which keeps the division below finite.
        const float scale = canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
        return Vector2(static_cast<float>(engine::Screen::width()),
                       static_cast<float>(engine::Screen::height())) /
               scale;
    }
    return r.sizeDelta;
}

// Without a parent the anchors add nothing, since they multiply a zero size, and offsetMin() alone
// is the corner.
Vector2 FreshMinCorner(const RectTransform& r) {
    const RectTransform* parent = ParentOf(r);
    return (parent ? FreshSize(*parent) : Vector2(0.0f)) * r.anchorMin + r.offsetMin();
}

engine::Rect FreshScreenRect(const RectTransform& r) {
    Vector2 corner(0.0f);
    const RectTransform* root = &r;
    // Each turn adds the corner of the current rectangle and then steps up, so the loop ends with
    // root at the topmost one and that one's own corner not yet added.
    for (const RectTransform* p = ParentOf(r); p; p = ParentOf(*root)) {
        corner += FreshMinCorner(*root);
        root = p;
    }
    float scale = 1.0f;
    const auto* canvas = root->gameObject().GetComponent<engine::Canvas>();
    if (canvas && canvas->renderMode != engine::RenderMode::WorldSpace) {
        if (canvas->scaleFactor > 0.0f) scale = canvas->scaleFactor;
    } else {
        // Under a screen canvas the topmost rectangle is the screen itself and starts at zero;
        // otherwise its own corner counts and the scale stays 1.
        corner += FreshMinCorner(*root);
    }
    const Vector2 pixels = FreshSize(r) * scale;
    return {corner.x * scale, corner.y * scale, pixels.x, pixels.y};
}

// Compares bits, not values: 0.0 and -0.0 differ here, and a NaN equals a NaN of the same bits.
bool Same(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectFresh(const std::vector<RectTransform*>& rects, const std::string& step) {
    for (const RectTransform* r : rects) {
        SCOPED_TRACE(step + ", " + r->gameObject().name);
        const Vector2 size = r->size(), fresh = FreshSize(*r);
        EXPECT_TRUE(Same(size.x, fresh.x) && Same(size.y, fresh.y))
            << size.x << " x " << size.y << " against " << fresh.x << " x " << fresh.y;
        const engine::Rect s = r->screenRect(), f = FreshScreenRect(*r);
        EXPECT_TRUE(Same(s.x, f.x) && Same(s.y, f.y) && Same(s.width, f.width) && Same(s.height, f.height))
            << s.x << ", " << s.y << ", " << s.width << " x " << s.height << " against " << f.x << ", " << f.y
            << ", " << f.width << " x " << f.height;
    }
}

RectTransform* Rect(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 sizeDelta, Vector2 position) {
    auto* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = sizeDelta;
    r->anchoredPosition = position;
    r->pivot = {0.3f, 0.7f};
    return r;
}

TEST(RectSizesKept, SizesAndScreenRectanglesStayTheFreshWalksOverEveryChange) {
    test::TestWorld tw;
    engine::Screen::SetResolution(1280, 720);
    RectTransform* root = Rect("Root", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* canvas = root->gameObject().AddComponent<engine::Canvas>();
    canvas->scaleFactor = 1.37f;
    RectTransform* other = Rect("Other", nullptr, {0, 0}, {1, 1}, {333.3f, 211.7f}, {7, 9});
    RectTransform* panel =
        Rect("Panel", &root->gameObject(), {0.1f, 0.2f}, {0.9f, 0.7f}, {-13.3f, 4.1f}, {3.3f, -1.9f});
    GameObject* plain = GameObject::Create("Plain", &panel->transform());  // no rectangle of its own
    RectTransform* bar = Rect("Bar", plain, {0.33f, 0}, {0.66f, 1}, {1.7f, -2.9f}, {0.1f, 0.2f});
    RectTransform* label = Rect("Label", &bar->gameObject(), {0, 0}, {1, 1}, {-0.3f, -0.7f}, {0.01f, 0.03f});
    // A chain longer than any kept path: its sizes are walked level by level.
    GameObject* deep = &label->gameObject();
    // Each is parented to the one before; only the last is checked, and its size depends on all of
    // them.
    for (int i = 0; i < 14; ++i)
        deep = &Rect("Deep", deep, {0.1f, 0.1f}, {0.95f, 0.9f}, {0.7f, 1.1f}, {1, 1})->gameObject();
    RectTransform* deepest = deep->GetComponent<RectTransform>();
    const std::vector<RectTransform*> rects = {root, other, panel, bar, label, deepest};
    RectTransform* between = nullptr;

    // The steps build on each other: each starts from the tree the one before left. The canvas and
    // the added rectangle are not touched again after the steps that destroy them, so a new step
    // that uses either belongs before that.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"as made", [] {}},
        {"an ancestor's size",
         [&] {
             panel->sizeDelta = {-21.1f, 8.9f};
         }},
        {"an ancestor's anchors",
         [&] {
             bar->anchorMax = {0.71f, 0.93f};
         }},
        {"the screen resized", [] { engine::Screen::SetResolution(1917, 1079); }},
        {"the canvas scaled", [&] { canvas->scaleFactor = 0.61f; }},
        {"a rectangle added between",
         [&] {
             // Bar's parent rectangle changes from Panel to this one, though neither Bar nor its
             // object was touched.
             between = plain->AddComponent<RectTransform>();
             between->anchorMin = {0.2f, 0.3f};
             between->sizeDelta = {41.3f, 17.9f};
         }},
        {"the one between destroyed", [&] { engine::DestroyImmediate(between); }},
        {"the middle moved to another root", [&] { plain->transform().SetParent(&other->transform()); }},
        {"and back", [&] { plain->transform().SetParent(&panel->transform()); }},
        {"moved and back within one look",
         [&] {
             // Nothing is read between the two moves, so the parent found afterwards is the same
             // as before them.
             plain->transform().SetParent(&other->transform());
             plain->transform().SetParent(&panel->transform());
         }},
        {"the root put under another rectangle", [&] { root->transform().SetParent(&other->transform()); }},
        {"the root a root again", [&] { root->transform().SetParent(nullptr); }},
        {"a world-space root", [&] { canvas->renderMode = engine::RenderMode::WorldSpace; }},
        {"the canvas destroyed", [&] { engine::DestroyImmediate(canvas); }},
        {"a new object elsewhere",
         [&] {
             Rect("Elsewhere", &other->gameObject(), {0, 0}, {1, 1}, {1, 1}, {0, 0});
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        // The first check reads straight after the change, before a frame has run; the second
        // repeats it once a frame has passed.
        ExpectFresh(rects, name);
        tw.Frame();
        ExpectFresh(rects, std::string(name) + ", a frame later");
    }
}

}  // namespace
