// The controls page on a small input map: its rows and labels, the gamepad links between
// them, rebinding a row by listening to the pad, and the temporary rule set that switches the
// maps off meanwhile.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/RegisterEngine.h"
#include "engine/core/Engine.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/serialize/Content.h"
#include "engine/ui/RectTransform.h"
#include "game/RegisterGame.h"
#include "game/ui/kit/AutoSelectElement.h"
#include "game/ui/menus/MapControlsView.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ControllerType;
using engine::InputEvent;
using game::MapControlsItem;
using game::MapControlsView;

// Builds the controls page around a generated input map and uses it as a player with a pad would.
// Config and kGunner supply the actions and bindings, and Page assembles the view, connects a pad
// and offers helpers that push input and step frames. A rebind runs from a click through a short
// wait and listening to the binding, and the maps are off under the rule set with this tag until
// shortly after. The tests read the outcome from the row texts, the player's maps and the saved
// file, so frame counts matter: a frame is a sixtieth of a second.
constexpr const char* kTag = "MapControlsView Temporary";

// The mode's rule set that the controller layer keeps on switches every map on; the page's
// temporary one, added after it, switches them all off while it lasts.
std::string Config(const char* gunnerActions, bool bindings) {
    // Without bindings the lists are left empty, because they name Zoom, Turn and Lift, which
    // exist only when the gunner's actions are passed in.
    const std::string gunner =
        bindings ? R"([{"action": "Zoom", "element": "y"}, {"action": "Turn", "element": "rightx"},
                  {"action": "Turn", "element": "dpleft", "range": "Negative"}])"
                 : "[]";
    const std::string mission = bindings ? R"([{"action": "Lift", "element": "lefty"}])" : "[]";
    // The actions are spliced in ahead of Cursor, so a non-empty text must end with a comma.
    // Cursor and UICancel belong to other categories and get no row on the page.
    return std::string(R"({"type": "InputConfiguration", "fields": {
  "categories": ["Gunner Camera", "Mission", "UI"],
  "actions": [)") +
           gunnerActions +
           R"(
    {"name": "Cursor", "kind": "Axis", "category": "Mission"},
    {"name": "UICancel", "kind": "Button", "category": "UI"}],
  "maps": [
    {"controller": "Keyboard", "category": "Gunner Camera", "enabled": true, "bindings": []},
    {"controller": "Joystick", "category": "Gunner Camera", "enabled": true, "bindings": )" +
           gunner + R"(},
    {"controller": "Joystick", "category": "Mission", "enabled": true, "bindings": )" +
           mission + R"(},
    {"controller": "Joystick", "category": "UI", "enabled": true,
     "bindings": [{"action": "UICancel", "element": "b"}]}],
  "ruleSets": [{"tag": "FPSMode", "enabled": true, "rules": [{"enable": true}]}]}})";
}

// Lift is a gunner action that is bound only in the mission's pad map, which gives the page a row
// that must edit the other map.
constexpr const char* kGunner = R"(
    {"name": "Zoom", "kind": "Button", "category": "Gunner Camera", "descriptiveName": "Toggle Zoom"},
    {"name": "Turn", "kind": "Axis", "category": "Gunner Camera"},
    {"name": "Lift", "kind": "Axis", "category": "Gunner Camera", "descriptiveName": "Lift",
     "positiveDescriptiveName": "Lift Up", "negativeDescriptiveName": "Lift Down"},)";

engine::TextLabel* Label(const char* name, engine::Transform& parent) {
    engine::GameObject* o = engine::GameObject::Create(name, &parent);
    o->AddComponent<engine::RectTransform>();
    return o->AddComponent<engine::TextLabel>();
}

// A complete page in its own world. The members are initialised in the order they are declared, so
// tw must stay first: mapping is taken from its world and player from mapping.
struct Page {
    test::TestWorld tw;
    engine::InputMapping& mapping = engine::InputMapping::Of(tw.world());
    engine::InputPlayer& player = mapping.player();
    MapControlsView* view = nullptr;

    explicit Page(const char* gunnerActions = kGunner, bool pad = true) {
        // The rows are copied by their registered fields.
        engine::RegisterEngine(engine::Content::Of(tw.world()).types());
        game::RegisterGame(engine::Content::Of(tw.world()).types());
        std::string error;
        // An empty action text also turns the bindings off, so that none refers to an action the
        // configuration lacks.
        auto config =
            engine::InputConfig::Parse(Config(gunnerActions, *gunnerActions != 0), "input.json", error);
        EXPECT_TRUE(config) << error;
        mapping.Configure(*config);
        // The pad is connected before the page is activated, so the page finds it when it first
        // fills its rows.
        if (pad) Connect(3, "Pad One");
        engine::GameObject* page = engine::GameObject::Create("Page");
        // The page stays inactive while its fields are filled and is switched on last, because it
        // builds its rows and links from them.
        page->SetActive(false);
        page->AddComponent<engine::RectTransform>();
        view = page->AddComponent<MapControlsView>();
        auto* items =
            engine::GameObject::Create("Items", &page->transform())->AddComponent<engine::RectTransform>();
        items->sizeDelta = {900, 600};
        engine::GameObject* row = engine::GameObject::Create("Row", &page->transform());
        row->AddComponent<engine::RectTransform>()->sizeDelta = {880, 44};
        auto* item = row->AddComponent<MapControlsItem>();
        item->richTextLabel = Label("Label", row->transform());
        item->richTextKeyboard = Label("Keys", row->transform());
        engine::GameObject* value = engine::GameObject::Create("Pad", &row->transform());
        value->AddComponent<engine::RectTransform>();
        item->buttonValue = value->AddComponent<engine::Button>();
        item->buttonRichText = Label("Label", value->transform());
        // This row is the template for the others and is hidden so that it does not show as one
        // itself.
        row->SetActive(false);
        engine::GameObject* status = engine::GameObject::Create("Status", &page->transform());
        view->panelStatus = status->AddComponent<engine::RectTransform>();
        view->richTextStatus = Label("Label", status->transform());
        engine::GameObject* close = engine::GameObject::Create("Close", &page->transform());
        close->AddComponent<engine::RectTransform>();
        view->buttonClose = close->AddComponent<engine::Button>();
        view->richTextControllerName = Label("Name", page->transform());
        view->itemsRoot = items;
        view->itemTemplate = item;
        page->SetActive(true);
        tw.Frame();
    }
    // Pushes the event without running a frame; Connect and Button run one after it so that the
    // page can react.
    void Push(InputEvent e) { engine::InputSystem::Of(tw.world()).Push(std::move(e)); }
    void Connect(int id, const char* name) {
        Push(InputEvent::ControllerConnect(id, name));
        tw.Frame();
    }
    void Button(const char* b, bool down, int pad = 3) {
        Push(InputEvent::ControllerButton(pad, b, down));
        tw.Frame();
    }
    MapControlsItem& Row(size_t i) { return *view->items().at(i); }
    std::string Value(size_t i) { return Row(i).buttonRichText->text; }
    // Gives the player's own map and not a copy, so a binding made by the page shows here. The map
    // must exist, as the result is dereferenced unchecked.
    engine::ControllerMap& Gunner() { return *player.GetMap(ControllerType::Joystick, "Gunner Camera"); }
    bool Temporary() { return player.mapEnabler().Find(kTag) != nullptr; }
    /// Clicks row i's value and waits out the 0.1 s before listening.
    void Rebind(size_t i) {
        // A failed ASSERT leaves only this helper, and the test goes on after the call; that is
        // why most callers check for listening or the rule set themselves.
        ASSERT_TRUE(Row(i).buttonValue->Press());
        // Seven frames are about 0.117 s, just over the wait.
        tw.Frames(7);
    }
};

TEST(MapControlsPage, RowsNameTheGunnersActionsAndShowThePadsElements) {
    Page p;
    struct Row {
        const char* label;
        const char* value;
        const char* map;
    };
    // A button has one row, an axis three: its own name, then " +" and " -" unless it names its
    // directions. An action the gunner's pad map lacks is edited in the mission's map.
    const Row rows[] = {
        {"Toggle Zoom", "Y", "Gunner Camera"}, {"Turn", "Right Stick X", "Gunner Camera"},
        {"Turn +", "", "Gunner Camera"},       {"Turn -", "D-Pad Left", "Gunner Camera"},
        {"Lift", "Left Stick Y", "Mission"},   {"Lift Up", "", "Mission"},
        {"Lift Down", "", "Mission"},
    };
    // One row for Zoom and three each for Turn and Lift make seven. The test stops here on another
    // count, before the indices below run past the end.
    ASSERT_EQ(p.view->items().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].label);
        EXPECT_EQ(p.Row(i).richTextLabel->text, rows[i].label);
        EXPECT_EQ(p.Value(i), rows[i].value);
        ASSERT_NE(p.Row(i).controllerMap, nullptr);
        EXPECT_EQ(p.Row(i).controllerMap->category, rows[i].map);
    }
    EXPECT_EQ(p.view->richTextControllerName->text, "Pad One");
    // The pad walks the values top to bottom and on to the close button, and back up.
    engine::Button* first = p.Row(0).buttonValue.get();
    engine::Button* last = p.Row(6).buttonValue.get();
    // The first value carries the element that takes the focus when the page opens; with no rows
    // it is on the close button instead.
    EXPECT_NE(first->gameObject().GetComponent<game::AutoSelectElement>(), nullptr);
    EXPECT_EQ(first->navigation.selectOnUp.get(), nullptr);
    EXPECT_EQ(first->navigation.selectOnDown.get(), p.Row(1).buttonValue.get());
    EXPECT_EQ(p.Row(1).buttonValue->navigation.selectOnUp.get(), first);
    EXPECT_EQ(last->navigation.selectOnDown.get(), p.view->buttonClose.get());
    EXPECT_EQ(p.view->buttonClose->navigation.mode, engine::Navigation::Mode::Explicit);
    EXPECT_EQ(p.view->buttonClose->navigation.selectOnUp.get(), last);
    // The links do not wrap: up from the first value and down from the close button lead nowhere.
    EXPECT_EQ(p.view->buttonClose->navigation.selectOnDown.get(), nullptr);
}

TEST(MapControlsPage, WithoutAPadOrActionsThereIsNothingToEdit) {
    Page none(kGunner, false);
    EXPECT_EQ(none.view->richTextControllerName->text, "No joysticks attached");
    // The rows are still built from the actions, but without a pad their values stay blank.
    for (const auto& item : none.view->items())
        EXPECT_EQ(item->buttonRichText->text, "") << item->richTextLabel->text;
    none.Row(0).buttonValue->Press();
    none.tw.Frames(10);
    EXPECT_FALSE(none.view->inputMapper().isListening()) << "a click without a controller does nothing";
    EXPECT_FALSE(none.Temporary());
    // Row indices outside the list must be turned away before they are used; 99 is far past the
    // seven rows.
    none.view->OnInputFieldClicked(99, -1);  // not a row: ignored

    Page empty("");
    EXPECT_TRUE(empty.view->items().empty());
    engine::Button* close = empty.view->buttonClose.get();
    // With no value to go to, the close button gets no links at all.
    EXPECT_EQ(close->navigation.mode, engine::Navigation::Mode::None);
    EXPECT_NE(close->gameObject().GetComponent<game::AutoSelectElement>(), nullptr)
        << "the close button takes the focus";
}

TEST(MapControlsPage, ARowListensAfterATenthThenBindsThePadsNextButton) {
    Page p;
    // The first gunner binding is Zoom on y. Its id is kept to show that the rebind changes this
    // binding and does not add another.
    const int zoom = p.Gunner().bindings[0].id;
    ASSERT_TRUE(p.Row(0).buttonValue->Press());
    p.tw.Frames(5);  // 0.083 s
    EXPECT_FALSE(p.view->inputMapper().isListening());
    // Five frames were 0.083 s and seven are 0.117 s, one on each side of the 0.1 s wait.
    p.tw.Frames(2);
    ASSERT_TRUE(p.view->inputMapper().isListening());
    EXPECT_TRUE(p.view->panelStatus->gameObject().activeSelf());
    EXPECT_EQ(p.view->richTextStatus->text, "Listening...");
    ASSERT_TRUE(p.Temporary());
    // Even the UI map is off, so no press meant for binding can also work the menu.
    for (const auto& map : p.player.maps()) EXPECT_FALSE(map.enabled) << map.category << ": every map is off";
    // The cancel button is just the next button while listening: it is taken.
    p.Button("b", true);
    EXPECT_FALSE(p.view->inputMapper().isListening());
    EXPECT_EQ(p.Value(0), "B");
    EXPECT_EQ(p.Gunner().bindings[0].element, "b");
    EXPECT_EQ(p.Gunner().bindings[0].id, zoom) << "the row's binding replaced";
    EXPECT_FALSE(p.view->panelStatus->gameObject().activeSelf());
    EXPECT_EQ(p.view->richTextStatus->text, "");
    // The maps stay off 0.3 s longer, so the binding press does not act.
    p.tw.Frames(17);
    EXPECT_TRUE(p.Temporary());
    p.tw.Frames(2);
    EXPECT_FALSE(p.Temporary());
    EXPECT_TRUE(p.Gunner().enabled);
}

TEST(MapControlsPage, ListeningTimesOutAfterFiveSecondsAndClosingWhileListeningLeavesNoMapOff) {
    Page p;
    p.Rebind(1);
    ASSERT_TRUE(p.view->inputMapper().isListening());
    // Listening has already begun within Rebind, so 297 frames stay just short of 5 s and the four
    // after them go past it.
    p.tw.Frames(5 * 60 - 3);
    EXPECT_TRUE(p.view->inputMapper().isListening());
    p.tw.Frames(4);
    EXPECT_FALSE(p.view->inputMapper().isListening());
    EXPECT_EQ(p.Value(1), "Right Stick X") << "nothing bound";
    // A timeout also holds the maps off for 0.3 s; 20 frames are 0.333 s.
    p.tw.Frames(20);
    EXPECT_FALSE(p.Temporary());

    p.Rebind(1);
    ASSERT_TRUE(p.Temporary());
    // Switches the object off without going through Hide. No frame runs before the checks, so the
    // clean-up must happen during the deactivation itself.
    p.view->gameObject().SetActive(false);
    EXPECT_FALSE(p.view->inputMapper().isListening());
    EXPECT_FALSE(p.Temporary()) << "closing the page another way still switches the maps back";
    EXPECT_TRUE(p.Gunner().enabled);
}

TEST(MapControlsPage, AnotherPadReplacingTheEditedOneRedrawsThePage) {
    Page p;
    p.Rebind(0);
    ASSERT_TRUE(p.view->inputMapper().isListening());
    // The pad goes away in the middle of a rebind, when a listener and the temporary rule set are
    // both active.
    p.Push(InputEvent::ControllerDisconnect(3));
    p.tw.Frame();
    EXPECT_FALSE(p.view->inputMapper().isListening()) << "listening stops with the pad";
    EXPECT_EQ(p.view->richTextControllerName->text, "No joysticks attached");
    EXPECT_EQ(p.Value(0), "");
    p.Connect(8, "Pad Two");
    EXPECT_EQ(p.view->selectedControllerId(), 8);
    EXPECT_EQ(p.view->richTextControllerName->text, "Pad Two");
    // The interrupted rebind changed nothing, and the new pad, with another id, shows the
    // configured binding again.
    EXPECT_EQ(p.Value(0), "Y");
}

TEST(MapControlsPage, ClosingSavesThePadsMapsInTheDataFolder) {
    Page p;
    p.Rebind(0);
    p.Button("leftstick", true);
    // Hidden right after the binding press, inside the 0.3 s, so closing must remove the temporary
    // rule set at once and not wait for the delay.
    p.view->Hide();
    EXPECT_FALSE(p.view->gameObject().activeSelf());
    EXPECT_FALSE(p.Temporary());
    auto text = engine::ReadTextFile(engine::Paths::persistentDataPath() / "controllerMaps.json");
    ASSERT_TRUE(text) << text.error();
    // The search text includes the space after the colon, so it depends on how the file is laid
    // out as well as on what was saved.
    EXPECT_NE(text.value().find("\"element\": \"leftstick\""), std::string::npos) << text.value();
    EXPECT_EQ(text.value().find("Keyboard"), std::string::npos) << "the keys are not the page's";
}

}  // namespace
