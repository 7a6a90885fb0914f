/*
 * Checks how layout groups place and size their children, how a fitter sizes a group to its
 * content, and when the layout pass does work at all. The Group fixture builds a canvas with one
 * layout group; Make has to come before Child, which parents to the group. Settings and children
 * are put in place first, then a frame or a forced rebuild runs the layout, and only then are
 * rectangles read. The last test builds its own row and watches the counter of laid-out roots to
 * tell a needed pass from an idle one.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct Group {
    // Members are initialised in declaration order, so the world exists before the next line
    // creates the canvas object.
    test::TestWorld tw;
    GameObject* canvas = GameObject::Create("Canvas");
    LayoutGroup* group = nullptr;
    RectTransform* rect = nullptr;
    // The type argument picks the group class, and the common settings are then reached through
    // the LayoutGroup pointer. group and rect are null until this has run.
    template <typename G>
    void Make(Vector2 size) {
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* go = GameObject::Create("Group", &canvas->transform());
        rect = go->AddComponent<RectTransform>();
        rect->sizeDelta = size;
        group = go->AddComponent<G>();
    }
    // Puts the same three numbers on both axes, so one helper serves rows and columns. size shows
    // in the result only when the group does not control its children.
    RectTransform* Child(float minW, float prefW, float flexW, Vector2 size = {10.0f, 10.0f}) {
        auto* go = GameObject::Create("Child", &group->transform());
        auto* r = go->AddComponent<RectTransform>();
        r->sizeDelta = size;
        auto* e = go->AddComponent<LayoutElement>();
        e->minWidth = minW;
        e->preferredWidth = prefW;
        e->flexibleWidth = flexW;
        e->minHeight = minW;
        e->preferredHeight = prefW;
        e->flexibleHeight = flexW;
        return r;
    }
    // The child's left edge from the group's left and its width, in canvas units.
    static Vector2 Span(const RectTransform& child, const RectTransform& group, int axis) {
        // Returns an offset and a length, not a point. Screen y grows upward, so on axis 1 the
        // offset is taken between the top edges: a child whose top is at 290 in a group reaching
        // up to 300 gives 10.
        const Rect c = child.screenRect(), g = group.screenRect();
        if (axis == 0) return {c.x - g.x, c.width};
        return {(g.y + g.height) - (c.y + c.height), c.height};
    }
};

TEST(LayoutGroup, ARowSharesItsWidth) {
    struct Case {
        const char* what;
        float width;
        bool control, expand;
        float spacing, padLeft;
        // Expected left edge and width of each child. With spacing 10 and left padding 5 in 200,
        // 185 is left for the children; the first keeps 50, the second gets 30 + 105 = 135 and
        // starts at 5 + 50 + 10 = 65.
        float x0, w0, x1, w1;
    };
    // The preferred widths add up to 80 and the minimums to 30. At width 55, half of the 50
    // between them is available, so each child goes halfway: 20 + 15 = 35 and 10 + 10 = 20. At 200
    // the surplus of 120 goes to the flexible child, 30 + 120 = 150, but forced expansion gives
    // each 60: 110 and 90. At 10 the row overflows and does not shrink below 20 and 10.
    const Case cases[] = {
        // children: min 20 / preferred 50 / flexible 0, and min 10 / preferred 30 / flexible 1
        {"preferred sizes, the surplus to the flexible one", 200, true, false, 0, 0, 0, 50, 50, 150},
        {"between minimum and preferred when short", 55, true, false, 0, 0, 0, 35, 35, 20},
        {"below the minimums stays at them", 10, true, false, 0, 0, 0, 20, 20, 10},
        {"spacing and padding", 200, true, false, 10, 5, 5, 50, 65, 135},
        {"forced expansion shares the surplus evenly", 200, true, true, 0, 0, 0, 110, 110, 90},
        {"without control sizes are kept", 200, false, false, 0, 0, 0, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Group g;
        g.Make<HorizontalLayoutGroup>({c.width, 40.0f});
        g.group->childControlWidth = g.group->childControlHeight = c.control;
        g.group->childForceExpandWidth = g.group->childForceExpandHeight = c.expand;
        g.group->spacing = c.spacing;
        g.group->padding.left = c.padLeft;
        RectTransform* a = g.Child(20, 50, 0);
        RectTransform* b = g.Child(10, 30, 1);
        // The children are placed during the frame, so the rectangles mean nothing for this test
        // before it.
        g.tw.Frame();
        const Vector2 sa = Group::Span(*a, *g.rect, 0), sb = Group::Span(*b, *g.rect, 0);
        // Span packs the left edge in x and the width in y.
        EXPECT_NEAR(sa.x, c.x0, 1e-3f);
        EXPECT_NEAR(sa.y, c.w0, 1e-3f);
        EXPECT_NEAR(sb.x, c.x1, 1e-3f);
        EXPECT_NEAR(sb.y, c.w1, 1e-3f);
    }
}

TEST(LayoutGroup, AColumnGoesTopDownAndAlignsAcross) {
    Group g;
    g.Make<VerticalLayoutGroup>({100.0f, 300.0f});
    // Otherwise the children would share the height left over in the 300 and not stay at their
    // preferred 40 and 60.
    g.group->childForceExpandWidth = g.group->childForceExpandHeight = false;
    g.group->padding.top = 10.0f;
    g.group->spacing = 5.0f;
    g.group->childAlignment = TextAlignment::UpperRight;
    // The child is created 10 by 10 but measures 40 below, so the group controls sizes here
    // without being told to.
    RectTransform* a = g.Child(0, 40, 0);
    RectTransform* b = g.Child(0, 60, 0);
    RectTransform* ignored = g.Child(0, 60, 0);
    // Takes the child out of both placing and measuring: its own position survives the frame, and
    // the total below has no height or gap for it.
    ignored->gameObject().GetComponent<LayoutElement>()->ignoreLayout = true;
    ignored->anchoredPosition = {7.0f, 7.0f};
    g.tw.Frame();
    EXPECT_NEAR(Group::Span(*a, *g.rect, 1).x, 10.0f, 1e-3f);
    EXPECT_NEAR(Group::Span(*a, *g.rect, 1).y, 40.0f, 1e-3f);
    // Top padding 10, the first child's 40 and the spacing 5 give 55.
    EXPECT_NEAR(Group::Span(*b, *g.rect, 1).x, 55.0f, 1e-3f);
    // A preferred width of 40 against the right edge of 100 starts at 60.
    EXPECT_NEAR(Group::Span(*a, *g.rect, 0).x, 60.0f, 1e-3f) << "right-aligned across at its preferred 40";
    EXPECT_EQ(ignored->anchoredPosition, Vector2(7.0f, 7.0f));
    // The last term is zero, so the sum is 115.
    EXPECT_NEAR(g.group->preferredSize(1), 10.0f + 40.0f + 5.0f + 60.0f + 60.0f * 0.0f, 1e-3f);
}

TEST(LayoutGroup, AFitterSizesContentToItsGroupAtOnce) {
    Group g;
    g.Make<VerticalLayoutGroup>({100.0f, 10.0f});
    g.group->padding.bottom = 4.0f;
    auto* fitter = g.group->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i) g.Child(0, 20, 0);
    // Replaces the frame of the other tests: the new size has to be there as soon as the call
    // returns.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*g.rect);
    EXPECT_NEAR(g.rect->sizeDelta.y, 5 * 20.0f + 4.0f, 1e-3f);
    fitter->verticalFit = ContentSizeFitter::FitMode::MinSize;
    // Changing the fit mode needs another rebuild to show. The children's minimum is 0, so only
    // the bottom padding of 4 is left.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*g.rect);
    EXPECT_NEAR(g.rect->sizeDelta.y, 4.0f, 1e-3f);
}

}  // namespace

// The interface's pass lays a root out again only when something it reads changed, and then
// to the same result as a full pass.
TEST(LayoutGroup, ThePassLaysOutOnlyWhatChanged) {
    test::TestWorld tw;
    // Fixes the canvas width, on which the sums of 1000 below depend.
    Screen::SetResolution(1000, 500);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // A row across the screen: a flexible filler and a label at its text's width.
    auto* rowObject = GameObject::Create("Row", &canvas->transform());
    auto* row = rowObject->AddComponent<RectTransform>();
    // Anchors from 0 to 1 with a sizeDelta.x of 0 make the row as wide as the canvas, so a resize
    // reaches it without any edit to the row.
    row->anchorMin = {0.0f, 0.5f};
    row->anchorMax = {1.0f, 0.5f};
    row->sizeDelta = {0.0f, 40.0f};
    auto* group = rowObject->AddComponent<HorizontalLayoutGroup>();
    // With expansion forced, the label would take a share of the surplus too and no longer be as
    // wide as its text.
    group->childForceExpandWidth = false;
    // A filler asks for no width of its own and lives off the surplus, so two of them end up
    // equally wide.
    const auto flexible = [&] {
        auto* go = GameObject::Create("Filler", &rowObject->transform());
        auto* r = go->AddComponent<RectTransform>();
        go->AddComponent<LayoutElement>()->flexibleWidth = 1.0f;
        return r;
    };
    RectTransform* filler = flexible();
    auto* labelObject = GameObject::Create("Label", &rowObject->transform());
    auto* labelRect = labelObject->AddComponent<RectTransform>();
    auto* label = labelObject->AddComponent<TextLabel>();
    label->SetText("ab");

    const auto width = [](const RectTransform* r) { return r->screenRect().width; };
    // Runs three frames with nothing touched and expects both the counter and the widths to stay
    // as they were.
    const auto settled = [&](const char* what) {
        SCOPED_TRACE(what);
        const uint64_t before = LayoutRebuilder::rootsLaidOut();
        const Vector2 filled(width(filler), width(labelRect));
        tw.Frames(3);
        EXPECT_EQ(LayoutRebuilder::rootsLaidOut(), before) << "nothing changed, nothing laid out";
        EXPECT_EQ(Vector2(width(filler), width(labelRect)), filled);
    };
    // Expects the very next frame to lay something out. Call it straight after the change, because
    // a frame in between would use the change up. The counter is read as a difference, since it is
    // not reset for each test.
    const auto changes = [&](const char* what) {
        SCOPED_TRACE(what);
        const uint64_t before = LayoutRebuilder::rootsLaidOut();
        tw.Frame();
        EXPECT_GT(LayoutRebuilder::rootsLaidOut(), before);
    };

    changes("the first frame");
    const float shortText = width(labelRect);
    EXPECT_GT(shortText, 0.0f);
    EXPECT_NEAR(width(filler) + shortText, 1000.0f, 1e-2f);
    settled("after the first frame");

    label->SetText("a much longer line of text");
    changes("a text change");
    EXPECT_GT(width(labelRect), shortText);
    EXPECT_NEAR(width(filler) + width(labelRect), 1000.0f, 1e-2f);
    settled("after the text change");

    RectTransform* second = flexible();
    changes("a child added");
    EXPECT_NEAR(width(second), width(filler), 1e-2f);
    EXPECT_NEAR(2.0f * width(filler) + width(labelRect), 1000.0f, 1e-2f);
    settled("after the child was added");

    Screen::SetResolution(1600, 900);
    changes("a screen resize");
    EXPECT_NEAR(2.0f * width(filler) + width(labelRect), 1600.0f, 1e-2f);
    settled("after the resize");

    // The inactive filler gives up its share, so the remaining one and the label fill the 1600
    // alone.
    second->gameObject().SetActive(false);
    changes("a child deactivated");
    EXPECT_NEAR(width(filler) + width(labelRect), 1600.0f, 1e-2f);
    settled("after the deactivation");

    group->spacing = 20.0f;
    changes("a setting of the group");
    // Two active children leave one gap, so the spacing counts once.
    EXPECT_NEAR(width(filler) + 20.0f + width(labelRect), 1600.0f, 1e-2f);
    settled("after the spacing");
}
