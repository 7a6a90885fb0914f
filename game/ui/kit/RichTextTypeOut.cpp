/*
 * Reveals a label's text by raising its visible character limit one step at a time in a coroutine.
 * The whole text is set and laid out while hidden, so line numbers and the last pause character
 * are known before typing starts. Starting or showing text directly first stops a previous run, so
 * one run at a time drives the limit.
 */
#include "game/ui/kit/RichTextTypeOut.h"

namespace game {

void RichTextTypeOut::OnCreate() {
    _richText = gameObject().GetComponent<engine::TextLabel>();
    // The routine reads these copies, whereas the pause flags and the pause character are read
    // from the public fields.
    _delayCached = delay;
    _charDurationCached = charDuration;
    _lineBreakDurationCached = lineBreakDuration;
    _pauseCharacterDurationCached = pauseCharacterDuration;
    _lastPauseCharacterDuration = lastPauseCharacterDuration;
}

void RichTextTypeOut::SetText(const std::string& text, bool animated) {
    if (animated) {
        StartUpdateAnimation(text);
        return;
    }
    StopUpdateAnimation();
    if (!_richText) return;
    // Lifts the limit that an interrupted run would leave at the count it had reached.
    _richText->maxVisibleCharacters = 99999;
    _richText->SetText(text);
}

void RichTextTypeOut::StartUpdateAnimation(const std::string& text) {
    StopUpdateAnimation();
    _updateAnimationRoutine = StartCoroutine(UpdateAnimation(text));
}

void RichTextTypeOut::StopUpdateAnimation() {
    if (_updateAnimationRoutine) StopCoroutine(_updateAnimationRoutine);
    _updateAnimationRoutine = {};
}

// Searches the laid-out characters rather than the source string, so the result can be compared
// with the typing index.
int RichTextTypeOut::LastIndexOf(const engine::TextInfo& info, uint32_t c) {
    for (int i = info.characterCount - 1; i >= 0; --i)
        if (info.characterInfo[static_cast<size_t>(i)].character == c) return i;
    return -1;
}

engine::Routine RichTextTypeOut::UpdateAnimation(std::string text) {
    engine::Ref<engine::TextLabel> label = _richText;
    if (!label) co_return;
    label->maxVisibleCharacters = 0;
    label->SetText(text);
    if (text.empty()) co_return;
    label->ForceMeshUpdate();
    // The cast keeps a byte above 127 from turning into a huge value through sign extension.
    const uint32_t pause = pauseCharacter.empty() ? 0u : static_cast<unsigned char>(pauseCharacter[0]);
    const int lastPause = pauseOnCharacter ? LastIndexOf(label->textInfo(), pause) : -1;
    co_await engine::WaitForSecondsRealtime{_delayCached};
    int lastPausedLine = -1;
    // The label and its count are checked again after each wait, as either may have changed
    // meanwhile.
    for (int i = 0; label && i < label->textInfo().characterCount; ++i) {
        const int before = label->maxVisibleCharacters;
        label->maxVisibleCharacters = i + 1;
        if (before != i + 1 && forceMeshUpdateAfterMaxVisibleCharactersChanged) label->ForceMeshUpdate();
        const engine::TextInfo& info = label->textInfo();
        const engine::TextCharacterInfo& ch = info.characterInfo[static_cast<size_t>(i)];
        float wait = _charDurationCached;
        // A pause takes precedence over a line break. For "a:b:" on one line, the waits are
        // character, pause, character, last pause; with one pause per line, the second colon gets
        // the ordinary character wait.
        if (pauseOnCharacter && ch.character == pause &&
            !(pauseCharacterOncePerLine && ch.lineNumber == lastPausedLine)) {
            lastPausedLine = ch.lineNumber;
            wait = i == lastPause ? _lastPauseCharacterDuration : _pauseCharacterDurationCached;
        } else if (i + 1 < info.characterCount &&
                   info.characterInfo[static_cast<size_t>(i + 1)].lineNumber != ch.lineNumber) {
            wait = _lineBreakDurationCached;
        }
        co_await engine::WaitForSecondsRealtime{wait};
    }
    // Clearing the handle makes isTyping report false once the last wait is over.
    _updateAnimationRoutine = {};
}

}  // namespace game
