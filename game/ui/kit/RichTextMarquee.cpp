/*
 * Scrolls a label whose text is wider than its parent. Measuring yields the overflow distance, and
 * a distance above zero starts a coroutine that moves the label left by a growing offset.
 * Measurement has to come before the start check, as in the first-frame routine and the text
 * change handler. Stopping puts the label back at the position recorded at the end of its first
 * frame.
 */
#include "game/ui/kit/RichTextMarquee.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace game {

void RichTextMarquee::OnCreate() {
    if (!richText) richText = gameObject().GetComponent<engine::TextLabel>();
    if (!richText) return;
    _richTextRectTransform = richText->gameObject().GetComponent<engine::RectTransform>();
    if (_richTextRectTransform) {
        // With both anchors on one point, sizeDelta is the label's real size, which Reinitialize
        // relies on when it writes the text's preferred size there.
        _richTextRectTransform->anchorMin = _richTextRectTransform->anchorMax = {0.0f, 0.5f};
        _richTextRectTransform->pivot = {0.0f, 0.5f};
    }
    richText->wordWrapping = false;
}

void RichTextMarquee::OnStart() {
    StartCoroutine(StartAfterFrame());
}

engine::Routine RichTextMarquee::StartAfterFrame() {
    // The resting position is read only once the frame has ended, and before any scrolling started
    // here can move the label.
    co_await engine::WaitForEndOfFrame{};
    if (_richTextRectTransform) _initialAnchoredPosition = _richTextRectTransform->anchoredPosition;
    Reinitialize();
    StartMarqueeIfNecessary();
}

void RichTextMarquee::OnEnable() {
    if (!_listening) {
        engine::Ref<RichTextMarquee> self(this);
        _listener = engine::TextLabel::textChanged().AddListener([self](engine::TextLabel* label) {
            if (self) self->OnTextChanged(label);
        });
        _listening = true;
    }
    StartMarqueeIfNecessary();
}

void RichTextMarquee::OnDisable() {
    StopMarquee();
    if (_listening) engine::TextLabel::textChanged().RemoveListener(_listener);
    _listening = false;
}

void RichTextMarquee::OnTextChanged(engine::TextLabel* label) {
    if (!richText || label != richText.get()) return;
    Reinitialize();
    StartMarqueeIfNecessary();
}

void RichTextMarquee::Reinitialize() {
    if (!richText || !_richTextRectTransform) return;
    const float width = richText->preferredWidth(), height = richText->preferredHeight();
    _richTextRectTransform->sizeDelta = {width, height};
    const float parent = _richTextRectTransform->parentSize().x;
    // Rounds the overflow up and adds one unit: a width of 250.3 in a parent of 200 gives 51 + 1 =
    // 52. Text that fits gives 0.
    _extents = width > parent ? std::ceil(width - parent) + 1.0f : 0.0f;
}

void RichTextMarquee::StartMarqueeIfNecessary() {
    // A non-zero distance is at least 2, so the threshold merely separates it from 0.
    if (_extents > 0.0001f) StartMarquee();
}

void RichTextMarquee::StartMarquee() {
    // Ends a running scroll first, so two coroutines never move the same label.
    StopMarquee();
    _marqueeRoutine = StartCoroutine(Marquee());
}

void RichTextMarquee::StopMarquee() {
    // Without a running routine the position is left alone, so a stop before the first measurement
    // does not move the label.
    if (!_marqueeRoutine) return;
    StopCoroutine(_marqueeRoutine);
    _marqueeRoutine = {};
    if (_richTextRectTransform) _richTextRectTransform->anchoredPosition = _initialAnchoredPosition;
}

void RichTextMarquee::SetRichTextAnchoredPosition(float offset) {
    if (_richTextRectTransform)
        _richTextRectTransform->anchoredPosition = {-offset, _initialAnchoredPosition.y};
}

engine::Routine RichTextMarquee::Marquee() {
    co_await engine::WaitForSecondsRealtime{delay};
    float offset = 0.0f;
    for (;;) {
        // Capping the offset makes it land exactly on the distance, which the comparison below
        // depends on. At speed 100 and 0.016 seconds a frame, a distance of 52 takes 33 steps.
        offset = std::min(offset + engine::Time::deltaTime() * speed, _extents);
        SetRichTextAnchoredPosition(offset);
        if (engine::Mathf::Approximately(offset, _extents)) {
            co_await engine::WaitForSecondsRealtime{delay};
            offset = 0.0f;
            SetRichTextAnchoredPosition(0.0f);
            co_await engine::WaitForSecondsRealtime{delay};
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
