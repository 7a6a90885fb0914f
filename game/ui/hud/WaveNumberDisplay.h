#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// The "WAVE n" label shown while the coming wave is previewed: `Show` writes the number and
/// fades the label in (real time, so also while the game is paused); `Hide` makes it
/// invisible at once.
class WaveNumberDisplay : public engine::Behaviour {
public:
    static void Describe(engine::Fields<WaveNumberDisplay>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_richText", &WaveNumberDisplay::_richText);
        f.Field("_alphaChangeSpeed", &WaveNumberDisplay::_alphaChangeSpeed).Min(0.0);
    }
    // Editor-set.
    engine::Ref<engine::TextLabel> _richText;
    float _alphaChangeSpeed = 1.0f;  ///< opacity per second of real time

    /// `waveNumber` is 1-based.
    void Show(int waveNumber);
    void Hide();
    /// The label's text; empty without a label.
    const std::string& text() const;
    bool visible() const { return _targetAlpha > 0.0f; }

    void OnFrame() override;

private:
    float _targetAlpha = 0.0f;
};

}  // namespace game
