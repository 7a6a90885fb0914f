#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Gui;
class GameObject;
class Image;
class TextLabel;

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

/// The calls a drawer makes in `OnGUI`. Rectangles are GUI pixels of the screen (origin top
/// left). Layout calls place elements down a vertical group inside an area: `BeginArea`,
/// `BeginVertical`, `LayoutButton`, `Space`, `EndVertical`, `EndArea`. Buttons and sliders
/// answer the frame's mouse: a button is clicked when the left button is released over it after
/// being pressed over it; a slider follows the pointer while the button is held over it.
class Gui {
public:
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

private:
    friend class GuiSystem;
    void Begin(float screenW, float screenH, Vector2 mouse, bool down, bool held, bool up, Vector2 pressedAt);
    GuiElement& Add(GuiElement::Kind kind, const Rect& rect, std::string_view text);
    GuiElement& AddPlaced(GuiElement::Kind kind, const Rect& rect);
    bool Over(const Rect& r, Vector2 p) const;
    float Slider(const Rect& rect, float value, float a, float b, bool vertical);

    struct Group {
        Rect rect;
        float cursor = 0.0f;  // y of the next element, GUI pixels
    };
    std::vector<GuiElement> _elements;
    size_t _used = 0;
    std::vector<Group> _groups;
    float _screenW = 0.0f, _screenH = 0.0f;
    Vector2 _mouse{}, _pressedAt{};
    bool _down = false, _held = false, _up = false;
};

/// The world's GUI pass: once a frame, after the updates, every added drawer's `OnGUI`, in the
/// order they were added; then the elements are shown as interface objects on a canvas over
/// everything, so they are drawn with the rest of the interface (and headless tests read them).
class GuiSystem : public WorldService {
public:
    static GuiSystem& Of(World& world);
    static GuiSystem& Current() { return Of(World::Current()); }
    ~GuiSystem() override;

    /// Adding twice adds once. Removing during the pass skips the drawer from then on.
    void Add(GuiDrawer* drawer);
    void Remove(GuiDrawer* drawer);

    /// Runs the pass now (the world runs it in `OnRender`).
    void RunPass();
    const Gui& gui() const { return _gui; }

    void OnRender() override { RunPass(); }

private:
    void Show();
    std::vector<GuiDrawer*> _drawers;
    bool _inPass = false;
    Vector2 _pressedAt{-1.0f, -1.0f};  // GUI pixels of the last left-button press
    Gui _gui;
    Ref<GameObject> _canvas;
    struct Shown {
        Ref<GameObject> object;
        Ref<Image> image;
        Ref<TextLabel> text;
    };
    std::vector<Shown> _shown;
};

}  // namespace engine
