/*
 * Forces the size of both scrollbar handles to zero after creation and after each frame, unless
 * the option is switched off. Either scrollbar may be absent.
 */
#pragma once

#include "engine/serialize/Fields.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace game {

/// A scroll view whose scrollbar handles are kept at their smallest size.
class ScrollRectEx : public engine::ScrollRect {
public:
    static void Describe(engine::Fields<ScrollRectEx>& f) {
        f.Base<engine::ScrollRect>();
        f.Field("_compressSliderSize", &ScrollRectEx::_compressSliderSize);
    }
    bool _compressSliderSize = true;

    void OnCreate() override {
        ScrollRect::OnCreate();
        ResizeScrollbars();
    }
    void OnAfterFrame() override {
        // The base update runs first, so a handle size it sets is overwritten in the same call.
        ScrollRect::OnAfterFrame();
        ResizeScrollbars();
    }
    void ResizeScrollbars() {
        if (!_compressSliderSize) return;
        if (auto* bar = horizontalScrollbar.get()) bar->SetSize(0.0f);
        if (auto* bar = verticalScrollbar.get()) bar->SetSize(0.0f);
    }
};

}  // namespace game
