#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// Types a label out character by character on real time: after `delay`, each character
/// waits `charDuration`, one followed by a character on the next line `lineBreakDuration`, and
/// with `pauseOnCharacter` the pause character `pauseCharacterDuration` (the last one in the
/// text `lastPauseCharacterDuration`; with `pauseCharacterOncePerLine` only the first on each
/// line). The waits are taken when the component is created; later changes have no effect.
class RichTextTypeOut : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RichTextTypeOut>& f) {
        f.Base<engine::Behaviour>();
        f.Field("delay", &RichTextTypeOut::delay);
        f.Field("charDuration", &RichTextTypeOut::charDuration);
        f.Field("lineBreakDuration", &RichTextTypeOut::lineBreakDuration);
        f.Field("pauseOnCharacter", &RichTextTypeOut::pauseOnCharacter);
        f.Field("pauseCharacter", &RichTextTypeOut::pauseCharacter);
        f.Field("pauseCharacterDuration", &RichTextTypeOut::pauseCharacterDuration);
        f.Field("pauseCharacterOncePerLine", &RichTextTypeOut::pauseCharacterOncePerLine);
        f.Field("lastPauseCharacterDuration", &RichTextTypeOut::lastPauseCharacterDuration);
        f.Field("forceMeshUpdateAfterMaxVisibleCharactersChanged",
                &RichTextTypeOut::forceMeshUpdateAfterMaxVisibleCharactersChanged);
    }
    float delay = 0.5f;
    float charDuration = 0.05f;
    float lineBreakDuration = 0.4f;
    bool pauseOnCharacter = false;
    std::string pauseCharacter = ":";  ///< its first character counts
    float pauseCharacterDuration = 0.6f;
    bool pauseCharacterOncePerLine = false;
    float lastPauseCharacterDuration = 0.6f;
    bool forceMeshUpdateAfterMaxVisibleCharactersChanged = false;

    engine::TextLabel* richText() const { return _richText.get(); }
    bool isTyping() const { return static_cast<bool>(_updateAnimationRoutine); }

    /// With `animated`, types the text out; otherwise stops any typing and shows it whole.
    void SetText(const std::string& text, bool animated);
    void StartUpdateAnimation(const std::string& text);
    void StopUpdateAnimation();
    engine::Routine UpdateAnimation(std::string text);
    /// The highest index of a record showing `c`, or -1.
    static int LastIndexOf(const engine::TextInfo& info, uint32_t c);

    void OnCreate() override;

private:
    engine::Ref<engine::TextLabel> _richText;
    float _delayCached = 0, _charDurationCached = 0, _lineBreakDurationCached = 0,
          _pauseCharacterDurationCached = 0, _lastPauseCharacterDuration = 0;
    engine::Coroutine _updateAnimationRoutine;
};

}  // namespace game
