#include "game/ui/menus/MapControlsView.h"

#include <algorithm>
#include <cctype>

#include "engine/input/InputMapping.h"
#include "engine/input/InputNames.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "game/controls/JoystickController.h"
#include "game/shell/GameController.h"

namespace game {

namespace {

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
constexpr Name kMouseNames[] = {
    {"left", "Left Mouse Button"},
    {"right", "Right Mouse Button"},
    {"middle", "Middle Mouse Button"},
    {"x", "Mouse X"},
    {"y", "Mouse Y"},
    {"wheel", "Mouse Wheel"},
};

std::string Capitalised(std::string_view element) {
    std::string out(element);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Whether the element gives a value along a range (a stick, a trigger, the mouse's motion) rather
// than a press.
bool IsAxisElement(engine::ControllerType type, std::string_view element) {
    switch (type) {
        case engine::ControllerType::Joystick:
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

// The row a binding shows in: a press or a half of an axis pushes one way (negative when bound
// to the negative half, or inverted), a whole axis shows in the whole-axis row.
engine::AxisRange RowOf(const engine::ActionElementMap& binding, engine::ControllerType type,
                        bool axisAction) {
    if (!axisAction) return engine::AxisRange::Positive;
    if (binding.range == engine::AxisRange::Full && IsAxisElement(type, binding.element))
        return engine::AxisRange::Full;
    const bool negative = (binding.range == engine::AxisRange::Negative) != binding.invert;
    return negative ? engine::AxisRange::Negative : engine::AxisRange::Positive;
}

}  // namespace

std::string MapControlsView::ElementDisplayName(engine::ControllerType type, std::string_view element) {
    if (type == engine::ControllerType::Joystick)
        for (const Name& n : kJoystickNames)
            if (n.element == element) return std::string(n.shown);
    if (type == engine::ControllerType::Mouse)
        for (const Name& n : kMouseNames)
            if (n.element == element) return std::string(n.shown);
    return Capitalised(element);
}

std::string MapControlsView::BoundElements(const engine::InputPlayer& player, engine::ControllerType type,
                                           std::string_view action, engine::AxisRange range,
                                           bool axisAction) {
    std::vector<std::string> names;
    for (const engine::ControllerMap& map : player.maps()) {
        if (map.type != type || map.layout != Layout) continue;
        for (const engine::ActionElementMap* binding : map.BindingsOf(action)) {
            if (RowOf(*binding, type, axisAction) != range) continue;
            std::string name = ElementDisplayName(type, binding->element);
            // One element bound in two maps is listed once.
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
        }
    }
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " / ") + name;
    return out;
}

void MapControlsView::OnCreate() {
    if (overrideSorting)
        if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) {
            canvas->overrideSorting = true;
            canvas->sortingOrder = 32767;
        }
    if (engine::RectTransform* status = panelStatus.get()) status->gameObject().SetActive(false);
    if (engine::TextLabel* label = richTextStatus.get()) label->SetText("");
    if (engine::Button* close = buttonClose.get()) {
        engine::Ref<MapControlsView> self(this);
        close->onClick.AddListener([self] {
            if (self) self->Hide();
        });
    }
}

void MapControlsView::OnEnable() {
    InitializeUI();
}

void MapControlsView::OnFrame() {
    if (JoystickController::IsAnyJoystickConnected() &&
        engine::InputMapping::Current().player().GetButtonDown("UICancel") &&
        GameController::FilterOverlayDialogInput(this))
        Hide();
}

void MapControlsView::Hide() {
    gameObject().SetActive(false);
}

void MapControlsView::InitializeUI() {
    _items.clear();
    if (engine::RectTransform* root = itemsRoot.get()) {
        engine::Transform& t = root->transform();
        for (int i = t.childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&t.GetChild(i)->gameObject());
    }
    const engine::InputPlayer& player = engine::InputMapping::Current().player();
    for (std::string_view category : ListedCategories)
        for (const engine::InputAction* action : player.ActionsInCategory(category)) {
            if (action->kind == engine::ActionKind::Button) {
                CreateItem(action->name, engine::AxisRange::Positive, action->name);
                continue;
            }
            CreateItem(action->name, engine::AxisRange::Full, action->name);
            CreateItem(action->name, engine::AxisRange::Positive, action->name + " +");
            CreateItem(action->name, engine::AxisRange::Negative, action->name + " -");
        }
    RedrawUI();
}

void MapControlsView::CreateItem(const std::string& action, engine::AxisRange range,
                                 const std::string& label) {
    MapControlsItem* original = itemTemplate.get();
    engine::RectTransform* root = itemsRoot.get();
    if (!original || !root) return;
    engine::GameObject* copy = engine::Instantiate(&original->gameObject(), &root->transform());
    auto* item = copy ? copy->GetComponent<MapControlsItem>() : nullptr;
    if (!item) return;
    item->action = action;
    item->actionRange = range;
    if (engine::TextLabel* text = item->richTextLabel.get()) text->SetText(label);

    // Rows run down from the top of the rectangle, a new column to the right of a full one.
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
        const engine::Vector2 size = rect->sizeDelta;
        const float rowPitch = size.y + 4.0f;
        const float height = root->size().y;
        const int perColumn = std::max(1, static_cast<int>((height + 4.0f) / rowPitch));
        const int index = static_cast<int>(_items.size());
        rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
        rect->pivot = {0.0f, 1.0f};
        rect->anchoredPosition = {static_cast<float>(index / perColumn) * (size.x + 40.0f),
                                  -static_cast<float>(index % perColumn) * rowPitch};
    }
    copy->SetActive(true);
    _items.emplace_back(item);
}

void MapControlsView::RedrawUI() {
    const engine::InputPlayer& player = engine::InputMapping::Current().player();
    if (engine::TextLabel* name = richTextControllerName.get()) {
        const auto& pads = player.joysticks();
        name->SetText(pads.empty() ? std::string("No joysticks attached") : pads.front().name);
    }
    for (const auto& ref : _items) {
        MapControlsItem* item = ref.get();
        if (!item) continue;
        const engine::InputAction* action = player.FindAction(item->action);
        const bool axis = action && action->kind == engine::ActionKind::Axis;
        std::string keys =
            BoundElements(player, engine::ControllerType::Keyboard, item->action, item->actionRange, axis);
        const std::string mouse =
            BoundElements(player, engine::ControllerType::Mouse, item->action, item->actionRange, axis);
        if (!mouse.empty()) keys += (keys.empty() ? "" : " / ") + mouse;
        if (engine::TextLabel* text = item->richTextKeyboard.get()) text->SetText(keys);
        if (engine::TextLabel* text = item->buttonRichText.get())
            text->SetText(BoundElements(player, engine::ControllerType::Joystick, item->action,
                                        item->actionRange, axis));
    }
}

}  // namespace game
