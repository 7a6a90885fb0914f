#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A pause that stops the scene's behaviours too: Escape toggles it, going to the background
/// pauses and coming back resumes. Pausing disables every behaviour on an active object (kept
/// objects included) except those on objects named like its own, the interface's graphics and
/// controls, and canvas scalers, then pauses the time controller; resuming enables again the
/// behaviours the pause disabled (those that were off before stay off) and resumes.
class PauseGame : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PauseGame>& f) { f.Base<engine::Behaviour>(); }
    static void Methods(engine::MethodTable<PauseGame>& m) {
        m.Base<engine::Behaviour>();
        m.Method("TogglePause", &PauseGame::TogglePause).Method("SetPause", &PauseGame::SetPause);
    }
    [[nodiscard]] bool Paused() const { return _paused; }
    void SetPause(bool value) { value ? Pause() : Resume(); }
    void TogglePause() { SetPause(!_paused); }
    void Pause();
    void Resume();

    void OnFrame() override;
    void OnApplicationPause(bool paused) override { SetPause(paused); }

private:
    std::vector<engine::Behaviour*> Gather() const;
    bool _paused = false;
    std::vector<engine::Ref<engine::Behaviour>> _disabled;  // what this pause switched off
};

}  // namespace game
