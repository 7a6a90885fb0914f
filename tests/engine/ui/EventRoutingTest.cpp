/*
 * Drives the interface with simulated mouse and touch input and checks which objects receive which
 * pointer events, and in what order. The Routing helpers push input to the InputSystem and then
 * run a frame, and the tests read the outcome after that frame. Probe components append what they
 * receive to the journal behind gJournal, and the tests compare the whole list, so a missing,
 * extra or misplaced event fails. That pointer is global, so one Routing at a time can be
 * recording. Buttons, triggers and scroll views are watched through counters, listeners and their
 * own state instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIInputModule.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Points at the journal of the live Routing and is null outside its lifetime. Probes are created
// by the engine through AddComponent, so they reach the journal through this global and not
// through a constructor argument.
std::vector<std::string>* gJournal = nullptr;

// Writes "<object>:<event>" for every pointer event it receives.
class Probe : public Behaviour,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    // Drops the event when no journal is attached, which covers handlers that run while a Routing
    // is being torn down.
    void Note(const char* what) {
        if (gJournal) gJournal->push_back(gameObject().name + ":" + what);
    }
};

// Used both as a pointer position and as the default place of a Box. On a canvas root the two
// agree, because a Box is measured in pixels from its parent's lower left corner.
const Vector2 kCentre{960.0f, 540.0f};

// Two overlay canvases (orders 0 and 10) and a camera canvas, an event system and a journal.
struct Routing {
    // Declared first so that it is built before the constructor body creates objects and is
    // destroyed after the journal and the pointers below.
    test::TestWorld tw;
    std::vector<std::string> journal;
    Canvas* low = nullptr;
    Canvas* high = nullptr;
    Canvas* cam = nullptr;
    EventSystem* events = nullptr;

    // Attaches the journal before creating anything, so no event can be missed. The camera canvas
    // gets the same order as Low, 0, so what sets the two apart is the render mode and not the
    // number.
    Routing() {
        gJournal = &journal;
        auto* es = GameObject::Create("EventSystem");
        events = es->AddComponent<EventSystem>();
        es->AddComponent<UIInputModule>();
        low = MakeCanvas("Low", 0);
        high = MakeCanvas("High", 10);
        cam = MakeCanvas("Cam", 0);
        cam->renderMode = RenderMode::ScreenSpaceCamera;
        cam->worldCamera = GameObject::Create("Camera")->AddComponent<Camera>();
    }
    // Runs before the members are destroyed. The journal goes before the world does, so without
    // this reset an event sent during the world's teardown would be written to a dead vector.
    ~Routing() { gJournal = nullptr; }

    // Adds a raycaster along with the canvas, since a canvas whose raycaster is off takes no
    // pointer events, as one of the cases below shows.
    static Canvas* MakeCanvas(const std::string& name, int order) {
        auto* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        go->AddComponent<GraphicRaycaster>();
        return c;
    }
    // A rectangle centred at `centre` (pixels from its parent's lower left) with a graphic.
    static GameObject* Box(Component& parent, const std::string& name, Vector2 centre = kCentre,
                           Vector2 size = {200.0f, 100.0f}, bool probe = true) {
        auto* go = GameObject::Create(name, &parent.transform());
        auto* r = go->AddComponent<RectTransform>();
        // With both anchors at one point sizeDelta is the full size and does not depend on the
        // parent. The default box at kCentre covers x 860 to 1060 and y 490 to 590.
        r->anchorMin = r->anchorMax = {0.0f, 0.0f};
        r->anchoredPosition = centre;
        r->sizeDelta = size;
        go->AddComponent<Image>();
        // Tests pass false where a probe would take part in the result: it handles clicks and
        // drags itself, so it could become the press or drag target in place of the component
        // under test.
        if (probe) go->AddComponent<Probe>();
        return go;
    }

    InputSystem& input() { return InputSystem::Of(tw.world()); }
    // The delta is zero and only the position changes, so drag distances in these tests have to
    // come from positions. The frame run here means the resulting events are already in the
    // journal on return.
    void MoveTo(Vector2 p) {
        input().Push(InputEvent::MouseMove(p, {0.0f, 0.0f}));
        tw.Frame();
    }
    void Down() {
        input().Push(InputEvent::MouseButton(0, true));
        tw.Frame();
    }
    void Up() {
        input().Push(InputEvent::MouseButton(0, false));
        tw.Frame();
    }
    // Takes three frames, one each for the move, the press and the release. A pointer that was not
    // yet over the target therefore yields enter, then down, then up and click.
    void ClickAt(Vector2 p) {
        MoveTo(p);
        Down();
        Up();
    }
};

// Builds a fresh scene for each case, clicks once at the centre and compares the full journal.
// Boxes overlap there, so the expected list also proves that the losing boxes heard nothing.
TEST(EventRouting, PointerRaysFollowTheDrawingOrderAndTheBlockingRules) {
    struct Case {
        const char* name;
        // Runs on a newly made Routing before its first frame, so canvas and group settings are in
        // place when the first ray is cast.
        std::function<void(Routing&)> arrange;
        std::vector<std::string> expected;
    };
    // In the cases that expect these lists, \"a\" sits under the low canvas and \"b\" under the
    // high one, so the letter tells which canvas won.
    const std::vector<std::string> lowClicked{"a:enter", "a:down", "a:up", "a:click"};
    const std::vector<std::string> highClicked{"b:enter", "b:down", "b:up", "b:click"};
    const std::vector<Case> cases = {
        {"the higher overlay wins",
         [](Routing& r) {
             Routing::Box(*r.low, "a");
             Routing::Box(*r.high, "b");
             Routing::Box(*r.cam, "c");
         },
         highClicked},
        {"overlays are above a camera canvas whatever its order",
         [](Routing& r) {
             // Order 100 against the overlay's 0 still loses: the number does not lift a camera
             // canvas above an overlay.
             r.cam->sortingOrder = 100;
             Routing::Box(*r.cam, "c");
             Routing::Box(*r.low, "a");
         },
         lowClicked},
        {"a camera canvas is hit where nothing covers it",
         [](Routing& r) { Routing::Box(*r.cam, "c"); },
         {"c:enter", "c:down", "c:up", "c:click"}},
        {"a camera canvas whose camera is off is not drawn and takes no click",
         [](Routing& r) {
             Routing::Box(*r.cam, "c");
             // The canvas still refers to a camera, only a disabled one. This differs from the
             // next case, where the reference is empty and the canvas behaves as an overlay.
             r.cam->worldCamera.get()->SetEnabled(false);
         },
         {}},
        {"a camera canvas with no camera is an overlay and is hit",
         [](Routing& r) {
             Routing::Box(*r.cam, "c");
             r.cam->worldCamera = {};
         },
         {"c:enter", "c:down", "c:up", "c:click"}},
        {"raycast target off passes through",
         [](Routing& r) {
             Routing::Box(*r.low, "a");
             // Turns off this one graphic, so the ray goes on to the box on the canvas below.
             Routing::Box(*r.high, "b")->GetComponent<Image>()->raycastTarget = false;
         },
         lowClicked},
        {"a group that does not block passes through",
         [](Routing& r) {
             Routing::Box(*r.low, "a");
             Routing::Box(*r.high, "b")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         lowClicked},
        {"a group with blocking off on the canvas passes through",
         [](Routing& r) {
             Routing::Box(*r.low, "a");
             Routing::Box(*r.high, "b");
             // The group sits on the canvas object, not on the box, so this checks that the
             // setting reaches descendants.
             r.high->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         lowClicked},
        {"alpha 0 still blocks",
         [](Routing& r) {
             Routing::Box(*r.low, "a");
             // Being invisible does not let the pointer through; that is decided by
             // blocksRaycasts, as in the cases above.
             Routing::Box(*r.high, "b")->AddComponent<CanvasGroup>()->alpha = 0.0f;
         },
         highClicked},
        {"a non-interactable group still blocks",
         [](Routing& r) {
             Routing::Box(*r.low, "a");
             // The probe gets its click as well, because it is a plain handler. The flag matters
             // to selectables such as Button, and it does not open the way to the box below.
             Routing::Box(*r.high, "b")->AddComponent<CanvasGroup>()->interactable = false;
         },
         highClicked},
        {"a disabled canvas is skipped",
         [](Routing& r) {
             Routing::Box(*r.low, "a");
             Routing::Box(*r.high, "b");
             r.high->SetEnabled(false);
         },
         lowClicked},
        {"a canvas without a raycaster is skipped",
         [](Routing& r) {
             Routing::Box(*r.low, "a");
             Routing::Box(*r.high, "b");
             // A disabled raycaster counts as none: the canvas is still drawn, but its boxes are
             // not found.
             r.high->gameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
         },
         lowClicked},
        {"later in the hierarchy is on top",
         [](Routing& r) {
             // Same place, size and canvas as \"a\", so creation order under the shared parent is
             // what separates them.
             Routing::Box(*r.low, "x");
             Routing::Box(*r.low, "a");
         },
         lowClicked},
        {"a nested canvas overriding its order goes above a higher canvas",
         [](Routing& r) {
             Routing::Box(*r.high, "b");
             // Centred at 960, 540 and 400 on a side, so its lower left corner is at 760, 340. A
             // child at 200, 200 inside it lands on 960, 540, right under the click.
             auto* nested = Routing::Box(*r.low, "nested", kCentre, {400.0f, 400.0f}, false);
             auto* c = nested->AddComponent<Canvas>();
             // Needed for the order below to count: 20 then beats the high canvas's 10, although
             // the parent canvas has order 0.
             c->overrideSorting = true;
             c->sortingOrder = 20;
             nested->AddComponent<GraphicRaycaster>();
             Routing::Box(*nested->GetComponent<RectTransform>(), "a", {200.0f, 200.0f});
         },
         lowClicked},
        {"a nested canvas without override draws in its parent's order",
         [](Routing& r) {
             Routing::Box(*r.high, "b");
             auto* nested = Routing::Box(*r.low, "nested", kCentre, {400.0f, 400.0f}, false);
             // Order 20 has no effect without overrideSorting. The nested canvas stays at its
             // parent's 0 and so lies under the high canvas at 10.
             nested->AddComponent<Canvas>()->sortingOrder = 20;
             nested->AddComponent<GraphicRaycaster>();
             Routing::Box(*nested->GetComponent<RectTransform>(), "a", {200.0f, 200.0f});
         },
         highClicked},
        {"outside every rectangle nothing is hit",
         [](Routing& r) {
             // Covers x 0 to 200 and y 50 to 150, far from the click at 960, 540.
             Routing::Box(*r.low, "a", {100.0f, 100.0f});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew on each pass, so the journal starts empty and no canvas setting carries over
        // from the previous case.
        Routing r;
        c.arrange(r);
        r.ClickAt(kCentre);
        EXPECT_EQ(r.journal, c.expected);
    }
}

// A blocked button still swallows the press: the trigger on the same object hears down and up,
// while onClick stays silent. Making it interactable again restores the click.
TEST(EventRouting, ANonInteractableButtonTakesPressAndReleaseButNoClick) {
    Routing r;
    auto* go = Routing::Box(*r.high, "b", kCentre, {200.0f, 100.0f}, false);
    auto* button = go->AddComponent<Button>();
    button->interactable = false;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto* trigger = go->AddComponent<EventTrigger>();
    for (auto [type, label] :
         {std::pair{EventTriggerType::PointerDown, "down"}, std::pair{EventTriggerType::PointerUp, "up"}})
        trigger->AddListener(
            type, [&r, label = std::string(label)](BaseEventData&) { r.journal.push_back(label); });
    r.ClickAt(kCentre);
    EXPECT_EQ(r.journal, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    r.ClickAt(kCentre);
    EXPECT_EQ(clicks, 1);
}

// The two boxes cover x 200 to 400 and x 800 to 1000. Pressing on one and releasing on the other
// shows that up, drag and end go to the object that was pressed, while enter and exit follow the
// pointer.
TEST(EventRouting, EnterExitAndReleaseOffThePressTarget) {
    Routing r;
    Routing::Box(*r.low, "a", {300.0f, 300.0f});
    Routing::Box(*r.low, "b", {900.0f, 300.0f});
    r.MoveTo({300.0f, 300.0f});
    EXPECT_EQ(r.journal, (std::vector<std::string>{"a:enter"})) << "enter on the move's frame";
    r.journal.clear();
    r.Down();
    // A jump of 600 pixels is over the drag threshold, so one frame holds both the hover change
    // and the drag start. Exit and enter come first, then begin and the first drag.
    r.MoveTo({900.0f, 300.0f});
    EXPECT_EQ(r.journal, (std::vector<std::string>{"a:down", "a:exit", "b:enter", "a:begin", "a:drag"}))
        << "exit on the move's frame";
    r.journal.clear();
    // \"b\" is under the pointer but was not pressed, so it hears neither up nor click. End
    // follows up.
    r.Up();
    EXPECT_EQ(r.journal, (std::vector<std::string>{"a:up", "a:end"}))
        << "released off the press target: no click";
}

TEST(EventRouting, DragsBeginPastTheThresholdAndAScrollViewCancelsItsButtonsClick) {
    Routing r;
    auto* view = Routing::Box(*r.low, "view", kCentre, {800.0f, 600.0f}, false);
    // No viewport is set, so the content is not held within a range: it can move by 30 below
    // although it is no larger than the view.
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* content = Routing::Box(*view->GetComponent<RectTransform>(), "content", {400.0f, 300.0f},
                                 {800.0f, 600.0f}, false);
    scroll->content = content->GetComponent<RectTransform>();
    // View, content and item all share the centre 960, 540: the view's corner is at 560, 240, and
    // 400, 300 is the middle of an 800 by 600 parent.
    auto* item = Routing::Box(*content->GetComponent<RectTransform>(), "item", {400.0f, 300.0f});
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The probe is a drag handler itself: take it off so the scroll view is the drag target.
    item->GetComponent<Probe>()->SetEnabled(false);

    r.MoveTo(kCentre);
    r.Down();
    r.MoveTo(kCentre + Vector2(10.0f, 0.0f));  // not past 10 pixels: no drag yet
    EXPECT_FALSE(scroll->dragging());
    r.Up();
    EXPECT_EQ(clicks, 1) << "a press that moved 10 pixels still clicks";

    r.MoveTo(kCentre);
    r.Down();
    // The first move past the threshold shifts the content by the full 30 pixels from the press,
    // not by the 20 that exceed the threshold.
    r.MoveTo(kCentre + Vector2(0.0f, 30.0f));
    EXPECT_TRUE(scroll->dragging());
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 300.0f + 30.0f);
    // The content follows back to its start, so the button is under the pointer again at release.
    // The click is still dropped, because the drag went to the scroll view and not to the pressed
    // button.
    r.MoveTo(kCentre);  // back over the button: still no click
    r.Up();
    EXPECT_FALSE(scroll->dragging());
    EXPECT_EQ(clicks, 1);
}

TEST(EventRouting, AViewportBoundsTheScrollAndReattachingItTakesTheContentAnew) {
    Routing r;
    auto* view = Routing::Box(*r.low, "view", kCentre, {800.0f, 300.0f}, false);
    auto* viewRect = view->GetComponent<RectTransform>();
    auto* content = Routing::Box(*viewRect, "content", {400.0f, 150.0f}, {800.0f, 400.0f}, false);
    auto* contentRect = content->GetComponent<RectTransform>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = contentRect;
    scroll->horizontal = false;
    // Comes after the content is assigned, since attaching reads both sizes: 400 - 300 gives a
    // range of 100.
    scroll->SetViewport(viewRect);
    EXPECT_FLOAT_EQ(scroll->scrollRange().y, 100.0f) << "400 of content in 300 of view";

    // Moves 20 + dy from the press in all, as the threshold step counts too. drag(60) therefore
    // shifts the content by 80, from 150 to 230.
    const auto drag = [&](float dy) {
        r.MoveTo(kCentre);
        r.Down();
        r.MoveTo(kCentre + Vector2(0.0f, 20.0f));  // past the threshold
        r.MoveTo(kCentre + Vector2(0.0f, 20.0f + dy));
        r.Up();
    };
    drag(60.0f);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 150.0f + 80.0f);
    // Would bring the content from 230 to 450, but it stops at the rest position plus the range,
    // 150 + 100.
    drag(200.0f);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 150.0f + 100.0f) << "no further than the range";
    // Would bring it from 250 down to -230, but it stops at the rest position, 150.
    drag(-500.0f);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 150.0f) << "no lower than the rest";

    // Leaves the content at 150 + 70 = 220, so that the return to 150 after reattaching can be
    // seen.
    drag(50.0f);
    contentRect->sizeDelta.y = 1000.0f;  // new content, longer
    EXPECT_FLOAT_EQ(scroll->scrollRange().y, 100.0f) << "the sizes are taken when attached";
    scroll->SetViewport(nullptr);
    EXPECT_FLOAT_EQ(scroll->scrollRange().y, 0.0f);
    // Attaching again measures anew, 1000 - 300 = 700, and puts the content back at its rest
    // position.
    scroll->SetViewport(viewRect);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 150.0f) << "shown from its start";
    EXPECT_FLOAT_EQ(scroll->scrollRange().y, 700.0f);
}

TEST(EventRouting, TheDragTargetGetsBeginDragAndEnd) {
    Routing r;
    Routing::Box(*r.low, "a");
    r.MoveTo(kCentre);
    r.Down();
    // 11 pixels is just past the threshold, where exactly 10 is not. This frame gives begin and
    // the first drag, and the next move gives the second drag.
    r.MoveTo(kCentre + Vector2(11.0f, 0.0f));
    r.MoveTo(kCentre + Vector2(20.0f, 0.0f));
    // The pointer is at x 980, still inside the box that ends at 1060. Press and drag target are
    // the same object, so click comes between up and end.
    r.Up();
    EXPECT_EQ(r.journal, (std::vector<std::string>{"a:enter", "a:down", "a:begin", "a:drag", "a:drag", "a:up",
                                                   "a:click", "a:end"}))
        << "one object as press and drag target keeps its click";
}

TEST(EventRouting, TwoFingersPressTwoButtons) {
    Routing r;
    r.input().SetTouchSupported(true);
    int left = 0, right = 0;
    Routing::Box(*r.low, "l", {300.0f, 300.0f}, {200.0f, 100.0f}, false)
        ->AddComponent<Button>()
        ->onClick.AddListener([&] { ++left; });
    Routing::Box(*r.low, "r", {900.0f, 300.0f}, {200.0f, 100.0f}, false)
        ->AddComponent<Button>()
        ->onClick.AddListener([&] { ++right; });
    // Both fingers land in the same frame, and the ids are neither 0 nor consecutive, so pointer
    // data has to be looked up by id.
    r.input().Push(InputEvent::TouchBegin(3, {300.0f, 300.0f}));
    r.input().Push(InputEvent::TouchBegin(7, {900.0f, 300.0f}));
    r.tw.Frame();
    ASSERT_NE(r.events->currentInputModule()->GetPointerData(3), nullptr);
    EXPECT_EQ(r.events->currentInputModule()->ObjectUnderPointer(7)->name, "r");
    // Lifting one finger must complete its own press and leave the other one held, hence right is
    // still 0.
    r.input().Push(InputEvent::TouchEnd(3, {300.0f, 300.0f}));
    r.tw.Frame();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    r.input().Push(InputEvent::TouchEnd(7, {900.0f, 300.0f}));
    // Finger 3 was lifted a frame before these two, so its data has had time to be dropped.
    r.tw.Frames(2);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(r.events->currentInputModule()->GetPointerData(3), nullptr) << "a lifted finger's data goes";
}

TEST(EventRouting, ATargetDestroyedMidPressGetsNothingMore) {
    Routing r;
    auto* b = Routing::Box(*r.high, "b");
    Routing::Box(*r.low, "a");
    r.MoveTo(kCentre);
    r.Down();
    engine::Destroy(b);
    // With \"b\" gone, the unmoved pointer falls on \"a\", which gets an enter. The destroyed box
    // gets no exit.
    r.tw.Frame();
    // \"a\" was not the object pressed, so this release gives it neither up nor click.
    r.Up();
    EXPECT_EQ(r.journal, (std::vector<std::string>{"b:enter", "b:down", "a:enter"}));
    r.journal.clear();
    // The pointer is already over \"a\", so no second enter is recorded.
    r.ClickAt(kCentre);
    EXPECT_EQ(r.journal, (std::vector<std::string>{"a:down", "a:up", "a:click"}));
}

TEST(EventRouting, APressSelectsTheNearestSelectableElseClearsTheSelection) {
    Routing r;
    auto* panel = Routing::Box(*r.low, "panel", kCentre, {600.0f, 400.0f}, false);
    auto* button = panel->AddComponent<Button>();
    // Its centre falls at 960, 540, as the panel's corner is at 660, 340. It has no selectable of
    // its own, so the press has to look up through its parents to the panel's button.
    Routing::Box(*panel->GetComponent<RectTransform>(), "icon", {300.0f, 200.0f}, {50.0f, 50.0f}, false);
    std::vector<std::string> notices;
    auto* trigger = panel->AddComponent<EventTrigger>();
    trigger->AddListener(EventTriggerType::Select, [&](BaseEventData&) { notices.push_back("select"); });
    trigger->AddListener(EventTriggerType::Deselect, [&](BaseEventData&) { notices.push_back("deselect"); });
    r.ClickAt(kCentre);  // on the icon, under the button
    EXPECT_EQ(r.events->currentSelectedGameObject(), &button->gameObject());
    // The pointer is still over the button here, so being selected takes precedence over being
    // highlighted.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    r.ClickAt({50.0f, 50.0f});
    EXPECT_EQ(r.events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(notices, (std::vector<std::string>{"select", "deselect"}));
}

}  // namespace

namespace {

// Walks one button through its states and checks both the state and the tint of its graphic. The
// colours set here differ from each other, so a tint identifies the colour that was applied.
TEST(EventRouting, ASelectableShowsItsStateOnItsTargetGraphic) {
    Routing r;
    auto* go = Routing::Box(*r.low, "b", kCentre, {200.0f, 100.0f}, false);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = go->GetComponent<Image>();
    button->colors.highlightedColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    button->colors.pressedColor = Color(0.25f, 0.25f, 0.25f, 1.0f);
    button->colors.disabledColor = Color(0.1f, 0.1f, 0.1f, 0.5f);
    auto tint = [&] { return go->GetComponent<Image>()->stateTint; };
    using State = Selectable::SelectionState;
    r.MoveTo(kCentre);
    EXPECT_EQ(button->currentSelectionState(), State::Highlighted);
    EXPECT_EQ(tint(), button->colors.highlightedColor);
    r.Down();
    EXPECT_EQ(button->currentSelectionState(), State::Pressed);
    EXPECT_EQ(tint(), button->colors.pressedColor);
    r.Up();
    // Leaves the button, so hovering cannot explain the highlighted colour; the selection made by
    // the press does.
    r.MoveTo({10.0f, 10.0f});
    EXPECT_EQ(button->currentSelectionState(), State::Selected);
    EXPECT_EQ(tint(), button->colors.highlightedColor) << "focus shows the highlighted colour";
    button->interactable = false;
    // The flag is a plain field, and the tint is checked only after a frame has passed the change
    // on.
    r.tw.Frame();
    EXPECT_EQ(button->currentSelectionState(), State::Disabled);
    EXPECT_EQ(tint(), button->colors.disabledColor) << "the frame's canvas update shows the change";
    button->interactable = true;
    // Without clearing the selection, the enabled button would go back to the highlighted colour
    // instead of the normal one.
    r.events->SetSelectedGameObject(nullptr);
    r.tw.Frame();
    EXPECT_EQ(tint(), button->colors.normalColor);
}

}  // namespace
