#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

// Dear ImGui's draw data, which only the presenter reads (the library stays out of engine
// headers: game code reaches it only through `Gui`).
struct ImDrawData;
struct ImFontAtlas;

namespace engine {

class Gui;

/// Draws with the immediate-mode GUI: `OnGUI` is called once a frame, in the GUI pass after
/// the frame's updates, while the drawer is added to its world's `GuiSystem`.
class GuiDrawer {
public:
    virtual ~GuiDrawer() = default;
    virtual void OnGUI(Gui& gui) = 0;
};

/// How a button looks: `Normal` or `Toggled` (drawn as pressed, marking the active choice).
enum class GuiButtonStyle { Normal, Toggled };

/// One drawn element of a pass, in GUI pixels (origin top left, y down).
struct GuiElement {
    enum class Kind { Label, Box, Button, Slider };
    Kind kind = Kind::Label;
    Rect rect;
    Color color = Color::white;  ///< the text's (labels) or the fill's
    GuiButtonStyle style = GuiButtonStyle::Normal;
    float value = 0.0f;  ///< sliders: 0..1 along the slider
    bool vertical = false;
    std::string text;
};

/// The calls a drawer makes in `OnGUI`, each made a Dear ImGui call in one window over the
/// whole screen. Rectangles are GUI pixels of the screen (origin top left). Layout calls place
/// elements down a vertical group inside an area: `BeginArea`, `BeginVertical`,
/// `LayoutButton`, `Space`, `EndVertical`, `EndArea`. Buttons and sliders answer the frame's
/// mouse as ImGui reads it: a button is clicked in the frame the left button is released over
/// it after being pressed over it; a slider jumps to the pointer pressed on it and follows it
/// while the button is held. `elements()` records what was laid out, where ImGui put it.
class Gui {
public:
    Gui();
    ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    /// The colour later labels take; `Label` draws in it.
    Color color = Color::white;

    void Label(const Rect& rect, std::string_view text);
    void Label(const Rect& rect, std::string_view text, const Color& textColor);
    void Box(const Rect& rect, std::string_view text = {});
    /// A plain rectangle of `fill` (lines of one pixel are drawn so).
    void Fill(const Rect& rect, const Color& fill);
    /// True in the frame the button is clicked.
    bool Button(const Rect& rect, std::string_view text, GuiButtonStyle style = GuiButtonStyle::Normal);
    /// `top` is the value at the top end, `bottom` at the bottom end.
    float VerticalSlider(const Rect& rect, float value, float top, float bottom);
    float HorizontalSlider(const Rect& rect, float value, float left, float right);

    void BeginArea(const Rect& rect);
    void EndArea();
    /// A vertical group drawn as a box ("Box") of `width`; its elements stack downwards.
    void BeginVertical(std::string_view style, float width);
    void EndVertical();
    /// The next `width` x `height` in the current group (4 pixels of margin around).
    bool LayoutButton(std::string_view text, GuiButtonStyle style, float width, float height);
    void Space(float pixels);

    /// This pass's elements, in drawing order (tests read them).
    std::span<const GuiElement> elements() const { return {_elements.data(), _used}; }
    float screenWidth() const { return _screenW; }
    float screenHeight() const { return _screenH; }

    /// The library's draw data of the last pass, until the next one (for the presenter).
    const ImDrawData* drawData() const;

private:
    friend class GuiSystem;
    struct Native;
    /// Opens the frame: the screen's size and the frame's mouse (GUI pixels, buttons 0..2
    /// held, wheel notches up), then ImGui's frame and its full-screen window.
    void Begin(float screenW, float screenH, float deltaSeconds, Vector2 mouse, const bool (&buttons)[3],
               float wheel);
    /// Closes what the drawers left open and renders the frame's draw data.
    void End();
    /// Starts a drawer's calls: their ImGui ids are kept apart from other drawers'.
    void BeginDrawer(const void* drawer);
    void EndDrawer();
    GuiElement& Add(GuiElement::Kind kind, const Rect& rect, std::string_view text);
    Rect Offset(const Rect& rect) const;
    float Slider(const Rect& rect, float value, float a, float b, bool vertical);

    struct Group {
        Rect rect;
        float cursor = 0.0f;  // y of the next element, GUI pixels
        bool area = false;    // an area clips what is drawn in it
    };
    std::vector<GuiElement> _elements;
    size_t _used = 0;
    std::vector<Group> _groups;
    float _screenW = 0.0f, _screenH = 0.0f;
    std::unique_ptr<Native> _native;
};

/// The world's GUI pass: once a frame, after the updates, every added drawer's `OnGUI`, in the
/// order they were added, inside one ImGui frame of the world's own context, fed from the
/// frame's input (so input scripts reach it). Headless the frame is laid out and answers the
/// mouse all the same; a presenter draws its draw data over the cameras and the interface.
class GuiSystem : public WorldService {
public:
    static GuiSystem& Of(World& world);
    static GuiSystem& Current() { return Of(World::Current()); }
    /// The font atlas every world's ImGui context shares (the presenter uploads it once).
    static ImFontAtlas& fontAtlas();
    ~GuiSystem() override;

    /// Adding twice adds once. Removing during the pass skips the drawer from then on.
    void Add(GuiDrawer* drawer);
    void Remove(GuiDrawer* drawer);

    /// Runs the pass now (the world runs it in `OnRender`).
    void RunPass();
    const Gui& gui() const { return _gui; }

    void OnRender() override { RunPass(); }

private:
    std::vector<GuiDrawer*> _drawers;
    bool _inPass = false;
    Gui _gui;
};

}  // namespace engine
