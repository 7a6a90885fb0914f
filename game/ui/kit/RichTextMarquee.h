#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// Scrolls a single-line label that is wider than its parent back and forth: wait `delay`
/// (real time), scroll left at `speed` units a second (game time, so it halts while paused)
/// until its end shows, wait, jump back, wait, and again. The label is anchored at its left
/// middle and sized to its text; `Reinitialize` measures again after a change of text or width.
class RichTextMarquee : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RichTextMarquee>& f) {
        f.Base<engine::Behaviour>();
        f.Field("richText", &RichTextMarquee::richText);
        f.Field("delay", &RichTextMarquee::delay);
        f.Field("speed", &RichTextMarquee::speed);
    }
    engine::Ref<engine::TextLabel> richText;  ///< none: the label on this object
    float delay = 0.5f;                       ///< seconds
    float speed = 100.0f;                     ///< canvas units a second

    float extents() const { return _extents; }
    bool isScrolling() const { return static_cast<bool>(_marqueeRoutine); }

    void Reinitialize();
    void StartMarqueeIfNecessary();
    void StartMarquee();
    void StopMarquee();
    void SetRichTextAnchoredPosition(float offset);
    void OnTextChanged(engine::TextLabel* label);
    engine::Routine Marquee();

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine StartAfterFrame();
    engine::Ref<engine::RectTransform> _richTextRectTransform;
    engine::Vector2 _initialAnchoredPosition{0.0f, 0.0f};
    float _extents = 0.0f;
    engine::Coroutine _marqueeRoutine;
    engine::ListenerId _listener = 0;
    bool _listening = false;
};

}  // namespace game
