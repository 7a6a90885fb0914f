/*
 * Pauses by disabling behaviours across the world and stopping time through `TimeController`, then
 * undoes both on resume. `_disabled` remembers exactly what the pause switched off, and `_paused`
 * makes a repeated call in either direction do nothing.
 */
#include "game/shell/PauseGame.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/TimeController.h"

namespace game {

namespace {

// Graphics and the controls that are rebuilt with them, and canvas scalers, keep running.
bool TakesPartInInterface(const engine::Component& c) {
    return dynamic_cast<const engine::Image*>(&c) || dynamic_cast<const engine::TextLabel*>(&c) ||
           dynamic_cast<const engine::Selectable*>(&c) || dynamic_cast<const engine::CanvasScaler*>(&c);
}

}  // namespace

void PauseGame::OnFrame() {
    if (engine::Input::GetKeyDown("Escape")) TogglePause();
}

std::vector<engine::Behaviour*> PauseGame::Gather() const {
    std::vector<engine::Behaviour*> out;
    const std::string& ownName = gameObject().name;
    engine::World::Current().ForEachObject([&](engine::GameObject& go) {
        // This object must stay enabled or `OnFrame` could not hear the Escape that resumes. The
        // match is by name, so any other object with the same name keeps running too.
        if (!go.activeInHierarchy() || go.name == ownName) return;
        for (const auto& c : go.components())
            if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()); b && !TakesPartInInterface(*b))
                out.push_back(b);
    });
    return out;
}

void PauseGame::Pause() {
    if (_paused) return;
    _disabled.clear();
    for (engine::Behaviour* b : Gather())
        if (b->enabled()) {
            // Behaviours that were already disabled are not recorded, so `Resume` leaves them off.
            b->SetEnabled(false);
            _disabled.emplace_back(b);
        }
    TimeController::Pause();
    _paused = true;
}

void PauseGame::Resume() {
    if (!_paused) return;
    // A reference can be empty by now if its behaviour was destroyed during the pause.
    for (const engine::Ref<engine::Behaviour>& b : _disabled)
        if (b) b->SetEnabled(true);
    _disabled.clear();
    TimeController::Resume();
    _paused = false;
}

}  // namespace game
