/*
 * Polls the joystick check and applies the result to the configured targets. Enabling and each
 * frame both go through Look, which remembers the last state it passed to RefreshVisibility.
 */
#include "game/controls/GuiVisibilityFromJoystickState.h"

#include "game/controls/JoystickController.h"
#include "game/shell/foundation/Errors.h"

namespace game {

void GuiVisibilityFromJoystickState::OnCreate() {
    switch (_mode) {
        case Mode::GraphicEnabled:
            if (_uiGraphics.empty()) {
                engine::Log::Error("The 'UI Graphics' field is empty!", &gameObject());
                SetEnabled(false);
            }
            return;
        case Mode::ObjectActive:
            if (!_uiObject) {
                engine::Log::Error("The 'UI Object' field is empty!", &gameObject());
                SetEnabled(false);
            }
            return;
    }
    throw ArgumentOutOfRangeError("_mode", static_cast<long long>(_mode));
}

void GuiVisibilityFromJoystickState::Look() {
    // This holds for the call from OnEnable too: enabled on frame 31, the component first looks on
    // frame 60.
    if (engine::Time::frameCount() % 30 != 0) return;
    // Passing false makes an unanswered or refused controller count as absent; with _invert set,
    // that absence gives false != true, so visible.
    const bool visible = JoystickController::IsAnyJoystickConnected(false) != _invert;
    // An empty state means nothing was applied yet, so the first look goes through even when the
    // result is false.
    if (_lastVisibleState && *_lastVisibleState == visible) return;
    _lastVisibleState = visible;
    RefreshVisibility(visible);
}

void GuiVisibilityFromJoystickState::RefreshVisibility(bool visible) {
    switch (_mode) {
        case Mode::ObjectActive:
            if (engine::GameObject* o = _uiObject.get()) o->SetActive(visible);
            return;
        case Mode::GraphicEnabled:
            for (const auto& g : _uiGraphics)
                if (g) g->SetEnabled(visible);
            return;
    }
    throw ArgumentOutOfRangeError("_mode", static_cast<long long>(_mode));
}

}  // namespace game
