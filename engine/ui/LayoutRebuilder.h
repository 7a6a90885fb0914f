#pragma once

#include <vector>

namespace engine {

class Behaviour;
class RectTransform;

/// The layout pass of layout groups and content size fitters (the rules are in
/// `LayoutGroup`). Nothing here allocates once its lists have grown.
class LayoutRebuilder {
public:
    /// Lays out `rect`'s subtree now: sizes bottom-up, then placement top-down, widths first.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Lays out every enabled group and fitter of the world (the interface's update).
    static void RebuildAll();

    /// An element's (minimum, preferred, flexible) size on an axis, as its layout group reads it.
    static void GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible);

    /// The enabled groups and fitters (they enrol themselves).
    static void Enrol(Behaviour& layout);
    static void Leave(Behaviour& layout);
};

}  // namespace engine
