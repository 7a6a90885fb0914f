/*
 * Recolours the vertices of one line of a label after each frame while a cycle is running. A
 * restart measures the text, stores the range of character indices to colour and notes the start
 * time; the per-frame step turns elapsed time into a gradient colour and writes it over that
 * range. A negative start time means idle, and the stored text tells a real text change from a
 * mere rebuild.
 */
#include "game/ui/kit/RichTextAnimatedLineColor.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace game {

void RichTextAnimatedLineColor::OnEnable() {
    if (!_listening) {
        // The listener holds a Ref and tests it before use, because the event is static and shared
        // by the labels.
        engine::Ref<RichTextAnimatedLineColor> self(this);
        _listener = engine::TextLabel::textChanged().AddListener([self](engine::TextLabel* label) {
            if (self) self->OnTextChanged(label);
        });
        _listening = true;
    }
    RestartAnimation();
}

void RichTextAnimatedLineColor::OnDisable() {
    StopAnimation();
    if (_listening) engine::TextLabel::textChanged().RemoveListener(_listener);
    _listening = false;
}

void RichTextAnimatedLineColor::StopAnimation() {
    _text.clear();
    // Forgetting the text lets the next restart run even if the label still shows the same string.
    _hasText = false;
    _startTime = -1.0f;
    _startIndex = _endIndex = -1;
}

void RichTextAnimatedLineColor::OnTextChanged(engine::TextLabel* label) {
    if (label && label == _richText.get()) RestartAnimation();
}

void RichTextAnimatedLineColor::RestartAnimation() {
    engine::TextLabel* label = _richText.get();
    if (!label) return;
    if (_hasText && label->text == _text) return;
    // Stored before the forced rebuild, so a change event raised by that rebuild would find the
    // text unchanged and return instead of recursing.
    _text = label->text;
    _hasText = true;
    label->ForceMeshUpdate();
    const engine::TextInfo& info = label->textInfo();
    if (info.lineCount < minLineCount) {
        StopAnimation();
        return;
    }
    _startTime = engine::Time::unscaledTime();
    const int n = info.characterCount;
    const auto line = [&](int i) { return info.characterInfo[static_cast<size_t>(i)].lineNumber; };
    // The range 0 to -1 is empty, so the colouring loop does nothing.
    if (n == 0) {
        _startIndex = 0;
        _endIndex = -1;
    } else if (_lineIdentifier == LineIdentifier::FirstLine) {
        _startIndex = 0;
        _endIndex = 0;
        while (_endIndex + 1 < n && line(_endIndex + 1) == 0) ++_endIndex;
    } else {
        // Walks back from the last character: with line numbers 0, 0, 1, 1 and two lines, the
        // range becomes 2 to 3.
        _endIndex = n - 1;
        _startIndex = n - 1;
        while (_startIndex - 1 >= 0 && line(_startIndex - 1) >= info.lineCount - 1) --_startIndex;
    }
    // Colours the fresh mesh at once instead of waiting for the next after-frame call.
    OnAfterFrame();
}

// The phase is the elapsed time modulo the duration: 7.5 seconds into a 3 second cycle leaves 1.5,
// which evaluates the gradient at 0.5.
void RichTextAnimatedLineColor::OnAfterFrame() {
    if (_startTime < 0.0f) return;
    engine::TextLabel* label = _richText.get();
    if (!label) return;
    // A cycle without length holds the gradient's start (no 0 / 0).
    const float t =
        _duration > 0.0f
            ? std::clamp(std::fmod(engine::Time::unscaledTime() - _startTime, _duration) / _duration, 0.0f,
                         1.0f)
            : 0.0f;
    const engine::Color32 c = engine::Color32(_gradient.Evaluate(t));
    engine::TextInfo& info = label->textInfoForColors();
    // The count is checked again here, since the text may have become shorter than the stored
    // range.
    for (int i = std::max(0, _startIndex); i <= _endIndex && i < info.characterCount; ++i) {
        const engine::TextCharacterInfo& ch = info.characterInfo[static_cast<size_t>(i)];
        if (!ch.isVisible) continue;
        const bool sprite = ch.elementType == engine::TextElementType::Sprite;
        if ((!sprite && _skipCharactersElements) || (sprite && _skipSpriteElements)) continue;
        auto& colors = info.meshInfo[static_cast<size_t>(ch.materialIndex)].colors32;
        // A character's quad takes four consecutive vertices in the mesh of its material.
        for (int k = 0; k < 4; ++k)
            if (static_cast<size_t>(ch.vertexIndex + k) < colors.size())
                colors[static_cast<size_t>(ch.vertexIndex + k)] = c;
    }
    label->UpdateVertexData();
}

}  // namespace game
