// The GUI pass as the presenter draws it: over the cameras and over the interface.

#include <gtest/gtest.h>

#include "engine/gui/Gui.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "tests/engine/present/PresentFixture.h"

using engine::Color;

namespace {

class FillDrawer final : public engine::GuiDrawer {
public:
    void OnGUI(engine::Gui& gui) override {
        // GUI pixels from the top left: the left half of the top half of the 160 x 120 picture.
        gui.Fill({0.0f, 0.0f, 80.0f, 60.0f}, Color::green);
        gui.Button({100.0f, 70.0f, 50.0f, 40.0f}, "", engine::GuiButtonStyle::Toggled);
    }
};

class GuiPicture : public test::PresentTest {};

TEST_F(GuiPicture, TheImmediateInterfaceIsDrawnOverTheCamerasAndTheCanvases) {
    AddCamera({0, 0, -5}, Color::blue);
    // A canvas over the right half, in red.
    auto* canvas = AddCanvas(100);
    AddRect(canvas, {80, 0}, {80, 120})->AddComponent<engine::Image>()->color = Color::red;
    FillDrawer drawer;
    engine::GuiSystem::Of(tw.world()).Add(&drawer);
    Draw();
    engine::GuiSystem::Of(tw.world()).Remove(&drawer);

    EXPECT_TRUE(test::Near(At(20, 100), Color::green)) << "the fill over the camera";
    EXPECT_TRUE(test::Near(At(20, 20), Color::blue)) << "the camera outside the fill";
    EXPECT_TRUE(test::Near(At(150, 100), Color::red)) << "the canvas outside the GUI";
    // The toggled button, in ImGui's pressed colour, over the canvas (its middle is GUI y 90).
    const Color button = At(125, 30);
    EXPECT_FALSE(test::Near(button, Color::red, 0.1f)) << button.r << " " << button.g << " " << button.b;
    EXPECT_GT(button.b, button.r) << "ImGui's pressed blue";
}

}  // namespace
