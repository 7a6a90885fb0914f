#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "game/shell/foundation/Constants.h"

namespace game {

/// The "WAVE n" label. Members so far: `Show`, `Hide` and the text (the fade comes with the
/// interface).
class WaveNumberDisplay : public engine::Behaviour {
public:
    static void Describe(engine::Fields<WaveNumberDisplay>& f) { f.Base<engine::Behaviour>(); }
    void Show(int waveNumber) {
        _text = "WAVE ";
        _text += Constants::Strings::numbers(waveNumber);
        _visible = true;
    }
    void Hide() { _visible = false; }
    const std::string& text() const { return _text; }
    bool visible() const { return _visible; }

private:
    std::string _text;
    bool _visible = false;
};

}  // namespace game
