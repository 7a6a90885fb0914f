#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/UIInputModule.h"

namespace game {

/// The game's interface input module: the engine's, reachable through `instance`, with the
/// object under a pointer and a forced cancel of pending clicks.
class UIInputModuleExt : public engine::UIInputModule {
public:
    static void Describe(engine::Fields<UIInputModuleExt>& f) { f.Base<engine::UIInputModule>(); }
    static inline engine::Ref<UIInputModuleExt> instance;

    /// The object hit by the module's last raycast for that pointer (-1: the mouse and the
    /// virtual mouse), or none.
    engine::GameObject* ObjectUnderPointer(int pointerId = -1) const {
        return UIInputModule::ObjectUnderPointer(pointerId);
    }
    /// Every pointer's press loses its click, so the release that ends a drag presses nothing.
    void ClearSelectionForced() { CancelPendingClicks(); }

    void OnCreate() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace game
