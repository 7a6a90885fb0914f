#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A scrolling graph of frame times at the bottom left: per frame a column, blue for the part
/// before rendering and green for the rendering, magenta where the heap in use dropped, under
/// yellow lines for the display's refresh rate and its double and quadruple; the heap in use and
/// the amounts freed as labels. F2 pauses and resumes it. It turns vertical sync off and raises
/// the frame-rate limit while it runs, and gives both back when it goes.
class InGameFrameTimer : public engine::Behaviour, public engine::GuiDrawer {
public:
    static void Describe(engine::Fields<InGameFrameTimer>& f) {
        f.Base<engine::Behaviour>();
        f.Field("BottomLeftPosX", &InGameFrameTimer::BottomLeftPosX);
        f.Field("BottomLeftPosY", &InGameFrameTimer::BottomLeftPosY);
        f.Field("GraphLength", &InGameFrameTimer::GraphLength).Min(1).Max(4096);
        f.Field("GraphScale", &InGameFrameTimer::GraphScale);
        f.Field("ShowGcCollectedAmount", &InGameFrameTimer::ShowGcCollectedAmount);
        f.Field("DisableVsync", &InGameFrameTimer::DisableVsync);
        f.Field("SetTargetFpsToDoubleMonitorHz", &InGameFrameTimer::SetTargetFpsToDoubleMonitorHz);
        f.Field("ActivatedOnF2", &InGameFrameTimer::ActivatedOnF2);
    }
    int BottomLeftPosX = 10, BottomLeftPosY = 40;  ///< pixels from the bottom left
    int GraphLength = 200;                         ///< pixels = frames shown
    float GraphScale = 10.0f;                      ///< pixels per millisecond
    bool ShowGcCollectedAmount = true;
    bool DisableVsync = true;
    bool SetTargetFpsToDoubleMonitorHz = false;
    bool ActivatedOnF2 = true;

    /// A segment in screen fractions (0..1 from the bottom left).
    struct Line {
        engine::Vector2 from, to;
        engine::Color color;
    };
    /// The last pass's segments: per column bottom→middle and middle→top, then the yellow base
    /// line and the lines of 4x, 2x and 1x the refresh rate.
    const std::vector<Line>& lines() const { return _lines; }
    int currentRefreshRate() const { return _currentRefreshRate; }
    size_t columns() const { return _startPos.size(); }
    const std::vector<int>& gcCollected() const { return _gcCollected; }
    const std::vector<int>& gcCollectedPosX() const { return _gcCollectedPosX; }
    /// The heap in use, bytes (tests put in their own).
    std::int64_t (*memoryProbe)() = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnGUI(engine::Gui& gui) override;

private:
    void Restore();
    void LabelWithShadow(engine::Gui& gui, const engine::Rect& rect, std::string_view text);

    std::vector<engine::Vector3> _startPos, _middlePos, _stopPos;
    std::vector<bool> _gcRanThatFrame;
    std::vector<int> _gcCollected, _gcCollectedPosX;
    std::vector<Line> _lines;
    std::chrono::steady_clock::time_point _renderStart{};
    bool _renderRunning = false;
    float _renderTimeLastFrame = 0.0f;  // milliseconds
    std::int64_t _lastGcAmount = 0, _memUsed = 0;
    int _currentRefreshRate = 60;
    bool _settingsTaken = false;
    int _oldVSync = 0, _oldTargetFrameRate = -1;
};

}  // namespace game
