#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"

namespace game {

/// The credits screen. So far only `onFinishedAction` exists: the action run once when the
/// credits end (the screen then forgets it); the screen itself comes with the menus.
class CreditsDisplay : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CreditsDisplay>& f) { f.Base<engine::Behaviour>(); }
    /// Assigning while an action is pending logs "_onFinishedAction is already assigned." and
    /// keeps the first.
    void SetOnFinishedAction(std::function<void()> action) {
        if (_onFinishedAction) {
            engine::Log::Error("_onFinishedAction is already assigned.", &gameObject());
            return;
        }
        _onFinishedAction = std::move(action);
    }
    [[nodiscard]] bool hasOnFinishedAction() const { return static_cast<bool>(_onFinishedAction); }

private:
    std::function<void()> _onFinishedAction;
};

}  // namespace game
