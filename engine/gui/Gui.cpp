#include "engine/gui/Gui.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {
constexpr float kMargin = 4.0f;  // around an element laid out in a group
constexpr float kFontSize = 12.0f;
constexpr float kThumb = 10.0f;       // a slider's thumb, pixels along the slider
constexpr int kSortingOrder = 32000;  // over every canvas of the game
const Color kBoxColor{0.08f, 0.08f, 0.1f, 0.7f};
const Color kButtonNormal{0.25f, 0.27f, 0.3f, 0.9f};
const Color kButtonToggled{0.85f, 0.85f, 0.8f, 0.95f};
const Color kSliderTrack{0.15f, 0.15f, 0.18f, 0.8f};
const Color kSliderThumb{0.8f, 0.8f, 0.85f, 1.0f};
}  // namespace

// --- Gui ---

void Gui::Begin(float screenW, float screenH, Vector2 mouse, bool down, bool held, bool up,
                Vector2 pressedAt) {
    _used = 0;
    _groups.clear();
    color = Color::white;
    _screenW = screenW;
    _screenH = screenH;
    _mouse = mouse;
    _down = down;
    _held = held;
    _up = up;
    _pressedAt = pressedAt;
}

GuiElement& Gui::AddPlaced(GuiElement::Kind kind, const Rect& rect) {
    // Elements are reused from pass to pass, so a steady GUI allocates nothing.
    if (_used == _elements.size()) _elements.emplace_back();
    GuiElement& e = _elements[_used++];
    e.kind = kind;
    e.rect = rect;
    e.color = Color::white;
    e.style = GuiButtonStyle::Normal;
    e.value = 0.0f;
    e.vertical = false;
    e.text.clear();
    return e;
}

GuiElement& Gui::Add(GuiElement::Kind kind, const Rect& rect, std::string_view text) {
    Rect r = rect;
    if (!_groups.empty()) {
        r.x += _groups.back().rect.x;
        r.y += _groups.back().rect.y;
    }
    GuiElement& e = AddPlaced(kind, r);
    e.text.assign(text);
    return e;
}

bool Gui::Over(const Rect& r, Vector2 p) const {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

void Gui::Label(const Rect& rect, std::string_view text) {
    Label(rect, text, color);
}

void Gui::Label(const Rect& rect, std::string_view text, const Color& textColor) {
    Add(GuiElement::Kind::Label, rect, text).color = textColor;
}

void Gui::Box(const Rect& rect, std::string_view text) {
    Add(GuiElement::Kind::Box, rect, text).color = kBoxColor;
}

void Gui::Fill(const Rect& rect, const Color& fill) {
    Add(GuiElement::Kind::Box, rect, {}).color = fill;
}

bool Gui::Button(const Rect& rect, std::string_view text, GuiButtonStyle style) {
    GuiElement& e = Add(GuiElement::Kind::Button, rect, text);
    e.style = style;
    e.color = style == GuiButtonStyle::Toggled ? kButtonToggled : kButtonNormal;
    return _up && Over(e.rect, _mouse) && Over(e.rect, _pressedAt);
}

float Gui::Slider(const Rect& rect, float value, float a, float b, bool vertical) {
    GuiElement& e = Add(GuiElement::Kind::Slider, rect, {});
    e.vertical = vertical;
    e.color = kSliderTrack;
    const Rect r = e.rect;
    if (_held && Over(r, _pressedAt)) {
        const float t = vertical
                            ? (r.height > kThumb ? (_mouse.y - r.y - kThumb / 2) / (r.height - kThumb) : 0.0f)
                            : (r.width > kThumb ? (_mouse.x - r.x - kThumb / 2) / (r.width - kThumb) : 0.0f);
        value = a + (b - a) * std::clamp(t, 0.0f, 1.0f);
    }
    const float t = b != a ? std::clamp((value - a) / (b - a), 0.0f, 1.0f) : 0.0f;
    e.value = t;
    // The thumb, drawn as a box of its own over the track.
    Rect thumb =
        vertical ? Rect{r.x, r.y + t * std::max(r.height - kThumb, 0.0f), r.width, std::min(kThumb, r.height)}
                 : Rect{r.x + t * std::max(r.width - kThumb, 0.0f), r.y, std::min(kThumb, r.width), r.height};
    // Already in screen pixels: placed without the group's offset.
    GuiElement& th = AddPlaced(GuiElement::Kind::Box, thumb);
    th.color = kSliderThumb;
    return value;
}

float Gui::VerticalSlider(const Rect& rect, float value, float top, float bottom) {
    return Slider(rect, value, top, bottom, true);
}

float Gui::HorizontalSlider(const Rect& rect, float value, float left, float right) {
    return Slider(rect, value, left, right, false);
}

void Gui::BeginArea(const Rect& rect) {
    Rect r = rect;
    if (!_groups.empty()) {
        r.x += _groups.back().rect.x;
        r.y += _groups.back().rect.y;
    }
    _groups.push_back({r, 0.0f});
}

void Gui::EndArea() {
    if (!_groups.empty()) _groups.pop_back();
}

void Gui::BeginVertical(std::string_view style, float width) {
    Group parent = _groups.empty() ? Group{{0.0f, 0.0f, _screenW, _screenH}, 0.0f} : _groups.back();
    const Rect r{parent.rect.x, parent.rect.y + parent.cursor, width, parent.rect.height - parent.cursor};
    if (style == "Box") AddPlaced(GuiElement::Kind::Box, r).color = kBoxColor;
    _groups.push_back({r, 0.0f});
}

void Gui::EndVertical() {
    if (_groups.empty()) return;
    const float used = _groups.back().cursor;
    _groups.pop_back();
    if (!_groups.empty()) _groups.back().cursor += used;
}

bool Gui::LayoutButton(std::string_view text, GuiButtonStyle style, float width, float height) {
    const float y = _groups.empty() ? 0.0f : _groups.back().cursor;
    const bool clicked = Button({kMargin, y + kMargin, width, height}, text, style);
    if (!_groups.empty()) _groups.back().cursor += height + 2 * kMargin;
    return clicked;
}

void Gui::Space(float pixels) {
    if (!_groups.empty()) _groups.back().cursor += pixels;
}

// --- GuiSystem ---

GuiSystem& GuiSystem::Of(World& world) {
    if (auto* s = world.GetService<GuiSystem>()) return *s;
    auto owned = std::make_unique<GuiSystem>();
    GuiSystem* s = owned.get();
    world.AddService(std::move(owned));
    return *s;
}

GuiSystem::~GuiSystem() = default;

void GuiSystem::Add(GuiDrawer* drawer) {
    if (drawer && std::find(_drawers.begin(), _drawers.end(), drawer) == _drawers.end())
        _drawers.push_back(drawer);
}

void GuiSystem::Remove(GuiDrawer* drawer) {
    auto it = std::find(_drawers.begin(), _drawers.end(), drawer);
    if (it == _drawers.end()) return;
    if (_inPass)
        *it = nullptr;
    else
        _drawers.erase(it);
}

void GuiSystem::RunPass() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The mouse in GUI pixels: from the top left.
    const Vector3 m = Input::mousePosition();
    const Vector2 mouse{m.x, h - m.y};
    if (Input::GetMouseButtonDown(0)) _pressedAt = mouse;
    _gui.Begin(w, h, mouse, Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
               Input::GetMouseButtonUp(0), _pressedAt);
    _inPass = true;
    const size_t n = _drawers.size();
    for (size_t i = 0; i < n; ++i)
        if (GuiDrawer* d = _drawers[i]) d->OnGUI(_gui);
    _inPass = false;
    std::erase(_drawers, nullptr);
    Show();
}

void GuiSystem::Show() {
    const size_t used = _gui._used;
    if (used == 0 && !_canvas) return;
    if (!_canvas) {
        GameObject* root = GameObject::Create("GUI");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
        DontDestroyOnLoad(root);
        _canvas = root;
        _shown.clear();
    }
    const float h = _gui._screenH;
    for (size_t i = 0; i < used; ++i) {
        if (i == _shown.size()) {
            GameObject* o = GameObject::Create("Element", &_canvas->transform());
            auto* rect = o->AddComponent<RectTransform>();
            rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
            Shown s;
            s.image = o->AddComponent<Image>();
            s.image->raycastTarget = false;
            GameObject* t = GameObject::Create("Text", &o->transform());
            auto* tr = t->AddComponent<RectTransform>();
            tr->anchorMin = {0.0f, 0.0f};
            tr->anchorMax = {1.0f, 1.0f};
            tr->sizeDelta = {0.0f, 0.0f};
            s.text = t->AddComponent<TextLabel>();
            s.text->fontSize = kFontSize;
            s.text->wordWrapping = false;
            s.object = o;
            _shown.push_back(std::move(s));
        }
        Shown& s = _shown[i];
        if (!s.object) continue;
        const GuiElement& e = _gui._elements[i];
        auto* rect = s.object->GetComponent<RectTransform>();
        rect->anchoredPosition = {e.rect.x, h - e.rect.y - e.rect.height};
        rect->sizeDelta = {e.rect.width, e.rect.height};
        const bool label = e.kind == GuiElement::Kind::Label;
        s.image->color = label ? Color::clear : e.color;
        if (s.text->text != e.text) {
            s.text->SetText(e.text);
            // Laid out now: an element's slot may hold another text each frame, and the glyphs
            // must not trail the rectangle by a frame.
            s.text->ForceMeshUpdate();
        }
        s.text->color = label ? e.color : (e.style == GuiButtonStyle::Toggled ? Color::black : Color::white);
        s.text->alignment = label ? TextAlignment::MiddleLeft : TextAlignment::MiddleCenter;
        if (!s.object->activeSelf()) s.object->SetActive(true);
    }
    for (size_t i = used; i < _shown.size(); ++i)
        if (_shown[i].object && _shown[i].object->activeSelf()) _shown[i].object->SetActive(false);
}

}  // namespace engine
