/*
 * While active, samples frame duration and heap use and draws them as a scrolling column graph.
 * OnFrame appends one column to four parallel vectors, OnAfterFrame starts a clock, and OnGUI
 * draws the columns, shifts them and stops that clock. The render time measured in OnGUI therefore
 * splits the column that the next OnFrame adds. Columns are stored as screen fractions and become
 * GUI pixels when drawn. OnStart takes over the vertical sync and frame-rate settings, and
 * OnDisable hands them back.
 */
#include "game/fx/devtools/InGameFrameTimer.h"

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace game {

namespace {
constexpr double kBytesPerMb = 1000000.0;
const engine::Color kRenderColor = engine::Color::green;
const engine::Color kUpdateColor = engine::Color::blue;
const engine::Color kGcColor = engine::Color::magenta;
const engine::Color kGuideColor = engine::Color::yellow;
}  // namespace

void InGameFrameTimer::OnCreate() {
    // A probe assigned before creation is kept.
    if (!memoryProbe) memoryProbe = &engine::SystemInfo::usedHeapSize;
}

void InGameFrameTimer::OnEnable() {
    engine::GuiSystem::Current().Add(this);
}

void InGameFrameTimer::OnDisable() {
    engine::GuiSystem::Current().Remove(this);
    Restore();
}

void InGameFrameTimer::OnStart() {
    const int rate = engine::Screen::refreshRate();
    // The rate ends up as a divisor in OnGUI, so zero or a negative value is replaced by 60.
    _currentRefreshRate = rate > 0 ? rate : 60;
    // The player's settings come back when the graph goes (see `Restore`).
    _oldVSync = engine::Application::vSyncCount();
    _oldTargetFrameRate = engine::Application::targetFrameRate();
    _settingsTaken = true;
    if (DisableVsync) engine::Application::SetVSyncCount(0);
    // On a 60 Hz display the limit is 120 with the doubling option and 2000 without it.
    engine::Application::SetTargetFrameRate(SetTargetFpsToDoubleMonitorHz ? 2 * _currentRefreshRate : 2000);
}

void InGameFrameTimer::Restore() {
    // OnDisable can come before OnStart has saved anything; the flag keeps the default members
    // from being applied as if they were the player's settings.
    if (!_settingsTaken) return;
    _settingsTaken = false;
    engine::Application::SetVSyncCount(_oldVSync);
    engine::Application::SetTargetFrameRate(_oldTargetFrameRate);
}

void InGameFrameTimer::OnFrame() {
    // Read before the pause check, since otherwise the key could not resume a paused graph.
    if (engine::Input::GetKeyDown("F2")) ActivatedOnF2 = !ActivatedOnF2;
    if (!ActivatedOnF2) return;
    const size_t length = static_cast<size_t>(GraphLength);
    // Trimming comes before the append, so a length of 200 settles at 201 columns, the oldest
    // exactly at the left edge. The four vectors share one index and must shrink together.
    while (_startPos.size() > length) {
        _startPos.erase(_startPos.begin());
        _middlePos.erase(_middlePos.begin());
        _stopPos.erase(_stopPos.begin());
        _gcRanThatFrame.erase(_gcRanThatFrame.begin());
    }
    // Walks backwards so that an erase does not shift the entries still to be visited. Each label
    // moves one pixel left per frame and goes when its offset reaches 0.
    for (size_t i = _gcCollectedPosX.size(); i-- > 0;) {
        if (--_gcCollectedPosX[i] > 0) continue;
        _gcCollectedPosX.erase(_gcCollectedPosX.begin() + static_cast<std::ptrdiff_t>(i));
        _gcCollected.erase(_gcCollected.begin() + static_cast<std::ptrdiff_t>(i));
    }
    _memUsed = memoryProbe ? memoryProbe() : 0;
    // A collection is inferred from a drop in heap use since the last sample. The first sample
    // compares against 0 and so does not count as a drop.
    const bool collected = _memUsed < _lastGcAmount;
    if (collected && ShowGcCollectedAmount) {
        // The cast truncates: a drop from 52,700,000 to 50,000,000 bytes is shown as 2Mb.
        _gcCollected.push_back(static_cast<int>(static_cast<double>(_lastGcAmount - _memUsed) / kBytesPerMb));
        _gcCollectedPosX.push_back(GraphLength);
    }
    _gcRanThatFrame.push_back(collected);
    _lastGcAmount = _memUsed;

    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    const float frameMs = engine::Time::deltaTime() * 1000.0f;
    const float x = (static_cast<float>(GraphLength + BottomLeftPosX) + 0.5f) / w;
    const float bottom = static_cast<float>(BottomLeftPosY) + 0.5f;
    // With a 16 ms frame, 6 ms of rendering, a scale of 10 and a bottom of 40.5, middle is 140.5
    // and top is 200.5.
    const float middle = bottom + (frameMs - _renderTimeLastFrame) * GraphScale;
    const float top = bottom + frameMs * GraphScale;
    _startPos.push_back({x, bottom / h, 0.0f});
    _middlePos.push_back({x, middle / h, 0.0f});
    _stopPos.push_back({x, top / h, 0.0f});
}

void InGameFrameTimer::OnAfterFrame() {
    // A start not yet consumed by OnGUI is left alone, so the measurement runs from the earliest
    // one.
    if (!ActivatedOnF2 || _renderRunning) return;
    _renderStart = std::chrono::steady_clock::now();
    _renderRunning = true;
}

// Draws the text in black one pixel right and down, then again on top in the current GUI colour.
void InGameFrameTimer::LabelWithShadow(engine::Gui& gui, const engine::Rect& rect, std::string_view text) {
    const engine::Color before = gui.color;
    gui.Label({rect.x + 1.0f, rect.y + 1.0f, rect.width, rect.height}, text, engine::Color::black);
    gui.Label(rect, text, before);
}

void InGameFrameTimer::OnGUI(engine::Gui& gui) {
    if (!ActivatedOnF2) return;
    const float w = gui.screenWidth(), h = gui.screenHeight();
    // Both sizes are divisors below.
    if (w <= 0.0f || h <= 0.0f) return;
    // 1. The columns, then each moves a pixel left.
    _lines.clear();
    for (size_t i = 0; i < _startPos.size(); ++i) {
        const bool gc = _gcRanThatFrame[i];
        const engine::Vector2 a{_startPos[i].x, _startPos[i].y}, b{_middlePos[i].x, _middlePos[i].y},
            c{_stopPos[i].x, _stopPos[i].y};
        // Segments are recorded before the shift, so a new column first appears at the position
        // OnFrame gave it.
        _lines.push_back({a, b, gc ? kGcColor : kUpdateColor});
        _lines.push_back({b, c, gc ? kGcColor : kRenderColor});
        _startPos[i].x -= 1.0f / w;
        _middlePos[i].x -= 1.0f / w;
        _stopPos[i].x -= 1.0f / w;
    }
    // 2. The base line and the lines of 4x, 2x and 1x the refresh rate.
    const float x0 = (static_cast<float>(BottomLeftPosX) + 0.5f) / w;
    const float x1 = static_cast<float>(BottomLeftPosX + GraphLength + 1) / w;
    const float base = static_cast<float>(BottomLeftPosY) + 0.5f;
    _lines.push_back({{x0, base / h}, {x1, base / h}, kGuideColor});
    for (int k : {4, 2, 1}) {
        // At 60 Hz and a scale of 10, k = 1 lies about 167 pixels above the base, the height of a
        // 16.7 ms column, and k = 4 about 42.
        const float y = static_cast<float>(BottomLeftPosY) + 1.5f +
                        GraphScale * 1000.0f / static_cast<float>(k * _currentRefreshRate);
        _lines.push_back({{x0, y / h}, {x1, y / h}, kGuideColor});
    }
    // Drawn as one-pixel rectangles in GUI pixels (from the top left).
    for (const Line& l : _lines) {
        // Fractions count up from the bottom while GUI pixels count down from the top, hence the
        // flipped y.
        const float ax = l.from.x * w, ay = h - l.from.y * h, bx = l.to.x * w, by = h - l.to.y * h;
        const float left = std::min(ax, bx), topY = std::min(ay, by);
        // Columns have no width and guides no height, so the minimum of one pixel keeps them
        // visible.
        gui.Fill({left, topY, std::max(std::abs(bx - ax), 1.0f), std::max(std::abs(by - ay), 1.0f)}, l.color);
    }
    // 3. The rendering part of this frame: from after the updates to here.
    if (_renderRunning) {
        _renderTimeLastFrame =
            std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - _renderStart).count();
        _renderRunning = false;
    }
    // The labels.
    const float lx = static_cast<float>(BottomLeftPosX + GraphLength + 5);
    char text[32];
    std::snprintf(text, sizeof text, "%lldMb",
                  static_cast<long long>(static_cast<double>(_memUsed) / kBytesPerMb));
    LabelWithShadow(gui, {lx, h - static_cast<float>(BottomLeftPosY) - 10.0f, 100.0f, 20.0f}, text);
    for (int k : {1, 2, 4}) {
        const int r = k * _currentRefreshRate;
        std::snprintf(text, sizeof text, "%d fps", r);
        // The 20-pixel box starts 10 pixels higher than the guide, so the label straddles its
        // line.
        const float y =
            h - (GraphScale * 1000.0f / static_cast<float>(r) + static_cast<float>(BottomLeftPosY) + 1.0f) -
            10.0f;
        LabelWithShadow(gui, {lx, y, 100.0f, 20.0f}, text);
    }
    if (ShowGcCollectedAmount)
        for (size_t i = 0; i < _gcCollected.size(); ++i) {
            std::snprintf(text, sizeof text, "%dMb", _gcCollected[i]);
            LabelWithShadow(gui,
                            {static_cast<float>(BottomLeftPosX + _gcCollectedPosX[i]),
                             h - static_cast<float>(BottomLeftPosY), 100.0f, 20.0f},
                            text);
        }
}

}  // namespace game
