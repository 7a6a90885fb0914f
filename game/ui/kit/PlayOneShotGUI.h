#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace game {

/// Plays a clip on the interface sound source when the button beside it is clicked, or when
/// the toggle beside it changes (a grouped toggle only when it turns on, so a change of
/// selection in a group sounds once).
class PlayOneShotGUI : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PlayOneShotGUI>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_clip", &PlayOneShotGUI::_clip);
        f.Field("_volumeScale", &PlayOneShotGUI::_volumeScale);
    }
    engine::Ref<engine::AudioClip> _clip;
    float _volumeScale = 1.0f;

    void OnCreate() override;
    void OnClick();
    void OnValueChanged(bool value);

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Toggle> _toggle;
};

}  // namespace game
