#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// Turns kills and destroyed crates into awards and statistics, one per mission scene.
/// Members so far: `instance` and `OnMissionEnded` (kills, crates and multi-kills come with the
/// score rules).
class ScoreManager : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScoreManager>& f) { f.Base<engine::Behaviour>(); }
    static inline engine::Ref<ScoreManager> instance;

    /// Ends the current multi-kill chain.
    void OnMissionEnded() { _multiKillSize = 1; }

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    uint16_t _multiKillSize = 1;
};

}  // namespace game
