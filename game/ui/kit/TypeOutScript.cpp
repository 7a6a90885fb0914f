/*
 * Composes the visible string each frame from the typed prefix plus one random character, and
 * advances the prefix whenever TypeRate seconds have passed.
 */
#include "game/ui/kit/TypeOutScript.h"

#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace game {

std::string TypeOutScript::RandomChar() {
    // The cast truncates, so 41.7 becomes 41, which is ')'.
    const int code = static_cast<int>(engine::Random::Range(41.0f, 128.0f));
    return std::string(1, code >= 128 ? '?' : static_cast<char>(code));
}

void TypeOutScript::OnCreate() {
    _text = gameObject().GetComponent<engine::TextLabel>();
    // An empty text has no rate to derive (and nothing to type).
    if (type == Type::Time && TotalTypeTime != -1.0f && !FinalText.empty())
        TypeRate = TotalTypeTime / static_cast<float>(FinalText.size());
}

void TypeOutScript::OnFrame() {
    const int length = static_cast<int>(FinalText.size());
    if (i >= length) return;
    const float now = engine::Time::time();
    if (now - RandomCharacterTime >= RandomCharacterChangeRate) {
        RandomCharacter = RandomChar();
        RandomCharacterTime = now;
    }
    // The prefix is taken before the position advances, so a newly typed character shows from the
    // next frame. Spaces are then stepped over: in "ab cd", position 2 moves straight on to 3.
    _shown.assign(FinalText, 0, static_cast<size_t>(i));
    _shown += RandomCharacter;
    if (now - LastTime >= TypeRate) {
        ++i;
        LastTime = now;
    }
    while (i + 1 < length && FinalText[static_cast<size_t>(i)] == ' ') ++i;
    // Prefix and random character together already fill the length, so the real text replaces them
    // and the last character never flickers.
    if (static_cast<int>(_shown.size()) == length) {
        RandomCharacter = RandomChar();
        _shown = FinalText;
    }
    if (reset) {
        _shown.clear();
        i = 0;
        reset = false;
    }
    if (_text) _text->SetText(_shown);
}

void TypeOutScript::Skip() {
    if (_text) _text->SetText(FinalText);
}

}  // namespace game
