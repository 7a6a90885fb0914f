#pragma once

#include "engine/serialize/Fields.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/TextLabel.h"

namespace engine {

class RectTransform;

/// Padding inside a layout group, canvas units.
struct RectOffset {
    static void Describe(Fields<RectOffset>& f) {
        f.Field("left", &RectOffset::left);
        f.Field("right", &RectOffset::right);
        f.Field("top", &RectOffset::top);
        f.Field("bottom", &RectOffset::bottom);
    }
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

/// Places its children (active ones with a rectangle, unless their `LayoutElement` ignores
/// layout) in a row (`HorizontalLayoutGroup`) or a column (`VerticalLayoutGroup`, top down).
///
/// Each child offers a minimum, a preferred and a flexible size per axis: its `LayoutElement`'s
/// values where set, else those of a layout group on it or its label's preferred size, else 0;
/// with child control off on an axis, its current size (and no flexibility); forced expansion
/// makes its flexibility at least 1. Along the row the group's size is shared out: from the
/// children's minimums towards their preferred sizes as far as room allows, and the room
/// beyond the preferred sizes by flexibility (with no flexibility, the children are placed by
/// `childAlignment`). Across it each child takes the inner size within its minimum and its
/// preferred size (its whole inner size when flexible), aligned by `childAlignment`. With
/// control on an axis the group writes the child's size, else only its position; children are
/// anchored at the group's upper-left corner.
///
/// The interface's update lays out every enabled group each frame (widths first, then
/// heights, so wrapped labels measure at their new width); `LayoutRebuilder` does it at once.
class LayoutGroup : public Behaviour {
public:
    static void Describe(Fields<LayoutGroup>& f) {
        f.Base<Behaviour>();
        f.Field("padding", &LayoutGroup::padding);
        f.Field("spacing", &LayoutGroup::spacing);
        f.Field("childAlignment", &LayoutGroup::childAlignment);
        f.Field("childControlWidth", &LayoutGroup::childControlWidth);
        f.Field("childControlHeight", &LayoutGroup::childControlHeight);
        f.Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth);
        f.Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
    }
    RectOffset padding;
    float spacing = 0.0f;  ///< canvas units between children
    TextAlignment childAlignment = TextAlignment::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    /// 0: a row (left to right), 1: a column (top down).
    virtual int mainAxis() const = 0;

    /// The group's own sizes on an axis (0 width, 1 height) from the last layout pass.
    float minSize(int axis) const { return _min[axis]; }
    float preferredSize(int axis) const { return _preferred[axis]; }
    float flexibleSize(int axis) const { return _flexible[axis]; }

    /// The children it lays out, in order (valid until the hierarchy changes).
    const std::vector<RectTransform*>& rectChildren() const { return _children; }

    /// Written by the layout pass.
    std::vector<RectTransform*>& layoutChildren() { return _children; }
    void SetLayoutSizes(int axis, float min, float preferred, float flexible) {
        _min[axis] = min;
        _preferred[axis] = preferred;
        _flexible[axis] = flexible;
    }

    void OnEnable() override;
    void OnDisable() override;
    ~LayoutGroup() override;

private:
    float _min[2] = {0.0f, 0.0f}, _preferred[2] = {0.0f, 0.0f}, _flexible[2] = {0.0f, 0.0f};
    std::vector<RectTransform*> _children;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    static void Describe(Fields<HorizontalLayoutGroup>& f) { f.Base<LayoutGroup>(); }
    int mainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(Fields<VerticalLayoutGroup>& f) { f.Base<LayoutGroup>(); }
    int mainAxis() const override { return 1; }
};

}  // namespace engine
