#pragma once

#include <cstdint>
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
    /// Lays out the enabled groups and fitters of the world whose subtrees changed since they
    /// were last laid out (the interface's update): a root is skipped when its rectangles, the
    /// active state and order of its children, its layout settings, its labels' sizes and the
    /// size it is given read as after a pass that moved nothing.
    static void RebuildAll();
    /// How many layout roots `RebuildAll` has laid out so far (it skips the unchanged).
    static uint64_t rootsLaidOut();

    /// An element's (minimum, preferred, flexible) size on an axis, as its layout group reads it.
    static void GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible);

    /// The enabled groups and fitters (they enrol themselves).
    static void Enrol(Behaviour& layout);
    static void Leave(Behaviour& layout);
};

}  // namespace engine
