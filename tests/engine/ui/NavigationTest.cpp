/*
 * Checks how the selection moves between buttons by key, how a held direction repeats, and how
 * submit clicks the selected button. Grid lays out seven buttons; a test sets the selection
 * directly, sends a key and reads which button is selected afterwards. The repeat test replaces
 * the module's axis reading with a fixed value, so that its timing can be counted in frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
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

// A 3 x 3 grid of buttons with two holes:
//     A B C
//     D . F
//     G H .
struct Grid {
    test::TestWorld tw;
    EventSystem* events = nullptr;
    std::map<std::string, Button*> b;

    Grid() {
        auto* es = GameObject::Create("EventSystem");
        events = es->AddComponent<EventSystem>();
        es->AddComponent<UIInputModule>();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        // Rows are listed from the bottom up, because y grows upward: row 0 is the lowest on
        // screen. A null leaves a hole.
        const char* names[3][3] = {{"G", "H", nullptr}, {"D", nullptr, "F"}, {"A", "B", "C"}};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                if (!names[row][col]) continue;
                auto* go = GameObject::Create(names[row][col], &canvas->transform());
                auto* r = go->AddComponent<RectTransform>();
                r->anchorMin = r->anchorMax = {0.0f, 0.0f};
                // Centres are 300 apart across and 200 apart up. D is at 400, 500, H at 700, 300
                // and F at 1000, 500.
                r->anchoredPosition = {400.0f + 300.0f * col, 300.0f + 200.0f * row};
                r->sizeDelta = {200.0f, 100.0f};
                go->AddComponent<Image>();
                b[names[row][col]] = go->AddComponent<Button>();
            }
    }
    // Gives \"-\" for no selection, which is no button's name, so a lost selection shows up as a
    // mismatch.
    std::string Selected() const {
        GameObject* s = events->currentSelectedGameObject();
        return s ? s->name : "-";
    }
    // Press and release get a frame each, so a second call with the same key is a new press and
    // not one long hold.
    void Key(const char* key) {
        InputSystem::Of(tw.world()).Push(InputEvent::Key(key, true));
        tw.Frame();
        InputSystem::Of(tw.world()).Push(InputEvent::Key(key, false));
        tw.Frame();
    }
};

TEST(Navigation, MovesFollowTheModesTheLinksAndTheEdges) {
    struct Case {
        const char* name;
        std::string from;
        const char* key;
        std::string expected;
        // Does nothing by default, so cases that use the plain grid can leave it out.
        std::function<void(Grid&)> arrange = [](Grid&) {};
    };
    // Neither distance nor alignment decides alone. Right from D goes to H, about 361 away on the
    // diagonal, and not to F, 600 away in line; down from B goes to H, 400 straight below, and not
    // to D or F, each about 361 away. B and H are equally far from D, and the expected one is H,
    // which was created first.
    const std::vector<Case> cases = {
        {"right along a row", "A", "Right", "B"},
        {"right at a hole: the near diagonal scores above the far one in line", "D", "Right", "H"},
        {"right across the hole when the diagonals are gone", "D", "Right", "F",
         [](Grid& g) {
             // Inactive buttons are not candidates, which leaves F as the button to the right of
             // D.
             g.b["H"]->gameObject().SetActive(false);
             g.b["B"]->gameObject().SetActive(false);
         }},
        {"down across the hole", "B", "Down", "H"},
        {"down to the nearest", "C", "Down", "F"},
        {"down from above a hole takes the best score", "F", "Down", "H"},
        {"left edge: no wrap", "A", "Left", "A"},
        {"top edge: no wrap", "B", "Up", "B"},
        {"horizontal mode ignores up", "D", "Up", "D",
         [](Grid& g) { g.b["D"]->navigation.mode = Navigation::Mode::Horizontal; }},
        {"horizontal mode moves right", "D", "Right", "H",
         [](Grid& g) { g.b["D"]->navigation.mode = Navigation::Mode::Horizontal; }},
        {"vertical mode ignores right", "D", "Right", "D",
         [](Grid& g) { g.b["D"]->navigation.mode = Navigation::Mode::Vertical; }},
        {"vertical mode moves up", "D", "Up", "A",
         [](Grid& g) { g.b["D"]->navigation.mode = Navigation::Mode::Vertical; }},
        {"mode none stays", "D", "Right", "D",
         [](Grid& g) { g.b["D"]->navigation.mode = Navigation::Mode::None; }},
        {"a target with mode none is skipped", "A", "Right", "C",
         [](Grid& g) { g.b["B"]->navigation.mode = Navigation::Mode::None; }},
        {"a non-interactable target is skipped", "A", "Right", "C",
         [](Grid& g) { g.b["B"]->interactable = false; }},
        {"an explicit link is taken even to a non-interactable button", "D", "Right", "B",
         [](Grid& g) {
             g.b["D"]->navigation.mode = Navigation::Mode::Explicit;
             // The link is followed as it stands; the check that skips a non-interactable button
             // belongs to the automatic search.
             g.b["D"]->navigation.selectOnRight = g.b["B"];
             g.b["B"]->interactable = false;
         }},
        {"an explicit mode without a link stays", "D", "Up", "D",
         [](Grid& g) { g.b["D"]->navigation.mode = Navigation::Mode::Explicit; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        c.arrange(g);
        // Selects without a click, so no pointer is involved and the key alone causes the move.
        g.events->SetSelectedGameObject(&g.b[c.from]->gameObject());
        g.Key(c.key);
        EXPECT_EQ(g.Selected(), c.expected);
    }
}

// Holds a navigation axis through the module's seam and counts the moves.
class HeldAxisModule : public UIInputModule {
public:
    float held = 0.0f;

protected:
    // Feeds the horizontal axis from held and keeps every other axis at 0, so no key events are
    // needed and the direction lasts until a test changes it.
    float ReadAxis(std::string_view axis) const override { return axis == horizontalAxis ? held : 0.0f; }
};

// Is no selectable, so a move is counted and the selection stays on this object for the whole run.
struct MoveCounter : Behaviour, IMoveHandler {
    int moves = 0;
    void OnMove(AxisEventData&) override { ++moves; }
};

TEST(Navigation, AHeldDirectionRepeatsAfterHalfASecondThenTenASecondOnRealTime) {
    test::TestWorld tw;
    auto* es = GameObject::Create("EventSystem");
    auto* events = es->AddComponent<EventSystem>();
    auto* module = es->AddComponent<HeldAxisModule>();
    auto* counter = GameObject::Create("Target")->AddComponent<MoveCounter>();
    events->SetSelectedGameObject(&counter->gameObject());
    // The repeat has to run on unscaled time, since scaled time stands still here.
    tw.world().clock().timeScale = 0.0f;  // paused: the interface still moves
    module->held = 1.0f;
    std::vector<int> movesAt;  // frame numbers, from 1
    for (int frame = 1; frame <= 60; ++frame) {
        const int before = counter->moves;
        tw.Frame();
        if (counter->moves != before) movesAt.push_back(frame);
    }
    // The first move comes at once, the next after 30 frames and then one every 6. At 60 frames a
    // second that is half a second, then ten a second. The next would be due at frame 61, outside
    // the loop.
    EXPECT_EQ(movesAt, (std::vector<int>{1, 31, 37, 43, 49, 55}));
    // Frame 61 would have brought a repeat, but the axis is at rest, so the count stays at 6. The
    // new press in frame 62 makes it 7 without waiting for the delay.
    module->held = 0.0f;
    tw.Frame();
    module->held = 1.0f;
    tw.Frame();
    EXPECT_EQ(counter->moves, 7) << "letting go and pressing again moves at once";
    // Comes one frame after the last move, long before a repeat is due, so the change of sign is
    // what triggers it.
    module->held = -1.0f;
    tw.Frame();
    EXPECT_EQ(counter->moves, 8) << "turning round moves at once";
}

TEST(Navigation, SubmitClicksTheSelectedButton) {
    Grid g;
    int clicks = 0;
    g.b["H"]->onClick.AddListener([&] { ++clicks; });
    g.Key("Return");
    EXPECT_EQ(clicks, 0) << "nothing selected";
    g.events->SetSelectedGameObject(&g.b["H"]->gameObject());
    // Key sends a press and a release, yet the count rises by one, so just one of the two submits.
    g.Key("Return");
    EXPECT_EQ(clicks, 1);
    // The button stays selected, so it is the flag and not a missing selection that stops this
    // click.
    g.b["H"]->interactable = false;
    g.Key("Return");
    EXPECT_EQ(clicks, 1) << "not while non-interactable";
}

}  // namespace
