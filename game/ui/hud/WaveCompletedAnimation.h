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
