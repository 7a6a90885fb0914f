/*
 * Hooks a button or toggle on creation and sends both kinds of event through `OnClick`, which
 * plays the clip on the interface camera's sound source, or stays silent if camera, source or clip
 * is missing.
 */
#include "game/ui/kit/PlayOneShotGUI.h"

#include "engine/core/Log.h"
#include "game/camera/GUICamera.h"

namespace game {

void PlayOneShotGUI::OnCreate() {
    _button = gameObject().GetComponent<engine::Button>();
    // The button wins when both are present, so only one listener is added.
    _toggle = _button ? nullptr : gameObject().GetComponent<engine::Toggle>();
    engine::Ref<PlayOneShotGUI> self(this);
    if (_button) {
        _button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    } else if (_toggle) {
        _toggle->onValueChanged.AddListener([self](bool v) {
            if (self) self->OnValueChanged(v);
        });
    } else {
        engine::Log::Error("PlayOneShotGUI needs a Button or a Toggle on the same object.", &gameObject());
    }
}

void PlayOneShotGUI::OnClick() {
    GUICamera* gui = GUICamera::instance.get();
    engine::AudioSource* source = gui ? gui->audioSourceGui() : nullptr;
    if (source && _clip) source->PlayOneShot(_clip.get(), _volumeScale);
}

void PlayOneShotGUI::OnValueChanged(bool value) {
    // Switching a group from A to B raises off and on; only the on plays.
    if (!_toggle || !_toggle->group() || value) OnClick();
}

}  // namespace game
