/*
 * Builds the rows of a controls page, shows what is bound in each and rebinds a controller element
 * when a row is clicked. Opening the page fetches the player's joystick maps, creates the rows
 * from them and then fills in texts and click handlers. A click waits briefly, starts the input
 * mapper and adds a tagged rule set that holds the maps off; a mapped input redraws the rows, and
 * the mapper's stop takes the rule set away after a short delay. Rows keep raw map pointers, so
 * the maps must be fetched before rows are built and handed out again when the controller changes.
 */
#include "game/ui/menus/MapControlsView.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/input/InputMapping.h"
#include "engine/input/InputNames.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "game/controls/JoystickController.h"
#include "game/shell/GameController.h"
#include "game/ui/kit/AutoSelectElement.h"

namespace game {

namespace {

// Pairs an element's identifier with the text a player reads; both views point at string literals,
// so the tables own no memory.
struct Name {
    std::string_view element;
    std::string_view shown;
};

// Joystick elements as SDL's standard controller names them; the rest are shown capitalised.
constexpr Name kJoystickNames[] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "Left Stick Press"},
    {"rightstick", "Right Stick Press"},
    {"leftshoulder", "Left Shoulder"},
    {"rightshoulder", "Right Shoulder"},
    {"dpup", "D-Pad Up"},
    {"dpdown", "D-Pad Down"},
    {"dpleft", "D-Pad Left"},
    {"dpright", "D-Pad Right"},
    {"leftx", "Left Stick X"},
    {"lefty", "Left Stick Y"},
    {"rightx", "Right Stick X"},
    {"righty", "Right Stick Y"},
    {"lefttrigger", "Left Trigger"},
    {"righttrigger", "Right Trigger"},
};
// Kept apart from the joystick table because identifiers overlap: "x" is the X button on a
// joystick but "Mouse X" on a mouse.
constexpr Name kMouseNames[] = {
    {"left", "Left Mouse Button"},
    {"right", "Right Mouse Button"},
    {"middle", "Middle Mouse Button"},
    {"x", "Mouse X"},
    {"y", "Mouse Y"},
    {"wheel", "Mouse Wheel"},
};

// Changes the first character only, so "space" gives "Space"; an empty element stays empty.
std::string Capitalised(std::string_view element) {
    std::string out(element);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Whether the element gives a value along a range (a stick, a trigger, the mouse's motion) rather
// than a press.
bool IsAxisElement(engine::ControllerType type, std::string_view element) {
    switch (type) {
        case engine::ControllerType::Joystick:
            // A negative index means the element is not an axis, so buttons and the D-pad fall on
            // the press side.
            return engine::ControllerAxisIndex(element) >= 0;
        case engine::ControllerType::Mouse:
            return element == "x" || element == "y" || element == "wheel";
        case engine::ControllerType::Custom:
            return true;
        case engine::ControllerType::Keyboard:
            break;
    }
    return false;
}

}  // namespace

// Looks in the table of the element's own controller type and falls back to capitalising, so an
// element without an entry still gets a readable name. Keyboard keys take the fallback directly.
std::string MapControlsView::ElementDisplayName(engine::ControllerType type, std::string_view element) {
    if (type == engine::ControllerType::Joystick)
        for (const Name& n : kJoystickNames)
            if (n.element == element) return std::string(n.shown);
    if (type == engine::ControllerType::Mouse)
        for (const Name& n : kMouseNames)
            if (n.element == element) return std::string(n.shown);
    return Capitalised(element);
}

bool MapControlsView::ShowsInRow(const engine::ActionElementMap& binding, engine::ControllerType type,
                                 bool axisAction, engine::AxisRange range) {
    // A button action ignores how the element is bound: everything bound to it shows in its one
    // row, and a Negative row would show nothing.
    if (!axisAction) return range != engine::AxisRange::Negative;
    // A whole stick or the mouse's motion is the whole axis; a press or half an axis pushes one
    // way (negative when bound to the negative half, or inverted).
    if (binding.range == engine::AxisRange::Full && IsAxisElement(type, binding.element))
        return range == engine::AxisRange::Full;
    // Inverting flips the direction: a Negative binding with invert set gives true != true, so it
    // belongs in the positive row, while a plain press with invert set gives false != true and
    // belongs in the negative one.
    const bool negative = (binding.range == engine::AxisRange::Negative) != binding.invert;
    return range == (negative ? engine::AxisRange::Negative : engine::AxisRange::Positive);
}

// Gathers the names over all the player's maps of this type in the page's layout, whatever their
// category, so bindings outside the two categories the page edits are listed too.
std::string MapControlsView::BoundElements(const engine::InputPlayer& player, engine::ControllerType type,
                                           std::string_view action, engine::AxisRange range,
                                           bool axisAction) {
    std::vector<std::string> names;
    for (const engine::ControllerMap& map : player.maps()) {
        if (map.type != type || map.layout != Layout) continue;
        for (const engine::ActionElementMap* binding : map.BindingsOf(action)) {
            if (!ShowsInRow(*binding, type, axisAction, range)) continue;
            std::string name = ElementDisplayName(type, binding->element);
            // One element bound in two maps is listed once.
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
        }
    }
    std::string out;
    // The separator goes before each name but the first: "W" and "Up" become "W / Up", and no
    // names leave the string empty.
    for (const std::string& name : names) out += (out.empty() ? "" : " / ") + name;
    return out;
}

// One-time setup that does not depend on the page being opened again; rows and input listeners
// belong to OnEnable.
void MapControlsView::OnCreate() {
    _player = &engine::InputMapping::Current().GetPlayer(0);
    if (overrideSorting)
        if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) {
            canvas->overrideSorting = true;
            canvas->sortingOrder = 32767;
        }
    if (engine::RectTransform* status = panelStatus.get()) status->gameObject().SetActive(false);
    if (engine::TextLabel* label = richTextStatus.get()) label->SetText("");
    if (engine::Button* close = buttonClose.get()) {
        // The button's listener holds a Ref and tests it before calling Hide, so a click after the
        // page is gone does nothing.
        engine::Ref<MapControlsView> self(this);
        close->onClick.AddListener([self] {
            if (self) self->Hide();
        });
    }
    EnsureInitialized(false);
}

// Returns -1 when there is no player or no joystick, the same value that marks no selection.
int MapControlsView::GetFirstControllerId() const {
    return _player && !_player->joysticks().empty() ? _player->joysticks().front().id : -1;
}

// Searches by id at each call instead of keeping a pointer, so a controller that has left the
// player's list gives null rather than a stale address.
const engine::Controller* MapControlsView::controller() const {
    if (!_player || _selectedControllerId < 0) return nullptr;
    for (const engine::Controller& c : _player->joysticks())
        if (c.id == _selectedControllerId) return &c;
    return nullptr;
}

// Without force, only what is missing is filled in; with force, the selection and both maps are
// fetched again. The id must be settled first, because whether it names a present controller
// decides if the maps are fetched or set to null.
void MapControlsView::EnsureInitialized(bool forceReinitialize) {
    if (!_player) return;
    if (forceReinitialize || !controller()) _selectedControllerId = GetFirstControllerId();
    const bool pad = controller() != nullptr;
    // The joystick maps serve every controller of the player; without one there is nothing to edit.
    if (forceReinitialize || !_controllerMapMission)
        _controllerMapMission =
            pad ? _player->GetMap(engine::ControllerType::Joystick, CategoryMission, Layout) : nullptr;
    if (forceReinitialize || !_controllerMapGunnerCamera)
        _controllerMapGunnerCamera =
            pad ? _player->GetMap(engine::ControllerType::Joystick, CategoryGunnerCamera, Layout) : nullptr;
}

void MapControlsView::OnEnable() {
    _inputMapper.options.timeout = 5.0f;
    _inputMapper.options.ignoreMouseXAxis = true;
    _inputMapper.options.ignoreMouseYAxis = true;
    // The flag keeps the handlers from being added twice. The two ids are kept because the input
    // mapping is shared, so closing must remove just this page's listeners from it.
    if (!_subscribed) {
        _subscribed = true;
        engine::InputMapping& mapping = engine::InputMapping::Current();
        _connectedListener = mapping.controllerConnected.AddListener(
            [this](const engine::Controller&) { OnControllerChanged(); });
        _disconnectedListener = mapping.controllerDisconnected.AddListener(
            [this](const engine::Controller&) { OnControllerChanged(); });
        _inputMapper.inputMapped.AddListener([this](const engine::ActionElementMap&) { OnInputMapped(); });
        _inputMapper.stopped.AddListener([this] { OnStopped(); });
    }
    // The maps may have been replaced while the page was closed (defaults restored).
    EnsureInitialized(true);
    // Rows are rebuilt at each opening, after the maps are fetched, since every row stores one of
    // those pointers.
    InitializeUI();
}

// Undoes what OnEnable set up and ends any listening still in progress, whichever way the page was
// deactivated.
void MapControlsView::OnDisable() {
    // Listeners first: a stop now must not start a routine on an object going inactive.
    _inputMapper.inputMapped.RemoveAllListeners();
    _inputMapper.stopped.RemoveAllListeners();
    _inputMapper.Stop();
    if (_subscribed) {
        engine::InputMapping& mapping = engine::InputMapping::Current();
        mapping.controllerConnected.RemoveListener(_connectedListener);
        mapping.controllerDisconnected.RemoveListener(_disconnectedListener);
        _subscribed = false;
    }
    // Closed while listening (or within the lingering 0.3 s): the maps must not stay off.
    RemoveTemporaryRuleSetNow();
    // OnStopped is no longer subscribed at this point, so the status panel and its text have to be
    // reset here.
    if (engine::RectTransform* status = panelStatus.get()) status->gameObject().SetActive(false);
    if (engine::TextLabel* label = richTextStatus.get()) label->SetText("");
}

// Cancel is ignored while the mapper listens, so a press meant as the new binding does not close
// the page.
void MapControlsView::OnFrame() {
    if (JoystickController::IsAnyJoystickConnected(false) && _player && _player->GetButtonDown("UICancel") &&
        GameController::FilterOverlayDialogInput(this) && !_inputMapper.isListening())
        Hide();
}

// Deactivating leads to OnDisable, which removes the rule set once more; that second removal finds
// nothing and changes nothing.
void MapControlsView::Hide() {
    engine::InputMapping::Current().SaveUserData();
    RemoveTemporaryRuleSetNow();
    gameObject().SetActive(false);
}

void MapControlsView::RemoveTemporaryRuleSetNow() {
    if (!_player) return;
    engine::MapEnabler& enabler = _player->mapEnabler();
    // The maps are re-evaluated only if a set was really removed, which makes this cheap to call
    // when the page never listened.
    if (enabler.RemoveByTag(TemporaryRuleSetTag) > 0) enabler.Apply();
}

// Discards the old rows and builds new ones, then links the close button into the up and down
// navigation and fills the rows.
void MapControlsView::InitializeUI() {
    _items.clear();
    if (engine::RectTransform* root = itemsRoot.get()) {
        engine::Transform& t = root->transform();
        // Goes backwards because immediate destruction shifts the later children down. Every child
        // of the root goes, so the row template must not be placed under it.
        for (int i = t.childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&t.GetChild(i)->gameObject());
    }
    if (_player)
        for (const engine::InputAction* action : _player->ActionsInCategory(CategoryGunnerCamera)) {
            // An action is edited in the gunner camera map if that map already binds it, otherwise
            // in the mission map. OnControllerChanged repeats this choice and must stay in step
            // with it. The result is null without a controller.
            engine::ControllerMap* map =
                _controllerMapGunnerCamera && _controllerMapGunnerCamera->ContainsAction(action->name)
                    ? _controllerMapGunnerCamera
                    : _controllerMapMission;
            const std::string& name = action->shownName();
            if (action->kind == engine::ActionKind::Button) {
                CreateItem(map, *action, engine::AxisRange::Positive, name);
                continue;
            }
            // An axis takes three rows. One shown as "Turn" with no descriptive names gives
            // "Turn", "Turn +" and "Turn -".
            CreateItem(map, *action, engine::AxisRange::Full, name);
            CreateItem(
                map, *action, engine::AxisRange::Positive,
                action->positiveDescriptiveName.empty() ? name + " +" : action->positiveDescriptiveName);
            CreateItem(
                map, *action, engine::AxisRange::Negative,
                action->negativeDescriptiveName.empty() ? name + " -" : action->negativeDescriptiveName);
        }
    if (engine::Button* close = buttonClose.get()) {
        if (!_items.empty() && _items.back() && _items.back()->buttonValue) {
            engine::Button* last = _items.back()->buttonValue.get();
            // Done after the loop, when the last row is known; CreateItem links rows only to each
            // other.
            last->navigation.selectOnDown = close;
            close->navigation = engine::Navigation{};
            close->navigation.mode = engine::Navigation::Mode::Explicit;
            close->navigation.selectOnUp = last;
        } else {
            close->navigation = engine::Navigation{};
            close->navigation.mode = engine::Navigation::Mode::None;
            // With no row to select, the close button selects itself. The check prevents a second
            // component when the page is opened again.
            if (!close->gameObject().GetComponent<AutoSelectElement>())
                close->gameObject().AddComponent<AutoSelectElement>();
        }
    }
    RedrawUI();
}

// Copies the template, ties the copy to its map, action and range, places it and links it to the
// row before. It must run in display order, since position and navigation come from the number of
// rows already made.
void MapControlsView::CreateItem(engine::ControllerMap* map, const engine::InputAction& action,
                                 engine::AxisRange range, const std::string& label) {
    MapControlsItem* original = itemTemplate.get();
    engine::RectTransform* root = itemsRoot.get();
    if (!original || !root) return;
    engine::GameObject* copy = engine::Instantiate(&original->gameObject(), &root->transform());
    auto* item = copy ? copy->GetComponent<MapControlsItem>() : nullptr;
    if (!item) return;
    item->controllerMap = map;
    item->action = action.name;
    item->actionRange = range;
    if (engine::TextLabel* text = item->richTextLabel.get()) text->SetText(label);

    // Rows run down from the top of the rectangle, a new column to the right of a full one.
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
        const engine::Vector2 size = rect->sizeDelta;
        // The pitch is the row height plus a gap of 4. Adding 4 to the height as well accounts for
        // the last row needing no gap: rows of 36 in a height of 396 give 400 / 40 = 10 per
        // column. Index 12 then lands in column 1, row 2, at y = -80. The minimum of 1 keeps the
        // divisions by perColumn valid in a very low rectangle.
        const float rowPitch = size.y + 4.0f;
        const float height = root->size().y;
        const int perColumn = std::max(1, static_cast<int>((height + 4.0f) / rowPitch));
        const int index = static_cast<int>(_items.size());
        rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
        rect->pivot = {0.0f, 1.0f};
        rect->anchoredPosition = {static_cast<float>(index / perColumn) * (size.x + 40.0f),
                                  -static_cast<float>(index % perColumn) * rowPitch};
    }
    if (engine::Button* value = item->buttonValue.get()) {
        if (_items.empty()) value->gameObject().AddComponent<AutoSelectElement>();
        // The new row is not in the list yet, so the back of the list is the row above it;
        // appending earlier would link the row to itself.
        engine::Button* previous =
            _items.empty() || !_items.back() ? nullptr : _items.back()->buttonValue.get();
        value->navigation = engine::Navigation{};
        value->navigation.mode = engine::Navigation::Mode::Explicit;
        value->navigation.selectOnUp = previous;
        if (previous) previous->navigation.selectOnDown = value;
    }
    // Activated last, once the row's data, position and navigation are set.
    copy->SetActive(true);
    _items.emplace_back(item);
}

// Leaves the keyboard column alone. The old click handlers also remain, but OnInputFieldClicked
// ignores them while there is no controller.
void MapControlsView::ClearUI() {
    if (engine::TextLabel* name = richTextControllerName.get()) name->SetText("No joysticks attached");
    for (const auto& ref : _items)
        if (MapControlsItem* item = ref.get())
            if (engine::TextLabel* text = item->buttonRichText.get()) text->SetText("");
}

// Runs in two passes: the keyboard and mouse column for all rows, then, with a controller present,
// the value buttons. It also renews the click handlers, so it has to run after any change to the
// bindings.
void MapControlsView::RedrawUI() {
    if (!_player) return;
    // The keys are shown for reference whether or not a controller is there; the page edits
    // only the controller's maps.
    for (const auto& ref : _items) {
        MapControlsItem* item = ref.get();
        if (!item) continue;
        const engine::InputAction* action = _player->FindAction(item->action);
        const bool axis = action && action->kind == engine::ActionKind::Axis;
        std::string keys =
            BoundElements(*_player, engine::ControllerType::Keyboard, item->action, item->actionRange, axis);
        const std::string mouse =
            BoundElements(*_player, engine::ControllerType::Mouse, item->action, item->actionRange, axis);
        if (!mouse.empty()) keys += (keys.empty() ? "" : " / ") + mouse;
        if (engine::TextLabel* text = item->richTextKeyboard.get()) text->SetText(keys);
    }
    const engine::Controller* pad = controller();
    if (!pad) {
        ClearUI();
        return;
    }
    if (engine::TextLabel* name = richTextControllerName.get()) name->SetText(pad->name);
    for (size_t i = 0; i < _items.size(); ++i) {
        MapControlsItem* item = _items[i].get();
        if (!item) continue;
        const engine::InputAction* action = _player->FindAction(item->action);
        const bool axis = action && action->kind == engine::ActionKind::Axis;
        std::string shown;
        // Stays -1 when nothing is bound in this row; a click then adds a binding instead of
        // replacing one.
        int id = -1;
        if (item->controllerMap)
            for (const engine::ActionElementMap& b : item->controllerMap->bindings)
                if (b.action == item->action &&
                    ShowsInRow(b, engine::ControllerType::Joystick, axis, item->actionRange)) {
                    shown = ElementDisplayName(engine::ControllerType::Joystick, b.element);
                    id = b.id;
                    // Only the first matching binding is shown, and it is the one a click
                    // replaces; further ones for the same row stay as they are.
                    break;
                }
        if (engine::TextLabel* text = item->buttonRichText.get()) text->SetText(shown);
        if (engine::Button* value = item->buttonValue.get()) {
            // Redrawing happens many times over a row's life, so the old handler is dropped first.
            // Otherwise one click would start several listens, some with outdated binding ids.
            value->onClick.RemoveAllListeners();
            engine::Ref<MapControlsView> self(this);
            const int index = static_cast<int>(i);
            value->onClick.AddListener([self, index, id] {
                if (self) self->OnInputFieldClicked(index, id);
            });
        }
    }
}

void MapControlsView::OnInputFieldClicked(int index, int actionElementMapToReplaceId) {
    if (index < 0 || index >= static_cast<int>(_items.size()) || !controller()) return;
    StartCoroutine(StartListeningDelayed(index, actionElementMapToReplaceId));
}

// The wait is in real time, so it also passes while game time is stopped. Rows or maps may change
// during it, so the index, row, map and binding are all checked again afterwards.
engine::Routine MapControlsView::StartListeningDelayed(int index, int actionElementMapToReplaceId) {
    co_await engine::WaitForSecondsRealtime(0.1f);
    if (index >= static_cast<int>(_items.size())) co_return;
    MapControlsItem* item = _items[static_cast<size_t>(index)].get();
    if (!item || !item->controllerMap || !_player) co_return;
    engine::InputMapper::Context context;
    context.actionName = item->action;
    context.mapType = engine::ControllerType::Joystick;
    context.category = item->controllerMap->category;
    context.layout = item->controllerMap->layout;
    context.actionRange = item->actionRange;
    // If the binding has disappeared during the wait, -1 turns the replacement into an addition.
    context.replaceBindingId =
        item->controllerMap->FindBinding(actionElementMapToReplaceId) ? actionElementMapToReplaceId : -1;
    // Started before the maps are switched off: if the mapper refuses, the routine ends with the
    // maps still on and no status shown.
    if (!_inputMapper.Start(context)) co_return;
    engine::MapEnablerRuleSet set;
    set.tag = std::string(TemporaryRuleSetTag);
    set.enabled = true;
    // The rule names no controller type and leaves its lists empty, so it applies to every map,
    // and its final false turns them off.
    set.rules.push_back(engine::MapEnablerRule{std::nullopt, {}, {}, false});
    _player->mapEnabler().Add(std::move(set));
    _player->mapEnabler().Apply();
    if (engine::RectTransform* status = panelStatus.get()) status->gameObject().SetActive(true);
    if (engine::TextLabel* label = richTextStatus.get()) label->SetText("Listening...");
}

// The redraw shows the new element and gives the row's button the id of the new binding for the
// next click.
void MapControlsView::OnInputMapped() {
    RedrawUI();
}

void MapControlsView::OnStopped() {
    if (engine::RectTransform* status = panelStatus.get()) status->gameObject().SetActive(false);
    if (engine::TextLabel* label = richTextStatus.get()) label->SetText("");
    // A routine cannot run on an inactive object; when the page closes, OnDisable removes the rule
    // set directly instead.
    if (gameObject().activeInHierarchy()) StartCoroutine(RemoveTemporaryRuleSet());
}

// Keeps the maps off for another 0.3 s, which leaves time to let go of the element just bound
// before it can act on the menu.
engine::Routine MapControlsView::RemoveTemporaryRuleSet() {
    co_await engine::WaitForSecondsRealtime(0.3f);
    RemoveTemporaryRuleSetNow();
}

// Reacts only if the first joystick is a different one: plugging in a second pad behind the
// selected one changes nothing, while losing the selected one moves on to the next or to none.
void MapControlsView::OnControllerChanged() {
    if (GetFirstControllerId() == _selectedControllerId) return;
    EnsureInitialized(true);
    // Ends a listen that was begun for the previous controller, before the rows are given their
    // new maps.
    _inputMapper.Stop();
    // The rows' maps follow the controller: none without one.
    for (const auto& ref : _items)
        if (MapControlsItem* item = ref.get()) {
            const bool inGunner =
                _controllerMapGunnerCamera && _controllerMapGunnerCamera->ContainsAction(item->action);
            item->controllerMap = inGunner ? _controllerMapGunnerCamera : _controllerMapMission;
        }
    RedrawUI();
}

void MapControlsButton::OnCreate() {
    _button = gameObject().GetComponent<engine::Button>();
}

void MapControlsButton::OnFrame() {
    engine::Button* button = _button.get();
    const bool connected = JoystickController::IsAnyJoystickConnected();
    // Writes only when the state differs, so the button is not touched on every frame.
    if (button && button->interactable != connected) button->interactable = connected;
}

}  // namespace game
