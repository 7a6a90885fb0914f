#pragma once

#include "engine/core/Engine.h"
#include "engine/math/Rect.h"
#include "engine/render/Screen.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// Fits its rectangle's anchors to the screen's safe area on the chosen axes, refitting when
/// the orientation, the resolution or the safe area changes (the first frame always fits). On
/// this desktop build it runs as on Android (`_android`). A screen with no pixels is not
/// fitted (the anchors would be divided by 0).
class CanvasSafeArea : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CanvasSafeArea>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_adjustHorizontally", &CanvasSafeArea::_adjustHorizontally);
        f.Field("_adjustVertically", &CanvasSafeArea::_adjustVertically);
        f.Field("_android", &CanvasSafeArea::_android);
        f.Field("_iOS", &CanvasSafeArea::_iOS);
    }
    bool _adjustHorizontally = true;
    bool _adjustVertically = true;
    bool _android = true;
    bool _iOS = true;

    void OnCreate() override {
        _rectTransform = gameObject().GetComponent<engine::RectTransform>();
        if (_android)
            OnFrame();
        else
            SetEnabled(false);
    }
    void OnFrame() override {
        const auto orientation = engine::Screen::orientation();
        const bool turned = orientation != _lastOrientation;
        _lastOrientation = orientation;
        const int w = engine::Screen::width(), h = engine::Screen::height();
        const bool resized = w != _lastResolution[0] || h != _lastResolution[1];
        _lastResolution[0] = w, _lastResolution[1] = h;
        const engine::Rect area = engine::Screen::safeArea();
        const bool moved = area.x != _lastSafeArea.x || area.y != _lastSafeArea.y ||
                           area.width != _lastSafeArea.width || area.height != _lastSafeArea.height;
        if (moved) _lastSafeArea = area;
        if (moved || turned || resized) ApplySafeArea(w, h, area);
    }
    void ApplySafeArea(int width, int height, engine::Rect r) {
        if (!_rectTransform || width <= 0 || height <= 0) return;
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        if (!_adjustHorizontally) r.x = 0.0f, r.width = w;
        if (!_adjustVertically) r.y = 0.0f, r.height = h;
        _rectTransform->anchorMin = {r.x / w, r.y / h};
        _rectTransform->anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
    }

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::ScreenOrientation _lastOrientation = engine::ScreenOrientation::Portrait;
    int _lastResolution[2] = {0, 0};
    engine::Rect _lastSafeArea{};
};

}  // namespace game
