#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The wave-cleared banner. Members so far: `Restart` and its text (the animations come with
/// the interface).
class WaveCompletedAnimation : public engine::Behaviour {
public:
    static void Describe(engine::Fields<WaveCompletedAnimation>& f) { f.Base<engine::Behaviour>(); }
    void Restart(const std::string& text) {
        _text = text;
        gameObject().SetActive(true);
    }
    const std::string& text() const { return _text; }

private:
    std::string _text;
};

}  // namespace game
