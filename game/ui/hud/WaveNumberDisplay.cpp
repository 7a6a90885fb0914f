/*
 * Showing sets a target opacity of 1 and hiding one of 0, and the frame step moves the label
 * towards it, so a fade-in spans frames.
 */
#include "game/ui/hud/WaveNumberDisplay.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/shell/foundation/Constants.h"

namespace game {

namespace {

const std::string kNoText;

}  // namespace

void WaveNumberDisplay::Show(int waveNumber) {
    _targetAlpha = 1.0f;
    if (engine::TextLabel* label = _richText.get()) {
        // Starting from 0 makes a repeated call fade the new number in afresh.
        label->color.a = 0.0f;
        label->text = "WAVE ";
        label->text += Constants::Strings::numbers(waveNumber);
    }
}

void WaveNumberDisplay::Hide() {
    _targetAlpha = 0.0f;
    if (engine::TextLabel* label = _richText.get()) label->color.a = 0.0f;
}

const std::string& WaveNumberDisplay::text() const {
    const engine::TextLabel* label = _richText.get();
    return label ? label->text : kNoText;
}

void WaveNumberDisplay::OnFrame() {
    engine::TextLabel* label = _richText.get();
    if (!label) return;
    // At speed 1, a 0.02 s frame adds at most 0.02 opacity.
    label->color.a = engine::Mathf::MoveTowards(label->color.a, _targetAlpha,
                                                _alphaChangeSpeed * engine::Time::unscaledDeltaTime());
}

}  // namespace game
