/*
 * Checks that a canvas scaler turns the screen size into the canvas's scale factor, both in the
 * normal frame update and when an update is forced. The scaler writes scaleFactor on the canvas
 * beside it, and the rect is sized so that its size times that factor fills the screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

TEST(CanvasUpdate, AScalerSizesItsCanvasWithTheScreenEachFrame) {
    struct Case {
        int width, height;
        float match;
        float expected;
    };
    // At match 0.5 the width and height ratios are blended as a geometric mean: 2560 / 1920 = 4/3
    // and 1080 / 1080 = 1 give sqrt(4/3), about 1.155, not the plain average 1.167. Match 0 takes
    // the width ratio, 1 the height ratio.
    const Case cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {1280, 720, 0.5f, 2.0f / 3.0f},
        {2560, 1080, 0.5f, std::sqrt(4.0f / 3.0f)},
        {2560, 1080, 0.0f, 4.0f / 3.0f},
        {2560, 1080, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " match " << c.match);
        test::TestWorld tw;
        auto* go = GameObject::Create("Canvas");
        auto* rect = go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920.0f, 1080.0f};
        scaler->matchWidthOrHeight = c.match;
        Screen::SetResolution(c.width, c.height);
        tw.Frame();
        EXPECT_NEAR(canvas->scaleFactor, c.expected, 1e-5f);
        // In the 1280 case the rect is 1920 units wide, and 1920 * 2/3 = 1280.
        EXPECT_NEAR(rect->size().x * canvas->scaleFactor, static_cast<float>(c.width), 1e-2f);
    }
}

TEST(CanvasUpdate, ForcingTheUpdateAppliesAScalerAtOnce) {
    test::TestWorld tw;
    auto* go = GameObject::Create("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {960.0f, 540.0f};
    // No frame has run. The expected 2 rests on the screen size the test starts with, as none is
    // set here.
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 2.0f);
    scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
    // The scaler left 2 in this field, so the canvas's own value is put back first.
    canvas->scaleFactor = 1.0f;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 1.0f) << "constant pixel size keeps the canvas's own";
}

}  // namespace
