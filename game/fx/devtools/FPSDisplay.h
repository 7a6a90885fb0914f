#pragma once

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// Shows the frames per second averaged over `updateInterval` in its object's text ("60.00
/// FPS"): black, yellow below 30, red below 10. It measures real time, so a paused game still
/// reads its true rate.
class FPSDisplay : public engine::Behaviour {
public:
    static void Describe(engine::Fields<FPSDisplay>& f) {
        f.Base<engine::Behaviour>();
        f.Field("updateInterval", &FPSDisplay::updateInterval).Min(0.0);
    }
    float updateInterval = 0.5f;  ///< seconds

    void OnCreate() override;
    void OnFrame() override;

    /// The colour of a rate.
    static engine::Color ColorOf(float fps);

private:
    engine::Ref<engine::TextLabel> _text;
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
};

}  // namespace game
