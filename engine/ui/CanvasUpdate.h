#pragma once

namespace engine {

class World;

/// The interface's update of a frame: after every behaviour's `OnAfterFrame`, before drawing
/// and the end-of-frame routines, it sizes root canvases by their enabled `CanvasScaler`
/// (`ScaleWithScreenSize`: scaleFactor = 2^lerp(log2(w / refW), log2(h / refH), match)), lays
/// out the layout groups and fitters, then the labels whose text or room changed, shows each
/// enabled selectable's current state and moves the graphics' cross-fades on. The same step also runs at the
/// start of each frame, before the event system, so pointer rays meet this frame's rectangles.
class CanvasUpdate {
public:
    /// Makes sure the world runs the step (canvases, selectables and event systems call it).
    static void Ensure(World& world);
    /// Runs the step now (`Canvas::ForceUpdateCanvases`).
    static void Run();
};

}  // namespace engine
