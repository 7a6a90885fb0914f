#include "engine/gui/Gui.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>

#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kMargin = 4.0f;  // around an element laid out in a group
const Color kBoxColor{0.08f, 0.08f, 0.1f, 0.7f};
constexpr ImGuiWindowFlags kScreenWindow =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse;

ImVec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color ToColor(const ImVec4& c) {
    return {c.x, c.y, c.z, c.w};
}
ImU32 ToU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ToVec4(c));
}

// One font atlas for every world's context: rasterized once, and the presenter uploads one
// texture for all of them.
ImFontAtlas& SharedAtlas() {
    static ImFontAtlas atlas;
    static const bool built = [] {
        atlas.AddFontDefault();
        return atlas.Build();
    }();
    (void)built;
    return atlas;
}

// ImGui stops on a slider bound past half the float range (NaN among them): such bounds from a
// caller's data are brought inside it.
float SafeBound(float v) {
    if (std::isnan(v)) return 0.0f;
    return std::clamp(v, -FLT_MAX / 4.0f, FLT_MAX / 4.0f);
}
}  // namespace

struct Gui::Native {
    ImGuiContext* context = nullptr;
    ImGuiContext* previous = nullptr;  // the current context before the pass, given back after
    ImDrawData* drawData = nullptr;
    size_t drawerFirst = 0;   // the first element of the drawer being called
    size_t drawerGroups = 0;  // the group depth it started at
};

// --- Gui ---

Gui::Gui() : _native(std::make_unique<Native>()) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _native->context = ImGui::CreateContext(&SharedAtlas());
    ImGui::SetCurrentContext(_native->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing is written to the working folder
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the game owns the cursor
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = ImVec2(0.0f, 0.0f);
    style.WindowBorderSize = 0.0f;
    style.WindowRounding = 0.0f;
    style.FrameRounding = 2.0f;
    ImGui::SetCurrentContext(previous);
}

Gui::~Gui() {
    // Gives back the context that was current, unless it was this one.
    ImGui::DestroyContext(_native->context);
}

const ImDrawData* Gui::drawData() const {
    return _native->drawData;
}

void Gui::Begin(float screenW, float screenH, float deltaSeconds, Vector2 mouse, const bool (&buttons)[3],
                float wheel) {
    _used = 0;
    _groups.clear();
    color = Color::white;
    _screenW = screenW;
    _screenH = screenH;
    Native& n = *_native;
    n.previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(n.context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(std::max(screenW, 0.0f), std::max(screenH, 0.0f));
    io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
    io.MousePos = ImVec2(mouse.x, mouse.y);
    for (int i = 0; i < 3; ++i) io.MouseDown[i] = buttons[i];
    io.MouseWheel = wheel;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##screen", nullptr, kScreenWindow);
}

void Gui::End() {
    while (!_groups.empty()) {
        if (_groups.back().area) ImGui::PopClipRect();
        _groups.pop_back();
    }
    ImGui::End();
    ImGui::Render();
    _native->drawData = ImGui::GetDrawData();
    ImGui::SetCurrentContext(_native->previous);
}

void Gui::BeginDrawer(const void* drawer) {
    ImGui::PushID(drawer);
    _native->drawerFirst = _used;
    _native->drawerGroups = _groups.size();
}

void Gui::EndDrawer() {
    // What a drawer left open is closed, so the next one starts from the screen.
    while (_groups.size() > _native->drawerGroups) {
        if (_groups.back().area) ImGui::PopClipRect();
        _groups.pop_back();
    }
    ImGui::PopID();
}

Rect Gui::Offset(const Rect& rect) const {
    Rect r = rect;
    if (!_groups.empty()) {
        r.x += _groups.back().rect.x;
        r.y += _groups.back().rect.y;
    }
    return r;
}

GuiElement& Gui::Add(GuiElement::Kind kind, const Rect& rect, std::string_view text) {
    // Elements are reused from pass to pass, so a steady GUI allocates nothing.
    if (_used == _elements.size()) _elements.emplace_back();
    GuiElement& e = _elements[_used++];
    e.kind = kind;
    e.rect = rect;
    e.color = Color::white;
    e.style = GuiButtonStyle::Normal;
    e.value = 0.0f;
    e.vertical = false;
    e.text.assign(text);
    return e;
}

void Gui::Label(const Rect& rect, std::string_view text) {
    Label(rect, text, color);
}

void Gui::Label(const Rect& rect, std::string_view text, const Color& textColor) {
    const Rect r = Offset(rect);
    Add(GuiElement::Kind::Label, r, text).color = textColor;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // Left, and in the middle of the rectangle's height.
    const float textHeight = ImGui::CalcTextSize(begin, end).y;
    ImGui::PushClipRect(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), true);
    ImGui::PushStyleColor(ImGuiCol_Text, ToVec4(textColor));
    ImGui::SetCursorScreenPos(ImVec2(r.x, r.y + std::max((r.height - textHeight) * 0.5f, 0.0f)));
    ImGui::TextUnformatted(begin, end);
    ImGui::PopStyleColor();
    ImGui::PopClipRect();
}

void Gui::Box(const Rect& rect, std::string_view text) {
    const Rect r = Offset(rect);
    Add(GuiElement::Kind::Box, r, text).color = kBoxColor;
    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImVec2 min(r.x, r.y), max(r.x + r.width, r.y + r.height);
    list->AddRectFilled(min, max, ToU32(kBoxColor));
    if (text.empty()) return;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const ImVec2 size = ImGui::CalcTextSize(begin, end);
    ImGui::PushClipRect(min, max, true);
    list->AddText(ImVec2(r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f),
                  ImGui::GetColorU32(ImGuiCol_Text), begin, end);
    ImGui::PopClipRect();
}

void Gui::Fill(const Rect& rect, const Color& fill) {
    const Rect r = Offset(rect);
    Add(GuiElement::Kind::Box, r, {}).color = fill;
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height),
                                              ToU32(fill));
}

bool Gui::Button(const Rect& rect, std::string_view text, GuiButtonStyle style) {
    const Rect r = Offset(rect);
    const size_t index = _used;
    Add(GuiElement::Kind::Button, r, text).style = style;
    const ImGuiStyle& s = ImGui::GetStyle();
    // The toggled look: the normal background is the pressed one.
    const bool toggled = style == GuiButtonStyle::Toggled;
    if (toggled) {
        ImGui::PushStyleColor(ImGuiCol_Button, s.Colors[ImGuiCol_ButtonActive]);
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, s.Colors[ImGuiCol_ButtonActive]);
    }
    const Color fill = ToColor(ImGui::GetStyleColorVec4(ImGuiCol_Button));
    ImGui::SetCursorScreenPos(ImVec2(r.x, r.y));
    ImGui::PushID(static_cast<int>(index - _native->drawerFirst));
    const bool clicked = ImGui::Button(_elements[index].text.c_str(),
                                       ImVec2(std::max(r.width, 1.0f), std::max(r.height, 1.0f)));
    ImGui::PopID();
    if (toggled) ImGui::PopStyleColor(2);
    GuiElement& e = _elements[index];
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    e.rect = {min.x, min.y, max.x - min.x, max.y - min.y};
    e.color = fill;
    return clicked;
}

float Gui::Slider(const Rect& rect, float value, float a, float b, bool vertical) {
    const Rect r = Offset(rect);
    const size_t index = _used;
    Add(GuiElement::Kind::Slider, r, {}).vertical = vertical;
    a = SafeBound(a);
    b = SafeBound(b);
    float v = value;
    ImGui::SetCursorScreenPos(ImVec2(r.x, r.y));
    ImGui::PushID(static_cast<int>(index - _native->drawerFirst));
    if (vertical) {
        // ImGui's vertical slider has its minimum at the bottom.
        ImGui::VSliderFloat("##slider", ImVec2(std::max(r.width, 1.0f), std::max(r.height, 1.0f)), &v, b, a,
                            "");
    } else {
        const ImGuiStyle& s = ImGui::GetStyle();
        ImGui::PushStyleVar(
            ImGuiStyleVar_FramePadding,
            ImVec2(s.FramePadding.x, std::max((r.height - ImGui::GetFontSize()) * 0.5f, 0.0f)));
        ImGui::SetNextItemWidth(std::max(r.width, 1.0f));
        ImGui::SliderFloat("##slider", &v, a, b, "");
        ImGui::PopStyleVar();
    }
    ImGui::PopID();
    GuiElement& e = _elements[index];
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    e.rect = {min.x, min.y, max.x - min.x, max.y - min.y};
    e.color = ToColor(ImGui::GetStyleColorVec4(ImGuiCol_FrameBg));
    e.value = b != a ? std::clamp((v - a) / (b - a), 0.0f, 1.0f) : 0.0f;
    return v;
}

float Gui::VerticalSlider(const Rect& rect, float value, float top, float bottom) {
    return Slider(rect, value, top, bottom, true);
}

float Gui::HorizontalSlider(const Rect& rect, float value, float left, float right) {
    return Slider(rect, value, left, right, false);
}

void Gui::BeginArea(const Rect& rect) {
    const Rect r = Offset(rect);
    _groups.push_back({r, 0.0f, true});
    ImGui::PushClipRect(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), true);
}

void Gui::EndArea() {
    // Closes the groups left open inside the area too.
    while (!_groups.empty() && _groups.size() > _native->drawerGroups) {
        const bool area = _groups.back().area;
        if (area) ImGui::PopClipRect();
        _groups.pop_back();
        if (area) break;
    }
}

void Gui::BeginVertical(std::string_view style, float width) {
    const Group parent =
        _groups.empty() ? Group{{0.0f, 0.0f, _screenW, _screenH}, 0.0f, false} : _groups.back();
    const Rect r{parent.rect.x, parent.rect.y + parent.cursor, width, parent.rect.height - parent.cursor};
    if (style == "Box") {
        Add(GuiElement::Kind::Box, r, {}).color = kBoxColor;
        ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height),
                                                  ToU32(kBoxColor));
    }
    _groups.push_back({r, 0.0f, false});
}

void Gui::EndVertical() {
    if (_groups.size() <= _native->drawerGroups || _groups.back().area) return;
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

ImFontAtlas& GuiSystem::fontAtlas() {
    return SharedAtlas();
}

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
    // The mouse in GUI pixels: from the top left. A button that went down and up within the
    // frame is held for it, so ImGui still sees the press (and the click a frame later).
    const Vector3 m = Input::mousePosition();
    bool buttons[3];
    for (int i = 0; i < 3; ++i) buttons[i] = Input::GetMouseButton(i) || Input::GetMouseButtonDown(i);
    _gui.Begin(w, h, Time::unscaledDeltaTime(), {m.x, h - m.y}, buttons, Input::mouseScrollDelta().y);
    _inPass = true;
    const size_t n = _drawers.size();
    for (size_t i = 0; i < n; ++i) {
        GuiDrawer* d = _drawers[i];
        if (!d) continue;
        _gui.BeginDrawer(d);
        try {
            d->OnGUI(_gui);
        } catch (const std::exception& e) {
            // As from any hook: logged, and the frame goes on (the ImGui frame is closed).
            Log::Exception(e.what(), dynamic_cast<const Object*>(d));
        }
        _gui.EndDrawer();
    }
    _inPass = false;
    _gui.End();
    std::erase(_drawers, nullptr);
}

}  // namespace engine
