// A dialog over a panel, drawn by the presenter and read back by pixel probes: its overlay
// darkens and shields what lies under it until its own button closes it.

#include "tests/engine/present/PresentFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIInputModule.h"
#include "game/ui/kit/DialogContext.h"

namespace test {
namespace {

using engine::Color;
using engine::Vector2;

// Adds filled rectangles and mouse clicks to the present fixture. Positions count upwards from the
// bottom left, for drawing, clicking and probing alike, so the same numbers serve all three.
class DialogScreenshot : public PresentTest {
protected:
    // The corner is relative to the parent. The test passes an empty corner and size for a fill
    // that covers the whole canvas.
    engine::GameObject* Rect(engine::GameObject* parent, Vector2 corner, Vector2 size, Color color) {
        engine::GameObject* go = AddRect(parent, corner, size);
        go->AddComponent<engine::Image>()->color = color;
        return go;
    }
    // Move, press and release each get a draw of their own, so the interface handles them one
    // after another as with a real mouse.
    void Click(Vector2 at) {
        auto& input = engine::InputSystem::Of(tw.world());
        input.Push(engine::InputEvent::MouseMove(at, {0.0f, 0.0f}));
        Draw();
        input.Push(engine::InputEvent::MouseButton(0, true));
        Draw();
        input.Push(engine::InputEvent::MouseButton(0, false));
        Draw();
    }
};

TEST_F(DialogScreenshot, TheOverlayDarkensAndShieldsThePanelUntilTheDialogCloses) {
    AddCamera({0, 0, -3}, Color::black);
    auto* es = tw.world().CreateGameObject("EventSystem", nullptr);
    es->AddComponent<engine::EventSystem>();
    es->AddComponent<engine::UIInputModule>();

    // The panel's canvas gets order 0 and the dialog's gets 10, which puts the dialog in front for
    // both drawing and clicks.
    engine::GameObject* panel = AddCanvas(0);
    Rect(panel, {}, {}, Color::blue);
    auto* panelButton =
        Rect(panel, {5, 5}, {30, 20}, Color(0.0f, 0.0f, 0.8f))->AddComponent<engine::Button>();
    int panelClicks = 0;
    panelButton->onClick.AddListener([&] { ++panelClicks; });

    engine::GameObject* dialog = AddCanvas(10);
    dialog->AddComponent<game::DialogContext>();
    Rect(dialog, {}, {}, Color(0.0f, 0.0f, 0.0f, 0.5f));  // the overlay catches the pointer
    engine::GameObject* box = Rect(dialog, {40, 30}, {80, 60}, Color::white);
    auto* labelObject = tw.world().CreateGameObject("Label", &box->transform());
    auto* lr = labelObject->AddComponent<engine::RectTransform>();
    // The anchors span the upper half of the box, and the zero size delta adds nothing to it. That
    // puts the label at y 60 to 90, clear of the close button below.
    lr->anchorMin = {0.0f, 0.5f};
    lr->anchorMax = {1.0f, 1.0f};
    lr->sizeDelta = {0.0f, 0.0f};
    auto* label = labelObject->AddComponent<engine::TextLabel>();
    label->SetText("<b>Quit?</b>");
    label->fontSize = 16.0f;
    label->color = Color::black;
    label->alignment = engine::TextAlignment::MiddleCenter;
    auto* close = Rect(box, {25, 5}, {30, 15}, Color(0.8f, 0.8f, 0.8f))->AddComponent<engine::Button>();
    // Closing only deactivates the dialog; the object stays alive, so its active state can still
    // be read afterwards.
    close->onClick.AddListener([dialog] { dialog->SetActive(false); });

    Draw();
    // Half-transparent black over full blue leaves 1.0 * 0.5 = 0.5 of the blue.
    EXPECT_TRUE(Near(At(150, 110), Color(0.0f, 0.0f, 0.5f))) << "a corner: the panel's blue, darkened";
    EXPECT_TRUE(Near(At(45, 55), Color::white)) << "the box";
    // Counts dark pixels in the label's half of the white box. More than 20 of the 2400 shows that
    // glyphs were drawn, without tying the test to their exact shapes.
    int ink = 0;
    for (int y = 60; y < 90; ++y)
        for (int x = 40; x < 120; ++x) ink += At(x, y).grayscale() < 0.5f;
    EXPECT_GT(ink, 20) << "the label's glyphs on the box";

    // The middle of the panel's button, which spans (5, 5) to (35, 25). The same point is clicked
    // again at the end, when the click must count.
    Click({20, 15});
    EXPECT_EQ(panelClicks, 0) << "the overlay keeps the click off the panel's button";
    EXPECT_TRUE(dialog->activeSelf());

    // The close button starts at (40 + 25, 30 + 5) and is 30 by 15, so this point is at its
    // middle.
    Click({80, 42});
    EXPECT_FALSE(dialog->activeSelf()) << "the dialog's own button closes it";
    // Drawn once more so that the probe reads a picture made after the dialog went inactive.
    Draw();
    EXPECT_TRUE(Near(At(150, 110), Color::blue));
    Click({20, 15});
    EXPECT_EQ(panelClicks, 1);
}

}  // namespace
}  // namespace test
