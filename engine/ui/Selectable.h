#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceTree.h"

namespace engine {

class CanvasGroup;
class Selectable;

/// How focus moves away from a control by keys or gamepad.
///
/// `Explicit` follows the links as set (a link to a non-interactable control is taken). The
/// other modes take, among the active, enabled, interactable selectables whose mode is not
/// `None`, the one with the best score dot(dir, v) / |v|² (v from this control's edge in that
/// direction to the other's centre, screen rectangles); only those ahead (dot > 0) count, so
/// nothing wraps past the edge. `Horizontal` moves only left and right, `Vertical` only up and
/// down.
struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    friend void DescribeEnum(EnumValues<Mode>& e) {
        e.Value("None", Mode::None)
            .Value("Horizontal", Mode::Horizontal)
            .Value("Vertical", Mode::Vertical)
            .Value("Automatic", Mode::Automatic)
            .Value("Explicit", Mode::Explicit);
    }
    static void Describe(Fields<Navigation>& f) {
        f.Field("mode", &Navigation::mode);
        f.Field("selectOnUp", &Navigation::selectOnUp);
        f.Field("selectOnDown", &Navigation::selectOnDown);
        f.Field("selectOnLeft", &Navigation::selectOnLeft);
        f.Field("selectOnRight", &Navigation::selectOnRight);
    }
    Mode mode = Mode::Automatic;
    /// The neighbours, followed in `Explicit` mode; empty: no move that way.
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

/// The tints of a selectable's target graphic by state. Selected shows `highlightedColor`.
struct ColorBlock {
    static void Describe(Fields<ColorBlock>& f) {
        f.Field("normalColor", &ColorBlock::normalColor);
        f.Field("highlightedColor", &ColorBlock::highlightedColor);
        f.Field("pressedColor", &ColorBlock::pressedColor);
        f.Field("disabledColor", &ColorBlock::disabledColor);
        f.Field("colorMultiplier", &ColorBlock::colorMultiplier).Min(1.0).Max(5.0);
        f.Field("fadeDuration", &ColorBlock::fadeDuration).Min(0.0);
    }
    Color normalColor = Color::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  ///< kept for content; tints apply at once so far
};

/// A control that can take focus and be switched off for input (`interactable`).
///
/// Its state: Disabled when not interactable (its own flag or an enabled canvas group above
/// it), else Pressed while a pointer pressed on it is down, else Selected while it has focus,
/// else Highlighted while a pointer is over it, else Normal. Each change tints the target
/// graphic (`Graphic::stateTint`) with the state's colour from `colors`.
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    /// How a state shows: tinting the target graphic, or nothing (sprite swaps and animations
    /// are content kinds the toolkit keeps but does not show).
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    friend void DescribeEnum(EnumValues<Transition>& e) {
        e.Value("None", Transition::None)
            .Value("ColorTint", Transition::ColorTint)
            .Value("SpriteSwap", Transition::SpriteSwap)
            .Value("Animation", Transition::Animation);
    }

    static void Describe(Fields<Selectable>& f) {
        f.Base<Behaviour>();
        f.Field("interactable", &Selectable::interactable);
        f.Field("navigation", &Selectable::navigation);
        f.Field("transition", &Selectable::transition);
        f.Field("colors", &Selectable::colors);
        f.Field("targetGraphic", &Selectable::targetGraphic);
    }
    bool interactable = true;
    Navigation navigation;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    /// `interactable`, and no enabled canvas group on this object or above it turns
    /// interaction off (a group with `ignoreParentGroups` ends the search upward).
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    /// Re-reads the state (after `interactable` or a group changed) and tints on a change.
    void UpdateSelectionState();
    /// Gives this control the focus of the current event system.
    void Select();

    /// The control focus moves to that way (the rule of `Navigation`), or null.
    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;
    /// The automatic search in a screen direction (unit vector), whatever the mode.
    Selectable* FindSelectable(Vector2 direction) const;

    /// The enabled selectables of every world.
    static const std::vector<Selectable*>& allSelectables();

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnMove(AxisEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    ~Selectable() override;

protected:
    /// Shows a state; the default tints the target graphic.
    virtual void DoStateTransition(SelectionState state, bool instant);
    /// The colour block's colour for a state (Selected shows as Highlighted), before the multiplier.
    Color StateColor(SelectionState state) const;
    /// Moves focus to `target` (nothing when null).
    void Navigate(AxisEventData& data, Selectable* target);

    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;

private:
    SelectionState _shown = SelectionState::Normal;
    bool _shownOnce = false;
    // The canvas groups on this object and above it, nearest first, each with its distance
    // up; searched again only when the tree changed under them (see `InterfaceTree`).
    struct GroupAbove {
        int level;
        const CanvasGroup* group;
    };
    mutable std::vector<GroupAbove> _groups;
    mutable uint64_t _groupsGeneration = 0;
    mutable TreePath _groupsPath;
};

}  // namespace engine
