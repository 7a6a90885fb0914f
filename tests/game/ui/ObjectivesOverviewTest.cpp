/*
 * Builds an objectives panel in a mission fixture, steps the world frame by frame and reads back
 * the rows, marks and panel width. Each test makes its own Panel, adds scripted objectives, calls
 * Start and runs at least one frame before it looks at a row. Status and text changes go in
 * through the objectives, while panel moves go in through the menu's own calls or hand-made
 * pointer events. Time is counted in frames, so the frame numbers below are tied to the slide,
 * wait and fade times. The assets root and the pause are static state, set and put back within a
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/platform/Paths.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/TimeController.h"
#include "game/ui/hud/HorizontalDragMenu.h"
#include "game/ui/hud/ObjectivesOverview.h"
#include "game/ui/kit/RichTextMarquee.h"
#include "tests/game/missions/MissionFixture.h"

using engine::GameObject;
using engine::Vector2;
using game::HorizontalDragMenu;
using game::ObjectivesOverview;

namespace {

// A mission with the objectives panel: a 400-unit wide drag panel holding the rows.
struct Panel {
    test::MissionFixture m;
    ObjectivesOverview* overview = nullptr;
    HorizontalDragMenu* menu = nullptr;
    engine::Material success{"Success"};
    engine::Material failure{"Failure"};

    // Only wires the objects together. The mission is not started here, because a test first adds
    // its objectives and sets colours, then calls m.Start() itself.
    Panel() {
        auto* canvas = GameObject::Create("CanvasHud");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* root = GameObject::Create("ObjectivesPanel", &canvas->transform());
        auto* r = root->AddComponent<engine::RectTransform>();
        r->sizeDelta = {400, 300};
        menu = root->AddComponent<HorizontalDragMenu>();
        // A straight line from 0 to 1 makes width follow time evenly, so half the slide time gives
        // about half the travel.
        menu->slideAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        auto* content = GameObject::Create("Content", &root->transform());
        content->AddComponent<engine::RectTransform>()->Stretch();
        overview = m.controllerObject->AddComponent<ObjectivesOverview>();
        overview->rootElement = r;
        overview->contentElement = content->GetComponent<engine::RectTransform>();
        overview->imageOverlaySuccessSprite = "Check";
        overview->imageOverlayFailureSprite = "Cross";
        // Zero is the value the fade ends on; the rows are expected to start near 1 and come down
        // to it.
        success.SetFloat("_MaskT", 0.0f);
        failure.SetFloat("_MaskT", 0.0f);
        overview->imageOverlaySuccessMaterial = &success;
        overview->imageOverlayFailureMaterial = &failure;
    }
    // The index is the place in display order, not the order of adding. The reference is valid
    // only once the presenters exist, so call it after Start and a frame.
    const ObjectivesOverview::ObjectivePresenter& Row(size_t i) const {
        return *overview->objectivePresenters()[i];
    }
};

TEST(ObjectivesOverview, RowsComeByPriorityInTheirColoursAndTheCountIsWrittenOnlyWhenItChanges) {
    Panel p;
    auto& a = p.m.Add<test::ScriptedObjective>();
    // Added first but optional, so it must come out last: the expected order is b, c, a.
    a.optional = true;
    auto& b = p.m.Add<test::ScriptedObjective>();
    auto& c = p.m.Add<test::ScriptedIndeterminate>();
    p.m.controller->objectivesOverviewOptionalObjectivesColor = engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
    p.m.Start();
    p.m.tw.Frame();
    ASSERT_EQ(p.overview->objectivePresenters().size(), 3u);
    EXPECT_EQ(p.Row(0).objective.get(), &b);
    EXPECT_EQ(p.Row(1).objective.get(), &c);
    EXPECT_EQ(p.Row(2).objective.get(), &a);
    // Listed in row order, so colours[i] belongs to Row(i): primary for b, secondary for the
    // indeterminate c, optional for a.
    const engine::Color colours[] = {p.m.controller->objectivesOverviewPrimaryObjectiveColor,
                                     p.m.controller->objectivesOverviewSecondaryObjectiveColor,
                                     p.m.controller->objectivesOverviewOptionalObjectivesColor};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(p.Row(i).textLeftColumn->color == colours[i]) << i;
        EXPECT_TRUE(p.Row(i).textRightColumn->color == colours[i]) << i;
        EXPECT_EQ(p.Row(i).textLeftColumn->text, "0/1");
    }
    EXPECT_EQ(p.Row(0).textRightColumn->text, "Scripted");
    EXPECT_EQ(p.Row(0).textLeftColumn->gameObject().name, "Text Preview");
    EXPECT_EQ(p.Row(0).imageOverlay->gameObject().name, "Image ObjectiveStateOverlay");

    // The first three strings join into the count, here "9/10", and the fourth is the description
    // in the right column.
    b.stringOptimized = {"9", "/", "10", "Kill enemies"};
    p.m.tw.Frame();
    // Taken after the frame that wrote "9/10", so the next change must add exactly one write.
    const int writes = p.Row(0).progressWrites;
    b.stringOptimized[0] = "10";
    p.m.tw.Frame();
    EXPECT_EQ(p.Row(0).textLeftColumn->text, "10/10");
    EXPECT_EQ(p.Row(0).progressWrites, writes + 1);
    p.m.tw.Frames(3);
    EXPECT_EQ(p.Row(0).progressWrites, writes + 1) << "the same text writes nothing";
    EXPECT_EQ(p.Row(0).textRightColumn->text, "Kill enemies");

    // More than nine characters: cut, logged once.
    p.m.tw.log().ExpectError("longer than 9 characters");
    // The joined count "12345/123456" has 12 characters, and the first nine are "12345/123". Three
    // frames with the same text show that the error is not repeated.
    b.stringOptimized = {"12345", "/", "123456", "Long"};
    p.m.tw.Frames(3);
    EXPECT_EQ(p.Row(0).textLeftColumn->text, "12345/123");
}

TEST(ObjectivesOverview, ADescriptionWiderThanItsColumnScrollsInsideItsClipAndStopsWhenShut) {
    Panel p;
    // The game's fonts, so the description is measured.
    const std::filesystem::path assets = engine::Paths::assetsRoot();
    engine::Paths::SetAssetsRoot(std::filesystem::path(GUNWARD_SOURCE_DIR) / "assets");
    auto& o = p.m.Add<test::ScriptedObjective>();
    p.m.Start();
    engine::Destroy(&p.m.navigator->gameObject());  // no glide to the gunner view shuts the panel
    p.m.tw.Frames(2);
    const auto& row = p.Row(0);
    engine::GameObject& holder = row.textRightColumn->transform().parent()->gameObject();
    EXPECT_NE(holder.GetComponent<engine::RectMask2D>(), nullptr) << "the column clips its label";
    ASSERT_NE(row.marquee.get(), nullptr);
    // Only the description changes; the following frames let the marquee measure the new text
    // against the column.
    o.stringOptimized[3] = "Destroy every single landing craft before it reaches the shore";
    p.m.tw.Frames(2);
    EXPECT_GT(row.marquee->extents(), 0.0f) << "wider than the column";
    // Read while the marquee is still in its opening wait, so it is the resting position that the
    // scrolled one is compared with.
    const float start = row.textRightColumn->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x;
    p.m.tw.Frames(120);  // past the 1.5 s wait
    EXPECT_LT(row.textRightColumn->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x, start - 10.0f)
        << "it scrolls left";
    EXPECT_TRUE(row.marquee->isScrolling());
    p.menu->Collapse();
    // Long enough for the slide to finish, since the panel is about half-way after 9 frames.
    p.m.tw.Frames(30);
    EXPECT_FALSE(row.marquee->isScrolling()) << "shut, the descriptions stop";
    EXPECT_FALSE(row.textRightColumn->enabled());
    engine::Paths::SetAssetsRoot(assets);
}

TEST(ObjectivesOverview, AResolvedRowHidesItsCountAndItsMarkFadesInOverOneRealSecondWhilePaused) {
    Panel p;
    auto& won = p.m.Add<test::ScriptedObjective>();
    auto& lost = p.m.Add<test::ScriptedObjective>();
    won.optional = lost.optional = true;  // challenges: the mission goes on
    p.m.Start();
    p.m.tw.Frame();
    // Paused before the objectives resolve, so the whole fade runs while game time stands still.
    game::TimeController::Pause();
    won.TryFinish(game::ObjectiveStatus::Success);
    lost.TryFinish(game::ObjectiveStatus::Failure);
    p.m.tw.Frame();
    for (size_t i = 0; i < 2; ++i) {
        const auto& row = p.Row(i);
        EXPECT_FALSE(row.textLeftColumn->enabled());
        ASSERT_TRUE(row.imageOverlay->enabled());
        EXPECT_EQ(row.imageOverlay->sprite, i == 0 ? "Check" : "Cross");
        ASSERT_NE(row.imageOverlay->material.get(), nullptr);
        EXPECT_NE(row.imageOverlay->material.get(), i == 0 ? &p.success : &p.failure) << "its own copy";
        // One frame into the fade the value has barely left 1.
        EXPECT_GT(row.imageOverlay->material->GetFloat("_MaskT"), 0.9f);
    }
    // At 60 frames to the second, 30 more frames bring the mask to about 0.5; the tolerance
    // absorbs the frame already run.
    p.m.tw.Frames(30);
    EXPECT_NEAR(p.Row(0).imageOverlay->material->GetFloat("_MaskT"), 0.5f, 0.05f);
    // Now past 60 frames in total, so the value must have stopped at exactly 0 and not run below
    // it.
    p.m.tw.Frames(35);
    EXPECT_FLOAT_EQ(p.Row(0).imageOverlay->material->GetFloat("_MaskT"), 0.0f);
    EXPECT_FLOAT_EQ(p.Row(1).imageOverlay->material->GetFloat("_MaskT"), 0.0f);
    EXPECT_FLOAT_EQ(p.success.GetFloat("_MaskT"), 0.0f) << "the shared material untouched";
    // The pause is static and would outlast this panel, so it is lifted here.
    game::TimeController::Resume();
}

// Drag events straight to the panel, in screen pixels (the canvas is the 1920 x 1080 screen).
struct Drag {
    // Calls the handlers directly, with no event system between. Use it in the order Begin, To,
    // End; x keeps the last position, so End reports the place where To left the pointer.
    HorizontalDragMenu& menu;
    float x = 960.0f;
    // The delta is the first movement, from which the menu tells a sideways drag from a vertical
    // one. Negative x is leftward, which widens the panel.
    void Begin(Vector2 delta) {
        engine::PointerEventData d;
        d.position = {x, 540};
        d.delta = delta;
        menu.OnBeginDrag(d);
    }
    void To(float nx) {
        x = nx;
        engine::PointerEventData d;
        d.position = {x, 540};
        d.dragging = true;
        menu.OnDrag(d);
    }
    void End() {
        engine::PointerEventData d;
        d.position = {x, 540};
        menu.OnEndDrag(d);
    }
};

TEST(HorizontalDragMenu, DragsSwipesAndTaps) {
    Panel p;
    p.m.Add<test::ScriptedObjective>();
    p.m.Start();
    // Only the pointer moves the panel here: no glide to the gunner view folds it meanwhile.
    engine::Destroy(&p.m.navigator->gameObject());
    p.m.tw.Frames(2);
    HorizontalDragMenu& menu = *p.menu;
    EXPECT_FLOAT_EQ(menu.expandedWidth(), 400.0f);
    EXPECT_FLOAT_EQ(menu.collapsedWidth(), 40.0f);
    EXPECT_FLOAT_EQ(menu.width(), 400.0f) << "expanded at start";
    // Outlasts a full slide, so the width read afterwards is a resting one.
    auto settle = [&] { p.m.tw.Frames(30); };

    struct Case {
        const char* name;
        float startWidth;  // set by a slide first
        Vector2 firstMove;
        float to;  // pointer x after the drag (from 960)
        float expected;
    };
    // Short drags go by direction, not by the nearer end: from 40, ten units left makes about 50,
    // yet the panel opens to 400. The last case moves 940 to the right and must stop at 40.
    const Case cases[] = {
        {"left by 30 from half-open expands fully", 220.0f, {-5, 0}, 930.0f, 400.0f},
        {"right by 30 collapses", 400.0f, {5, 0}, 990.0f, 40.0f},
        {"a slow widening under 16 units slides open", 40.0f, {-2, 0}, 950.0f, 400.0f},
        {"a slow narrowing under 16 units slides shut", 400.0f, {2, 0}, 970.0f, 40.0f},
        {"a vertical start is the scroll view's", 400.0f, {1, 8}, 700.0f, 400.0f},
        {"never narrower than the progress column", 400.0f, {5, 0}, 1900.0f, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from one of the two resting states: 400 expands, while 220 and 40 collapse.
        menu.SetState(c.startWidth > 300.0f);
        settle();
        // Only the half-open case, 220, gets here. The width is set after settling, when no slide
        // is left to move it.
        if (c.startWidth < 300.0f && c.startWidth > 40.0f) menu.SetSizeDeltaX(c.startWidth);
        Drag d{menu};
        d.Begin(c.firstMove);
        d.To(c.to);
        // The range is checked only while the menu has taken the drag as its own; a vertical start
        // is left to the scroll view.
        if (menu.isDragging()) {
            EXPECT_GE(menu.width(), 40.0f);
            EXPECT_LE(menu.width(), 400.0f);
        }
        d.End();
        settle();
        EXPECT_FLOAT_EQ(menu.width(), c.expected);
    }

    // A tap on the expanded panel collapses it; a tap during a slide toward expanded reverses it.
    menu.Expand();
    settle();
    engine::PointerEventData tap;
    menu.OnPointerClick(tap);
    settle();
    EXPECT_FLOAT_EQ(menu.width(), 40.0f);
    menu.Expand();
    p.m.tw.Frames(9);  // about half-way
    const float halfway = menu.width();
    EXPECT_GT(halfway, 40.0f);
    EXPECT_LT(halfway, 400.0f);
    menu.OnPointerClick(tap);
    // One frame is enough to show the direction: the width must already be below the half-way
    // value, not jump to 400 first.
    p.m.tw.Frame();
    EXPECT_LT(menu.width(), halfway) << "back toward collapsed from where it was";
    settle();
    EXPECT_FLOAT_EQ(menu.width(), 40.0f);
    // Expand while expanded does nothing; no slide time lands at once.
    menu.slideTime = 0.0f;
    // With no slide time the width is 400 inside the call, before any frame runs; the second call
    // must not start a slide.
    menu.Expand();
    EXPECT_FLOAT_EQ(menu.width(), 400.0f);
    menu.Expand();
    EXPECT_FALSE(menu.isSliding());
}

}  // namespace
