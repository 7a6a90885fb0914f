// A rectangle mask clips what lies under it, on the picture and for the pointer: a full-width
// image under a mask on the left half shows only there, a nested mask narrows it to the overlap,
// a graphic drawn after the mask is not clipped, and a point outside the mask hits nothing below
// it.

#include "tests/engine/present/PresentFixture.h"

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace test {
namespace {

using engine::Color;
using engine::Vector2;

class RectMaskTest : public PresentTest {
protected:
    engine::GameObject* Box(engine::GameObject* parent, Vector2 anchorMin, Vector2 anchorMax) {
        auto* go = tw.world().CreateGameObject("Box", &parent->transform());
        auto* r = go->AddComponent<engine::RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->sizeDelta = {0.0f, 0.0f};
        return go;
    }
};

TEST_F(RectMaskTest, WhatLiesUnderAMaskShowsAndIsHitOnlyInsideIt) {
    AddCamera({0, 0, -3}, Color::blue);
    engine::GameObject* canvas = AddCanvas();
    // The left half masks; its child spans the whole picture in red.
    engine::GameObject* left = Box(canvas, {0.0f, 0.0f}, {0.5f, 1.0f});
    left->AddComponent<engine::RectMask2D>();
    engine::GameObject* wide = Box(left, {0.0f, 0.0f}, {2.0f, 1.0f});
    wide->AddComponent<engine::Image>()->color = Color::red;
    // Inside it, the bottom half masks too; its child spans the picture in white.
    engine::GameObject* bottom = Box(left, {0.0f, 0.0f}, {2.0f, 0.5f});
    bottom->AddComponent<engine::RectMask2D>();
    Box(bottom, {0.0f, 0.0f}, {1.0f, 2.0f})->AddComponent<engine::Image>()->color = Color::white;
    // After the masks, a green square on the right is drawn whole.
    Box(canvas, {0.7f, 0.7f}, {0.9f, 0.9f})->AddComponent<engine::Image>()->color = Color::green;

    Draw();
    EXPECT_TRUE(Near(AtFraction(0.25f, 0.75f), Color::red)) << "inside the left mask";
    EXPECT_TRUE(Near(AtFraction(0.75f, 0.25f), Color::blue)) << "the wide child is clipped on the right";
    EXPECT_TRUE(Near(AtFraction(0.25f, 0.25f), Color::white)) << "inside both masks";
    EXPECT_TRUE(Near(AtFraction(0.4f, 0.6f), Color::red)) << "the nested mask's child stops at its top";
    EXPECT_TRUE(Near(AtFraction(0.8f, 0.8f), Color::green)) << "a graphic after the masks is whole";

    std::vector<engine::RaycastResult> hits;
    auto topHit = [&](float fx, float fy) -> const engine::GameObject* {
        engine::GraphicRaycaster::RaycastAll(
            {fx * static_cast<float>(width), fy * static_cast<float>(height)}, hits);
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    };
    EXPECT_EQ(topHit(0.25f, 0.75f), wide);
    EXPECT_EQ(topHit(0.75f, 0.25f), nullptr) << "outside the mask the wide child is not hit";
    left->GetComponent<engine::RectMask2D>()->SetEnabled(false);
    bottom->GetComponent<engine::RectMask2D>()->SetEnabled(false);
    EXPECT_NE(topHit(0.75f, 0.25f), nullptr) << "a disabled mask clips nothing";
    Draw();
    EXPECT_TRUE(Near(AtFraction(0.75f, 0.25f), Color::white));
}

}  // namespace
}  // namespace test
