#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/routines/Routine.h"
#include "engine/serialize/Fields.h"
#include "game/shell/foundation/FadeInOut.h"
#include "game/ui/kit/ImageAnimator.h"
#include "game/ui/kit/RichTextAnimator.h"

namespace game {

/// The wave-cleared banner: on `Restart` it fades in (forced), plays its picture's and its
/// text's animations with the given text, holds, and fades out when its picture's expand
/// animation has 0.9 fade durations left. The hold is game time (it stops while the game is
/// paused); the fades and animations run on real time. The banner's fade hides its object when
/// faded out.
///
/// The banner's object starts active in the scene, so that its creation (which hides it) has run
/// before the first `Restart`.
class WaveCompletedAnimation : public engine::Behaviour {
public:
    static void Describe(engine::Fields<WaveCompletedAnimation>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_richTextAnimator", &WaveCompletedAnimation::_richTextAnimator);
    }
    engine::Ref<RichTextAnimator> _richTextAnimator;  ///< editor-set: the banner's text

    /// Shows the banner with `text` (the waves objective passes "WAVE {n} CLEARED").
    void Restart(const std::string& text);
    /// Puts the banner away at once, wherever its hold or fade stands: the waves objective calls
    /// it when the next wave starts. A slow motion stretches the game-time hold past the next
    /// wave's start, and hiding the gunner display stops the banner's routine mid-hold, so
    /// without this the banner would come back with the display during the next wave.
    void Hide();
    /// Whether the banner's object is active (shown, fading or held).
    [[nodiscard]] bool isShown() const { return gameObject().activeSelf(); }
    const std::string& text() const { return _text; }
    /// Game seconds between the fade-in and the fade-out; below 0: one frame (no expand animation).
    float holdSeconds() const { return _holdSeconds; }

    void OnCreate() override;

private:
    engine::Routine RestartC(std::string text);

    engine::Ref<FadeInOut> _fadeInOut;
    engine::Ref<ImageAnimator> _imageAnimator;
    float _holdSeconds = -1.0f;
    std::string _text;
    engine::Coroutine _routine;
};

}  // namespace game
