// The interface's player mouse: the hardware mouse while it moves, else configured actions at
// a set speed, with its own button; and the module's navigation by mapped actions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputModule.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// The action names must match the ones Board hands to the module. The stick moves the pointer,
// with y inverted; dpright is a button that drives an axis action. The dead zone is zero, so the
// stick's value counts over its whole range. Along and Back have no binding here.
const char* kConfig = R"({"type": "InputConfiguration", "fields": {
  "categories": ["UI"],
  "actions": [
    {"name": "Cursor X", "kind": "Axis", "category": "UI"},
    {"name": "Cursor Y", "kind": "Axis", "category": "UI"},
    {"name": "Click", "kind": "Button", "category": "UI"},
    {"name": "Across", "kind": "Axis", "category": "UI"},
    {"name": "Along", "kind": "Axis", "category": "UI"},
    {"name": "Go", "kind": "Button", "category": "UI"},
    {"name": "Back", "kind": "Button", "category": "UI"}
  ],
  "maps": [
    {"controller": "Joystick", "category": "UI", "enabled": true, "deadZone": 0.0, "bindings": [
      {"action": "Cursor X", "element": "leftx"}, {"action": "Cursor Y", "element": "lefty", "invert": true},
      {"action": "Click", "element": "a"}, {"action": "Across", "element": "dpright"},
      {"action": "Go", "element": "x"}]}
  ]
}})";

// One button, one pad and the module wired to the mapped actions. It should stay where it is
// built: the listeners added in the constructor hold its this pointer.
struct Board {
    test::TestWorld tw;
    UIInputModule* module = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<Vector2> moves;

    Board() {
        Screen::SetResolution(1000, 500);
        std::string error;
        auto config = InputConfig::Parse(kConfig, "input.json", error);
        EXPECT_TRUE(config) << error;
        InputMapping::Of(tw.world()).Configure(*config);
        auto* es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
        module = es->AddComponent<UIInputModule>();
        module->horizontalAxis = "Across";
        module->verticalAxis = "Along";
        module->submitButton = "Go";
        module->cancelButton = "Back";
        module->virtualMouse().horizontalAction = "Cursor X";
        module->virtualMouse().verticalAction = "Cursor Y";
        module->virtualMouse().buttonAction = "Click";
        module->virtualMouse().speed = 600.0f;
        module->virtualMouse().screenPositionChanged.AddListener([this](Vector2 p) { moves.push_back(p); });
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        // A box 100 wide around its position, so x 650 to 750 and y 200 to 300; the pointer starts
        // at the same height and reaches it by moving in x alone.
        button = MakeButton(*canvas, "Button", 700.0f);
        button->onClick.AddListener([this] { ++clicks; });
        // Puts the pointer at a known place; the pad's id 1 is the one the tests' events carry.
        // The frame below takes both events in before a test begins.
        Push(InputEvent::MouseMove({100.0f, 250.0f}, {0.0f, 0.0f}));
        Push(InputEvent::ControllerConnect(1, "Pad"));
        tw.Frame();
    }
    static Button* MakeButton(GameObject& canvas, const char* name, float x) {
        auto* go = GameObject::Create(name, &canvas.transform());
        auto* r = go->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = {0.0f, 0.0f};
        r->anchoredPosition = {x, 250.0f};
        r->sizeDelta = {100.0f, 100.0f};
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }
    void Push(InputEvent e) { InputSystem::Of(tw.world()).Push(std::move(e)); }
    Vector2 At() const { return module->virtualMouse().screenPosition; }
};

TEST(VirtualMouse, ActionsMoveItAtItsSpeedOnTheScreenAndItsButtonClicks) {
    Board b;
    EXPECT_EQ(b.At(), Vector2(100.0f, 250.0f));  // taken from the hardware mouse
    b.moves.clear();
    b.Push(InputEvent::ControllerAxis(1, "leftx", 1.0f));
    // 600 px a second over 60 frames is 10 px a frame, from 100 to 700, the button's centre, with
    // one notice for each frame.
    b.tw.Frames(60);  // one second: 600 px
    EXPECT_NEAR(b.At().x, 700.0f, 0.5f);
    EXPECT_EQ(b.moves.size(), 60u);
    EXPECT_EQ(b.module->ObjectUnderPointer(), &b.button->gameObject());
    // The stick is let go first, or the pointer would go on across the button while it is pressed.
    b.Push(InputEvent::ControllerAxis(1, "leftx", 0.0f));
    b.Push(InputEvent::ControllerButton(1, "a", true));
    b.tw.Frame();
    EXPECT_TRUE(b.module->virtualMouse().primaryButtonDown);
    b.Push(InputEvent::ControllerButton(1, "a", false));
    b.tw.Frame();
    EXPECT_EQ(b.clicks, 1);
    EXPECT_EQ(b.moves.size(), 60u);  // resting: no change raised

    // Kept on the screen; y up is SDL's y negative.
    b.Push(InputEvent::ControllerAxis(1, "leftx", 1.0f));
    b.Push(InputEvent::ControllerAxis(1, "lefty", -1.0f));
    // Two seconds would carry it 1200 px each way; it stops at the screen's 1000 and 500. The -1
    // on lefty goes up because the binding inverts it.
    b.tw.Frames(120);
    EXPECT_EQ(b.At(), Vector2(1000.0f, 500.0f));
    // The hardware mouse takes over as soon as it moves.
    b.Push(InputEvent::MouseMove({10.0f, 20.0f}, {-3.0f, 1.0f}));
    b.tw.Frame();
    EXPECT_EQ(b.At(), Vector2(10.0f, 20.0f));
    // The motion is a tenth of the mouse's delta: -3 gives -0.3.
    EXPECT_NEAR(b.module->virtualMouse().motion.x, -0.3f, 1e-6f);
}

TEST(VirtualMouse, TheModuleNavigatesAndSubmitsByItsMappedActions) {
    Board b;
    // Covers x 850 to 950 at the same height, so it lies straight to the right of the first
    // button.
    Button* right = Board::MakeButton(b.button->transform().parent()->gameObject(), "Right", 900.0f);
    GameObject* other = &right->gameObject();
    int rightClicks = 0;
    right->onClick.AddListener([&] { ++rightClicks; });
    EventSystem::current()->SetSelectedGameObject(&b.button->gameObject());
    b.Push(InputEvent::ControllerButton(1, "dpright", true));
    b.tw.Frame();
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), other);
    b.Push(InputEvent::ControllerButton(1, "dpright", false));
    b.Push(InputEvent::ControllerButton(1, "x", true));
    b.tw.Frame();
    // Submit goes to the selected button, not to what is under the pointer, which still rests at
    // (100, 250) over neither.
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(b.clicks, 0);
}

}  // namespace
