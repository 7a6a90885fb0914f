#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The music of the current game state. So far only `instance` and `Restart` exist (there is no
/// music yet: `Restart` changes nothing).
class MusicController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MusicController>& f) { f.Base<engine::Behaviour>(); }
    static inline engine::Ref<MusicController> instance;
    /// Plays the music of the current state again from its start.
    void Restart() {}
};

}  // namespace game
